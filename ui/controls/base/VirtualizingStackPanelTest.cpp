/*
 * Lays out a VirtualizingStackPanel against a fake owner and reads back the realised rows, the
 * offset, the extent and the number of children. The usual rhythm is a first layout that gives the
 * panel its view height, then a new offset or setting, then a second layout that realises the rows
 * for it. A row that starts exactly at the lower edge of the view counts as in view, so a view of
 * 200 at offset 0 covers rows 0 to 10 of height 20, buffers aside.
 */
#include "ui/controls/base/VirtualizingStackPanel.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "basis/Fehler.h"
#include "basis/testhilfe/ErwarteFehler.h"
#include "ui/controls/base/testhilfe/Feste.h"
#include "ui/controls/base/testhilfe/Testbesitzer.h"

namespace varnek::ui {
namespace {

using basis::test::ErwarteFehler;

// The owner is declared before the panel, so on destruction the panel's reference goes first,
// while the owner it points to still exists.
struct Liste {
  test::Testbesitzer besitzer;
  std::shared_ptr<VirtualizingStackPanel> panel = std::make_shared<VirtualizingStackPanel>();

  // NaN leaves the row height unset, so the panel learns it from its rows. Rounding is off so that
  // positions are compared as computed.
  explicit Liste(std::int32_t anzahl, double zeilenhoehe = std::numeric_limits<double>::quiet_NaN()) {
    besitzer.Anzahl = anzahl;
    panel->SetUseLayoutRounding(false);
    panel->SetItemsOwner(&besitzer);
    if (!std::isnan(zeilenhoehe)) panel->SetZeilenhoehe(zeilenhoehe);
  }
  void Lege(double hoehe = 200) { test::Lege(*panel, {100, hoehe}); }
  // Relies on Aktive being in index order; -1 when nothing is realised.
  std::int32_t Erste() const { return panel->Aktive().empty() ? -1 : panel->Aktive().front().Index; }
  std::int32_t Letzte() const { return panel->Aktive().empty() ? -1 : panel->Aktive().back().Index; }
  // The row a container shows, or -1 for a pooled one.
  static std::int32_t ZeileVon(UIElement* c) { return static_cast<test::Zeile*>(c)->Index; }
};

// At offset 200 the view runs from row 10 to 390, inside row 19, so a buffer of 2 gives 8 to 21.
// At the end the offset is clamped to 100000 - 190 = 99810, inside row 4990; the buffer above
// gives 4988 and the one below is cut at 4999.
TEST(VirtualizingStackPanel, RealisedRows) {
  struct Fall {
    const char* name;
    double verfuegbar;
    double versatz;
    std::int32_t puffer;
    std::int32_t erste, letzte;
  };
  // 5000 rows of 20.
  const Fall faelle[] = {
      {"infinite height: the first 1000 rows and the buffer", INFINITY, 0, 2, 0, 1001},
      {"rows 10 to 19 visible, buffer 2", 190, 200, 2, 8, 21},
      {"no buffer", 190, 200, 0, 10, 19},
      {"at the end", 190, 1e9, 2, 4988, 4999},
      {"largest buffer", 190, 50000, 1000, 1500, 3509},
  };
  for (const Fall& f : faelle) {
    Liste l(5000, 20);
    l.panel->SetPuffer(f.puffer);
    l.Lege(f.verfuegbar);
    l.panel->SetOffset({0, f.versatz});
    l.Lege(f.verfuegbar);
    EXPECT_EQ(l.Erste(), f.erste) << f.name;
    EXPECT_EQ(l.Letzte(), f.letzte) << f.name;
    // With both ends checked, the count catches a row missing or doubled in between.
    EXPECT_EQ(static_cast<std::int32_t>(l.panel->Aktive().size()), f.letzte - f.erste + 1) << f.name;
  }
  Liste l(5000, 20);
  l.Lege(INFINITY);
  // The desired height covers the 1000 rows counted as in view, 1000 * 20, without the buffer; the
  // extent covers all 5000.
  EXPECT_EQ(l.panel->GemesseneGroesse().Height, 20000);
  EXPECT_EQ(l.panel->Extent().Height, 100000);
}

TEST(VirtualizingStackPanel, ScrollingOneRowHandsTheLeavingContainerToTheEnteringRow) {
  Liste l(100, 20);
  l.panel->SetPuffer(0);
  l.Lege(200);
  l.panel->SetOffset({0, 200});
  l.Lege(200);
  // Rows 10 to 20 have their containers by now; from here on the count of new ones must stand
  // still.
  const std::int32_t neue = l.besitzer.Neue;
  UIElement* oben = l.panel->ContainerFuerIndex(10);
  l.panel->SetOffset({0, 220});
  l.Lege(200);
  // At 220 the rows are 11 to 21: row 10 leaves, row 21 enters, and one container serves both.
  EXPECT_EQ(l.panel->ContainerFuerIndex(21), oben);
  EXPECT_EQ(Liste::ZeileVon(oben), 21);
  // And back up: the row leaving at the bottom goes to the top, also before the top is made.
  UIElement* unten = l.panel->ContainerFuerIndex(21);
  l.panel->SetOffset({0, 200});
  l.Lege(200);
  EXPECT_EQ(l.panel->ContainerFuerIndex(10), unten);
  EXPECT_EQ(l.besitzer.Neue, neue);
  EXPECT_EQ(l.panel->IndexVonContainer(unten), 10);
  EXPECT_EQ(l.panel->IndexVonContainer(nullptr), -1);
}

TEST(VirtualizingStackPanel, MeasuredRowsMoveTheEstimateAndKeepTheFirstRowInPlace) {
  Liste l(1000);
  l.besitzer.HoeheVon = [](std::int32_t i) { return i < 500 ? 20.0 : 40.0; };
  l.Lege(200);
  EXPECT_EQ(l.panel->WirksameZeilenhoehe(), 20);
  EXPECT_EQ(l.panel->Extent().Height, 20000);
  // Into the tall rows: the estimate rises and the total grows.
  l.panel->SetOffset({0, 600 * 20});
  l.Lege(200);
  const double gesamt = l.panel->Extent().Height;
  EXPECT_GT(gesamt, 20000);
  EXPECT_GT(l.panel->Hoehen().Schaetzung(), 20);
  // The row at the top stays at the top although the rows above it were re-estimated.
  const std::int32_t erste = l.panel->Hoehen().IndexBei(l.panel->Offset().Y);
  // How far into the top row the view begins; this distance and the row itself must survive the
  // new heights.
  const double hinein = l.panel->Offset().Y - l.panel->Hoehen().Oben(erste);
  l.besitzer.HoeheVon = [](std::int32_t) { return 60.0; };
  // Realised rows carry their own Hoehe, so it is changed on them directly. ContainerFuerIndex
  // gives null for the rows that are not realised.
  for (std::int32_t i = 0; i < 1000; ++i)
    if (auto* c = l.panel->ContainerFuerIndex(i)) {
      static_cast<test::Zeile*>(c)->Hoehe = 60;
      c->InvalidateMeasure();
    }
  l.panel->InvalidateMeasure();
  l.Lege(200);
  EXPECT_EQ(l.panel->Hoehen().IndexBei(l.panel->Offset().Y), erste);
  EXPECT_NEAR(l.panel->Offset().Y - l.panel->Hoehen().Oben(erste), hinein, 1e-6);

  // A view at the end stays there when the heights near the end change the total.
  Liste e(1000);
  // The tall rows are the last ten, so the first layout still estimates 20 throughout; measuring
  // the end changes the total, and the offset has to follow it.
  e.besitzer.HoeheVon = [](std::int32_t i) { return i < 990 ? 20.0 : 50.0; };
  e.Lege(200);
  e.panel->SetOffset({0, INFINITY});
  e.Lege(200);
  EXPECT_EQ(e.Letzte(), 999);
  EXPECT_DOUBLE_EQ(e.panel->Offset().Y, e.panel->Extent().Height - 200);
}

TEST(VirtualizingStackPanel, BringIntoView) {
  Liste fest(1000, 20);
  fest.Lege(200);
  fest.panel->BringIndexIntoView(50);
  // Row 50 spans 1000 to 1020 and lies below the view, so its lower edge meets the view's: 1020 -
  // 200 = 820. Row 3 lies above, so its top, 60, becomes the offset. With a fixed height no layout
  // is needed in between.
  EXPECT_EQ(fest.panel->Offset().Y, 51 * 20 - 200);
  fest.panel->BringIndexIntoView(3);
  EXPECT_EQ(fest.panel->Offset().Y, 60);
  fest.panel->BringIndexIntoView(1000);  // not an item: ignored
  fest.panel->BringIndexIntoView(-1);
  EXPECT_EQ(fest.panel->Offset().Y, 60);

  // Varying heights: taken up by the next measure with fresh heights.
  Liste l(1000);
  l.besitzer.HoeheVon = [](std::int32_t i) { return i % 3 == 0 ? 45.0 : 20.0; };
  l.Lege(200);
  l.panel->BringIndexIntoView(700);
  l.Lege(200);
  auto& h = l.panel->Hoehen();
  // Oben(701) is the lower edge of row 700, so these two checks place the whole row inside the
  // view.
  EXPECT_LE(h.Oben(701), l.panel->Offset().Y + 200 + 1e-9);
  EXPECT_GE(h.Oben(700), l.panel->Offset().Y - 1e-9);
  EXPECT_NE(l.panel->ContainerFuerIndex(700), nullptr);
  EXPECT_EQ(h.Hoehe(700), 20);

  // During a measure: ignored.
  Liste m(1000);
  bool gerufen = false;
  // The height is asked for while the panel measures, so the call comes in the middle of the pass.
  // The flag keeps it to one call and later proves that it happened.
  m.besitzer.HoeheVon = [&](std::int32_t) {
    if (!gerufen) {
      gerufen = true;
      m.panel->BringIndexIntoView(900);
    }
    return 20.0;
  };
  m.Lege(200);
  // A second layout shows that the request was dropped rather than kept for the next pass.
  m.Lege(200);
  EXPECT_TRUE(gerufen);
  EXPECT_EQ(m.panel->Offset().Y, 0);
}

TEST(VirtualizingStackPanel, OffsetAndSettingsRefuseBadValues) {
  Liste l(100, 20);
  l.Lege(200);
  l.panel->SetOffset({0, 100});
  l.panel->SetOffset({0, std::numeric_limits<double>::quiet_NaN()});
  EXPECT_EQ(l.panel->Offset().Y, 100);
  l.panel->SetOffset({5, INFINITY});
  // The 5 for X is dropped and the infinite Y stops at 100 * 20 - 200 = 1800.
  EXPECT_EQ(l.panel->Offset(), (Point{0, 1800}));
  l.panel->SetOffset({0, -INFINITY});
  EXPECT_EQ(l.panel->Offset().Y, 0);
  EXPECT_THROW(l.panel->SetZeilenhoehe(0), basis::ArgumentFehler);
  EXPECT_THROW(l.panel->SetZeilenhoehe(-1), basis::ArgumentFehler);
  EXPECT_THROW(l.panel->SetZeilenhoehe(INFINITY), basis::ArgumentFehler);
  EXPECT_THROW(l.panel->SetPuffer(1001), basis::ArgumentFehler);
  EXPECT_THROW(l.panel->SetPuffer(-1), basis::ArgumentFehler);
  // The upper limit itself is accepted, and NaN is a valid row height: it goes back to learning.
  l.panel->SetPuffer(1000);
  l.panel->SetZeilenhoehe(std::numeric_limits<double>::quiet_NaN());
  EXPECT_THROW(l.panel->Gib(nullptr), basis::ArgumentNullFehler);
}

TEST(VirtualizingStackPanel, NoItemsAndTheLargestCount) {
  Liste leer(0);
  leer.Lege(200);
  EXPECT_EQ(leer.panel->GemesseneGroesse(), (Size{0, 0}));
  EXPECT_TRUE(leer.panel->Aktive().empty());
  EXPECT_EQ(leer.panel->KinderZahl(), 0);

  // Once with a fixed height and once with a learnt one. The last index is 2147483646, so adding
  // the buffer of 2 no longer fits in 32 bits. With rows of 20 the end lies near 4.29e10.
  for (double zeile : {20.0, std::numeric_limits<double>::quiet_NaN()}) {
    Liste l(std::numeric_limits<std::int32_t>::max(), zeile);
    l.Lege(200);
    l.panel->SetOffset({0, 1e300});
    l.Lege(200);
    EXPECT_EQ(l.Letzte(), std::numeric_limits<std::int32_t>::max() - 1);
    EXPECT_LE(l.panel->Aktive().size(), 20u);
    EXPECT_GT(l.panel->Offset().Y, 4e10);
  }
}

TEST(VirtualizingStackPanel, WithoutOwner) {
  VirtualizingStackPanel p;
  ASSERT_EQ(ErwarteFehler<basis::OperationFehler>([&] { p.Realisiere(0); }),
            "Das Panel gehört zu keinem ItemsControl.");
  // The owner leaves: measuring empties the panel.
  Liste l(100, 20);
  l.Lege(200);
  EXPECT_GT(l.panel->KinderZahl(), 0);
  l.panel->SetItemsOwner(nullptr);
  // Lege passes the same size as before, so the panel is invalidated to be sure of a new measure.
  l.panel->InvalidateMeasure();
  l.Lege(200);
  EXPECT_EQ(l.panel->KinderZahl(), 0);
  EXPECT_EQ(l.panel->Extent().Height, 0);
}

TEST(VirtualizingStackPanel, PoolIsTrimmedAfterMeasure) {
  Liste l(100, 20);
  l.panel->SetPuffer(1);
  l.Lege(400);  // rows 0..21
  // 400 / 20 puts rows 0 to 20 in view, and the buffer adds row 21.
  EXPECT_EQ(l.panel->KinderZahl(), 22);
  l.Lege(20);  // rows 0..2: 19 given back, 6 kept
  EXPECT_EQ(l.panel->Aktive().size(), 3u);
  EXPECT_EQ(l.panel->Vorrat(), 6u);
  // Pooled containers stay children: 3 active and 6 pooled make 9, and emptying the pool leaves 3.
  EXPECT_EQ(l.panel->KinderZahl(), 9);
  l.panel->LeereVorrat();
  EXPECT_EQ(l.panel->KinderZahl(), 3);
}

TEST(VirtualizingStackPanel, ItemsThatAreTheirOwnContainers) {
  Liste l(50, 20);
  l.panel->SetPuffer(0);
  for (int i = 0; i < 50; ++i) {
    auto e = test::Fest(100, 20);
    l.besitzer.Eigene.push_back(e);
  }
  l.besitzer.ElementVon = [&](std::int32_t i) { return Objekt(l.besitzer.Eigene[static_cast<std::size_t>(i)]); };
  l.Lege(100);
  EXPECT_EQ(l.panel->ContainerFuerIndex(2), l.besitzer.Eigene[2].get());
  EXPECT_EQ(l.besitzer.Neue, 0);
  l.panel->SetOffset({0, 400});
  l.Lege(100);
  // Given back, an item that is its own container leaves the children instead of the pool.
  EXPECT_EQ(l.besitzer.Eigene[2]->VisualParent(), nullptr);
  EXPECT_EQ(l.panel->Vorrat(), 0u);
  // At 400 the view of 100 covers rows 20 to 25, as many as rows 0 to 5 before, which must each
  // have lost their parent.
  EXPECT_EQ(l.panel->KinderZahl(), 6);
  for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(l.besitzer.Eigene[i]->VisualParent(), nullptr) << i;
}

TEST(VirtualizingStackPanel, ItemChangesAndRowHeightRelearnt) {
  Liste l(100);
  l.besitzer.HoeheVon = [](std::int32_t) { return 30.0; };
  l.Lege(200);
  EXPECT_EQ(l.panel->WirksameZeilenhoehe(), 30);
  l.besitzer.HoeheVon = [](std::int32_t) { return 50.0; };
  l.panel->OnItemsChanged(false);
  l.Lege(200);
  // Without a reset the learnt 30 stays in force although the owner now says 50; the reset drops
  // it and the next measure learns 50.
  EXPECT_EQ(l.panel->WirksameZeilenhoehe(), 30);
  l.panel->OnItemsChanged(true);
  l.Lege(200);
  EXPECT_EQ(l.panel->WirksameZeilenhoehe(), 50);
  // Fewer items: rows past the new end go.
  l.besitzer.Anzahl = 2;
  l.panel->OnItemsChanged(false);
  l.Lege(200);
  EXPECT_EQ(l.Letzte(), 1);
  // Takes effect without a layout, for active and pooled containers alike.
  l.panel->HostVerloren();
  EXPECT_TRUE(l.panel->Aktive().empty());
  EXPECT_EQ(l.panel->Vorrat(), 0u);
}

// No background or a single colour permits a layer; a gradient, whose colour depends on the
// position, rules it out.
TEST(VirtualizingStackPanel, LayerAllowedOnlyOverAPlainBackground) {
  VirtualizingStackPanel p;
  EXPECT_TRUE(p.EbeneMoeglich());
  p.SetBackground(std::make_shared<SolidColorBrush>(Color{255, 1, 2, 3}));
  EXPECT_TRUE(p.EbeneMoeglich());
  const GradientStop stops[] = {{0, Color{255, 0, 0, 0}}, {1, Color{255, 255, 255, 255}}};
  p.SetBackground(std::make_shared<LinearGradientBrush>(stops, Point{0, 0}, Point{1, 0}));
  EXPECT_FALSE(p.EbeneMoeglich());
}

TEST(VirtualizingStackPanel, ScrolledRowsAreNotReportedDirty) {
  Liste l(100, 20);
  l.panel->SetPuffer(0);
  l.panel->SetSammeltSchmutzbereiche(true);
  l.Lege(200);
  // Takes away what the first layout collected, so that the next reading holds the scroll alone.
  l.panel->NimmSchmutzBereich();
  EXPECT_EQ(l.panel->KinderVersatz(), (Point{0, 0}));
  l.panel->SetOffset({0, 10});
  l.Lege(200);  // rows 0..10 again, every one moved by the scroll
  EXPECT_EQ(l.panel->KinderVersatz(), (Point{0, 10}));
  EXPECT_EQ(l.panel->NimmSchmutzBereich(), (Rect{0, 0, 0, 0}));
  // A row that enters is reported.
  l.panel->SetOffset({0, 30});
  // The view now runs from 30 to 230, so row 11 enters and row 0 leaves.
  l.Lege(200);
  EXPECT_GT(l.panel->NimmSchmutzBereich().Height, 0);
}

}  // namespace
}  // namespace varnek::ui
