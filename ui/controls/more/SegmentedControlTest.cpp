// The segmented control: equal and desired widths, positions, the check mark by theme switch,
// the icon margin, and selection by pointer and keys within the modes.
#include "ui/controls/more/SegmentedControl.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <vector>

#include "ui/controls/base/Border.h"
#include "ui/controls/base/PathIcon.h"
#include "ui/controls/base/Symbole.h"
#include "ui/controls/more/testhilfe/Fensterprobe.h"
#include "ui/theme/ResourceDictionary.h"
#include "ui/theme/ThemeMasse.h"

namespace varnek::ui {
namespace {

constexpr double inf = std::numeric_limits<double>::infinity();

struct Segmentprobe {
  std::shared_ptr<SegmentedControl> Leiste = FrameworkElement::Neu<SegmentedControl>();
  std::vector<std::shared_ptr<SegmentedControlItem>> Teile;
  // Built from Leiste, so it has to be declared after it: members are initialised in the order of
  // declaration.
  test::Fensterprobe Fenster;

  explicit Segmentprobe(std::initializer_list<double> breiten) : Fenster(Leiste, {1, 1}) {
    // Left and top alignment keep the control at its desired size in the corner, so fixed pointer
    // coordinates hit the intended segment.
    Leiste->SetHorizontalAlignment(HorizontalAlignment::Left);
    Leiste->SetVerticalAlignment(VerticalAlignment::Top);
    for (double b : breiten) {
      auto s = FrameworkElement::Neu<SegmentedControlItem>();
      // Minimum sizes: a segment asks for them and still stretches to its share.
      s->SetMinWidth(b);
      s->SetMinHeight(20);
      Teile.push_back(s);
      // A segment added as an item is its own container, so Teile points at the very elements the
      // row arranges.
      Leiste->Items().Add(Objekt(std::shared_ptr<UIElement>(s)));
    }
  }
  Panel* Reihe() const { return Leiste->ElementHost(); }
  // Brings the window up to date, then measures the row without a width limit and arranges it by
  // hand at the given width, so a test can pick a width the window would not give. Returns the
  // desired size of that unlimited measure.
  Size Lege(double breite) {
    Fenster.Lege({400, 100});
    Reihe()->Measure({inf, 20});
    const Size g = Reihe()->GemesseneGroesse();
    Reihe()->Arrange({0, 0, breite, 20});
    return g;
  }
};

TEST(Segmentreihe, EqualAndDesiredWidths) {
  {
    Segmentprobe p{40, 60, 80};
    ASSERT_NE(dynamic_cast<Segmentreihe*>(p.Reihe()), nullptr);
    // Three times the widest, 80, is 240; the 300 given are then shared as 100 each.
    EXPECT_EQ(p.Lege(300), (Size{240, 20}));
    for (int i = 0; i < 3; ++i) EXPECT_EQ(p.Teile[i]->Lage(), (Rect{100.0 * i, 0, 100, 20})) << i;
    p.Teile[1]->SetVisibility(Visibility::Collapsed);
    // With the 60 collapsed two slots remain: 2 × 80 = 160 desired, 300 / 2 = 150 arranged.
    EXPECT_EQ(p.Lege(300), (Size{160, 20}));
    EXPECT_EQ(p.Teile[0]->Lage(), (Rect{0, 0, 150, 20}));
    // A collapsed element is not arranged; the panel's slot is what it was given.
    EXPECT_EQ(p.Teile[1]->LetzteAnordnung(), (Rect{0, 0, 0, 0}));
    EXPECT_EQ(p.Teile[2]->Lage(), (Rect{150, 0, 150, 20}));
  }
  {
    // Without equal widths: desired widths plus an equal share of the rest.
    Segmentprobe p{40, 60, 80};
    p.Leiste->SetIsEqualWidth(false);
    EXPECT_EQ(p.Lege(300), (Size{180, 20}));
    // The rest is 300 - 180 = 120, so 40 for each segment: 80, 100 and 120 wide.
    EXPECT_EQ(p.Teile[0]->Lage(), (Rect{0, 0, 80, 20}));
    EXPECT_EQ(p.Teile[1]->Lage(), (Rect{80, 0, 100, 20}));
    EXPECT_EQ(p.Teile[2]->Lage(), (Rect{180, 0, 120, 20}));
    p.Lege(100);
    // At 100 the segments keep their widths: the third starts at 40 + 60 = 100, where the row
    // already ends.
    EXPECT_EQ(p.Teile[2]->Lage(), (Rect{100, 0, 80, 20})) << "no share below the sum";
  }
  {
    Segmentprobe p{40};
    p.Teile[0]->SetVisibility(Visibility::Collapsed);
    // With no visible segment the widest and the tallest stay 0, and arranging gives out no
    // shares.
    EXPECT_EQ(p.Lege(300), (Size{0, 20 * 0}));
    EXPECT_EQ(p.Teile[0]->LetzteAnordnung(), (Rect{0, 0, 0, 0}));
  }
}

TEST(SegmentedControl, PositionsOfTheVisibleSegments) {
  Segmentprobe p{10, 10, 10, 10};
  p.Lege(100);
  using L = Segmentlage;
  const std::vector<L> alle{L::Erstes, L::Mitte, L::Mitte, L::Letztes};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(p.Teile[i]->GetLage(), alle[i]) << i;
  p.Teile[0]->SetVisibility(Visibility::Collapsed);
  p.Teile[3]->SetVisibility(Visibility::Collapsed);
  // Positions are rewritten when the row measures, so a change of visibility needs a layout before
  // GetLage is read.
  p.Lege(100);
  EXPECT_EQ(p.Teile[1]->GetLage(), L::Erstes);
  EXPECT_EQ(p.Teile[2]->GetLage(), L::Letztes);
  p.Teile[2]->SetVisibility(Visibility::Collapsed);
  p.Lege(100);
  EXPECT_EQ(p.Teile[1]->GetLage(), L::Einzeln);
}

TEST(SegmentedControl, DefaultsAndRefusedValues) {
  auto c = FrameworkElement::Neu<SegmentedControl>();
  EXPECT_TRUE(c->IsSelectionRequired());
  EXPECT_TRUE(c->IsEqualWidth());
  // The property's check admits 0 to 2, so 3 is the first value refused.
  EXPECT_ANY_THROW(c->SetSelectionMode(static_cast<SelectionMode>(3)));
  c->SetSelectionMode(SelectionMode::Extended);
  EXPECT_EQ(c->Modell().Modus(), SelectionMode::Extended);
  EXPECT_ANY_THROW(SegmentedControl::Baue(nullptr));
  EXPECT_ANY_THROW(SegmentedControlItem::Baue(nullptr));
}

TEST(SegmentedControlItem, CheckMarkByThemeAndIconMargin) {
  Segmentprobe p{};
  auto s = FrameworkElement::Neu<SegmentedControlItem>();
  s->SetIcon(Symbole::Schliessen());
  p.Leiste->Items().Add(Objekt(std::shared_ptr<UIElement>(s)));
  p.Lege(100);
  auto symbol = s->GetTemplateChild<PathIcon>(u"PART_Symbol", true);
  ASSERT_NE(symbol, nullptr);
  EXPECT_EQ(symbol->Margin(), Thickness{}) << "an icon without content";
  s->SetContent(Objekt(u"Liste"));
  EXPECT_EQ(symbol->Margin(), (Thickness{0, 0, 6, 0}));
  p.Leiste->SetSelectedIndex(0);
  EXPECT_FALSE(SegmentedControlItem::MitHaken(*s)) << "no theme switch";
  EXPECT_EQ(symbol->Data(), Symbole::Schliessen());
  auto d = ResourceDictionary::Neu();
  d->Setze(&ThemeMasse::SegmentHaken, true);
  p.Leiste->SetResources(d);
  // The symbol's bindings list Icon and IsSelected, so selecting anew makes them read the resource
  // just set.
  p.Leiste->SetSelectedIndex(-1);
  p.Leiste->SetSelectedIndex(0);
  EXPECT_TRUE(SegmentedControlItem::MitHaken(*s));
  EXPECT_EQ(symbol->Data(), Symbole::Haken());
  p.Leiste->SetSelectedIndex(-1);
  EXPECT_EQ(symbol->Data(), Symbole::Schliessen());
  // Deselected and without an icon there is nothing to draw, so the symbol gives up its space.
  s->SetIcon(nullptr);
  EXPECT_EQ(symbol->Visibility(), Visibility::Collapsed);
}

TEST(SegmentedControl, PointerAndKeysSelect) {
  // Segments are 50 wide and touch: x = 10 lies in the first, 60 in the second, 110 in the third.
  Segmentprobe p{50, 50, 50};
  p.Fenster.Lege({400, 100});
  auto& f = p.Fenster;
  // The press holds the segment pressed while the pointer stays over it.
  f.Zeiger(EingabeArt::ZeigerGedrueckt, {60, 10});
  EXPECT_TRUE(p.Teile[1]->IsPressed());
  f.Zeiger(EingabeArt::ZeigerBewegt, {10, 10});
  EXPECT_FALSE(p.Teile[1]->IsPressed());
  // The control holds the capture, so a release over another segment still ends the press, and
  // neither segment is selected.
  f.Zeiger(EingabeArt::ZeigerLosgelassen, {10, 10});
  EXPECT_EQ(p.Leiste->SelectedIndex(), -1) << "released outside";
  f.Klicke({60, 10});
  EXPECT_EQ(p.Leiste->SelectedIndex(), 1);
  EXPECT_FALSE(p.Teile[1]->IsPressed());
  f.Klicke({60, 10});
  EXPECT_EQ(p.Leiste->SelectedIndex(), 1) << "a required selection stays";
  p.Leiste->SetIsSelectionRequired(false);
  f.Klicke({60, 10});
  EXPECT_EQ(p.Leiste->SelectedIndex(), -1);
  f.Klicke({60, 10});
  // The click also focused the second segment, and the arrow key starts from the focus.
  f.Taste(Key::Right);
  EXPECT_EQ(p.Leiste->SelectedIndex(), 2);
  p.Teile[1]->SetIsEnabled(false);
  f.Taste(Key::Left);
  EXPECT_EQ(p.Leiste->SelectedIndex(), 0) << "the disabled segment is skipped";
  p.Leiste->SetSelectionMode(SelectionMode::Multiple);
  p.Leiste->SetIsSelectionRequired(true);
  // The first segment, chosen in Single mode, is still selected, so the third makes two. The next
  // click removes the first, and the one after is refused because only the third is left.
  f.Klicke({110, 10});
  EXPECT_EQ(p.Leiste->Modell().Zahl(), 2u);
  f.Klicke({10, 10});
  f.Klicke({110, 10});
  EXPECT_EQ(p.Leiste->Modell().Zahl(), 1u) << "the last one stays";
  EXPECT_TRUE(Selector::GetIsSelected(p.Teile[2].get()));
}

}  // namespace
}  // namespace varnek::ui
