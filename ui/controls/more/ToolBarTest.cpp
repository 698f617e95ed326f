// The toolbar's overflow from the last item back, its modes and limits, the overflow button,
// the orientation; the status bar squeezing from the left; invariants over random widths.
#include "ui/controls/more/ToolBar.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <random>
#include <vector>

#include "ui/controls/base/Border.h"
#include "ui/controls/base/Button.h"
#include "ui/controls/base/ToggleButton.h"
#include "ui/controls/more/Popup.h"
#include "ui/controls/more/Separator.h"
#include "ui/controls/more/StatusBar.h"
#include "ui/controls/more/Thumb.h"
#include "ui/controls/more/testhilfe/Fensterprobe.h"
#include "ui/core/testhilfe/TestElemente.h"

namespace varnek::ui {
namespace {

// Stands for an unlimited constraint: a row measured with it has nothing to give way to, so items
// keep their own sizes.
constexpr double inf = std::numeric_limits<double>::infinity();

// Builds a part whose size is set by the arguments alone. The minimums go to zero because a
// minimum size would win over a smaller width, and the random rounds ask for widths from 0
// upwards.
template <typename T = Button>
std::shared_ptr<T> Teil(double breite, double hoehe = 20) {
  auto b = FrameworkElement::Neu<T>();
  b->SetWidth(breite);
  b->SetHeight(hoehe);
  b->SetMinWidth(0);
  b->SetMinHeight(0);
  return b;
}

// A toolbar in a test window together with its items. Leiste is declared before Fenster because
// members are initialised in declaration order and Fenster is built from it.
struct Leistenprobe {
  std::shared_ptr<ToolBar> Leiste = FrameworkElement::Neu<ToolBar>();
  std::vector<std::shared_ptr<UIElement>> Teile;
  test::Fensterprobe Fenster;

  explicit Leistenprobe(std::initializer_list<double> breiten) : Fenster(Leiste, {1, 1}) {
    // Left and top alignment let the toolbar take its own size instead of being stretched over the
    // window.
    Leiste->SetHorizontalAlignment(HorizontalAlignment::Left);
    Leiste->SetVerticalAlignment(VerticalAlignment::Top);
    for (double b : breiten) Fuege(Teil(b));
  }
  // Teile keeps the items in the order they were added, so an index there is also the item's
  // position in the toolbar.
  void Fuege(std::shared_ptr<UIElement> e) {
    Teile.push_back(e);
    Leiste->Items().Add(Objekt(e));
  }
  Panel* Reihe() const { return Leiste->ElementHost(); }
  // The panel alone at the width, twice, as a layout pass repeats it.
  Size Miss(double breite) {
    // The window's own pass comes first, so that the row exists and has had a normal layout before
    // it is measured by hand.
    Fenster.Lege({400, 100});
    Reihe()->Measure({breite, 20});
    // One unit wider in between, so that the last call comes with a constraint that differs from
    // the one before it and cannot be answered from the previous result. The overflow must come
    // out the same when reached from a slightly wider row.
    Reihe()->Measure({breite + 1, 20});
    Reihe()->Measure({breite, 20});
    Reihe()->Arrange({0, 0, breite, 20});
    return Reihe()->GemesseneGroesse();
  }
  std::vector<bool> Ueber() const {
    std::vector<bool> v;
    for (const auto& t : Teile) v.push_back(ToolBar::GetIsOverflowItem(t.get()));
    return v;
  }
};

// Each case gives four 40-wide items a mode and a row width, then checks flags, visibility, slots
// and the toolbar's own property against one expected pattern.
TEST(ToolBarPanel, OverflowFromTheLastItem) {
  struct Fall {
    const char* name;
    std::vector<OverflowMode> modi;
    double breite;
    std::vector<bool> ueber;
    double gewuenscht;
  };
  using M = OverflowMode;
  // All four need 160. At 130 the last goes and 120 is left; if the last is Never, the third goes
  // instead. An Always item is taken out before counting: at 120 the other three fit exactly,
  // whereas counting it would give 160 and push out one more. With four Never items at 50 nothing
  // may go, so the items run past the end and only the panel's size stops at 50.
  const Fall faelle[] = {
      {"all as needed", {M::AsNeeded, M::AsNeeded, M::AsNeeded, M::AsNeeded}, 130, {false, false, false, true}, 120},
      {"last never", {M::AsNeeded, M::AsNeeded, M::AsNeeded, M::Never}, 130, {false, false, true, false}, 120},
      {"exact fit", {M::AsNeeded, M::AsNeeded, M::AsNeeded, M::AsNeeded}, 160, {false, false, false, false}, 160},
      {"always", {M::AsNeeded, M::Always, M::AsNeeded, M::AsNeeded}, 1000, {false, true, false, false}, 120},
      {"always counts nothing",
       {M::AsNeeded, M::Always, M::AsNeeded, M::AsNeeded},
       120,
       {false, true, false, false},
       120},
      {"all never", {M::Never, M::Never, M::Never, M::Never}, 50, {false, false, false, false}, 50},
      {"unlimited", {M::AsNeeded, M::AsNeeded, M::AsNeeded, M::AsNeeded}, inf, {false, false, false, false}, 160},
      {"zero", {M::AsNeeded, M::Never, M::AsNeeded, M::AsNeeded}, 0, {true, false, true, true}, 0},
  };
  for (const Fall& f : faelle) {
    Leistenprobe p{40, 40, 40, 40};
    // The modes are set after the items are in the toolbar, so the case also relies on a mode
    // change reaching the panel.
    for (std::size_t i = 0; i < 4; ++i) ToolBar::SetOverflowMode(p.Teile[i].get(), f.modi[i]);
    const Size g = p.Miss(f.breite);
    EXPECT_EQ(p.Ueber(), f.ueber) << f.name;
    // The panel's own size is clamped to the room; the items show the row's real length.
    EXPECT_EQ(g.Width, f.gewuenscht) << f.name;
    // Running start of the next shown item; hidden ones do not advance it. In the "last never"
    // case the slots start at 0 and 40, and the fourth item follows at 80, closing the gap of the
    // hidden third.
    double x = 0;
    for (std::size_t i = 0; i < 4; ++i) {
      EXPECT_EQ(p.Teile[i]->Visibility(), f.ueber[i] ? Visibility::Hidden : Visibility::Visible) << f.name << i;
      // The slot the panel gave; a hidden item keeps its own size inside the empty slot.
      EXPECT_EQ(p.Teile[i]->LetzteAnordnung(), (f.ueber[i] ? Rect{0, 0, 0, 0} : Rect{x, 0, 40, 20})) << f.name << i;
      if (!f.ueber[i]) x += 40;
    }
    // The property is true exactly when at least one flag is expected.
    EXPECT_EQ(p.Leiste->HasOverflowItems(), f.ueber != std::vector<bool>(4, false)) << f.name;
  }
}

TEST(ToolBarPanel, NonButtonsStayAndWideningShowsAgain) {
  Leistenprobe p{40, 40};
  // Anything that is not a button or a separator, as a text box.
  auto feld = Teil<Border>(40);
  p.Fuege(feld);
  // Always is asked for on purpose: KannUeberlaufen decides before the mode does, so the border
  // behaves like a Never item.
  ToolBar::SetOverflowMode(feld.get(), OverflowMode::Always);
  // The three need 120. Going back from the end the border is passed over, the second button
  // leaves 80, the first leaves 40, and that fits into 50.
  p.Miss(50);
  EXPECT_EQ(p.Ueber(), (std::vector<bool>{true, true, false})) << "a non-button never overflows";
  EXPECT_EQ(p.Teile[2]->LetzteAnordnung(), (Rect{0, 0, 40, 20}));
  EXPECT_EQ(p.Teile[0]->LetzteAnordnung(), (Rect{0, 0, 0, 0}));
  // 120 fits into 200, so the panel must undo its own hiding, both the flag and the visibility.
  p.Miss(200);
  EXPECT_EQ(p.Ueber(), (std::vector<bool>{false, false, false}));
  EXPECT_EQ(p.Teile[1]->Visibility(), Visibility::Visible);
  // Hidden by the application: out of the computation, and left hidden.
  p.Teile[0]->SetVisibility(Visibility::Hidden);
  // Only the two items still visible count for the overflow, and they fill 80 exactly. Were the
  // application's hidden button counted too, the sum of 120 would push the second button out.
  EXPECT_EQ(p.Miss(80).Width, 80);
  EXPECT_EQ(p.Ueber(), (std::vector<bool>{false, false, false}));
  EXPECT_EQ(p.Teile[0]->Visibility(), Visibility::Hidden);
  p.Teile[1]->SetVisibility(Visibility::Collapsed);
  EXPECT_EQ(p.Miss(200).Width, 40 + 40) << "the hidden item keeps its room, the collapsed one takes none";
}

// Guards the layout against repeating itself: a pass that changes nothing in the result must not
// write the properties either.
TEST(ToolBarPanel, ModeChangeRemeasuresAndASecondPassWritesNothing) {
  Leistenprobe p{40, 40, 40, 40};
  p.Miss(130);
  int geschrieben = 0;
  std::vector<VarnekObject::Abmeldung> abos;
  // Both properties the panel writes are watched. The counter sees each change as it happens, so
  // hiding an item and showing it again within one pass would be noticed although the end state is
  // the same.
  for (const auto& t : p.Teile) {
    abos.push_back(t->Abonniere(UIElement::VisibilityProperty, std::function<void()>([&] { ++geschrieben; })));
    abos.push_back(t->Abonniere(ToolBar::IsOverflowItemProperty, std::function<void()>([&] { ++geschrieben; })));
  }
  // The same width again, without the window's own pass in between.
  p.Reihe()->InvalidateMeasure();
  p.Reihe()->Measure({130, 20});
  EXPECT_EQ(geschrieben, 0);
  ToolBar::SetOverflowMode(p.Teile[3].get(), OverflowMode::Never);
  // The attached property's callback goes through MesseLeiste to the panel holding the item, so
  // the panel is marked for measuring before any layout pass runs.
  EXPECT_TRUE(p.Reihe()->MessungUngueltig());
}

TEST(ToolBarPanel, RandomWidthsFitWheneverTheNeverOnesDo) {
  // The fixed seed repeats the same rounds in each run of a build, so a failing round number can
  // be looked up again.
  std::mt19937 zufall(147);
  std::uniform_real_distribution<double> breite(0, 80), platz(0, 400);
  std::uniform_int_distribution<int> modus(0, 2);
  for (int runde = 0; runde < 60; ++runde) {
    Leistenprobe p{};
    // Sum of the widths that cannot give way.
    double nie = 0;
    for (int i = 0; i < 1 + runde % 9; ++i) {
      // Whole numbers keep the sums exact in double, so the comparison with the row width needs no
      // tolerance.
      auto b = Teil(std::round(breite(zufall)));
      const auto m = static_cast<OverflowMode>(modus(zufall));
      ToolBar::SetOverflowMode(b.get(), m);
      if (m == OverflowMode::Never) nie += b->Width();
      p.Fuege(b);
    }
    const double w = std::round(platz(zufall));
    const Size g = p.Miss(w);
    // If the Never items alone are wider than the row, no choice of hidden items can make it fit,
    // so the width is asserted only for the other rounds.
    if (nie <= w) {
      EXPECT_LE(g.Width, w) << runde;
    }
    for (const auto& t : p.Teile) {
      // Always holds at any width, also where the whole row would have had room.
      if (ToolBar::GetOverflowMode(t.get()) == OverflowMode::Always) {
        EXPECT_TRUE(ToolBar::GetIsOverflowItem(t.get()));
      }
    }
  }
}

TEST(ToolBar, PropertiesTemplateAndOrientation) {
  Leistenprobe p{40, 40, 40, 40};
  // The validators set the limits: bands start at 0, an orientation must be below 2 and an
  // overflow mode below 3. The values here are the first ones outside.
  EXPECT_ANY_THROW(p.Leiste->SetBand(-1));
  EXPECT_ANY_THROW(p.Leiste->SetBandIndex(-1));
  EXPECT_ANY_THROW(p.Leiste->SetOrientation(static_cast<Orientation>(2)));
  EXPECT_ANY_THROW(ToolBar::SetOverflowMode(p.Teile[0].get(), static_cast<OverflowMode>(3)));
  EXPECT_ANY_THROW(ToolBar::GetOverflowMode(nullptr));
  EXPECT_ANY_THROW(ToolBar::GetIsOverflowItem(nullptr));
  EXPECT_EQ(ToolBar::ButtonStyleKey.Name(), "ToolBar.Button");
  EXPECT_EQ(ToolBar::VerticalSeparatorStyleKey.Name(), "ToolBar.VerticalSeparator");
  EXPECT_EQ(StatusBar::SeparatorStyleKey.Name(), "StatusBar.Separator");
  // Asking whether null may overflow is answered with false, while the two getters above throw for
  // it.
  EXPECT_FALSE(ToolBar::KannUeberlaufen(nullptr));

  auto griff = p.Leiste->GetTemplateChild<Thumb>(u"PART_Griff", true);
  auto knopf = p.Leiste->GetTemplateChild<Button>(u"PART_Ueberlauf", true);
  ASSERT_TRUE(griff && knopf);
  EXPECT_EQ(griff->Visibility(), Visibility::Collapsed);
  EXPECT_EQ(griff->Cursor()->Art(), CursorArt::SizeAll);
  EXPECT_EQ(knopf->Automation().Name(), u"Weitere Optionen");
  // Collapsed rather than hidden, so the button takes no room from the row while everything fits.
  EXPECT_EQ(knopf->Visibility(), Visibility::Collapsed);
  // Content of its own size for the "…": the Wine test prefix has no fonts to measure it.
  auto zeichen = FrameworkElement::Neu<Border>();
  zeichen->SetWidth(24);
  zeichen->SetHeight(20);
  zeichen->SetBackground(std::make_shared<SolidColorBrush>(Color{255, 90, 90, 90}));
  knopf->SetContent(zeichen);

  // The whole toolbar at two window widths: the button shows while items are hidden.
  p.Fenster.Lege({400, 100});
  EXPECT_FALSE(p.Leiste->HasOverflowItems());
  // The button needs at least the 24 of its content, which leaves at most 76 for the row. Two
  // items would need 80, so only the first stays.
  p.Fenster.Lege({100, 100});
  EXPECT_TRUE(p.Leiste->HasOverflowItems());
  EXPECT_EQ(knopf->Visibility(), Visibility::Visible);
  EXPECT_LE(p.Reihe()->GemesseneGroesse().Width + knopf->Lage().Width, 100) << "the button takes its room";
  EXPECT_EQ(p.Ueber(), (std::vector<bool>{false, true, true, true}));
  // Its content: the plain button paints no fill to take the press.
  p.Fenster.Klicke({knopf->LokalZuWurzel().Transform(Point{knopf->Lage().Width / 2, knopf->Lage().Height / 2})});
  EXPECT_TRUE(p.Leiste->IsOverflowOpen());
  p.Fenster.Lege({400, 100});
  EXPECT_FALSE(p.Leiste->HasOverflowItems());
  EXPECT_FALSE(p.Leiste->IsOverflowOpen()) << "nothing hidden, the overflow closes";
  EXPECT_EQ(p.Ueber(), std::vector<bool>(4, false));

  // The same items now run downwards: the row panel moves to grid row 1, and the second item sits
  // one item height below the first.
  p.Leiste->SetOrientation(Orientation::Vertical);
  p.Fenster.Lege({400, 100});
  EXPECT_EQ(Grid::Lies(p.Reihe(), Grid::RowProperty), 1);
  EXPECT_EQ(p.Teile[1]->Lage().Y, 20);
  EXPECT_EQ(p.Teile[1]->Lage().X, 0);
  EXPECT_FALSE(p.Leiste->HasOverflowItems()) << "four 20-high buttons fit in 100";
  // Four items need 80 of the 50 available. The button's 20-high content takes room as well,
  // leaving 30 at most, enough for one item.
  p.Fenster.Lege({400, 50});
  EXPECT_TRUE(p.Leiste->HasOverflowItems());
  EXPECT_FALSE(p.Ueber()[0]);
  EXPECT_TRUE(p.Ueber()[3]);
}

// A small fill of its own size, so that a press hits the plain button (it paints nothing).
std::shared_ptr<Border> Fleck(double breite = 24) {
  auto zeichen = FrameworkElement::Neu<Border>();
  zeichen->SetWidth(breite);
  zeichen->SetHeight(20);
  zeichen->SetBackground(std::make_shared<SolidColorBrush>(Color{255, 90, 90, 90}));
  return zeichen;
}

// Huelle gives the element's rectangle in the coordinates the window clicks in, so this works for
// the toolbar's button and for entries inside the popup alike.
Point Mitte(const UIElement& e) {
  const Rect r = Popup::Huelle(e);
  return {r.X + r.Width / 2, r.Y + r.Height / 2};
}

// Items A, B, a separator, C and the toggle D, 40 wide each, in a window 100 wide: only A
// fits beside the overflow button.
struct Ueberlaufprobe : Leistenprobe {
  std::shared_ptr<Button> Knopf;
  std::shared_ptr<ToggleButton> Schalter;
  // Counts by button in the order A, B, C, D. These are not the indices of Teile, where the
  // separator sits at 2, C at 3 and D at 4.
  int Klicks[4] = {};

  Ueberlaufprobe() : Leistenprobe{} {
    const char16_t* namen[] = {u"A", u"B", u"C"};
    for (int i = 0; i < 3; ++i) {
      auto b = Teil(40);
      b->SetContent(Objekt(namen[i]));
      // The handlers hold a plain pointer to this probe, so it has to stay where it was built: in
      // a copy they would still count on the original.
      b->AddHandler(ButtonBase::ClickEvent,
                    RoutedEventHandler<RoutedEventArgs>::Neu([this, i](UIElement&, RoutedEventArgs&) { ++Klicks[i]; }));
      Fuege(b);
      if (i == 1) Fuege(FrameworkElement::Neu<Separator>());
    }
    Schalter = Teil<ToggleButton>(40);
    Schalter->SetContent(Objekt(u"D-Inhalt"));
    // The overflow text differs from the content, so a test can tell which of the two an entry
    // took as its label.
    ToolBar::SetOverflowText(Schalter.get(), u"D");
    Schalter->AddHandler(ButtonBase::ClickEvent, RoutedEventHandler<RoutedEventArgs>::Neu(
                                                     [this](UIElement&, RoutedEventArgs&) { ++Klicks[3]; }));
    Fuege(Schalter);
    Knopf = Leiste->GetTemplateChild<Button>(u"PART_Ueberlauf", true);
    // Set before the layout, because the button's width decides how many items remain in the row.
    Knopf->SetContent(Fleck());
    Fenster.Lege({100, 100});
    Fenster.Lege({100, 100});
  }
  // Call it only while the list is closed: the press goes to the overflow button, and a second
  // press closes the list again. The layout afterwards gives the popup and its entries their
  // places.
  void Oeffne() {
    Fenster.Klicke(Mitte(*Knopf));
    Fenster.Lege({100, 100});
  }
  // The entries as the list shows them, given a fill so that presses hit them.
  std::vector<UIElement*> Eintraege() {
    // The fill replaces each button's label, so labels have to be checked through Listeneintraege
    // before this is called. The pointers do not own the entries, and the list may be rebuilt, so
    // the tests fetch them anew after each opening.
    auto v = Leiste->Listeneintraege();
    for (UIElement* e : v)
      if (auto* k = dynamic_cast<ButtonBase*>(e)) k->SetContent(Fleck(60));
    // The new content changes the entries' sizes, so they are laid out again before anyone asks
    // for their middle.
    Fenster.Lege({100, 100});
    return v;
  }
};

TEST(ToolBarOverflow, TheListHoldsTheHiddenItemsAndNothingElse) {
  Ueberlaufprobe p;
  ASSERT_TRUE(p.Leiste->HasOverflowItems());
  // B, the separator, C and D, in item order; A stays in the row.
  const std::vector<UIElement*> versteckt = p.Leiste->Ueberlaufelemente();
  ASSERT_EQ(versteckt.size(), 4u);
  EXPECT_EQ(versteckt[0], p.Teile[1].get());
  EXPECT_EQ(versteckt[3], p.Schalter.get());
  // The popup is there while closed, so the same pointer serves the check after opening.
  Popup* liste = p.Leiste->Ueberlaufliste();
  ASSERT_NE(liste, nullptr);
  EXPECT_FALSE(liste->IstOffen());
  EXPECT_TRUE(p.Leiste->Listeneintraege().empty()) << "nothing listed while closed";

  p.Oeffne();
  ASSERT_TRUE(p.Leiste->IsOverflowOpen());
  EXPECT_TRUE(liste->IstOffen());
  const auto eintraege = p.Leiste->Listeneintraege();
  ASSERT_EQ(eintraege.size(), 4u);
  struct Erwartet {
    const Typ* typ;
    std::u16string text;
  };
  // B and C take their label from the text content, D from its overflow text, not "D-Inhalt". The
  // separator's empty text is just a filler, since labels are compared for content controls alone.
  const Erwartet erwartet[] = {{&Button::KlassenTyp(), u"B"},
                               {&Separator::KlassenTyp(), u""},
                               {&Button::KlassenTyp(), u"C"},
                               {&ToggleButton::KlassenTyp(), u"D"}};
  for (std::size_t i = 0; i < 4; ++i) {
    // Type objects are compared by address, so a toggle listed as a plain button would fail here
    // even though it is a kind of button.
    EXPECT_EQ(&eintraege[i]->ObjektTyp(), erwartet[i].typ) << i;
    if (auto* k = dynamic_cast<ContentControl*>(eintraege[i])) {
      ASSERT_NE(k->Content().Text(), nullptr);
      EXPECT_EQ(*k->Content().Text(), erwartet[i].text) << i;
    }
    // A stand-in: the hidden item stays in the row, hidden, with no room.
    EXPECT_NE(eintraege[i], versteckt[i]);
    EXPECT_EQ(versteckt[i]->Visibility(), Visibility::Hidden) << i;
    EXPECT_EQ(versteckt[i]->LetzteAnordnung(), (Rect{0, 0, 0, 0})) << i;
  }
  // The one item that fits is in the row only.
  EXPECT_EQ(p.Teile[0]->Visibility(), Visibility::Visible);
  for (UIElement* e : eintraege) EXPECT_NE(e, p.Teile[0].get());
  // Below the button, inside the window. Filled, since a text's width depends on the fonts the
  // system has.
  const Rect knopf = Popup::Huelle(*p.Knopf);
  const Rect erstes = Popup::Huelle(*p.Eintraege()[0]);
  EXPECT_GE(erstes.Y, knopf.Y + knopf.Height);
  EXPECT_GT(erstes.Width, 0);

  // Wider (130 beside the button): B, the separator and C come back to the row, and the list
  // follows with D alone.
  p.Fenster.Lege({170, 100});
  p.Fenster.Lege({170, 100});
  // The list was not closed in between: its entries are replaced while it stays open.
  ASSERT_TRUE(p.Leiste->IsOverflowOpen());
  EXPECT_EQ(p.Leiste->Ueberlaufelemente(), std::vector<UIElement*>{p.Schalter.get()});
  ASSERT_EQ(p.Leiste->Listeneintraege().size(), 1u);
  EXPECT_EQ(&p.Leiste->Listeneintraege()[0]->ObjektTyp(), &ToggleButton::KlassenTyp());
  // Index 3 is C, because the separator has an index of its own.
  EXPECT_EQ(p.Teile[3]->Visibility(), Visibility::Visible);
}

TEST(ToolBarOverflow, AListedButtonRunsTheHiddenButtonsClick) {
  Ueberlaufprobe p;
  p.Oeffne();
  auto eintraege = p.Eintraege();
  ASSERT_EQ(eintraege.size(), 4u);
  // Entry 2 is C, after B and the separator.
  p.Fenster.Klicke(Mitte(*eintraege[2]));
  EXPECT_EQ(p.Klicks[2], 1) << "C's own click";
  // The forwarded click must reach one hidden button, not its neighbours.
  EXPECT_EQ(p.Klicks[1] + p.Klicks[0] + p.Klicks[3], 0);
  EXPECT_FALSE(p.Leiste->IsOverflowOpen()) << "a click in the list closes it";
  EXPECT_FALSE(p.Leiste->Ueberlaufliste()->IstOffen());

  p.Oeffne();
  // Fetched again, since the entries of the earlier opening need not exist any more.
  eintraege = p.Eintraege();
  ASSERT_EQ(eintraege.size(), 4u);
  EXPECT_EQ(static_cast<ToggleButton*>(eintraege[3])->IsChecked(), std::optional<bool>(false));
  p.Fenster.Klicke(Mitte(*eintraege[3]));
  EXPECT_EQ(p.Klicks[3], 1);
  EXPECT_EQ(p.Schalter->IsChecked(), std::optional<bool>(true)) << "the hidden toggle toggled";
  p.Oeffne();
  eintraege = p.Eintraege();
  EXPECT_EQ(static_cast<ToggleButton*>(eintraege[3])->IsChecked(), std::optional<bool>(true));

  // A disabled item is listed disabled, and a press on it runs nothing.
  p.Fenster.Taste(Key::Escape);
  // B is disabled in the row before the list is opened; its entry is the first one.
  p.Teile[1]->SetIsEnabled(false);
  p.Oeffne();
  eintraege = p.Eintraege();
  EXPECT_FALSE(eintraege[0]->IsEnabled());
  p.Fenster.Klicke(Mitte(*eintraege[0]));
  EXPECT_EQ(p.Klicks[1], 0);
}

TEST(ToolBarOverflow, ClosingRules) {
  struct Fall {
    const char* name;
    std::function<void(Ueberlaufprobe&)> schliesse;
  };
  // Each case closes an open list in another way: by key, by a press elsewhere, by the overflow
  // button, by code, or by making room for all items.
  const Fall faelle[] = {
      {"escape", [](Ueberlaufprobe& p) { p.Fenster.Taste(Key::Escape); }},
      {"press outside",
       [](Ueberlaufprobe& p) {
         // Close to the lower left corner, well below the 20-high items of the row.
         p.Fenster.Klicke({5, 95});
       }},
      {"the button again", [](Ueberlaufprobe& p) { p.Fenster.Klicke(Mitte(*p.Knopf)); }},
      {"property", [](Ueberlaufprobe& p) { p.Leiste->SetIsOverflowOpen(false); }},
      {"nothing hidden any more",
       [](Ueberlaufprobe& p) {
         p.Fenster.Lege({400, 100});
       }},
  };
  for (const Fall& f : faelle) {
    Ueberlaufprobe p;
    p.Oeffne();
    // Without an open list to begin with, the checks after closing would pass for nothing.
    ASSERT_TRUE(p.Leiste->Ueberlaufliste()->IstOffen()) << f.name;
    f.schliesse(p);
    // Keeps the width the case ended with. Going back to 100 after the last case would hide items
    // again and blur what closed the list.
    p.Fenster.Lege(p.Leiste->HasOverflowItems() ? Size{100, 100} : Size{400, 100});
    EXPECT_FALSE(p.Leiste->IsOverflowOpen()) << f.name;
    EXPECT_FALSE(p.Leiste->Ueberlaufliste()->IstOffen()) << f.name;
    // Closing must not run an item's click, whichever way it happens.
    for (int k : p.Klicks) EXPECT_EQ(k, 0) << f.name;
  }
  // Opened before the first layout: the list shows once the toolbar is laid out.
  Ueberlaufprobe p;
  p.Leiste->SetOrientation(Orientation::Vertical);
  p.Leiste->SetIsOverflowOpen(true);
  // In a height of 50 the 20-high buttons do not all fit, so there is something to list.
  p.Fenster.Lege({100, 50});
  p.Fenster.Lege({100, 50});
  EXPECT_TRUE(p.Leiste->Ueberlaufliste()->IstOffen());
  EXPECT_EQ(p.Leiste->Ueberlaufliste()->Placement(), PlacementMode::Right) << "a vertical toolbar lists to its side";
  EXPECT_FALSE(p.Leiste->Listeneintraege().empty());
}

TEST(StatusBarPanel, SqueezedFromTheLeft) {
  struct Fall {
    double breite;
    std::vector<double> breiten;
    double gewuenscht;
  };
  // Room is given out from the left. At 250 the first two keep their 100 and the third gets the 50
  // left over; at 50 the first takes it all and the others shrink to 0. With 400 or no limit each
  // keeps its 100 and the bar asks for 300.
  for (const Fall& f : {Fall{250, {100, 100, 50}, 250}, Fall{50, {50, 0, 0}, 50}, Fall{inf, {100, 100, 100}, 300},
                        Fall{400, {100, 100, 100}, 300}, Fall{0, {0, 0, 0}, 0}}) {
    auto leiste = FrameworkElement::Neu<StatusBar>();
    std::vector<std::shared_ptr<Border>> teile;
    for (int i = 0; i < 3; ++i) {
      teile.push_back(Teil<Border>(100));
      leiste->Items().Add(Objekt(std::shared_ptr<UIElement>(teile.back())));
    }
    test::Fensterprobe fenster(leiste, {400, 100});
    Panel* reihe = leiste->ElementHost();
    ASSERT_NE(dynamic_cast<StatusBarPanel*>(reihe), nullptr);
    reihe->Measure({f.breite, 20});
    EXPECT_EQ(reihe->GemesseneGroesse().Width, f.gewuenscht) << f.breite;
    // Arranged at the expected width and not at the constraint, which is infinite in one case.
    reihe->Arrange({0, 0, f.gewuenscht, 20});
    // Each part starts where the one before it ends, with its squeezed width and not its natural
    // one.
    double x = 0;
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(teile[i]->GemesseneGroesse().Width, f.breiten[i]) << f.breite << " #" << i;
      EXPECT_EQ(teile[i]->Lage().X, x);
      x += f.breiten[i];
    }
  }
}

// Measuring a part can be costly, so a repeated pass must reuse what the earlier one found. A
// panel that measured each part without limit and then again at its remaining room would show up
// in the counter.
TEST(StatusBarPanel, AnUnchangedWidthMeasuresNoPartAgain) {
  auto reihe = FrameworkElement::Neu<StatusBarPanel>();
  int messungen = 0;
  double natur[3] = {100, 100, 100};
  std::vector<std::shared_ptr<test::Knoten>> teile;
  for (int i = 0; i < 3; ++i) {
    auto k = FrameworkElement::Neu<test::Knoten>();
    // The widths are captured by reference, so the test can change a part's natural width later;
    // the index is captured by value because the loop goes on.
    k->Messen = [&messungen, &natur, i](Size s) {
      ++messungen;
      return Size{std::min(natur[i], s.Width), 20};
    };
    reihe->FuegeHinzu(k);
    teile.push_back(k);
  }
  const auto breiten = [&] {
    std::vector<double> b;
    for (const auto& t : teile) b.push_back(t->GemesseneGroesse().Width);
    return b;
  };
  // Squeezed, then passes at the same width: only the first measures.
  reihe->Measure({250, 20});
  EXPECT_EQ(breiten(), (std::vector<double>{100, 100, 50}));
  for (int pass = 0; pass < 3; ++pass) {
    const int vorher = messungen;
    // Only the panel is invalidated, not its parts, so its measure runs again while the parts'
    // results are still valid.
    reihe->InvalidateMeasure();
    reihe->Measure({250, 20});
    EXPECT_EQ(messungen, vorher) << "pass " << pass;
    EXPECT_EQ(breiten(), (std::vector<double>{100, 100, 50}));
  }
  // Wider: the squeezed part gets its own width back; narrower: squeezed again from the left.
  reihe->Measure({400, 20});
  EXPECT_EQ(breiten(), (std::vector<double>{100, 100, 100}));
  // 100 for the first, 50 for the second and nothing for the third.
  reihe->Measure({150, 20});
  EXPECT_EQ(breiten(), (std::vector<double>{100, 50, 0}));
  // A part that changes while squeezed is measured anew at unlimited width.
  natur[1] = 30;
  natur[2] = 20;
  // Changing the number alone would go unnoticed, as a part's measure runs again only once it is
  // invalidated. The new widths 100, 30 and 20 fill 150 exactly, so the third, at 0 before, gets
  // its full width.
  teile[1]->InvalidateMeasure();
  teile[2]->InvalidateMeasure();
  reihe->Measure({150, 20});
  EXPECT_EQ(breiten(), (std::vector<double>{100, 30, 20}));
}

TEST(StatusBarPanel, RandomSqueezeStaysInside) {
  std::mt19937 zufall(1471);
  std::uniform_real_distribution<double> breite(0, 120), platz(0, 300);
  for (int runde = 0; runde < 40; ++runde) {
    auto reihe = FrameworkElement::Neu<StatusBarPanel>();
    // One to seven parts, with whole widths.
    for (int i = 0; i < 1 + runde % 7; ++i) reihe->FuegeHinzu(Teil<Border>(std::round(breite(zufall))));
    const double w = std::round(platz(zufall));
    reihe->Measure({w, 20});
    reihe->Arrange({0, 0, w, 20});
    EXPECT_LE(reihe->GemesseneGroesse().Width, w);
    for (std::int32_t i = 0; i < reihe->KinderZahl(); ++i) {
      const Rect& r = static_cast<UIElement*>(reihe->GetVisualChild(i))->LetzteAnordnung();
      // Checks the right edge of each slot, since a part could lie outside even if the panel's own
      // size is within the limit.
      EXPECT_LE(r.X + r.Width, w + 1e-9) << runde;
    }
  }
}

}  // namespace
}  // namespace varnek::ui
