/*
 * Exercises the child collection, background and layout invalidation that the panels share, mostly
 * through a StackPanel. Many tests first lay the panel out, which clears its invalid flags, so
 * that a flag seen later can only come from the step under test. OffeneStaende() returning to 0 is
 * the sign that an enumeration or layout pass has given back its snapshot of the children.
 */
#include "ui/controls/base/Panel.h"

#include <gtest/gtest.h>

#include "basis/testhilfe/ErwarteFehler.h"
#include "ui/controls/base/DockPanel.h"
#include "ui/controls/base/Grid.h"
#include "ui/controls/base/StackPanel.h"
#include "ui/controls/base/UniformGrid.h"
#include "ui/controls/base/testhilfe/Feste.h"
#include "ui/core/testhilfe/TestSenke.h"

namespace varnek::ui {
namespace {

using basis::test::ErwarteFehler;
using test::Knoten;

TEST(Panel, ChildrenAddInsertRemoveInvalidateMeasureAlsoOnFailure) {
  StackPanel p;
  test::Lege(p, {100, 100});
  auto a = Knoten::Neu(), b = Knoten::Neu();
  p.Children().Add(a);
  EXPECT_TRUE(p.MessungUngueltig());
  test::Lege(p, {100, 100});
  // The tree refuses a child that already has a parent; the panel is re-measured all the same.
  EXPECT_EQ(ErwarteFehler<std::exception>([&] { p.Children().Add(a); }),
            "Das Visual hat schon einen Elternteil; zuerst dort entfernen.");
  EXPECT_TRUE(p.MessungUngueltig());
  // Clears the flag the refused Add left behind; otherwise the failing Insert below could not be
  // seen to set it.
  test::Lege(p, {100, 100});
  // With one child, Insert accepts 0 and 1, where 1 appends; 5 is out of range.
  EXPECT_NE(ErwarteFehler<std::exception>([&] { p.Children().Insert(5, b); }).find("Erlaubt ist 0 bis 1."),
            std::string::npos);
  EXPECT_TRUE(p.MessungUngueltig());
  p.Children().Insert(0, b);
  EXPECT_EQ(p.Children()[0], b.get());
  EXPECT_EQ(p.Children().IndexOf(a.get()), 1);
  EXPECT_THROW(p.Children().Insert(0, nullptr), basis::ArgumentNullFehler);
  EXPECT_THROW(p.Children().Add(nullptr), basis::ArgumentNullFehler);
  EXPECT_TRUE(p.Children().Remove(b.get()));
  EXPECT_EQ(p.Children().Count(), 1);
  // One child is left, so index 1 is just past the end: allowed for Insert, but not for RemoveAt.
  EXPECT_THROW(p.Children().RemoveAt(1), basis::BereichFehler);
  EXPECT_THROW(p.Children().RemoveAt(-1), basis::BereichFehler);
  p.Children().RemoveAt(0);
  EXPECT_EQ(p.Children().Count(), 0);
}

TEST(Panel, PlainVisualIsCountedRefusedByIndexerAndKeptByClear) {
  StackPanel p;
  auto a = Knoten::Neu(), b = Knoten::Neu();
  auto v = std::make_shared<test::Zwischenvisual>();
  p.Children().Add(a);
  // Goes around Children(), which takes elements only, to place a plain visual between a and b.
  p.AddVisualChild(v);
  p.Children().Add(b);
  EXPECT_EQ(p.Children().Count(), 3);
  const char* reines = "Das Kind an diesem Index ist ein reines Visual und kein UIElement.";
  EXPECT_EQ(ErwarteFehler<std::exception>([&] { (void)p.Children()[1]; }), reines);
  // Index 1 is in range, so the refusal is about the kind of child; index 3 below gives the range
  // error instead.
  EXPECT_EQ(ErwarteFehler<std::exception>([&] { p.Children().RemoveAt(1); }), reines);
  EXPECT_THROW((void)p.Children()[3], basis::BereichFehler);
  std::vector<UIElement*> gesehen;
  // Iteration skips the plain visual: Count() is 3, but only two elements are seen.
  for (UIElement* e : p.Children()) gesehen.push_back(e);
  EXPECT_EQ(gesehen, (std::vector<UIElement*>{a.get(), b.get()}));
  p.Children().Clear();
  // Clear removes a and b, which moves the plain visual from index 1 to 0.
  ASSERT_EQ(p.Children().Count(), 1);
  EXPECT_EQ(p.GetVisualChild(0), v.get());
  EXPECT_EQ(p.OffeneStaende(), 0);
}

TEST(Panel, EnumerationWalksTheSnapshotWhileChildrenChange) {
  StackPanel p;
  auto a = Knoten::Neu(), b = Knoten::Neu(), c = Knoten::Neu();
  p.Children().Add(a);
  p.Children().Add(b);
  std::vector<UIElement*> gesehen;
  {
    // The inner block ends the enumerator's life before the snapshot count is checked.
    auto e = p.Children().GetEnumerator();
    while (e.MoveNext()) {
      gesehen.push_back(e.Current());
      if (e.Current() == a.get()) {
        // Both changes happen while a is current. The walk still yields b, already removed, and
        // does not yield c, added too late.
        p.Children().Remove(b.get());
        p.Children().Add(c);
      }
    }
  }
  EXPECT_EQ(p.OffeneStaende(), 0);
  EXPECT_EQ(gesehen, (std::vector<UIElement*>{a.get(), b.get()}));
}

TEST(Panel, ForeignElementsAreNotRemovedAndNotFound) {
  StackPanel p, q;
  auto a = Knoten::Neu();
  q.Children().Add(a);
  // The element has a parent, just not this panel; the refused removal must leave it in q, as the
  // last checks confirm.
  EXPECT_FALSE(p.Children().Remove(a.get()));
  EXPECT_FALSE(p.Children().Remove(nullptr));
  EXPECT_EQ(p.Children().IndexOf(a.get()), -1);
  EXPECT_EQ(p.Children().IndexOf(nullptr), -1);
  EXPECT_EQ(q.Children().IndexOf(a.get()), 0);
  EXPECT_EQ(q.Children().Count(), 1);
  EXPECT_EQ(a->VisualParent(), &q);
}

TEST(Panel, BackgroundDrawsOneRectangleAndRedrawsWithoutLayout) {
  StackPanel p;
  test::Lege(p, {40, 30});
  auto leer = p.EigeneZeichnung(false);
  // Without a brush, either no list or an empty one is accepted.
  EXPECT_TRUE(leer == nullptr || leer->Commands().empty());
  p.SetBackground(Knoten::Farbe(200));
  // The property's callback only invalidates the visual, so both layout flags stay clear after the
  // brush changes.
  EXPECT_FALSE(p.MessungUngueltig());
  EXPECT_FALSE(p.AnordnungUngueltig());
  auto liste = p.EigeneZeichnung(false);
  ASSERT_TRUE(liste);
  ASSERT_EQ(liste->Commands().size(), 1u);
  EXPECT_EQ(test::Rotwerte(*liste), std::vector<int>{200});
}

TEST(Panel, AttachedCellPropertiesReMeasureOnlyTheirOwnPanelType) {
  StackPanel stapel;
  Grid grid;
  auto s = Knoten::Neu(), g = Knoten::Neu();
  stapel.Children().Add(s);
  grid.Children().Add(g);
  test::Lege(stapel, {50, 50});
  test::Lege(grid, {50, 50});
  // The row callback looks for a Grid as the visual parent; under a StackPanel it finds none and
  // invalidates nothing.
  Grid::SetRow(s.get(), 3);
  EXPECT_FALSE(stapel.MessungUngueltig());
  Grid::SetRow(g.get(), 3);
  EXPECT_TRUE(grid.MessungUngueltig());
  // Clears the flag set by SetRow, so that the check after SetDock stands on its own.
  test::Lege(grid, {50, 50});
  DockPanel::SetDock(g.get(), Dock::Top);
  EXPECT_FALSE(grid.MessungUngueltig());
}

TEST(Panel, LayoutPassesReleaseTheirSnapshotWhenAChildFails) {
  StackPanel stapel;
  DockPanel dock;
  UniformGrid raster;
  Grid grid;
  for (Panel* p : std::initializer_list<Panel*>{&stapel, &dock, &raster, &grid}) {
    SCOPED_TRACE(p->ObjektTyp().Name());
    auto gut = test::Fest(5, 5), schlecht = test::Fest(5, 5);
    bool wirft = true;
    // The failing child comes second, so the pass has already handled a good one when the error
    // leaves it. Both callbacks read the same switch.
    schlecht->Messen = [&](Size) -> Size {
      if (wirft) throw basis::OperationFehler("Messfehler");
      return {5, 5};
    };
    schlecht->BeimAnordnen = [&] {
      if (wirft) throw basis::OperationFehler("Anordnungsfehler");
    };
    p->Children().Add(gut);
    p->Children().Add(schlecht);
    EXPECT_EQ(ErwarteFehler<std::exception>([&] { p->Measure({50, 50}); }), "Messfehler");
    EXPECT_EQ(p->OffeneStaende(), 0);
    // One measure has to succeed before the arrange error can be tested on its own.
    wirft = false;
    p->Measure({50, 50});
    wirft = true;
    EXPECT_EQ(ErwarteFehler<std::exception>([&] { p->Arrange({0, 0, 50, 50}); }), "Anordnungsfehler");
    EXPECT_EQ(p->OffeneStaende(), 0);
  }
}

}  // namespace
}  // namespace varnek::ui
