// The tab item's defaults and handlers, the split container's limits and its grid, and the
// splitter's limits, drag and keys.
#include "ui/controls/more/SplitContainer.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "ui/controls/base/Border.h"
#include "ui/controls/base/ContentPresenter.h"
#include "ui/controls/base/DockPanel.h"
#include "ui/controls/base/Grid.h"
#include "ui/controls/base/ItemsControl.h"
#include "ui/controls/more/GridSplitter.h"
#include "ui/controls/more/Splitter.h"
#include "ui/controls/more/TabItem.h"
#include "ui/controls/more/testhilfe/Fensterprobe.h"
#include "ui/core/DragEventArgs.h"

namespace varnek::ui {
namespace {

constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

// The strip side cannot be set through the property itself, which throws, but changes through
// SetzeLeistenseite. The rest needs the item inside a list and a window, because the owner and the
// template parts are looked up there.
TEST(TabItem, DefaultsTemplateAndDrop) {
  auto t = FrameworkElement::Neu<TabItem>();
  EXPECT_FALSE(t->IsTabStop());
  EXPECT_EQ(t->TabStripPlacement(), TabStripPlacement::Top);
  EXPECT_ANY_THROW(t->SetValue(TabItem::TabStripPlacementProperty, TabStripPlacement::Left));
  t->SetzeLeistenseite(TabStripPlacement::Right);
  EXPECT_EQ(t->TabStripPlacement(), TabStripPlacement::Right);
  t->SetHeader(Objekt(u"Allgemein"));
  auto liste = FrameworkElement::Neu<ItemsControl>();
  liste->Items().Add(Objekt(std::shared_ptr<UIElement>(t)));
  test::Fensterprobe f(liste);
  EXPECT_EQ(t->Besitzer(), liste.get());
  auto kopf = t->GetTemplateChild<ContentPresenter>(u"PART_Kopf", true);
  ASSERT_NE(kopf, nullptr);
  // The header's direct visual parent has to be a Border, as its brush is compared next: first a
  // default with alpha 0, then the red brush set on the item, which must arrive as the same
  // object.
  auto* rand = dynamic_cast<Border*>(kopf->VisualParent());
  ASSERT_NE(rand, nullptr);
  auto* farbe = dynamic_cast<const SolidColorBrush*>(rand->Background().get());
  ASSERT_NE(farbe, nullptr);
  EXPECT_EQ(farbe->Color(), (Color{0, 255, 255, 255}));
  auto rot = std::make_shared<SolidColorBrush>(Color{255, 255, 0, 0});
  t->SetBackground(rot);
  EXPECT_EQ(rand->Background(), rot);
  DragEventArgs e(UIElement::DropEvent, nullptr, DragDropEffects::None, DragDropEffects::None, {0, 0},
                  ModifierKeys::None);
  // The test adds no drop handler of its own, so the handled flag must be set by the controls.
  e.SetSource(t.get());
  t->RaiseEvent(e);
  EXPECT_TRUE(e.Handled());
}

// Needs no window: the checks belong to the properties and act before a template exists.
TEST(SplitContainer, RefusedValues) {
  auto c = FrameworkElement::Neu<SplitContainer>();
  EXPECT_FALSE(c->Focusable());
  EXPECT_EQ(c->Orientation(), Orientation::Vertical);
  EXPECT_EQ(c->SplitterDistance(), 50);
  EXPECT_EQ(c->SplitterWidth(), 4);
  // -1 fails the sign test, the other three the finite test; one bad value per cause covers both
  // halves of the check.
  for (double schlecht : {-1.0, nan, inf, -inf}) {
    EXPECT_ANY_THROW(c->SetSplitterDistance(schlecht)) << schlecht;
    EXPECT_ANY_THROW(c->SetSplitterWidth(schlecht)) << schlecht;
    EXPECT_ANY_THROW(c->SetPanel1MinSize(schlecht)) << schlecht;
    EXPECT_ANY_THROW(c->SetPanel2MinSize(schlecht)) << schlecht;
  }
  // Zero is the lowest length allowed, so it must be stored and not refused along with the
  // negatives.
  c->SetSplitterDistance(0);
  EXPECT_EQ(c->SplitterDistance(), 0);
  // 2 and 3 are the first numbers past the last enumerator of each enum, which pins the upper
  // bounds of the two checks.
  EXPECT_ANY_THROW(c->SetOrientation(static_cast<Orientation>(2)));
  EXPECT_ANY_THROW(c->SetFixedPanel(static_cast<FixedPanel>(3)));
  c->SetFixedPanel(FixedPanel::Panel2);
  EXPECT_EQ(c->FixedPanel(), FixedPanel::Panel2);
}

// Shows a container with two borders in a 300 by 100 window. Members are initialized in order of
// declaration, so Fenster has to stay last: its initializer already uses the container and both
// borders.
struct Teilprobe {
  std::shared_ptr<SplitContainer> Behaelter = FrameworkElement::Neu<SplitContainer>();
  std::shared_ptr<Border> Links = FrameworkElement::Neu<Border>();
  std::shared_ptr<Border> Rechts = FrameworkElement::Neu<Border>();
  test::Fensterprobe Fenster;
  Teilprobe() : Fenster(Vorbereitet(Behaelter, Links, Rechts), {300, 100}) {}
  // Static and handed its objects, so the panels are in place before the window receives the
  // container.
  static std::shared_ptr<SplitContainer> Vorbereitet(const std::shared_ptr<SplitContainer>& c,
                                                     const std::shared_ptr<Border>& a,
                                                     const std::shared_ptr<Border>& b) {
    c->SetPanel1(Objekt(std::shared_ptr<UIElement>(a)));
    c->SetPanel2(Objekt(std::shared_ptr<UIElement>(b)));
    return c;
  }
  GridSplitter* Teiler() { return Behaelter->GetTemplateChild<GridSplitter>(u"PART_Teiler", true).get(); }
  // Maps the border's origin to the root, so that both panels are compared in one coordinate
  // system whatever elements lie between them and the window.
  Rect Lage(const std::shared_ptr<Border>& b) {
    const Point p = b->LokalZuWurzel().Transform(Point{0, 0});
    return {p.X, p.Y, b->Lage().Width, b->Lage().Height};
  }
};

// Walks one container through changes of length, orientation and collapse. A layout pass follows
// the changes before rectangles are read, since the properties alone do not move the borders.
TEST(SplitContainer, PanelsAlongTheOrientation) {
  Teilprobe p;
  ASSERT_NE(p.Behaelter->GetTemplateChild<Grid>(u"PART_Raster", true), nullptr);
  EXPECT_EQ(p.Lage(p.Links), (Rect{0, 0, 50, 100}));
  // The second panel starts at 50 + 4 = 54 and takes 300 - 54 = 246.
  EXPECT_EQ(p.Lage(p.Rechts), (Rect{54, 0, 246, 100}));
  EXPECT_EQ(p.Teiler()->Lage().Width, 4);
  p.Behaelter->SetSplitterDistance(120);
  p.Behaelter->SetSplitterWidth(6);
  p.Fenster.Lege({300, 100});
  // Distance 120 and width 6 put the second panel at 126, leaving 174.
  EXPECT_EQ(p.Lage(p.Rechts), (Rect{126, 0, 174, 100}));
  // The second panel keeps its minimum.
  p.Behaelter->SetSplitterDistance(290);
  p.Fenster.Lege({300, 100});
  // 290 + 6 would leave just 4 pixels, fewer than the default Panel2MinSize of 25.
  EXPECT_EQ(p.Lage(p.Rechts).Width, 25);
  p.Behaelter->SetSplitterDistance(100);
  p.Behaelter->SetOrientation(Orientation::Horizontal);
  p.Fenster.Lege({300, 200});
  EXPECT_EQ(p.Lage(p.Links), (Rect{0, 0, 300, 100}));
  // The same sum now runs along the height of 200: 100 + 6 = 106, leaving 94, while both panels
  // span the full width.
  EXPECT_EQ(p.Lage(p.Rechts), (Rect{0, 106, 300, 94}));
  EXPECT_EQ(p.Teiler()->ResizeDirection(), GridResizeDirection::Rows);
  p.Behaelter->SetPanel1Collapsed(true);
  p.Fenster.Lege({300, 200});
  // The remaining panel gets the whole area, which also shows that neither the splitter's 6 pixels
  // nor the first panel's minimum stay reserved.
  EXPECT_EQ(p.Lage(p.Rechts), (Rect{0, 0, 300, 200}));
  EXPECT_EQ(p.Teiler()->Visibility(), Visibility::Collapsed);
  p.Behaelter->SetPanel1Collapsed(false);
  p.Behaelter->SetIsSplitterFixed(true);
  EXPECT_FALSE(p.Teiler()->IsEnabled());
}

// The second length is computed when FixedPanel is set, from the 300 wide grid: 300 - 100 - 4 =
// 196. At a width of 400 it stays 196 and the first panel grows to 400 - 196 - 4 = 200.
TEST(SplitContainer, FixedSecondPanelKeepsItsLength) {
  Teilprobe p;
  p.Behaelter->SetSplitterDistance(100);
  p.Behaelter->SetFixedPanel(FixedPanel::Panel2);
  p.Fenster.Lege({300, 100});
  EXPECT_EQ(p.Lage(p.Rechts).Width, 196);
  p.Fenster.Lege({400, 100});
  EXPECT_EQ(p.Lage(p.Rechts).Width, 196);
  EXPECT_EQ(p.Lage(p.Links).Width, 200);
}

TEST(SplitContainer, DragMovesTheSplitterAndTheDistance) {
  Teilprobe p;
  // The point (2, 50) is the middle of the splitter, which is 4 wide and 100 high, so the press is
  // sure to land on it.
  const Point m = p.Teiler()->LokalZuWurzel().Transform(Point{2, 50});
  p.Fenster.Zeiger(EingabeArt::ZeigerGedrueckt, m);
  // A layout pass between the moves, as frames come between them on a screen.
  p.Fenster.Zeiger(EingabeArt::ZeigerBewegt, {m.X + 15, m.Y});
  p.Fenster.Lege({300, 100});
  EXPECT_EQ(p.Lage(p.Links).Width, 65);
  p.Fenster.Zeiger(EingabeArt::ZeigerBewegt, {m.X + 30, m.Y});
  p.Fenster.Lege({300, 100});
  // Both moves are measured from the press point, so the result is 50 + 30 = 80 and not 50 + 15 +
  // 30 = 95.
  EXPECT_EQ(p.Lage(p.Links).Width, 80);
  p.Fenster.Zeiger(EingabeArt::ZeigerLosgelassen, {m.X + 30, m.Y});
  p.Fenster.Lege({300, 100});
  EXPECT_EQ(p.Lage(p.Links).Width, 80);
  // The property takes the new length when the drag completes; the width checked just before must
  // survive the grid update this causes.
  EXPECT_EQ(p.Behaelter->SplitterDistance(), 80);
}

// A dock panel with a 100 wide element, the splitter and a remainder, in that order. The order
// matters, as the splitter resizes the element before it.
struct Splitterprobe {
  std::shared_ptr<DockPanel> Dock = FrameworkElement::Neu<DockPanel>();
  std::shared_ptr<Border> Vorne = FrameworkElement::Neu<Border>();
  std::shared_ptr<Splitter> Teiler = FrameworkElement::Neu<Splitter>();
  std::shared_ptr<Border> Rest = FrameworkElement::Neu<Border>();
  test::Fensterprobe Fenster;
  Splitterprobe() : Fenster(Dock, {300, 100}) {
    // A surface to take the pointer (the theme gives it one).
    Teiler->SetBackground(std::make_shared<SolidColorBrush>(Color{255, 128, 128, 128}));
    Vorne->SetWidth(100);
    DockPanel::SetDock(Vorne.get(), ui::Dock::Left);
    DockPanel::SetDock(Teiler.get(), ui::Dock::Left);
    Dock->FuegeHinzu(Vorne);
    Dock->FuegeHinzu(Teiler);
    Dock->FuegeHinzu(Rest);
    // The window was built around a still empty panel, so the children added here need a layout
    // pass before their places can be read.
    Fenster.Lege({300, 100});
  }
};

TEST(Splitter, LimitsDragAndKeys) {
  auto s = FrameworkElement::Neu<Splitter>();
  EXPECT_TRUE(s->Focusable());
  // The upper limit itself is accepted and the next half step refused, which fixes the bound as
  // inclusive.
  s->SetSplitterWidth(1000);
  EXPECT_ANY_THROW(s->SetSplitterWidth(1000.5));
  EXPECT_ANY_THROW(s->SetSplitterWidth(-1));
  EXPECT_ANY_THROW(s->SetSplitterWidth(nan));
  // Unlike the sizes, the key step must be above zero.
  EXPECT_ANY_THROW(s->SetKeyboardIncrement(0));
  EXPECT_ANY_THROW(s->SetKeyboardIncrement(inf));
  EXPECT_ANY_THROW(s->SetMinSize(-1));
  EXPECT_ANY_THROW(s->SetMinExtra(nan));

  Splitterprobe p;
  EXPECT_TRUE(p.Teiler->Seitwaerts());
  EXPECT_EQ(p.Teiler->Lage(), (Rect{100, 0, 3, 100}));
  EXPECT_EQ(p.Teiler->Ziel(), p.Vorne.get());
  ASSERT_TRUE(p.Teiler->Focus());
  p.Fenster.Taste(Key::Right);
  // One key press adds the default step of 10 to the width of 100.
  EXPECT_EQ(p.Vorne->Width(), 110);
  p.Fenster.Taste(Key::Up);
  EXPECT_EQ(p.Vorne->Width(), 110) << "the cross axis does nothing";
  // The pointer position is taken from the arranged splitter, which has not yet followed the key
  // press without this pass.
  p.Fenster.Lege({300, 100});
  const Point m{p.Teiler->Lage().X + 1, 50};
  p.Fenster.Zeiger(EingabeArt::ZeigerGedrueckt, m);
  p.Fenster.Zeiger(EingabeArt::ZeigerBewegt, {m.X + 500, m.Y});
  // The target starts at 0, so its largest width is 300 - 3 - 25 = 272, far less than the 500
  // asked for.
  EXPECT_EQ(p.Vorne->Width(), 300 - 3 - 25) << "the rest keeps MinExtra";
  p.Fenster.Zeiger(EingabeArt::ZeigerBewegt, {m.X - 500, m.Y});
  EXPECT_EQ(p.Vorne->Width(), 25) << "the element keeps MinSize";
  p.Fenster.Zeiger(EingabeArt::ZeigerLosgelassen, {m.X - 500, m.Y});
}

}  // namespace
}  // namespace varnek::ui
