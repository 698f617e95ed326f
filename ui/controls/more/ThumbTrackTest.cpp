/*
 * Checks how a Thumb turns pointer input into drag events and how a Track sizes and places its
 * Thumb between two side parts. The Thumb tests press, move and release through a Zeigerprobe,
 * collect copies of the raised ZiehArgs and compare them at the end. The Track tests build a Bahn,
 * set its range, lay it out with Lege and read the places back from the parts, so Lege has to
 * follow the property changes.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <vector>

#include "ui/controls/base/testhilfe/Feste.h"
#include "ui/controls/more/Thumb.h"
#include "ui/controls/more/Track.h"
#include "ui/controls/more/testhilfe/Zeigerprobe.h"

namespace varnek::ui {
namespace {

using test::Zeigerprobe;

// Offsets count from the press, not from the previous move: after a press at (10, 10) the move to
// (40, 30) reports 30 and 20, although the move before it was at (15, 12).
TEST(Thumb, DragReportsOffsetsFromThePress) {
  Zeigerprobe p;
  std::vector<ZiehArgs> starts, deltas, enden;
  p.Daumen->AddHandler(Thumb::DragStartedEvent,
                       RoutedEventHandler<ZiehArgs>::Neu([&](UIElement&, ZiehArgs& e) { starts.push_back(e); }));
  p.Daumen->AddHandler(Thumb::DragDeltaEvent,
                       RoutedEventHandler<ZiehArgs>::Neu([&](UIElement&, ZiehArgs& e) { deltas.push_back(e); }));
  p.Daumen->AddHandler(Thumb::DragCompletedEvent,
                       RoutedEventHandler<ZiehArgs>::Neu([&](UIElement&, ZiehArgs& e) { enden.push_back(e); }));
  EXPECT_TRUE(p.Druecke({10, 10}));
  EXPECT_TRUE(p.Daumen->IsDragging());
  p.Bewege({15, 12});
  p.Bewege({40, 30});
  p.Bewege({std::numeric_limits<double>::quiet_NaN(), 30});  // not finite: nothing
  p.Bewege({30, 30}, 2);                                     // another pointer: ignored
  // The release reports its own position, 12 - 10 = 2 and 50 - 10 = 40, and raises no further
  // delta.
  p.LasseLos({12, 50});
  ASSERT_EQ(starts.size(), 1u);
  EXPECT_EQ(starts[0].HorizontalChange, 0);
  ASSERT_EQ(deltas.size(), 2u);
  EXPECT_EQ(deltas[0].HorizontalChange, 5);
  EXPECT_EQ(deltas[0].VerticalChange, 2);
  EXPECT_EQ(deltas[1].HorizontalChange, 30);
  EXPECT_EQ(deltas[1].VerticalChange, 20);
  ASSERT_EQ(enden.size(), 1u);
  EXPECT_EQ(enden[0].HorizontalChange, 2);
  EXPECT_EQ(enden[0].VerticalChange, 40);
  EXPECT_FALSE(enden[0].Canceled);
  EXPECT_FALSE(p.Daumen->IsDragging());
  // The end of the drag must also give up the capture of pointer 1.
  EXPECT_EQ(p.Verwaltung->Fang(1), nullptr);
}

TEST(Thumb, RightButtonStartsNothingAndLostCaptureCancels) {
  Zeigerprobe p;
  std::vector<ZiehArgs> enden;
  p.Daumen->AddHandler(Thumb::DragCompletedEvent,
                       RoutedEventHandler<ZiehArgs>::Neu([&](UIElement&, ZiehArgs& e) { enden.push_back(e); }));
  EXPECT_FALSE(p.Druecke({10, 10}, 1, ZeigerTasten::Rechts));
  EXPECT_FALSE(p.Daumen->IsDragging());
  p.Druecke({10, 10});
  p.Bewege({20, 20});
  // Another element takes the pointer.
  p.Verwaltung->Fange(p.Anderes.get(), 1);
  ASSERT_EQ(enden.size(), 1u);
  EXPECT_TRUE(enden[0].Canceled);
  // A cancelled drag reports no offset, although the last move was 10 away in both directions.
  EXPECT_EQ(enden[0].HorizontalChange, 0);
  EXPECT_EQ(enden[0].VerticalChange, 0);
  EXPECT_FALSE(p.Daumen->IsDragging());
  // CancelDrag ends a running drag once.
  p.Verwaltung->GibFrei(p.Anderes.get(), 1);
  // The drag is already over, so this release must not add a completed event; the count of 2 below
  // would show it.
  p.LasseLos({0, 0});
  p.Druecke({10, 10});
  p.Daumen->CancelDrag();
  p.Daumen->CancelDrag();
  // One event from the lost capture and one from the two CancelDrag calls together.
  ASSERT_EQ(enden.size(), 2u);
  EXPECT_TRUE(enden[1].Canceled);
  EXPECT_EQ(p.Verwaltung->Fang(1), nullptr);
}

// A track with a thumb and both side parts in place. Layout rounding is off so that places with
// fractions can be compared exactly.
struct Bahn {
  std::shared_ptr<Track> track = FrameworkElement::Neu<Track>();
  std::shared_ptr<Thumb> daumen = FrameworkElement::Neu<Thumb>();
  std::shared_ptr<test::Knoten> zurueck = test::Fest(0, 0);
  std::shared_ptr<test::Knoten> vor = test::Fest(0, 0);
  Bahn() {
    track->SetUseLayoutRounding(false);
    daumen->SetUseLayoutRounding(false);
    track->Tausche(Track::Teil::Daumen, daumen);
    track->Tausche(Track::Teil::SeiteZurueck, zurueck);
    track->Tausche(Track::Teil::SeiteVor, vor);
  }
  void Lege(double laenge) { test::Lege(*track, {20, laenge}); }
};

TEST(Track, ThumbLengthAndPlace) {
  // The first six fields are set on the track, the last three are what the layout must give.
  struct Fall {
    const char* name;
    double laenge, minimum, maximum, wert, sicht;
    bool umgekehrt;
    double daumen, versatz, schritt;  // value change for a drag of 9
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // First row: the thumb is 100 * 10 / (90 + 10) = 10 long, 90 stay free, value 45 of 90 puts it
  // at 45, and a drag of 9 is worth 9 * 90 / 90 = 9. With a thumb of 8 only 92 stay free, hence 9
  // * 90 / 92.
  const Fall faelle[] = {
      {"viewport 10 of 100", 100, 0, 90, 45, 10, false, 10, 45, 9},
      {"empty viewport: 8 long", 100, 0, 90, 0, 0, false, 8, 0, 9 * 90.0 / 92},
      {"track shorter than 8", 5, 0, 90, 0, 0, false, 5, 0, 0},
      {"maximum below minimum", 100, 10, 5, 7, 10, false, 100, 0, 0},
      {"reversed at the minimum", 100, 0, 90, 0, 10, true, 10, 90, -9},
      {"value beyond the maximum", 100, 0, 90, 500, 10, false, 10, 90, 9},
      {"no viewport: the thumb's own length", 100, 0, 90, 90, nan, false, 8, 92, 9 * 90.0 / 92},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    Bahn b;
    b.track->SetMinimum(f.minimum);
    b.track->SetMaximum(f.maximum);
    b.track->SetValue(f.wert);
    b.track->SetViewportSize(f.sicht);
    b.track->SetIsDirectionReversed(f.umgekehrt);
    b.Lege(f.laenge);
    EXPECT_DOUBLE_EQ(b.daumen->Lage().Height, f.daumen);
    EXPECT_DOUBLE_EQ(b.daumen->Lage().Y, f.versatz);
    // The track is vertical here, so the 100 across it must not count.
    EXPECT_DOUBLE_EQ(b.track->WertFuerVerschiebung(100, 9), f.schritt);
    // The parts before and after cover the rest.
    UIElement* davor = f.umgekehrt ? b.vor.get() : b.zurueck.get();
    // In a reversed track SeiteVor lies before the thumb, as larger values are there.
    EXPECT_DOUBLE_EQ(davor->Lage().Height, f.versatz);
    EXPECT_DOUBLE_EQ(b.zurueck->Lage().Height + b.vor->Lage().Height + f.daumen, f.laenge);
  }
  Bahn b;
  b.track->SetMaximum(90);
  b.track->SetViewportSize(10);
  b.Lege(100);
  // A drag that is not finite is worth 0, so no such number can reach the value.
  EXPECT_EQ(b.track->WertFuerVerschiebung(0, INFINITY), 0);
  EXPECT_EQ(b.track->WertFuerVerschiebung(0, std::numeric_limits<double>::quiet_NaN()), 0);
  EXPECT_THROW(b.track->SetViewportSize(-1), basis::ArgumentFehler);
  EXPECT_THROW(b.track->SetValue(INFINITY), basis::ArgumentFehler);
}

// The thumb keeps the last child index even when a side part is replaced after it was set.
TEST(Track, ThumbStaysTheLastChild) {
  Bahn b;
  EXPECT_EQ(b.track->KinderZahl(), 3);
  EXPECT_EQ(b.track->GetVisualChild(2), b.daumen.get());
  auto neu = test::Fest(0, 0);
  b.track->Tausche(Track::Teil::SeiteVor, neu);
  EXPECT_EQ(b.track->KinderZahl(), 3);
  EXPECT_EQ(b.track->GetVisualChild(2), b.daumen.get());
  // The replaced part must be released from the track.
  EXPECT_EQ(b.vor->VisualParent(), nullptr);
  EXPECT_EQ(b.track->SeiteVor(), neu.get());
  b.track->Tausche(Track::Teil::SeiteVor, neu);  // already there: nothing
  EXPECT_EQ(b.track->KinderZahl(), 3);
  b.track->Tausche(Track::Teil::Daumen, nullptr);
  EXPECT_EQ(b.track->Thumb(), nullptr);
  EXPECT_EQ(b.track->KinderZahl(), 2);
  // The thumb's slot takes a Thumb or null; another element throws.
  EXPECT_THROW(b.track->Tausche(Track::Teil::Daumen, test::Fest(1, 1)), basis::ArgumentFehler);
  // Horizontal: the track asks for its cross height only.
  b.track->SetOrientation(Orientation::Horizontal);
  b.track->Measure({100, 100});
  EXPECT_EQ(b.track->GemesseneGroesse().Width, 0);
}

}  // namespace
}  // namespace varnek::ui
