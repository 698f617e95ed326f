// Chips: the check mark rule, the icon and close parts, closing by click and key; the close
// button's hit zone; the group's coerced spacing, modes and single line; the wrapping panel's
// lines at the boundary widths and its invariants over random widths.
#include "ui/controls/more/Chip.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <random>
#include <vector>

#include "ui/controls/base/Border.h"
#include "ui/controls/base/PathIcon.h"
#include "ui/controls/base/ScrollViewer.h"
#include "ui/controls/base/Symbole.h"
#include "ui/controls/more/ChipGroup.h"
#include "ui/controls/more/Chipreihe.h"
#include "ui/controls/more/Schliessknopf.h"
#include "ui/controls/more/SchliessknopfAutomationPeer.h"
#include "ui/controls/more/testhilfe/Fensterprobe.h"

namespace varnek::ui {
namespace {

constexpr double inf = std::numeric_limits<double>::infinity();
// Compares false with everything, itself included, so code that must turn NaN away is tested with
// it separately from the infinities.
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

std::shared_ptr<Border> Klotz(double breite, double hoehe) {
  auto b = FrameworkElement::Neu<Border>();
  // Minimum sizes: the chip asks for them and still stretches to its line.
  b->SetMinWidth(breite);
  b->SetMinHeight(hoehe);
  return b;
}

// Keeps the children in the order they were added, so Kinder[i] is the panel's i-th child and its
// place can be compared after Lege.
struct Reihenprobe {
  std::shared_ptr<Chipreihe> Reihe = FrameworkElement::Neu<Chipreihe>();
  std::vector<std::shared_ptr<Border>> Kinder;

  explicit Reihenprobe(std::initializer_list<double> breiten, double hoehe = 30) {
    for (double b : breiten) Fuege(b, hoehe);
  }
  void Fuege(double b, double h) {
    Kinder.push_back(Klotz(b, h));
    Reihe->FuegeHinzu(Kinder.back());
  }
  // Runs both layout passes and returns the measured size. An infinite width cannot be arranged,
  // so the panel then gets the width it measured; a finite width is passed on whole, even where
  // the lines need less.
  Size Lege(double breite, double hoehe = inf) {
    Reihe->Measure({breite, hoehe});
    const Size g = Reihe->GemesseneGroesse();
    Reihe->Arrange({0, 0, std::isfinite(breite) ? breite : g.Width, g.Height});
    return g;
  }
};

TEST(Chipreihe, LinesAtTheBoundaryWidths) {
  struct Fall {
    double breite;
    Size gross;
    std::vector<Rect> lagen;
  };
  // The chips are 50, 60 and 70 wide. The first two need 50 + 8 + 60 = 118; the third would need
  // 196, so at 130 it starts a second line at y = 30 + 8 = 38 and the height is 38 + 30 = 68. At
  // 117.9 even the second chip no longer fits, which gives three lines and 106.
  const Fall faelle[] = {
      {130, {118, 68}, {{0, 0, 50, 30}, {58, 0, 60, 30}, {0, 38, 70, 30}}},
      // "Exceeds", not "reaches": 118 still holds the first two.
      {118, {118, 68}, {{0, 0, 50, 30}, {58, 0, 60, 30}, {0, 38, 70, 30}}},
      {117.9, {70, 106}, {{0, 0, 50, 30}, {0, 38, 60, 30}, {0, 76, 70, 30}}},
      {inf, {196, 30}, {{0, 0, 50, 30}, {58, 0, 60, 30}, {126, 0, 70, 30}}},
      // Zero width: every chip alone on its line, keeping its width (the panel's own size is
      // clamped to the room, as every element's).
      {0, {0, 106}, {{0, 0, 50, 30}, {0, 38, 60, 30}, {0, 76, 70, 30}}},
  };
  for (const Fall& f : faelle) {
    // A new panel for each case, so no size from an earlier width can carry over.
    Reihenprobe p{50, 60, 70};
    const Size g = p.Lege(f.breite);
    EXPECT_EQ(g, f.gross) << f.breite;
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(p.Kinder[i]->Lage(), f.lagen[i]) << f.breite << " #" << i;
  }
}

TEST(Chipreihe, WideChipsCollapsedChipsAndLineHeights) {
  {
    // The measured size is clamped to the 100 on offer, but the chip itself still gets its full
    // 200.
    Reihenprobe p{200};
    EXPECT_EQ(p.Lege(100), (Size{100, 30}));
    EXPECT_EQ(p.Kinder[0]->Lage(), (Rect{0, 0, 200, 30}));
  }
  {
    // The huge chip fills the first line alone, so the small one begins at x = 0 on the next line,
    // at y = 38, instead of far to the right.
    Reihenprobe p{1e9, 10};
    EXPECT_EQ(p.Lege(100), (Size{100, 68}));
    EXPECT_EQ(p.Kinder[0]->Lage().Width, 1e9);
    EXPECT_EQ(p.Kinder[1]->Lage(), (Rect{0, 38, 10, 30}));
  }
  {
    // Collapsed chips take neither room nor a gap, at the start, between and at the end.
    Reihenprobe p{20, 50, 60, 20};
    p.Kinder[0]->SetVisibility(Visibility::Collapsed);
    p.Kinder[3]->SetVisibility(Visibility::Collapsed);
    p.Fuege(30, 30);
    p.Kinder[4]->SetVisibility(Visibility::Collapsed);
    // Only the 50 and the 60 count: 50 + 8 + 60 = 118 fits exactly. One gap too many for a
    // collapsed chip would already break the line.
    EXPECT_EQ(p.Lege(118), (Size{118, 30}));
    EXPECT_EQ(p.Kinder[1]->Lage(), (Rect{0, 0, 50, 30}));
    EXPECT_EQ(p.Kinder[2]->Lage(), (Rect{58, 0, 60, 30}));
    // Collapsed chips are arranged too, with an empty rectangle, so no place from an earlier
    // layout stays behind.
    for (std::size_t i : {0u, 3u, 4u}) EXPECT_EQ(p.Kinder[i]->Lage(), (Rect{0, 0, 0, 0})) << i;
  }
  {
    // A line is as high as its highest chip; the others are stretched to it.
    Reihenprobe p{};
    p.Fuege(40, 20);
    p.Fuege(40, 34);
    p.Fuege(40, 10);
    // Two chips make 40 + 8 + 40 = 88; a third would need 136 and wraps. The first line is 34
    // high, so the second starts at 34 + 8 = 42 and ends at 52.
    EXPECT_EQ(p.Lege(100), (Size{88, 52}));
    EXPECT_EQ(p.Kinder[0]->Lage(), (Rect{0, 0, 40, 34}));
    EXPECT_EQ(p.Kinder[2]->Lage(), (Rect{0, 42, 40, 10}));
  }
  {
    // Without children there is no line and therefore no height and no gap.
    Reihenprobe p{};
    EXPECT_EQ(p.Lege(100), (Size{0, 0}));
  }
}

TEST(Chipreihe, RandomWidthsNeverOverlapAndKeepOrder) {
  // A fixed seed, so that the engine yields the same sequence in every run; the round number in
  // the messages then leads back to a failing layout.
  std::mt19937 zufall(66);
  std::uniform_real_distribution<double> breite(0, 150), hoehe(1, 40), platz(0, 400);
  for (int runde = 0; runde < 40; ++runde) {
    Reihenprobe p{};
    // Between 1 and 17 chips, so rounds with a single chip occur as well as rounds with many.
    const int n = 1 + runde % 17;
    // Whole numbers keep the sums of widths and gaps exact, so the comparisons below need no
    // tolerance. Rounding may also give a width of 0.
    for (int i = 0; i < n; ++i) p.Fuege(std::round(breite(zufall)), std::round(hoehe(zufall)));
    const double w = std::round(platz(zufall));
    const Size g = p.Lege(w);
    // An element is arranged at least as wide as it asked before clamping: a chip wider than
    // the room widens the lines.
    double breitest = w;
    for (const auto& k : p.Kinder) breitest = std::max(breitest, k->MinWidth());
    const Rect* vorher = nullptr;
    for (const auto& k : p.Kinder) {
      const Rect& r = k->Lage();
      // Inside the panel, unless a chip wider than the panel stands alone.
      EXPECT_LE(r.X + r.Width, breitest) << runde;
      EXPECT_LE(r.Y + r.Height, g.Height) << runde;
      if (vorher) {
        // Chips of one line share the same y exactly, because they are all placed at the line's
        // top; equality of doubles is enough to tell the lines apart.
        const bool gleicheZeile = r.Y == vorher->Y;
        if (gleicheZeile) {
          EXPECT_GE(r.X, vorher->X + vorher->Width + Chipreihe::Abstand) << runde;
        } else {
          // The previous chip was stretched to its line's height, so its lower edge is the lower
          // edge of the whole line, even when it was not the highest chip.
          EXPECT_GE(r.Y, vorher->Y + vorher->Height + Chipreihe::Abstand) << runde;
          EXPECT_EQ(r.X, 0) << runde;
        }
      }
      vorher = &r;
    }
  }
}

TEST(Chipreihe, HundredThousandChips) {
  Reihenprobe p{};
  // Widths run from 10 to 16, so the lines hold different mixes of chips and break at different
  // points.
  for (int i = 0; i < 100000; ++i) p.Fuege(10 + i % 7, 20);
  const Size g = p.Lege(1000);
  EXPECT_LE(g.Width, 1000);
  EXPECT_GT(g.Height, 0);
  // The last chip must end where the measured height ends. That holds only if measuring and
  // arranging break the lines at the same chips; a single different break would shift it by 28, a
  // line of 20 and a gap of 8.
  EXPECT_EQ(p.Kinder.back()->Lage().Y + 20, g.Height);
}

TEST(Schliessknopf, HitZone) {
  struct Fall {
    double w, h;
    Point punkt;  // relative to the centre
    ZeigerArt art;
    bool drin;
  };
  // For mouse and pen the zone reaches 12 from the centre each way, or half the button's size
  // where that is more: a 40 x 16 button is hit at 20 across but not at 20.5, and at 12 down but
  // not at 12.5. Touch reaches further, with 23 inside and 25 outside. A NaN in either coordinate
  // is never a hit.
  const Fall faelle[] = {
      {10, 10, {11, 0}, ZeigerArt::Maus, true},    {10, 10, {12, 0}, ZeigerArt::Maus, true},
      {10, 10, {13, 0}, ZeigerArt::Maus, false},   {10, 10, {0, -13}, ZeigerArt::Stift, false},
      {10, 10, {23, 23}, ZeigerArt::Touch, true},  {10, 10, {25, 0}, ZeigerArt::Touch, false},
      {40, 16, {20, 12}, ZeigerArt::Maus, true},   {40, 16, {20.5, 0}, ZeigerArt::Maus, false},
      {40, 16, {0, 12.5}, ZeigerArt::Maus, false}, {10, 10, {nan, 0}, ZeigerArt::Maus, false},
      {10, 10, {0, nan}, ZeigerArt::Touch, false},
  };
  for (const Fall& f : faelle) {
    auto k = FrameworkElement::Neu<Schliessknopf>();
    k->Measure({f.w, f.h});
    k->Arrange({0, 0, f.w, f.h});
    // Turns the offset from the centre into the button's own coordinates, whose origin is its top
    // left corner.
    const Point p{f.w / 2 + f.punkt.X, f.h / 2 + f.punkt.Y};
    EXPECT_EQ(Schliessknopf::InZone(*k, p, f.art), f.drin) << f.w << "x" << f.h << " " << f.punkt.X << "," << f.punkt.Y;
    // The instance method must give the same answer as the static rule.
    EXPECT_EQ(k->ImKlickbereich(p, f.art), f.drin);
  }
  auto k = FrameworkElement::Neu<Schliessknopf>();
  // The button takes no focus and is no tab stop; the keyboard closes a chip through the chip
  // itself, as CloseByButtonAndKey shows.
  EXPECT_FALSE(k->Focusable());
  EXPECT_FALSE(k->IsTabStop());
  EXPECT_EQ(k->Padding(), (Thickness{2, 2, 2, 2}));
}

// The order of the members matters: Teil is initialised before Fenster, whose constructor argument
// already uses it. The handler captures this, so a probe has to stay at its address as long as the
// chip can raise the event.
struct Chipprobe {
  std::shared_ptr<Chip> Teil = FrameworkElement::Neu<Chip>();
  test::Fensterprobe Fenster;
  int geschlossen = 0;

  Chipprobe() : Fenster(Vorbereitet(Teil)) {
    Teil->AddHandler(Chip::CloseIconClickEvent,
                     RoutedEventHandler<RoutedEventArgs>::Neu([this](UIElement&, RoutedEventArgs&) { ++geschlossen; }));
  }
  // Aligned to the top left, the chip keeps its own size instead of filling the window, so points
  // beside it really lie outside.
  static std::shared_ptr<Chip> Vorbereitet(const std::shared_ptr<Chip>& c) {
    c->SetContent(Objekt(u"Filter"));
    c->SetHorizontalAlignment(HorizontalAlignment::Left);
    c->SetVerticalAlignment(VerticalAlignment::Top);
    return c;
  }
  PathIcon* Symbol() { return Teil->GetTemplateChild<PathIcon>(u"PART_Symbol", true).get(); }
  Schliessknopf* Knopf() { return Teil->GetTemplateChild<Schliessknopf>(u"PART_Schliessknopf", true).get(); }
  // Gives the centre in root coordinates, the ones Klicke is called with. Valid only after a
  // layout, since it reads the button's arranged size.
  Point MitteDesKnopfs() {
    const Point m = Knopf()->LokalZuWurzel().Transform(Point{Knopf()->Lage().Width / 2, Knopf()->Lage().Height / 2});
    return m;
  }
};

TEST(Chip, CheckMarkRuleAndIconPart) {
  Chipprobe p;
  const auto stern = Symbole::Schliessen();
  EXPECT_FALSE(p.Teil->HakenSichtbar());
  EXPECT_EQ(p.Symbol()->Visibility(), Visibility::Collapsed);
  struct Fall {
    bool checkable, iconVisible, checked;
    bool mitIcon;
    bool haken;
  };
  // The check mark needs all three flags; each of the first four cases but the second lacks at
  // least one. The fourth shows the icon while unchecked, the fifth shows that the check mark
  // takes the icon's place, since both share one part.
  for (const Fall f : {Fall{false, true, true, false, false}, Fall{true, true, true, false, true},
                       Fall{true, false, true, false, false}, Fall{true, true, false, true, false},
                       Fall{true, true, true, true, true}}) {
    p.Teil->SetIsCheckable(f.checkable);
    p.Teil->SetIsCheckedIconVisible(f.iconVisible);
    p.Teil->SetIsChecked(f.checked);
    p.Teil->SetIcon(f.mitIcon ? stern : nullptr);
    EXPECT_EQ(p.Teil->HakenSichtbar(), f.haken) << f.checkable << f.iconVisible << f.checked;
    EXPECT_EQ(p.Symbol()->Data(), f.haken ? Symbole::Haken() : (f.mitIcon ? stern : nullptr));
    EXPECT_EQ(p.Symbol()->Visibility(), f.haken || f.mitIcon ? Visibility::Visible : Visibility::Collapsed);
  }
  EXPECT_EQ(p.Symbol()->Margin(), (Thickness{0, 0, 6, 0}));
  EXPECT_EQ(p.Knopf()->Margin(), (Thickness{4, 0, -4, 0}));
  EXPECT_ANY_THROW(Chip::Baue(nullptr));
}

TEST(Chip, ClickTogglesOnlyWhenCheckable) {
  Chipprobe p;
  // Content of a size of its own: the test prefix under Wine has no fonts, and text would
  // measure nothing there and take no hits.
  auto feld = FrameworkElement::Neu<Border>();
  feld->SetWidth(60);
  feld->SetHeight(24);
  feld->SetBackground(std::make_shared<SolidColorBrush>(Color{255, 200, 200, 200}));
  p.Teil->SetContent(feld);
  p.Fenster.Lege({400, 200});
  // Taken once after the first layout and used for both clicks.
  const Point mitte = p.Teil->LokalZuWurzel().Transform(Point{p.Teil->Lage().Width / 2, p.Teil->Lage().Height / 2});
  p.Fenster.Klicke(mitte);
  // The first click lands on the same point as the second, so the missing toggle comes from the
  // flag and not from a miss.
  EXPECT_EQ(p.Teil->IsChecked(), false);
  p.Teil->SetIsCheckable(true);
  p.Fenster.Lege({400, 200});
  p.Fenster.Klicke(mitte);
  EXPECT_EQ(p.Teil->IsChecked(), true);
  EXPECT_TRUE(p.Teil->HakenSichtbar());
}

TEST(Chip, CloseByButtonAndKey) {
  Chipprobe p;
  p.Teil->SetIsCheckable(true);
  EXPECT_EQ(p.Knopf()->Visibility(), Visibility::Collapsed);
  p.Teil->SetIsCloseIconVisible(true);
  p.Fenster.Lege({400, 200});
  ASSERT_EQ(p.Knopf()->Visibility(), Visibility::Visible);
  // A press 11 right of the close button's centre lands in its zone, beyond the chip's own edge.
  const Point m = p.MitteDesKnopfs();
  // 11 is within the mouse reach of 12, 13 below is not, so the second click must leave the count
  // at 1.
  p.Fenster.Klicke({m.X + 11, m.Y});
  EXPECT_EQ(p.geschlossen, 1);
  EXPECT_EQ(p.Teil->IsChecked(), false) << "the close click does not toggle the chip";
  p.Fenster.Klicke({m.X + 13, m.Y});
  EXPECT_EQ(p.geschlossen, 1);
  // Keys go to the focused element, so the chip needs the focus before Delete and Back are sent.
  ASSERT_TRUE(p.Teil->Focus());
  p.Fenster.Taste(Key::Delete);
  p.Fenster.Taste(Key::Back);
  // One click and two keys make 3; Delete and Back each close once.
  EXPECT_EQ(p.geschlossen, 3);
  // With the close icon hidden the key must do nothing either, so the count stays at 3.
  p.Teil->SetIsCloseIconVisible(false);
  p.Fenster.Taste(Key::Delete);
  EXPECT_EQ(p.geschlossen, 3);
  auto* peer = UIElementAutomationPeer::CreatePeerForElement(p.Knopf());
  // The spoken name takes in the chip's content, so that several close buttons can be told apart.
  EXPECT_EQ(peer->GetName(), u"Entfernen: Filter");
}

// The items are added before the layout in the constructor, so that the containers exist when a
// test asks for them. Teil gives null for an index without a container or with one that is no
// Chip.
struct Gruppenprobe {
  std::shared_ptr<ChipGroup> Gruppe = FrameworkElement::Neu<ChipGroup>();
  test::Fensterprobe Fenster;
  explicit Gruppenprobe(int n = 3) : Fenster(Gruppe) {
    for (int i = 0; i < n; ++i) Gruppe->Items().Add(Objekt(std::u16string(u"Chip ") + char16_t(u'A' + i)));
    Fenster.Lege({400, 200});
  }
  Chip* Teil(int i) { return dynamic_cast<Chip*>(Gruppe->Generator().ContainerFromIndex(i)); }
};

TEST(ChipGroup, PropertiesAndTheirLimits) {
  auto g = FrameworkElement::Neu<ChipGroup>();
  EXPECT_EQ(g->ChipSpacing(), 8);
  struct Fall {
    double ein, aus;
  };
  // Both infinities give 0 and not the limit of 1000; 1000 itself is still allowed.
  for (const Fall f :
       {Fall{-1, 0}, Fall{2000, 1000}, Fall{nan, 0}, Fall{inf, 0}, Fall{-inf, 0}, Fall{1000, 1000}, Fall{12.5, 12.5}}) {
    g->SetChipSpacing(f.ein);
    EXPECT_EQ(g->ChipSpacing(), f.aus) << f.ein;
  }
  EXPECT_ANY_THROW(g->SetSelectionMode(static_cast<SelectionMode>(3)));
  EXPECT_EQ(g->SelectionMode(), SelectionMode::Single);
  g->SetSelectionMode(SelectionMode::Multiple);
  // Read from the model, not the property, to show that the change callback passed the mode on.
  EXPECT_EQ(g->Modell().Modus(), SelectionMode::Multiple);
  EXPECT_FALSE(g->IsSelectionRequired());
  EXPECT_ANY_THROW(ChipGroup::Baue(nullptr));
}

TEST(ChipGroup, TreeAndSingleLine) {
  Gruppenprobe p;
  auto sv = p.Gruppe->GetTemplateChild<ScrollViewer>(u"PART_ScrollViewer", true);
  ASSERT_NE(sv, nullptr);
  ASSERT_NE(dynamic_cast<Chipreihe*>(p.Gruppe->ElementHost()), nullptr);
  EXPECT_EQ(sv->VerticalScrollBarVisibility(), ScrollBarVisibility::Disabled);
  EXPECT_EQ(sv->HorizontalScrollBarVisibility(), ScrollBarVisibility::Disabled);
  p.Gruppe->SetIsSingleLine(true);
  EXPECT_EQ(sv->HorizontalScrollBarVisibility(), ScrollBarVisibility::Auto);
  EXPECT_TRUE(p.Gruppe->ElementHost()->MessungUngueltig());
  // A layout clears the invalid flag raised by IsSingleLine, so the next expectation tests
  // ChipSpacing alone.
  p.Fenster.Lege({400, 200});
  p.Gruppe->SetChipSpacing(4);
  EXPECT_TRUE(p.Gruppe->ElementHost()->MessungUngueltig());
  p.Gruppe->SetPadding(Thickness{3, 3, 3, 3});
  EXPECT_EQ(sv->Margin(), (Thickness{3, 3, 3, 3}));
}

TEST(ChipGroup, CheckingSelectsByMode) {
  Gruppenprobe p;
  ASSERT_NE(p.Teil(2), nullptr);
  EXPECT_TRUE(p.Teil(0)->IsCheckable());
  p.Teil(0)->SetIsChecked(true);
  EXPECT_EQ(p.Gruppe->SelectedIndex(), 0);
  // Checking another chip replaces the selection in Single mode, so the group has to uncheck the
  // first one on its own.
  p.Teil(2)->SetIsChecked(true);
  EXPECT_EQ(p.Gruppe->SelectedIndex(), 2);
  EXPECT_EQ(p.Teil(0)->IsChecked(), false) << "Single mode keeps one chip checked";
  // The opposite direction: the index changes and the check marks have to follow.
  p.Gruppe->SetSelectedIndex(1);
  EXPECT_EQ(p.Teil(1)->IsChecked(), true);
  EXPECT_EQ(p.Teil(2)->IsChecked(), false);

  p.Gruppe->SetIsSelectionRequired(true);
  // The uncheck is taken back: the chip is checked again and the index stays at 1.
  p.Teil(1)->SetIsChecked(false);
  EXPECT_EQ(p.Teil(1)->IsChecked(), true);
  EXPECT_EQ(p.Gruppe->SelectedIndex(), 1);

  p.Gruppe->SetIsSelectionRequired(false);
  p.Gruppe->SetSelectionMode(SelectionMode::Multiple);
  p.Teil(0)->SetIsChecked(true);
  p.Teil(2)->SetIsChecked(true);
  // Chip 1 stayed selected through the change of mode, so checking 0 and 2 makes three.
  EXPECT_EQ(p.Gruppe->Modell().Zahl(), 3u);
  p.Teil(1)->SetIsChecked(false);
  EXPECT_EQ(p.Gruppe->Modell().Zahl(), 2u);
  EXPECT_FALSE(Selector::GetIsSelected(p.Teil(1)));
}

TEST(ChipGroup, ArrowsMoveTheFocus) {
  Gruppenprobe p;
  ASSERT_TRUE(p.Teil(0)->Focus());
  p.Fenster.Taste(Key::Right);
  EXPECT_TRUE(p.Teil(1)->IsFocused());
  // With the last chip disabled, Right finds no target and the focus stays where it is.
  p.Teil(2)->SetIsEnabled(false);
  p.Fenster.Taste(Key::Right);
  EXPECT_TRUE(p.Teil(1)->IsFocused());
  p.Fenster.Taste(Key::Left);
  EXPECT_TRUE(p.Teil(0)->IsFocused());
}

}  // namespace
}  // namespace varnek::ui
