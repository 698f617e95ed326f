#include "ui/graphics/Abtaster.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>
#include <vector>

#include "ui/graphics/DrawingCommand.h"

namespace varnek::ui {
namespace {

constexpr Color Rot{255, 255, 0, 0}, Blau{255, 0, 0, 255}, Schwarz{255, 0, 0, 0}, Weiss{255, 255, 255, 255};

std::shared_ptr<LinearGradientBrush> Linear(std::vector<GradientStop> stops, Point a, Point b) {
  return std::make_shared<LinearGradientBrush>(stops, a, b);
}

void ErwarteFarbe(Farbe4 ist, Color soll, const char* wo) {
  const Farbe4 s = Abtaster::Vormultipliziert(soll);
  EXPECT_NEAR(ist.R, s.R, 1e-6) << wo;
  EXPECT_NEAR(ist.G, s.G, 1e-6) << wo;
  EXPECT_NEAR(ist.B, s.B, 1e-6) << wo;
  EXPECT_NEAR(ist.A, s.A, 1e-6) << wo;
}

TEST(AbtasterTest, LinearerVerlaufUndTabelle) {
  auto v = Linear({{0, Rot}, {1, Blau}}, {0, 0}, {100, 0});
  Abtaster a;
  ASSERT_TRUE(Abtaster::Erzeuge(v, Matrix::Identity, a));
  ASSERT_TRUE(a.Tabelle);
  ErwarteFarbe(a.Farbe(50, 7), a.Tabelle->Eintraege()[512], "Mitte");
  ErwarteFarbe(a.Farbe(50, 7), v->ColorAt(512.0 / 1023), "Mitte");
  ErwarteFarbe(a.Farbe(-30, 0), Rot, "vor dem Anfang");
  ErwarteFarbe(a.Farbe(130, 0), Blau, "nach dem Ende");
  // Under a transform the position follows the brush space.
  ASSERT_TRUE(Abtaster::Erzeuge(v, Matrix::CreateScale(2, 1) * Matrix::CreateTranslation(10, 0), a));
  ErwarteFarbe(a.Farbe(110, 0), a.Tabelle->Farbe(0.5), "verschoben");
  v->SetVorAnfang(false);
  v->SetNachEnde(false);
  auto w = Linear({{0, Rot}, {1, Blau}}, {0, 0}, {100, 0});
  w->SetVorAnfang(false);
  w->SetNachEnde(false);
  ASSERT_TRUE(Abtaster::Erzeuge(w, Matrix::Identity, a));
  EXPECT_EQ(a.Farbe(-1, 0), Farbe4{});
  EXPECT_EQ(a.Farbe(101, 0), Farbe4{});
  EXPECT_NE(a.Farbe(99, 0), Farbe4{});
}

TEST(AbtasterTest, SchnelleVerlaeufeUndEntartete) {
  // Black to white within 0.001: no table, every pixel exact.
  auto hart = Linear({{0, Schwarz}, {0.5, Schwarz}, {0.5005, Weiss}, {1, Weiss}}, {0, 0}, {1000, 0});
  Abtaster a;
  ASSERT_TRUE(Abtaster::Erzeuge(hart, Matrix::Identity, a));
  EXPECT_FALSE(a.Tabelle);
  ErwarteFarbe(a.Farbe(500.25, 0), hart->ColorAt(0.50025), "exakt");
  // Start equal to end, a zero radius or a singular transform: the last stop's colour.
  ASSERT_TRUE(Abtaster::Erzeuge(Linear({{0, Rot}, {1, Blau}}, {5, 5}, {5, 5}), Matrix::Identity, a));
  ErwarteFarbe(a.Farbe(0, 0), Blau, "entartet");
  const GradientStop stops[] = {{0, Rot}, {1, Blau}};
  ASSERT_TRUE(Abtaster::Erzeuge(std::make_shared<RadialGradientBrush>(stops, Point{0, 0}, 0, 5), Matrix::Identity, a));
  ErwarteFarbe(a.Farbe(0, 0), Blau, "Radius 0");
  ASSERT_TRUE(Abtaster::Erzeuge(Linear({{0, Rot}, {1, Blau}}, {0, 0}, {1, 0}), Matrix::CreateScale(0, 1), a));
  ErwarteFarbe(a.Farbe(0, 0), Blau, "singulär");
  EXPECT_FALSE(Abtaster::Erzeuge(nullptr, Matrix::Identity, a));
}

TEST(AbtasterTest, RadialUndKegel) {
  const GradientStop stops[] = {{0, Schwarz}, {1, Weiss}};
  auto r = std::make_shared<RadialGradientBrush>(stops, Point{50, 50}, 40, 20);
  Abtaster a;
  ASSERT_TRUE(Abtaster::Erzeuge(r, Matrix::Identity, a));
  EXPECT_EQ(a.Art, Abtaster::Radial);
  ErwarteFarbe(a.Farbe(70, 50), r->ColorAt(0.5), "halber Radius x");
  ErwarteFarbe(a.Farbe(50, 60), r->ColorAt(0.5), "halber Radius y");
  r->SetUrsprung({70, 50});
  ASSERT_TRUE(Abtaster::Erzeuge(r, Matrix::Identity, a));
  EXPECT_EQ(a.Art, Abtaster::Kegel);
  // At the origin t = 0, on the outer circle t = 1.
  EXPECT_NEAR(a.KegelPosition(0.5, 0), 0, 1e-12);
  EXPECT_NEAR(a.KegelPosition(-1, 0), 1, 1e-12);
  // Focus inside: every point has a valid circle.
  EXPECT_GT(a.KegelPosition(0.9, 0.1), 0);
  // Focus outside the end circle: points behind the origin get no colour without extension.
  r->SetUrsprung({150, 50});
  r->SetVorAnfang(false);
  ASSERT_TRUE(Abtaster::Erzeuge(r, Matrix::Identity, a));
  EXPECT_TRUE(std::isnan(a.KegelPosition(4, 0)));
  EXPECT_EQ(a.Farbe(210, 50), Farbe4{});
}

TEST(AbtasterTest, TabellenplaetzeWieFarbe) {
  // Whole rows must pick exactly the entries Farbe picks per pixel, no paint as −1, across the
  // block boundaries of the row loop and under transforms that make every step a fraction.
  const GradientStop stops[] = {{0, Rot}, {0.3, Color{128, 0, 200, 40}}, {1, Blau}};
  auto linear = Linear({stops[0], stops[1], stops[2]}, {10, 5}, {90, 30});
  auto rund = std::make_shared<RadialGradientBrush>(stops, Point{40, 20}, 35, 12);
  const Matrix gedreht{0.8, 0.6, -0.6, 0.8, 13.25, -7.5};
  struct Fall {
    std::shared_ptr<GradientBrush> pinsel;
    Matrix m;
    bool vor, nach;
  };
  const Fall faelle[] = {{linear, Matrix::Identity, false, false},
                         {linear, gedreht, true, false},
                         {linear, Matrix::CreateScale(1.5, 0.75), false, true},
                         {rund, Matrix::Identity, false, false},
                         {rund, gedreht, true, true},
                         {rund, Matrix::CreateScale(2, 3), false, true}};
  std::vector<std::int32_t> plaetze(150);
  for (const Fall& f : faelle) {
    f.pinsel->SetVorAnfang(f.vor);
    f.pinsel->SetNachEnde(f.nach);
    Abtaster a;
    ASSERT_TRUE(Abtaster::Erzeuge(f.pinsel, f.m, a));
    int ohne = 0;
    for (std::int32_t y : {-40, 0, 17, 61}) {
      ASSERT_TRUE(a.Tabellenplaetze(-30, y, 150, plaetze.data()));
      for (std::int32_t i = 0; i < 150; ++i) {
        const Farbe4 soll = a.Farbe(-30 + i + 0.5, y + 0.5);
        if (plaetze[i] < 0) {
          EXPECT_EQ(soll, Farbe4{}) << y << "," << i;
          ++ohne;
        } else {
          EXPECT_EQ(a.Tabelle->Vormultiplizierte()[static_cast<std::size_t>(plaetze[i])], soll) << y << "," << i;
        }
      }
    }
    if (!f.nach) {
      EXPECT_GT(ohne, 0);  // the rows reach beyond the end
    }
  }
  // Colours that do not come from the table.
  Abtaster a;
  ASSERT_TRUE(Abtaster::Erzeuge(std::make_shared<SolidColorBrush>(Rot), Matrix::Identity, a));
  EXPECT_FALSE(a.Tabellenplaetze(0, 0, 4, plaetze.data()));
  rund->SetUrsprung({50, 20});
  ASSERT_TRUE(Abtaster::Erzeuge(rund, Matrix::Identity, a));
  EXPECT_FALSE(a.Tabellenplaetze(0, 0, 4, plaetze.data()));
  ASSERT_TRUE(Abtaster::Erzeuge(Linear({{0, Rot}, {0.5, Rot}, {0.5001, Blau}, {1, Blau}}, {0, 0}, {10, 0}),
                                Matrix::Identity, a));
  ASSERT_FALSE(a.Tabelle);
  EXPECT_FALSE(a.Tabellenplaetze(0, 0, 4, plaetze.data()));
}

std::shared_ptr<const BitmapSource> Bild(std::int32_t b, std::int32_t h, std::vector<std::uint32_t> px) {
  return std::make_shared<const BitmapSource>(b, h, std::make_shared<std::vector<std::uint32_t>>(std::move(px)), 96,
                                              96);
}

TEST(AbtasterTest, Bildstufen) {
  std::vector<std::uint32_t> px(15);
  for (int i = 0; i < 15; ++i) px[i] = 0xFF000000u | static_cast<std::uint32_t>(i * 10);
  auto bild = Bild(5, 3, px);
  auto stufen = Bildstufen::Fuer(bild);
  ASSERT_EQ(stufen->Anzahl(), 4);
  const int groessen[][2] = {{5, 3}, {3, 2}, {2, 1}, {1, 1}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(stufen->Hole(i)->Breite, groessen[i][0]);
    EXPECT_EQ(stufen->Hole(i)->Hoehe, groessen[i][1]);
  }
  EXPECT_EQ(stufen->Hole(0)->Pixel, bild->Pixeldaten().data());  // no copy
  EXPECT_EQ(stufen->Hole(99), stufen->Hole(3));
  // Level 1, pixel (0, 0): blue of source 0, 1, 5, 6 → (0 + 10 + 50 + 60 + 2) / 4 = 30.
  EXPECT_EQ(stufen->Hole(1)->Pixel[0], 0xFF00001Eu);
  // Odd width repeats the last column: pixel (2, 0) from 4, 4, 9, 9 → 65.
  EXPECT_EQ(stufen->Hole(1)->Pixel[2], 0xFF000041u);
  EXPECT_EQ(Bildstufen::Fuer(bild), stufen);
}

TEST(AbtasterTest, BildAbtastung) {
  auto bild = Bild(2, 2, {0xFF000000u, 0xFFFFFFFFu, 0x80800000u, 0x00000000u});
  Abtaster a;
  ASSERT_TRUE(Abtaster::ErzeugeBild(bild, Matrix::Identity, BitmapScalingMode::NearestNeighbor, a));
  EXPECT_EQ(a.Farbe(1.0, 0.5).R, 1.0f);          // on the border: the pixel to the right
  EXPECT_EQ(a.Farbe(0.5, 1.0).A, 128.0f / 255);  // and below
  EXPECT_EQ(a.Farbe(-50, -50).R, 0.0f);
  ASSERT_TRUE(Abtaster::ErzeugeBild(bild, Matrix::Identity, BitmapScalingMode::Linear, a));
  EXPECT_NEAR(a.Farbe(1.0, 0.5).R, 0.5f, 1e-6);  // halfway between black and white
  EXPECT_NEAR(a.Farbe(1.5, 0.5).R, 1.0f, 1e-6);
  EXPECT_FALSE(Abtaster::ErzeugeBild(bild, Matrix::CreateScale(0, 0), BitmapScalingMode::Linear, a));

  std::vector<std::uint32_t> px(64 * 64, 0xFF102030u);
  auto gross = Bild(64, 64, px);
  ASSERT_TRUE(Abtaster::ErzeugeBild(gross, Matrix::CreateScale(0.5, 0.5), BitmapScalingMode::HighQuality, a));
  EXPECT_EQ(a.Stufe1, a.Stufen->Hole(1));
  EXPECT_EQ(a.Stufe2, nullptr);
  ASSERT_TRUE(Abtaster::ErzeugeBild(gross, Matrix::CreateScale(1 / 3.0, 1 / 3.0), BitmapScalingMode::HighQuality, a));
  EXPECT_EQ(a.Stufe1, a.Stufen->Hole(1));
  EXPECT_EQ(a.Stufe2, a.Stufen->Hole(2));
  EXPECT_NEAR(a.Anteil, std::log2(3.0) - 1, 1e-6);
  ErwarteFarbe(a.Farbe(5, 5), Color{255, 0x10, 0x20, 0x30}, "einfarbig");
  ASSERT_TRUE(Abtaster::ErzeugeBild(gross, Matrix::CreateScale(1e-3, 1e-3), BitmapScalingMode::Unspecified, a));
  EXPECT_EQ(a.Stufe1, a.Stufen->Hole(6));  // the coarsest alone
  ASSERT_TRUE(Abtaster::ErzeugeBild(gross, Matrix::CreateScale(4, 4), BitmapScalingMode::HighQuality, a));
  EXPECT_EQ(a.Stufe1, a.Stufen->Hole(0));
}

TEST(AbtasterTest, Gitterverlauf) {
  auto dreiecke = [](int n) {
    std::vector<MeshTriangle> d;
    for (int i = 0; i < n; ++i) d.push_back({{0, 0}, Rot, {10, 0}, Rot, {0, 10}, Rot});
    return d;
  };
  EXPECT_EQ(Gitterindex(MeshGradientBrush(dreiecke(100))).Spalten(), 10);
  EXPECT_EQ(Gitterindex(MeshGradientBrush(dreiecke(5000))).Spalten(), 64);
  // Two triangles sharing the diagonal: a point on it takes the later one's colour.
  auto netz = std::make_shared<MeshGradientBrush>(std::vector<MeshTriangle>{
      {{0, 0}, Rot, {10, 0}, Rot, {0, 10}, Rot}, {{10, 0}, Blau, {10, 10}, Blau, {0, 10}, Blau}});
  Abtaster a;
  ASSERT_TRUE(Abtaster::Erzeuge(netz, Matrix::Identity, a));
  ErwarteFarbe(a.Farbe(5, 5), Blau, "gemeinsame Kante");
  ErwarteFarbe(a.Farbe(2, 2), Rot, "erstes Dreieck");
  EXPECT_EQ(a.Farbe(20, 20), Farbe4{});
  // Interpolation: halfway along an edge from black to white.
  auto verlauf = std::make_shared<MeshGradientBrush>(
      std::vector<MeshTriangle>{{{0, 0}, Schwarz, {10, 0}, Weiss, {0, 10}, Schwarz}});
  ASSERT_TRUE(Abtaster::Erzeuge(verlauf, Matrix::Identity, a));
  ErwarteFarbe(a.Farbe(5, 0), Color{255, 128, 128, 128}, "Kantenmitte");  // 127.5 rounds to even 128
  ASSERT_TRUE(Abtaster::Erzeuge(verlauf, Matrix::CreateScale(0, 0), a));
  EXPECT_EQ(a.Farbe(1, 1), Farbe4{});
}

TEST(AbtasterTest, ZwischenspeicherHaltenIhrenSchluesselNicht) {
  std::weak_ptr<const Brush> beobachter;
  {
    auto rot = Linear({{0, Rot}, {1, Rot}}, {0, 0}, {1, 0});
    beobachter = rot;
    auto t = Verlaufstabelle::Fuer(rot);
    EXPECT_EQ(Verlaufstabelle::Fuer(rot), t);
    EXPECT_EQ(t->Farbe(0.5), Rot);
  }
  EXPECT_TRUE(beobachter.expired());
  // A new brush, quite possibly at the dead one's address, gets a table of its own.
  for (int i = 0; i < 4; ++i) {
    auto blau = Linear({{0, Blau}, {1, Blau}}, {0, 0}, {1, 0});
    EXPECT_EQ(Verlaufstabelle::Fuer(blau)->Farbe(0.5), Blau);
  }
  std::weak_ptr<const BitmapSource> bildBeobachter;
  {
    auto bild = Bild(1, 1, {0xFFFFFFFFu});
    bildBeobachter = bild;
    Bildstufen::Fuer(bild);
  }
  EXPECT_TRUE(bildBeobachter.expired());
}

TEST(AbtasterTest, ZwischenspeicherVonMehrerenThreads) {
  auto geteilt = Linear({{0, Rot}, {1, Blau}}, {0, 0}, {1, 0});
  std::vector<std::uint32_t> px(37 * 23);
  for (std::size_t i = 0; i < px.size(); ++i) px[i] = 0xFF000000u | static_cast<std::uint32_t>(i & 255);
  auto bild = Bild(37, 23, px);
  const auto stufen = Bildstufen::Fuer(bild);
  const auto tabelle = Verlaufstabelle::Fuer(geteilt);
  std::vector<std::jthread> faeden;
  std::atomic<int> fehler{0};
  for (int t = 0; t < 8; ++t)
    faeden.emplace_back([&, t] {
      for (int i = 0; i < 200; ++i) {
        if (Verlaufstabelle::Fuer(geteilt) != tabelle) ++fehler;
        auto eigen = Linear({{0, Color{255, static_cast<std::uint8_t>(t), 0, 0}}, {1, Blau}}, {0, 0}, {1, 0});
        if (Verlaufstabelle::Fuer(eigen)->Farbe(0).R != t) ++fehler;
        const Bildstufe* s = stufen->Hole(1 + (i + t) % 6);
        if (!s || s != stufen->Hole(1 + (i + t) % 6)) ++fehler;
      }
    });
  faeden.clear();
  EXPECT_EQ(fehler.load(), 0);
  EXPECT_EQ(stufen->Hole(6)->Breite, 1);
}

}  // namespace
}  // namespace varnek::ui
