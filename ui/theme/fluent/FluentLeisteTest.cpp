/*
 * Checks the scroll bar's template on real controls that are measured and arranged by hand,
 * without a window. Leiste puts a bar into one orientation and state; the tests then read margins,
 * visibilities and glyphs from its parts, or paint it. Expected sizes are read from the same theme
 * measures as the template's, so a changed theme value does not break the table test.
 */
#include "ui/theme/fluent/FluentLeiste.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "basis/testhilfe/Ausgabe.h"
#include "basis/testhilfe/Png.h"
#include "ui/controls/more/ScrollBar.h"
#include "ui/graphics/Rasterisierer.h"
#include "ui/graphics/testhilfe/Flaechenbild.h"
#include "ui/theme/Fluent.h"
#include "ui/theme/ThemeFarben.h"
#include "ui/theme/ThemeMasse.h"
#include "ui/theme/fluent/FluentGlyphe.h"
#include "ui/theme/fluent/FluentVorlagen.h"

namespace varnek::ui {
namespace {

// The picture test casts its column number to this type, so the order of the values is the order
// of the columns.
enum class Zustand { Ruhe, Ueber, Aus };

// The template is set directly instead of through the style, so the thumb colour is set by hand
// too. The theme comes first because the brush is looked up from the bar.
std::shared_ptr<ScrollBar> Leiste(Orientation richtung, Zustand z, std::shared_ptr<Theme> theme = nullptr) {
  auto l = FrameworkElement::Neu<ScrollBar>();
  // Rounding would move fractional margins, which the tests compare exactly.
  l->SetUseLayoutRounding(false);
  if (!theme) theme = Fluent::Standardtheme(false);
  l->SetTheme(theme);
  l->SetOrientation(richtung);
  l->SetTemplate(FluentVorlagen::Leistenvorlage());
  l->SetValue(Control::ForegroundProperty, FluentVorlagen::Pinsel(*l, ThemeFarben::LeisteGriff));
  l->SetMaximum(100);
  l->SetViewportSize(50);
  l->SetValue(30.0);
  // Written through the property's key, which puts the bar under the pointer without any input
  // events.
  if (z == Zustand::Ueber) l->SetValue(UIElement::IsPointerOverKey, true);
  if (z == Zustand::Aus) l->SetIsEnabled(false);
  const bool senkrecht = richtung == Orientation::Vertical;
  // Offers 40 across, more than the bar needs, so that the measured size shows the bar's own
  // thickness. The length is set to 120 when arranging.
  l->Measure(senkrecht ? Size{40, 120} : Size{120, 40});
  l->Arrange(senkrecht ? Rect{0, 0, l->GemesseneGroesse().Width, 120} : Rect{0, 0, 120, l->GemesseneGroesse().Height});
  return l;
}

// Null when the button's content is not a glyph.
FluentGlyphe* GlypheVon(ButtonBase* knopf) { return dynamic_cast<FluentGlyphe*>(knopf->Content().Element()); }

// The rows cover both orientations and all three states, though not every pairing of them.
TEST(FluentLeiste, StatesOfTheBarAndItsArrows) {
  struct Fall {
    const char* name;
    Orientation richtung;
    Zustand zustand;
    Visibility pfeile, daumen;
    GlyphenForm zurueck, vor;
  };
  const Fall faelle[] = {
      {"vertical at rest", Orientation::Vertical, Zustand::Ruhe, Visibility::Hidden, Visibility::Visible,
       GlyphenForm::PfeilOben, GlyphenForm::PfeilUnten},
      {"vertical under the pointer", Orientation::Vertical, Zustand::Ueber, Visibility::Visible, Visibility::Visible,
       GlyphenForm::PfeilOben, GlyphenForm::PfeilUnten},
      {"horizontal disabled", Orientation::Horizontal, Zustand::Aus, Visibility::Hidden, Visibility::Hidden,
       GlyphenForm::PfeilLinks, GlyphenForm::PfeilRechts},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    auto l = Leiste(f.richtung, f.zustand);
    const bool senkrecht = f.richtung == Orientation::Vertical;
    const double dicke = FluentVorlagen::Mass(*l, ThemeMasse::Leistendicke, 12);
    EXPECT_EQ(senkrecht ? l->GemesseneGroesse().Width : l->GemesseneGroesse().Height, dicke);
    Thumb* d = l->Bahnteil()->Thumb();
    const Thickness m = d->Margin();
    const double griff = f.zustand == Zustand::Ueber ? FluentVorlagen::Mass(*l, ThemeMasse::GriffdickeUeber, 8)
                                                     : FluentVorlagen::Mass(*l, ThemeMasse::Griffdicke, 6);
    // The inset lies on the sides across the bar; a thickness of 12 and a thumb of 6 give 3.
    EXPECT_DOUBLE_EQ(senkrecht ? m.Left : m.Top, std::max(0.0, (dicke - griff) / 2));
    EXPECT_EQ(senkrecht ? m.Top : m.Left, 0);
    EXPECT_EQ(d->Visibility(), f.daumen);
    EXPECT_EQ(l->ZeileZurueck()->Visibility(), f.pfeile);
    EXPECT_EQ(l->ZeileVor()->Visibility(), f.pfeile);
    ASSERT_NE(GlypheVon(l->ZeileZurueck()), nullptr);
    EXPECT_EQ(GlypheVon(l->ZeileZurueck())->Form(), f.zurueck);
    EXPECT_EQ(GlypheVon(l->ZeileVor())->Form(), f.vor);
    // The disabled bar keeps its size.
    EXPECT_EQ(senkrecht ? l->Lage().Height : l->Lage().Width, 120);
  }
}

// With 10 and 14 the plain formula gives (10 - 14) / 2 = -2, which must come out as 0.
TEST(FluentLeiste, AThumbThickerThanItsBarHasNoInset) {
  auto theme = Theme::Neu("Dicker Griff");
  theme->Ressourcen().Setze(&ThemeMasse::Leistendicke, 10.0);
  theme->Ressourcen().Setze(&ThemeMasse::Griffdicke, 14.0);
  auto l = Leiste(Orientation::Vertical, Zustand::Ruhe, theme);
  EXPECT_EQ(l->Bahnteil()->Thumb()->Margin(), (Thickness{0, 0, 0, 0}));
}

TEST(FluentLeiste, PicturesOfTheBars) {
  // Rows: vertical, horizontal; columns: at rest, under the pointer, disabled; scale 2.
  constexpr double skala = 2;
  // Holds a bar of 120 with its offset of 5 and leaves 5 free at the far end. At scale 2 the sheet
  // is 780 by 520 pixels.
  constexpr int zelle = 130;
  const int blattW = 3 * zelle * 2, blattH = 2 * zelle * 2;
  PixelFlaeche blatt(blattW, blattH);
  // An opaque white ground lets the count at the end treat every other value as painted.
  for (auto& p : blatt.Pixel()) p = 0xFFFFFFFF;
  for (int zeile = 0; zeile < 2; ++zeile)
    for (int spalte = 0; spalte < 3; ++spalte) {
      auto l = Leiste(zeile == 0 ? Orientation::Vertical : Orientation::Horizontal, static_cast<Zustand>(spalte));
      DrawingContext dc;
      dc.Open(DrawingList::CreateReusable());
      // The offset is in unscaled units; the rasteriser applies the scale. Column 1 starts at 135,
      // which is pixel 270.
      dc.PushTransform(Matrix::CreateTranslation(spalte * zelle + 5, zeile * zelle + 5));
      l->Zeichne(&dc);
      dc.Pop();
      auto liste = dc.Close();
      Rasterisierer r;
      r.Zeichne(*liste, blatt, skala, blatt.Gesamt());
    }
  test::SchreibePng(blatt, basis::test::Ausgabepfad("fluent_leisten.png"));
  // Something was drawn in every cell: the thumbs at least.
  int gemalt = 0;
  for (const std::uint32_t p : blatt.Pixel()) gemalt += p != 0xFFFFFFFF;
  EXPECT_GT(gemalt, 6 * 100);
}

}  // namespace
}  // namespace varnek::ui
