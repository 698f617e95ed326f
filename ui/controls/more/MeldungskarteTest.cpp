// The message card: captions of the results, the button row under its four switches and its
// coerced gap, the content panel's two placements, and re-measuring on a theme change.
#include "ui/controls/more/Meldungskarte.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <random>
#include <vector>

#include "ui/controls/base/Border.h"
#include "ui/controls/more/Knopfreihe.h"
#include "ui/controls/more/Meldungsinhalt.h"
#include "ui/theme/Theme.h"
#include "ui/theme/ThemeMasse.h"

namespace varnek::ui {
namespace {

constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

// A border without content whose minimum size serves as its natural size, so the expected layouts
// can be worked out by hand.
std::shared_ptr<Border> Klotz(double breite, double hoehe) {
  auto b = FrameworkElement::Neu<Border>();
  b->SetMinWidth(breite);
  b->SetMinHeight(hoehe);
  return b;
}

// The four theme switches, all off by default, so that a case names only those it turns on.
struct Schalter {
  bool Textknoepfe = false, Gestapelt = false, Zuletzt = false, Mittig = false;
};

// An empty theme, so that only the panel's own dictionary answers.
template <typename P>
void Stelle(P& panel, const Schalter& s, std::optional<double> abstand = std::nullopt) {
  panel.SetTheme(Theme::Neu("leer"));
  auto d = ResourceDictionary::Neu();
  d->Setze(&ThemeMasse::DialogTextknoepfe, s.Textknoepfe);
  d->Setze(&ThemeMasse::DialogKnoepfeGestapelt, s.Gestapelt);
  d->Setze(&ThemeMasse::DialogBestaetigenZuletzt, s.Zuletzt);
  d->Setze(&ThemeMasse::DialogTextMittig, s.Mittig);
  // Without a value the key stays missing, which is how the fallback gap of 8 is reached.
  if (abstand) d->Setze(&ThemeMasse::DialogKnopfAbstand, *abstand);
  panel.SetResources(d);
}

// A button row with its blocks, each 32 high; K keeps them in the order they were added.
struct Reihe {
  std::shared_ptr<Knopfreihe> R = FrameworkElement::Neu<Knopfreihe>();
  std::vector<std::shared_ptr<Border>> K;
  Reihe(std::initializer_list<double> breiten, Schalter s = {}, std::optional<double> abstand = std::nullopt) {
    Stelle(*R, s, abstand);
    // Rounding would shift fractional results such as the gap of 12.5 or the random widths, and
    // the exact comparisons would fail.
    R->SetUseLayoutRounding(false);
    for (double b : breiten) {
      K.push_back(Klotz(b, 32));
      R->FuegeHinzu(K.back());
    }
  }
  // Measures with unlimited height and arranges at the measured height, so only the width decides
  // between row and stack. The two widths are separate because a row can be measured without limit
  // but must be arranged in a finite width.
  Size Lege(double verfuegbar, double endbreite) {
    R->Measure({verfuegbar, inf});
    const Size g = R->GemesseneGroesse();
    R->Arrange({0, 0, endbreite, g.Height});
    return g;
  }
  // Places in the order of adding, not from left to right, so a reversed row shows as falling X
  // values.
  std::vector<Rect> Lagen() const {
    std::vector<Rect> v;
    for (auto& k : K) v.push_back(k->Lage());
    return v;
  }
};

TEST(Meldungskarte, CaptionsOfTheResults) {
  struct Fall {
    int ergebnis;
    std::u16string_view text;
  };
  // The enum has a fixed underlying type, so 8 and 255 are valid values without a name; together
  // with 0 they exercise the default branch.
  const Fall faelle[] = {{1, u"OK"},         {2, u"Abbrechen"}, {3, u"Beenden"}, {4, u"Wiederholen"},
                         {5, u"Ignorieren"}, {6, u"Ja"},        {7, u"Nein"},    {10, u"Erneut versuchen"},
                         {11, u"Weiter"},    {8, u"Weiter"},    {0, u"Weiter"},  {255, u"Weiter"}};
  for (const Fall& f : faelle)
    EXPECT_EQ(Meldungskarte::Beschriftung(static_cast<MessageBoxResult>(f.ergebnis)), f.text) << f.ergebnis;
  Meldungskarte karte;
  EXPECT_FALSE(karte.Focusable());
  EXPECT_FALSE(karte.IsTabStop());
  EXPECT_FALSE(karte.Schwebend());
}

// Blocks of 60, 80 and 100 go through the switches. Equal widths need 3 * 100 + 16 = 316 and start
// at 400 - 316 = 84; own widths need 60 + 80 + 100 + 16 = 256 and start at 144. A stack is 3 * 32
// + 16 = 112 high, with a button every 32 + 8 = 40.
TEST(Knopfreihe, RowAndStackOfThreeButtons) {
  struct Fall {
    const char* name;
    Schalter s;
    double verfuegbar, endbreite;
    Size gross;
    std::vector<Rect> lagen;
    bool gestapelt;
  };
  const Fall faelle[] = {
      {"Reihe", {}, 400, 400, {316, 32}, {{84, 0, 100, 32}, {192, 0, 100, 32}, {300, 0, 100, 32}}, false},
      {"zu schmal", {}, 300, 300, {100, 112}, {{0, 0, 300, 32}, {0, 40, 300, 32}, {0, 80, 300, 32}}, true},
      {"gestapelt",
       {.Gestapelt = true},
       400,
       400,
       {100, 112},
       {{0, 0, 400, 32}, {0, 40, 400, 32}, {0, 80, 400, 32}},
       true},
      // Reversed in a row, in child order when stacked.
      {"zuletzt",
       {.Zuletzt = true},
       400,
       400,
       {316, 32},
       {{300, 0, 100, 32}, {192, 0, 100, 32}, {84, 0, 100, 32}},
       false},
      {"zuletzt gestapelt",
       {.Zuletzt = true},
       300,
       300,
       {100, 112},
       {{0, 0, 300, 32}, {0, 40, 300, 32}, {0, 80, 300, 32}},
       true},
      {"eigene Breiten",
       {.Textknoepfe = true},
       400,
       400,
       {256, 32},
       {{144, 0, 60, 32}, {212, 0, 80, 32}, {300, 0, 100, 32}},
       false},
      {"eigene Breiten gestapelt",
       {.Textknoepfe = true},
       250,
       250,
       {100, 112},
       {{190, 0, 60, 32}, {170, 40, 80, 32}, {150, 80, 100, 32}},
       true},
      // Centred: equal widths share the row, (400 - 16) / 3 each.
      {"mittig", {.Mittig = true}, 400, 400, {316, 32}, {{0, 0, 128, 32}, {136, 0, 128, 32}, {272, 0, 128, 32}}, false},
      {"mittig eigene",
       {.Textknoepfe = true, .Mittig = true},
       400,
       400,
       {256, 32},
       {{0, 0, 60, 32}, {68, 0, 80, 32}, {156, 0, 100, 32}},
       false},
  };
  for (const Fall& f : faelle) {
    // A new row for each case, so no stacking flag or resource carries over from the one before.
    Reihe r({60, 80, 100}, f.s);
    EXPECT_EQ(r.Lege(f.verfuegbar, f.endbreite), f.gross) << f.name;
    EXPECT_EQ(r.R->Gestapelt(), f.gestapelt) << f.name;
    EXPECT_EQ(r.Lagen(), f.lagen) << f.name;
  }
}

TEST(Knopfreihe, WhenTwoOrOneButtonsStack) {
  // Two buttons never stack because of the switch, only when the row does not fit.
  Reihe zwei({60, 80}, {.Gestapelt = true});
  // Two equal widths and one gap: 2 * 80 + 8 = 168, which fits into 400.
  EXPECT_EQ(zwei.Lege(400, 400), (Size{168, 32}));
  EXPECT_FALSE(zwei.R->Gestapelt());
  // One less than the 168 needed is enough to stack: 80 wide and 32 + 8 + 32 = 72 high.
  EXPECT_EQ(zwei.Lege(167, 167), (Size{80, 72}));
  EXPECT_TRUE(zwei.R->Gestapelt());
  // One button never stacks, however narrow.
  Reihe eins({100});
  eins.Lege(0, 0);
  EXPECT_FALSE(eins.R->Gestapelt());
  // The panel asks for 100, but the measured width is clamped to the 0 on offer; the height is not
  // limited.
  EXPECT_EQ(eins.R->GemesseneGroesse(), (Size{0, 32}));
}

TEST(Knopfreihe, ACollapsedButtonTakesNoRoomAndNoGap) {
  Reihe r({60, 80, 100});
  r.K[1]->SetVisibility(ui::Visibility::Collapsed);
  // Two buttons remain, so 2 * 100 + 8 = 208; the hidden one also drops out of the widest width
  // and keeps an empty rectangle.
  EXPECT_EQ(r.Lege(400, 400), (Size{208, 32}));
  EXPECT_EQ(r.Lagen(), (std::vector<Rect>{{192, 0, 100, 32}, {0, 0, 0, 0}, {300, 0, 100, 32}}));
}

TEST(Knopfreihe, GapFromTheTheme) {
  struct Fall {
    std::optional<double> wert;
    double abstand;
  };
  // The values sit on both sides of each limit: 0 and 1000 are still taken as they are, while
  // infinity falls back to 8 instead of being capped.
  const Fall faelle[] = {{std::nullopt, 8}, {-4, 8},      {nan, 8},    {inf, 8}, {0, 0},
                         {12.5, 12.5},      {1000, 1000}, {5000, 1000}};
  for (const Fall& f : faelle) {
    Reihe r({60, 80}, {}, f.wert);
    EXPECT_EQ(r.R->Abstand(), f.abstand) << (f.wert ? *f.wert : -1);
    // Two buttons of 80 make 160, so the measured width shows the gap directly; unlimited width
    // keeps even a gap of 1000 in a row.
    EXPECT_EQ(r.Lege(inf, 5000).Width, 160 + f.abstand);
  }
}

// Checks properties instead of fixed places: no button leaves the row's width and no two buttons
// overlap, whatever the switches, the count and the widths.
TEST(Knopfreihe, NoOverlapAndInsideTheWidthAtAnySize) {
  // The fixed seed repeats the same sequence on every run, so a reported round can be reproduced.
  std::mt19937 zufall(65);
  std::uniform_real_distribution<double> breite(0, 200);
  for (int runde = 0; runde < 200; ++runde) {
    // The low four bits of the round choose the switches and runde % 5 gives two to six buttons.
    // 16 and 5 share no factor, so 80 rounds meet every pairing of the two.
    Schalter s{(runde & 1) != 0, (runde & 2) != 0, (runde & 4) != 0, (runde & 8) != 0};
    const int n = 2 + runde % 5;
    Reihe r({}, s);
    for (int i = 0; i < n; ++i) {
      r.K.push_back(Klotz(breite(zufall), 20 + i));
      r.R->FuegeHinzu(r.K.back());
    }
    // Between 0 and 600, so that both rows and stacks occur.
    const double w = breite(zufall) * 3;
    r.Lege(w, w);
    // Never narrower than it asked to be: a stack of buttons wider than w is as wide as its widest.
    const double aussen = r.R->Lage().Width;
    for (int i = 0; i < n; ++i) {
      const Rect a = r.K[i]->Lage();
      EXPECT_GE(a.X, 0) << runde;
      EXPECT_LE(a.X + a.Width, aussen + 1e-9) << runde;
      for (int j = i + 1; j < n; ++j) {
        const Rect b = r.K[j]->Lage();
        // Two rectangles are apart when one ends before the other begins on at least one axis; the
        // 1e-9 absorbs rounding in the summed positions.
        const bool getrennt = a.X + a.Width <= b.X + 1e-9 || b.X + b.Width <= a.X + 1e-9 ||
                              a.Y + a.Height <= b.Y + 1e-9 || b.Y + b.Height <= a.Y + 1e-9;
        EXPECT_TRUE(getrennt) << runde << " " << i << "/" << j;
      }
    }
  }
}

// The extremes of count and width: an empty row must not gain a negative gap, and a thousand
// buttons must add up exactly.
TEST(Knopfreihe, NoAndAThousandButtonsInZeroAndInfiniteWidths) {
  for (double w : {0.0, inf}) {
    Reihe leer({});
    leer.R->Measure({w, w});
    EXPECT_EQ(leer.R->GemesseneGroesse(), (Size{0, 0}));
    Reihe viele({});
    for (int i = 0; i < 1000; ++i) {
      viele.K.push_back(Klotz(50, 10));
      viele.R->FuegeHinzu(viele.K.back());
    }
    viele.R->Measure({w, inf});
    // The desired width is clamped to the room, as every element's.
    const Size g = viele.R->GemesseneGroesse();
    // Nothing exceeds an infinite width, so only the zero width stacks.
    EXPECT_EQ(viele.R->Gestapelt(), w == 0);
    EXPECT_EQ(g, w == 0 ? (Size{0, 10 * 1000 + 8 * 999}) : (Size{50 * 1000 + 8 * 999, 10}));
    // Arranging needs a finite width, so the unlimited case takes the measured one.
    viele.R->Arrange({0, 0, std::isfinite(w) ? w : g.Width, g.Height});
    // Each stacked button moves the next down by 10 + 8 = 18, so the last one starts at 17982; in
    // a row all stay at 0.
    EXPECT_EQ(viele.K[999]->Lage().Y, w == 0 ? 999 * 18 : 0);
  }
}

TEST(Knopfreihe, AThemeChangeMeasuresAgain) {
  Reihe r({60});
  r.Lege(400, 400);
  // The layout must be valid first, or the check after the theme change would prove nothing.
  EXPECT_FALSE(r.R->MessungUngueltig());
  r.R->SetTheme(Theme::Neu("anders"));
  EXPECT_TRUE(r.R->MessungUngueltig());
  auto inhalt = FrameworkElement::Neu<Meldungsinhalt>();
  inhalt->Measure({100, 100});
  inhalt->Arrange({0, 0, 100, 100});
  EXPECT_FALSE(inhalt->MessungUngueltig());
  inhalt->SetTheme(Theme::Neu("anders"));
  EXPECT_TRUE(inhalt->MessungUngueltig());
}

// Beside each other: 32 + 16 + 100 = 148 wide, and the text gets 300 - 48 = 252. Above each other:
// 32 + 16 + 40 = 88 high, with the symbol at (300 - 32) / 2 = 134 and the text below from 48 on,
// 152 high.
TEST(Meldungsinhalt, SymbolBesideOrAboveTheText) {
  struct Fall {
    bool mittig;
    Size gross;
    Rect symbol, text;
  };
  // Symbol 32 x 32; the text a block of at least 100 x 40 under 300 x 200.
  const Fall faelle[] = {
      {false, {148, 40}, {0, 0, 32, 32}, {48, 0, 252, 200}},
      {true, {100, 88}, {134, 0, 32, 32}, {0, 48, 300, 152}},
  };
  for (const Fall& f : faelle) {
    auto p = FrameworkElement::Neu<Meldungsinhalt>();
    Stelle(*p, {.Mittig = f.mittig});
    auto ueber = Klotz(500, 500);  // more than two children: only the last two take part
    auto symbol = Klotz(32, 32);
    auto text = Klotz(100, 40);
    p->FuegeHinzu(ueber);
    p->FuegeHinzu(symbol);
    p->FuegeHinzu(text);
    EXPECT_EQ(Meldungsinhalt::Teile(p->Children()), (std::pair<UIElement*, UIElement*>{symbol.get(), text.get()}));
    p->Measure({300, 200});
    EXPECT_EQ(p->GemesseneGroesse(), f.gross) << f.mittig;
    p->Arrange({0, 0, 300, 200});
    EXPECT_EQ(symbol->Lage(), f.symbol) << f.mittig;
    EXPECT_EQ(text->Lage(), f.text) << f.mittig;
    // The first block is not even measured; its 500 x 500 would otherwise dominate the size.
    EXPECT_FALSE(ueber->Gemessen());
  }
}

TEST(Meldungsinhalt, OneChildIsTheTextOverTheWholePanel) {
  auto p = FrameworkElement::Neu<Meldungsinhalt>();
  p->Measure({300, 200});
  // Without children there is neither a symbol nor a text, and no gap is counted either.
  EXPECT_EQ(p->GemesseneGroesse(), (Size{0, 0}));
  auto text = Klotz(100, 40);
  p->FuegeHinzu(text);
  EXPECT_EQ(Meldungsinhalt::Teile(p->Children()), (std::pair<UIElement*, UIElement*>{nullptr, text.get()}));
  p->Measure({300, 200});
  EXPECT_EQ(p->GemesseneGroesse(), (Size{100, 40}));
  p->Arrange({0, 0, 300, 200});
  // The text fills the whole panel although it measured only 100 x 40.
  EXPECT_EQ(text->Lage(), (Rect{0, 0, 300, 200}));
}

}  // namespace
}  // namespace varnek::ui
