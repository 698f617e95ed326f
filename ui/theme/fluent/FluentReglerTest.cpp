// The Fluent slider, thumb, progress bar, grid splitter and range slider: their state
// functions, the parts they complete, the registration, and a gallery of them in both themes.
#include "ui/theme/fluent/FluentRegler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "basis/testhilfe/Ausgabe.h"
#include "basis/testhilfe/Png.h"
#include "ui/controls/base/Bewegung.h"
#include "ui/controls/more/GridSplitter.h"
#include "ui/controls/more/ProgressBar.h"
#include "ui/controls/more/RangeSlider.h"
#include "ui/controls/more/Slider.h"
#include "ui/graphics/Rasterisierer.h"
#include "ui/graphics/testhilfe/Flaechenbild.h"
#include "ui/theme/Fluent.h"
#include "ui/theme/ThemeFarben.h"
#include "ui/theme/ThemeMasse.h"
#include "ui/theme/fluent/FluentStile.h"
#include "ui/theme/fluent/FluentTeiler.h"
#include "ui/theme/fluent/FluentVorlagen.h"

namespace varnek::ui {
namespace {

const bool verbunden = (FluentStile::Verbinde(), true);

std::shared_ptr<Theme> Mit(double punkt) {
  auto theme = Theme::Neu("Punkt");
  theme->Ressourcen().Setze(&ThemeMasse::ReglerPunkt, punkt);
  return theme;
}

TEST(FluentRegler, DotSizeByState) {
  (void)verbunden;
  struct Fall {
    double punkt;
    double ruhe, ueber, gezogen;
  };
  for (const Fall f : {Fall{12, 12, 14, 10}, Fall{0, 0, 0, 0}, Fall{1, 1, 3, 0}, Fall{-4, 12, 14, 10}}) {
    auto t = FrameworkElement::Neu<Thumb>();
    t->SetTheme(Mit(f.punkt));
    EXPECT_EQ(FluentEingabe::Punkt(*t), f.ruhe) << f.punkt;
    t->SetValue(UIElement::IsPointerOverKey, true);
    EXPECT_EQ(FluentEingabe::Punkt(*t), f.ueber) << f.punkt;
    t->SetValue(Thumb::IsDraggingPropertyKey, true);
    EXPECT_EQ(FluentEingabe::Punkt(*t), f.gezogen) << f.punkt;
  }
  EXPECT_EQ(FluentEingabe::LinienRadius(1), CornerRadius{});
  EXPECT_EQ(FluentEingabe::LinienRadius(0.5), CornerRadius{});
  EXPECT_EQ(FluentEingabe::LinienRadius(4), (CornerRadius{2, 2, 2, 2}));
}

std::shared_ptr<Slider> Regler(bool dunkel = false) {
  auto s = FrameworkElement::Neu<Slider>();
  s->SetUseLayoutRounding(false);
  s->SetTheme(Fluent::Standardtheme(dunkel));
  s->SetTickPlacement(TickPlacement::BottomRight);
  s->SetValue(4.0);
  s->Measure({200, 60});
  s->Arrange({0, 0, 200, s->GemesseneGroesse().Height});
  return s;
}

TEST(FluentRegler, SliderCompletesTheTrack) {
  auto s = Regler();
  ASSERT_EQ(s->Template(), FluentEingabe::ReglerVorlage());
  Track* t = s->Bahnteil();
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->Thumb()->Template(), FluentEingabe::GriffVorlage());
  EXPECT_EQ(t->Thumb()->Width(), 20);
  auto* zurueck = static_cast<Control*>(t->SeiteZurueck());
  auto* vor = static_cast<Control*>(t->SeiteVor());
  EXPECT_EQ(zurueck->Background(), FluentVorlagen::Pinsel(*s, Fluent_Farben::Akzent));
  EXPECT_EQ(vor->Background(), FluentVorlagen::Pinsel(*s, Fluent_Farben::RandStark));
  s->SetIsEnabled(false);
  EXPECT_EQ(zurueck->Background(), FluentVorlagen::Pinsel(*s, Fluent_Farben::AkzentAus));
  EXPECT_EQ(vor->Background(), FluentVorlagen::Pinsel(*s, Fluent_Farben::RandStarkAus));
  auto* wurzel = dynamic_cast<Panel*>(s->Vorlagenwurzel().get());
  ASSERT_NE(wurzel, nullptr);
  auto* striche = dynamic_cast<TickBar*>(wurzel->Children()[1]);
  ASSERT_NE(striche, nullptr);
  EXPECT_EQ(striche->ReservedSpace(), 20);
  EXPECT_EQ(striche->Fill(), FluentVorlagen::Pinsel(*s, Fluent_Farben::TextSekundaer));
  EXPECT_EQ(striche->Visibility(), Visibility::Visible);
}

TEST(FluentRegler, ProgressBarTrackIsAGridWithLineAndIndicator) {
  auto b = FrameworkElement::Neu<ProgressBar>();
  b->SetUseLayoutRounding(false);
  b->SetTheme(Fluent::Standardtheme(false));
  b->SetValue(25.0);
  b->Measure({200, 20});
  b->Arrange({0, 0, 200, 20});
  ASSERT_EQ(b->Template(), FluentEingabe::BalkenVorlage());
  ASSERT_NE(dynamic_cast<Grid*>(b->Spur()), nullptr);
  Border* anzeige = b->Anzeige();
  ASSERT_NE(anzeige, nullptr);
  EXPECT_EQ(anzeige->Width(), 50);
  EXPECT_EQ(anzeige->Height(), FluentEingabe::AnzeigerErsatz);
  EXPECT_EQ(anzeige->CornerRadius(), (CornerRadius{1.5, 1.5, 1.5, 1.5}));
  EXPECT_EQ(b->Spur()->MinHeight(), 3);
  b->SetIsIndeterminate(true);
  b->Arrange({0, 0, 200, 20});
  EXPECT_EQ(anzeige->Width(), 80);
  ASSERT_NE(b->Spur()->Clip(), nullptr);
  // A negative measure no part can take gives the fallback.
  auto schlecht = Theme::Neu("Schlecht");
  schlecht->Ressourcen().Setze(&ThemeMasse::BalkenAnzeiger, -3.0);
  auto c = FrameworkElement::Neu<ProgressBar>();
  c->SetTemplate(FluentEingabe::BalkenVorlage());
  c->SetTheme(schlecht);
  EXPECT_NO_THROW(c->Measure({200, 20}));
  ASSERT_NE(c->Anzeige(), nullptr);
  EXPECT_EQ(c->Anzeige()->Height(), FluentEingabe::AnzeigerErsatz);
}

TEST(FluentTeiler, GripFollowsTheSplitDirection) {
  struct Fall {
    const char* name;
    double breite, laenge;
    bool spalten;
    double gw, gh;
    Visibility sichtbar;
  };
  const Fall faelle[] = {
      {"fallbacks: no grip", -1, -1, true, 4, 0, Visibility::Collapsed},
      {"column splitter", 10, 24, true, 4, 24, Visibility::Visible},
      {"row splitter swaps", 2, 24, false, 24, 2, Visibility::Visible},
  };
  for (const Fall& f : faelle) {
    auto theme = Theme::Neu("Teiler");
    if (f.breite >= 0) theme->Ressourcen().Setze(&ThemeMasse::TeilerBreite, f.breite);
    if (f.laenge >= 0) theme->Ressourcen().Setze(&ThemeMasse::TeilerGriffLaenge, f.laenge);
    auto g = FrameworkElement::Neu<GridSplitter>();
    g->SetTheme(theme);
    g->SetTemplate(FluentVorlagen::RasterteilerVorlage());
    if (!f.spalten) g->SetResizeDirection(GridResizeDirection::Rows);
    g->Measure({100, 100});
    g->Arrange({0, 0, 100, 100});
    auto* wurzel = dynamic_cast<Panel*>(g->Vorlagenwurzel().get());
    ASSERT_NE(wurzel, nullptr);
    auto* griff = dynamic_cast<Border*>(wurzel->Children()[1]);
    ASSERT_NE(griff, nullptr);
    EXPECT_EQ(griff->Width(), f.gw) << f.name;
    EXPECT_EQ(griff->Height(), f.gh) << f.name;
    EXPECT_EQ(griff->Visibility(), f.sichtbar) << f.name;
    EXPECT_FALSE(griff->IsHitTestVisible());
  }
}

TEST(FluentTeiler, SurfaceByState) {
  auto g = FrameworkElement::Neu<GridSplitter>();
  g->SetTheme(Fluent::Standardtheme(false));
  g->Measure({5, 100});
  ASSERT_EQ(g->Template(), FluentVorlagen::RasterteilerVorlage());
  auto flaeche = g->GetTemplateChild<Border>(u"PART_Flaeche", true);
  const auto pinsel = [&](const RessourcenSchluessel<ui::Pinsel>& s) { return FluentVorlagen::Pinsel(*g, s); };
  EXPECT_EQ(flaeche->Background(), pinsel(ThemeFarben::TeilerFlaeche));
  g->SetValue(UIElement::IsPointerOverKey, true);
  EXPECT_EQ(flaeche->Background(), pinsel(ThemeFarben::TeilerUeber));
  g->SetValue(Thumb::IsDraggingPropertyKey, true);
  EXPECT_EQ(flaeche->Background(), pinsel(ThemeFarben::TeilerGedrueckt));
  g->SetIsEnabled(false);
  EXPECT_EQ(flaeche->Background(), pinsel(ThemeFarben::TeilerFlaeche));
}

TEST(FluentTeiler, RangeSliderThumbsUseTheFluentThumb) {
  auto r = FrameworkElement::Neu<RangeSlider>();
  r->SetTheme(Fluent::Standardtheme(false));
  r->Measure({200, 40});
  ASSERT_EQ(r->Template(), FluentVorlagen::BereichsreglerVorlage());
  ASSERT_NE(r->Bahnteil(), nullptr);
  EXPECT_EQ(r->Bahnteil()->Unten()->Template(), FluentEingabe::GriffVorlage());
  EXPECT_EQ(r->Bahnteil()->Oben()->Template(), FluentEingabe::GriffVorlage());
  EXPECT_EQ(r->Background(), FluentVorlagen::Pinsel(*r, ThemeFarben::BereichsreglerBahn));
}

// Rows: slider, range slider, progress bar (a share and the reduced-motion run), grid splitter;
// columns: at rest, under the pointer, dragged, focused, disabled. Light and dark, scale 1 and 1.5.
TEST(FluentRegler, Gallery) {
  enum Spalte { Ruhe, Ueber, Gezogen, Fokus, Aus };
  constexpr int zellW = 150, zellH = 44, zeilen = 5, spalten = 5;
  for (const double skala : {1.0, 1.5}) {
    for (const bool dunkel : {false, true}) {
      auto theme = Fluent::Standardtheme(dunkel);
      const int w = static_cast<int>(spalten * zellW * skala), h = static_cast<int>(zeilen * zellH * skala);
      PixelFlaeche blatt(w, h);
      for (auto& p : blatt.Pixel()) p = dunkel ? 0xFF202020u : 0xFFF8F8F8u;
      for (int zeile = 0; zeile < zeilen; ++zeile)
        for (int spalte = 0; spalte < spalten; ++spalte) {
          std::shared_ptr<Control> c;
          Thumb* daumen = nullptr;
          if (zeile == 0) {
            auto s = FrameworkElement::Neu<Slider>();
            s->SetTickPlacement(TickPlacement::BottomRight);
            s->SetValue(4.0);
            c = s;
          } else if (zeile == 1) {
            auto r = FrameworkElement::Neu<RangeSlider>();
            r->SetLowerValue(20);
            r->SetUpperValue(70);
            c = r;
          } else if (zeile <= 3) {
            auto b = FrameworkElement::Neu<ProgressBar>();
            b->SetValue(60.0);
            if (zeile == 3) {
              Bewegung::SetReduziert(b.get(), true);
              b->SetIsIndeterminate(true);
            }
            c = b;
          } else {
            auto g = FrameworkElement::Neu<GridSplitter>();
            g->SetResizeDirection(GridResizeDirection::Rows);
            c = g;
          }
          c->SetTheme(theme);
          c->Measure({zellW - 20.0, zellH - 12.0});
          c->Arrange({0, 0, zellW - 20.0, zeile == 4 ? 8.0 : std::min(c->GemesseneGroesse().Height, zellH - 12.0)});
          if (auto* s = dynamic_cast<Slider*>(c.get())) daumen = s->Bahnteil()->Thumb();
          if (auto* r = dynamic_cast<RangeSlider*>(c.get())) daumen = r->Bahnteil()->Oben();
          if (auto* g = dynamic_cast<GridSplitter*>(c.get())) daumen = g;
          switch (spalte) {
            case Ueber:
              c->SetValue(UIElement::IsPointerOverKey, true);
              if (daumen) daumen->SetValue(UIElement::IsPointerOverKey, true);
              break;
            case Gezogen:
              if (daumen) daumen->SetValue(Thumb::IsDraggingPropertyKey, true);
              break;
            case Fokus: c->SetValue(Control::IsFocusVisiblePropertyKey, true); break;
            case Aus: c->SetIsEnabled(false); break;
            default: break;
          }
          c->Arrange({0, 0, c->Lage().Width, c->Lage().Height});
          DrawingContext dc;
          dc.Open(DrawingList::CreateReusable());
          dc.PushTransform(Matrix::CreateTranslation(spalte * zellW + 10, zeile * zellH + 6));
          c->Zeichne(&dc);
          dc.Pop();
          auto liste = dc.Close();
          Rasterisierer r;
          r.Zeichne(*liste, blatt, skala, blatt.Gesamt());
        }
      std::string name = std::string("fluent_regler_") + (dunkel ? "dunkel" : "hell") + (skala > 1 ? "_15" : "_1");
      test::SchreibePng(blatt, basis::test::Ausgabepfad(name + ".png"));
      int gemalt = 0;
      for (const std::uint32_t p : blatt.Pixel()) gemalt += p != (dunkel ? 0xFF202020u : 0xFFF8F8F8u);
      EXPECT_GT(gemalt, 25 * 50);
    }
  }
}

}  // namespace
}  // namespace varnek::ui
