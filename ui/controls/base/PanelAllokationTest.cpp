// Steady layout allocates nothing: a grid or a stack laid out again after one child changed,
// and a shape arranged again with an unchanged key.
#include <gtest/gtest.h>

#include "basis/Allokationszaehler.h"
#include "ui/controls/base/Ellipse.h"
#include "ui/controls/base/Grid.h"
#include "ui/controls/base/ScrollViewer.h"
#include "ui/controls/base/StackPanel.h"
#include "ui/controls/base/VirtualizingStackPanel.h"
#include "ui/controls/base/testhilfe/Feste.h"
#include "ui/controls/base/testhilfe/Testbesitzer.h"
#include "ui/core/Fensterwurzel.h"

namespace varnek::ui {
namespace {

using basis::allokationen::Zaehle;

// The measuring callback captures this, so an object must keep its address once built. The tests
// create their vectors at full size and never grow them.
struct Veraenderlich {
  std::shared_ptr<test::Knoten> Knoten = std::make_shared<test::Knoten>();
  double Hoehe = 10;
  Veraenderlich() {
    Knoten->SetUseLayoutRounding(false);
    Knoten->Messen = [this](Size) { return Size{20, Hoehe}; };
  }
};

void PruefeNeulage(Panel& p, Veraenderlich& kind, Size groesse) {
  test::Lege(p, groesse);
  // The first layout and one whole change to 11 run before the count, so that storage set up by a
  // first pass or a first re-measure is not charged to the steady state.
  kind.Hoehe = 11;
  kind.Knoten->InvalidateMeasure();
  test::Lege(p, groesse);
  EXPECT_EQ(Zaehle([&] {
              kind.Hoehe = 12;
              kind.Knoten->InvalidateMeasure();
              test::Lege(p, groesse);
            }).Anforderungen,
            0);
  // Shows that the counted pass really measured the child: 12 is set only inside it, so a skipped
  // layout would leave 11 here.
  EXPECT_EQ(kind.Knoten->GemesseneGroesse().Height, 12);
}

TEST(PanelAllokation, StackLaidOutAgainAfterOneChildChangedAllocatesNothing) {
  StackPanel p;
  p.SetUseLayoutRounding(false);
  p.SetSpacing(2);
  std::vector<Veraenderlich> kinder(200);
  for (auto& k : kinder) p.Children().Add(k.Knoten);
  PruefeNeulage(p, kinder[77], {300, INFINITY});
}

TEST(PanelAllokation, StarGridLaidOutAgainAfterOneChildChangedAllocatesNothing) {
  Grid g;
  g.SetUseLayoutRounding(false);
  for (int i = 0; i < 10; ++i) {
    // Star weights cycle through 1, 2, 3 across the columns, while even rows are star and odd rows
    // auto, so both kinds of sizing take part.
    g.ColumnDefinitions().Add(std::make_shared<ColumnDefinition>(GridLength::Star(1 + i % 3)));
    g.RowDefinitions().Add(std::make_shared<RowDefinition>(i % 2 ? GridLength::Auto() : GridLength::Star(1)));
  }
  std::vector<Veraenderlich> kinder(100);
  for (int i = 0; i < 100; ++i) {
    Grid::SetColumn(kinder[static_cast<std::size_t>(i)].Knoten.get(), i % 10);
    Grid::SetRow(kinder[static_cast<std::size_t>(i)].Knoten.get(), i / 10);
    // Child 49 starts in column 9, so its span of 2 also reaches past the last column.
    if (i % 7 == 0) Grid::SetColumnSpan(kinder[static_cast<std::size_t>(i)].Knoten.get(), 2);
    g.Children().Add(kinder[static_cast<std::size_t>(i)].Knoten);
  }
  // Child 33 lies in row 3, an auto row whose other children are 10 high, so its new height
  // changes what that row needs.
  PruefeNeulage(g, kinder[33], {800, 600});
}

TEST(PanelAllokation, ShapeArrangedAgainWithAnUnchangedKeyBuildsNothing) {
  Ellipse e;
  e.SetUseLayoutRounding(false);
  e.SetFill(test::Knoten::Farbe(1));
  e.SetStroke(test::Knoten::Farbe(2));
  e.SetStrokeThickness(3);
  test::Lege(e, {100, 50});
  (void)e.HoleStift();
  // Layout and HoleStift() have already run once, so the build count taken here is the baseline
  // that the second arrange must not raise.
  const auto bauten = e.Geometriebauten();
  EXPECT_EQ(Zaehle([&] {
              e.InvalidateArrange();
              e.Arrange({0, 0, 100, 50});
              (void)e.HoleStift();
            }).Anforderungen,
            0);
  EXPECT_EQ(e.Geometriebauten(), bauten);
}

TEST(PanelAllokation, VirtualisingPanelStepOfOneRowWithAWarmPoolAllocatesNothing) {
  // Runs once with a fixed row height of 20 and once with measured rows.
  for (const bool fest : {true, false}) {
    test::Testbesitzer besitzer;
    besitzer.Anzahl = 1'000'000;
    VirtualizingStackPanel p;
    p.SetUseLayoutRounding(false);
    p.SetItemsOwner(&besitzer);
    if (fest) p.SetZeilenhoehe(20);
    test::Lege(p, {100, 400});
    // The offset walks from 20 to 200 and back to 20, so rows have been taken up and given back in
    // both directions. The counted step then goes from 20 to 40.
    for (int i = 0; i < 10; ++i) {
      p.SetOffset({0, 20.0 * (i + 1)});
      test::Lege(p, {100, 400});
    }
    for (int i = 10; i > 0; --i) {
      p.SetOffset({0, 20.0 * i});
      test::Lege(p, {100, 400});
    }
    EXPECT_EQ(Zaehle([&] {
                p.SetOffset({0, 40});
                test::Lege(p, {100, 400});
              }).Anforderungen,
              0)
        << (fest ? "feste Zeilen" : "gemessene Zeilen");
    // With rows of 20, rows 0 and 1 lie above the viewport at offset 40; row 0 is still active all
    // the same.
    EXPECT_EQ(p.Aktive().front().Index, 0);
  }
}

TEST(PanelAllokation, SteadyScrollFrameAndItsReportAllocateNothing) {
  auto v = FrameworkElement::Neu<ScrollViewer>();
  v->SetUseLayoutRounding(false);
  v->SetContent(test::Fest(200, 100000));
  auto wurzel = std::make_shared<Fensterwurzel>(v);
  std::int32_t meldungen = 0;
  v->AddHandler(ScrollViewer::ScrollChangedEvent, RoutedEventHandler<ScrollChangedEventArgs>::Neu(
                                                      [&](UIElement&, ScrollChangedEventArgs&) { ++meldungen; }));
  // The first layout gives the viewer its extent; before it there is nothing to scroll.
  LayoutManager::Aktualisiere(wurzel.get(), {400, 300});
  // Drops reports from the first layout, so that only the scroll steps below are counted.
  meldungen = 0;
  for (int i = 0; i < 3; ++i) {
    v->ScrolleUm(0, 10);
    LayoutManager::Aktualisiere(wurzel.get(), {400, 300});
  }
  EXPECT_EQ(Zaehle([&] {
              v->ScrolleUm(0, 10);
              LayoutManager::Aktualisiere(wurzel.get(), {400, 300});
            }).Anforderungen,
            0);
  // Three warm-up steps and the counted one make 4 reports and an offset of 4 * 10 = 40.
  EXPECT_EQ(meldungen, 4);
  EXPECT_EQ(v->Offset().Y, 40);
}

}  // namespace
}  // namespace varnek::ui
