#include "ui/core/Verschiebeebene.h"

#include <gtest/gtest.h>

#include <vector>

#include "ui/core/testhilfe/TestElemente.h"
#include "ui/core/testhilfe/TestRollfeld.h"

namespace varnek::ui {
namespace {

using K = DrawingCommandKind;

std::int32_t Anzahl(const DrawingList& liste, K art) {
  std::int32_t n = 0;
  for (const auto& b : liste.Commands()) n += b.Kind == art;
  return n;
}

// A root canvas with a scroll element at (20, 10) of 100 × 50 whose content is 100 × 300 of rows.
struct Baum {
  Baum() {
    wurzel->SetUseLayoutRounding(false);
    rollfeld = wurzel->Setze(std::make_shared<test::Rollfeld>(), {20, 10, 100, 50});
    inhalt = std::make_shared<test::Leinwand>();
    for (int i = 0; i < 15; ++i) {
      auto z = inhalt->Setze(test::Knoten::Neu(), {0, 20.0 * i, 100, 20});
      z->MaleFlaeche(static_cast<std::uint8_t>(i));
      zeilen.push_back(z);
    }
    rollfeld->SetzeInhalt(inhalt, {100, 300});
    wurzel->SetSammeltSchmutzbereiche(true);
    Ordne();
  }
  void Ordne() { LayoutManager::Aktualisiere(wurzel.get(), {200, 100}); }
  std::shared_ptr<DrawingList> Nimm(std::vector<std::shared_ptr<Verschiebeebene>>* sammlung,
                                    std::span<const Rect> sichten = {}) {
    Visual::SetzeEbenenSammlung(sammlung);
    DrawingContext dc;
    dc.Open(DrawingList::CreateReusable());
    wurzel->Zeichne(&dc, sichten);
    Visual::SetzeEbenenSammlung(nullptr);
    return dc.Close();
  }

  std::shared_ptr<test::Leinwand> wurzel = std::make_shared<test::Leinwand>();
  std::shared_ptr<test::Rollfeld> rollfeld;
  std::shared_ptr<test::Leinwand> inhalt;
  std::vector<std::shared_ptr<test::Knoten>> zeilen;
};

TEST(Verschiebeebene, DerInhaltGehtInDieEigeneListe) {
  Baum b;
  std::vector<std::shared_ptr<Verschiebeebene>> sammlung;
  // Without a layer the content is part of the window's list.
  auto liste = b.Nimm(&sammlung);
  EXPECT_TRUE(sammlung.empty());
  EXPECT_EQ(test::Rotwerte(*liste).size(), 15u);

  b.rollfeld->ScrolleZu({0, 5});
  b.Ordne();
  Verschiebeebene* e = b.rollfeld->Ebene();
  ASSERT_NE(e, nullptr);
  liste = b.Nimm(&sammlung);
  ASSERT_EQ(sammlung.size(), 1u);
  EXPECT_EQ(sammlung[0].get(), e);
  // The layer's list holds the content below its transform; without a bitmap the window's list
  // gets a copy of it.
  EXPECT_EQ(test::Rotwerte(*e->Liste()).size(), 15u);
  EXPECT_EQ(e->Liste()->Commands()[0].Kind, K::PushTransform);
  EXPECT_EQ(e->Liste()->Commands()[0].Transform, Matrix::CreateTranslation(0, -5));
  EXPECT_EQ(test::Rotwerte(*liste).size(), 15u);
  EXPECT_EQ(Anzahl(*liste, K::DrawImage), 0);

  // With a bitmap the window's list draws only the bitmap in place of the content.
  e->SetzeFlaeche(150, 75, 1.5);
  EXPECT_EQ(e->Groesse(), (Size{100, 50}));
  sammlung.clear();
  liste = b.Nimm(&sammlung);
  EXPECT_EQ(sammlung.size(), 1u);
  EXPECT_TRUE(test::Rotwerte(*liste).empty());
  EXPECT_EQ(Anzahl(*liste, K::DrawImage), 1);
  EXPECT_EQ(e->Nutzungen(), 1u);
  EXPECT_EQ(test::Rotwerte(*e->Liste()).size(), 15u);

  // No collection point: the layer is left alone.
  const std::size_t vorher = e->Liste()->Commands().size();
  b.zeilen[0]->MaleFlaeche(99);
  b.zeilen[0]->InvalidateVisual();
  liste = b.Nimm(nullptr);
  EXPECT_EQ(test::Rotwerte(*liste).size(), 15u);
  EXPECT_EQ(e->Liste()->Commands().size(), vorher);
  EXPECT_EQ(test::Rotwerte(*e->Liste())[0], 0);
}

TEST(Verschiebeebene, KappenInnerhalbDerEbeneNurAmRollfeld) {
  Baum b;
  b.rollfeld->ScrolleZu({0, 5});
  b.Ordne();
  std::vector<std::shared_ptr<Verschiebeebene>> sammlung;
  b.Nimm(&sammlung);  // culling needs every visual recorded once
  // A small dirty region on the scroll element: the layer still records all it shows (rows 0 to
  // 2 between content y 5 and 55), nothing outside.
  const Rect bereich[] = {{25, 15, 5, 5}};
  const std::int32_t vorher = Visual::AusgelasseneTeilbaeume();
  b.Nimm(&sammlung, bereich);
  EXPECT_EQ(test::Rotwerte(*b.rollfeld->Ebene()->Liste()), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(Visual::AusgelasseneTeilbaeume() - vorher, 12);
}

TEST(Verschiebeebene, MeldungenErreichenDieEbene) {
  Baum b;
  b.rollfeld->ScrolleZu({0, 20});
  b.Ordne();
  Verschiebeebene* e = b.rollfeld->Ebene();
  ASSERT_NE(e, nullptr);
  b.wurzel->NimmSchmutzBereich();
  e->Schmutz().Leere();

  // A row reports in content coordinates to the layer and in window coordinates to the root.
  b.zeilen[2]->InvalidateVisual();
  ASSERT_EQ(e->Schmutz().Anzahl(), 1);
  EXPECT_EQ(e->Schmutz().Bereiche()[0], (Rect{0, 40, 100, 20}));
  EXPECT_EQ(b.wurzel->NimmSchmutzBereich(), (Rect{20, 30, 100, 20}));

  // The content itself reports straight into the layer; a valid area cuts the reports.
  e->Schmutz().Leere();
  e->SetGueltigerBereich({0, 20, 100, 50});
  b.inhalt->InvalidateVisual();
  ASSERT_EQ(e->Schmutz().Anzahl(), 1);
  EXPECT_EQ(e->Schmutz().Bereiche()[0], (Rect{0, 20, 100, 50}));
  e->Schmutz().Leere();
  b.zeilen[10]->InvalidateVisual();
  EXPECT_EQ(e->Schmutz().Anzahl(), 0);
  b.wurzel->NimmSchmutzBereich();

  // A scroll reports only the scroll element's area, not the content's subtree.
  b.rollfeld->ScrolleZu({0, 30});
  b.Ordne();
  EXPECT_EQ(e->Schmutz().Anzahl(), 0);
  EXPECT_EQ(b.wurzel->NimmSchmutzBereich(), (Rect{20, 10, 100, 50}));
  EXPECT_EQ(b.rollfeld->EbenenUrsprung(), (Point{0, -30}));
}

TEST(Verschiebeebene, FreigebenUndVerwaisen) {
  Verschiebeebene e;
  e.SetzeFlaeche(40, 30, 2);
  EXPECT_EQ(e.Bild()->Pixel(), e.Flaeche()->Pixelfeld());
  EXPECT_EQ(e.Groesse(), (Size{20, 15}));
  e.SetGueltig(true);
  e.SetGueltigerBereich({1, 2, 3, 4});
  e.GibFrei();
  EXPECT_EQ(e.Bild(), nullptr);
  EXPECT_EQ(e.Flaeche(), nullptr);
  EXPECT_FALSE(e.Gueltig());
  EXPECT_EQ(e.GueltigerBereich(), Rect{});
  EXPECT_EQ(Verschiebeebene::Schnitt({0, 0, 10, 10}, {10, 0, 5, 5}), Rect{});
  EXPECT_EQ(Verschiebeebene::Schnitt({0, 0, 10, 10}, {5, 2, 10, 5}), (Rect{5, 2, 5, 5}));

  std::shared_ptr<Verschiebeebene> gehalten;
  {
    auto r = std::make_shared<test::Rollfeld>();
    r->SetzeInhalt(test::Knoten::Neu(), {10, 10});
    r->ScrolleZu({0, 1});
    gehalten = r->EbenenZeiger();
    EXPECT_EQ(gehalten->Besitzer(), r.get());
  }
  EXPECT_EQ(gehalten->Besitzer(), nullptr);
  EXPECT_EQ(gehalten->Traeger(), nullptr);
}

}  // namespace
}  // namespace varnek::ui
