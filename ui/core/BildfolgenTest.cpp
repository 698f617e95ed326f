/*
 * Checks how a visual plays an animated bitmap: which frame it draws at a given clock time, when
 * the next change is due and when its timer rests. The dispatcher runs on a test clock, so a test
 * sets the time, invalidates the visual, records it again through Gezeichnet and then reads the
 * playback state. Frames are compared by pointer, not by pixel. Two plain tests at the end cover
 * the rounding of frame durations and the growth of the stack.
 */
#include "ui/core/Bildfolgen.h"

#include <gtest/gtest.h>

#include "ui/core/Dispatcher.h"
#include "ui/core/DispatcherTimer.h"
#include "ui/core/Visual_Stapel.h"
#include "ui/core/testhilfe/TestElemente.h"
#include "ui/core/testhilfe/TestUhr.h"

namespace varnek::ui {
namespace {

using test::Knoten;

std::shared_ptr<const BitmapSource> Einfarbig(std::uint32_t pixel) {
  const std::uint32_t p[] = {pixel};
  return BitmapSource::Create(1, 1, p, 96, 96);
}

class BildfolgenTest : public ::testing::Test {
protected:
  void SetUp() override {
    for (std::uint32_t i = 0; i < 3; ++i) {
      bilder.push_back(Einfarbig(0xFF000000u + i));
      // 10'000 ticks make a millisecond, so each frame lasts 100 ms and one pass over the three
      // takes 300 ms.
      frames.push_back({bilder.back(), Zeitspanne(100 * 10'000)});
    }
    d = Dispatcher::Erzeuge(uhr);
    knoten->Malen = [this](DrawingContext& dc) {
      if (zeige) dc.DrawImage(zeige, {0, 0, 10, 10}, BitmapScalingMode::Unspecified);
    };
  }
  void TearDown() override {
    // OhneDispatcherUnbewegt has already disposed the dispatcher when it gets here.
    if (!d->Beendet()) d->Dispose();
  }
  // The bitmap the latest recording of the visual drew.
  const BitmapSource* Gezeichnet() {
    DrawingContext dc;
    dc.Open(DrawingList::CreateReusable());
    knoten->Zeichne(&dc);
    const auto liste = dc.Close();
    // The raw pointer may outlive the local list because the fixture or the test still holds the
    // bitmap.
    for (const auto& b : liste->Commands())
      if (b.Kind == DrawingCommandKind::DrawImage) return b.Image.get();
    return nullptr;
  }
  std::shared_ptr<test::TestUhr> uhr = std::make_shared<test::TestUhr>();
  std::shared_ptr<Dispatcher> d;
  std::vector<std::shared_ptr<const BitmapSource>> bilder;
  std::vector<BitmapFrame> frames;
  std::shared_ptr<Knoten> knoten = Knoten::Neu({0, 0, 10, 10});
  std::shared_ptr<const BitmapSource> zeige;
};

TEST_F(BildfolgenTest, WaehltDasFaelligeBildUndPlantDenWechsel) {
  zeige = BitmapSource::CreateAnimated(frames, 0);
  EXPECT_EQ(Gezeichnet(), bilder[0].get());
  // The expected values fit a sequence that began at clock 1000: 250 ms in, frame 2 (from 200 ms
  // on) is showing and 50 ms of it remain.
  uhr->jetzt = 1250;
  knoten->InvalidateVisual();
  EXPECT_EQ(Gezeichnet(), bilder[2].get());
  ASSERT_NE(knoten->BildfolgenZustand(), nullptr);
  EXPECT_EQ(knoten->BildfolgenZustand()->NaechsterWechsel(), 50);
  DispatcherTimer* zeitgeber = knoten->BildfolgenZustand()->Zeitgeber();
  ASSERT_NE(zeitgeber, nullptr);
  EXPECT_TRUE(zeitgeber->Laeuft());
  EXPECT_EQ(zeitgeber->Interval(), std::chrono::milliseconds(50));

  uhr->jetzt = 1300;
  // Gezeichnet below does the one extra painting, and it paints only if the timer run by
  // Abarbeiten has invalidated the visual.
  const int vorher = knoten->Gemalt;
  d->Abarbeiten();
  EXPECT_FALSE(zeitgeber->Laeuft());
  EXPECT_EQ(Gezeichnet(), bilder[0].get()) << "the timer asked for a new recording; endless loop wraps";
  EXPECT_EQ(knoten->Gemalt, vorher + 1);
}

TEST_F(BildfolgenTest, EndlicheWiederholungBleibtAmLetztenBild) {
  zeige = BitmapSource::CreateAnimated(frames, 2);
  Gezeichnet();
  // Two passes of 300 ms end after 600 ms, so no further change is planned.
  uhr->jetzt = 1600;
  knoten->InvalidateVisual();
  EXPECT_EQ(Gezeichnet(), bilder[2].get());
  EXPECT_EQ(knoten->BildfolgenZustand()->NaechsterWechsel(), Bildfolgen::KeinWechsel);
  EXPECT_FALSE(knoten->BildfolgenZustand()->Zeitgeber()->Laeuft());
}

TEST_F(BildfolgenTest, NichtMehrGezeichnetBeginntVonVorn) {
  const auto folge = BitmapSource::CreateAnimated(frames, 0);
  zeige = folge;
  Gezeichnet();
  // Had the sequence kept running, 150 ms would select frame 1. The recording without it drops its
  // state, so it starts again at frame 0.
  uhr->jetzt = 1150;
  zeige = nullptr;
  knoten->InvalidateVisual();
  Gezeichnet();
  EXPECT_EQ(knoten->BildfolgenZustand()->Folgen(), 0u);
  EXPECT_FALSE(knoten->BildfolgenZustand()->Zeitgeber()->Laeuft());
  zeige = folge;
  knoten->InvalidateVisual();
  EXPECT_EQ(Gezeichnet(), bilder[0].get());
}

TEST_F(BildfolgenTest, OhneDispatcherUnbewegt) {
  d->Dispose();
  const auto folge = BitmapSource::CreateAnimated(frames, 0);
  zeige = folge;
  // Without a live dispatcher the recording holds the animated bitmap itself, not one of its
  // frames.
  EXPECT_EQ(Gezeichnet(), folge.get());
}

TEST(Bildfolgen, DauerInGanzenMillisekunden) {
  auto bild = Einfarbig(0);
  struct Fall {
    std::int64_t ticks, ms;
  };
  // Durations round up to whole milliseconds (10'001 ticks give 2), with 1 as the floor and the
  // largest signed 32-bit value as the ceiling.
  for (const Fall& f :
       {Fall{0, 1}, Fall{1, 1}, Fall{10'000, 1}, Fall{10'001, 2}, Fall{-5, 1}, Fall{std::int64_t{1} << 50, 2147483647}})
    EXPECT_EQ(Bildfolgen::Dauer({bild, Zeitspanne(f.ticks)}), f.ms) << f.ticks;
}

TEST(Visual_Stapel, VerdoppeltUndBehaeltDieRahmen) {
  Visual_Stapel<int> stapel;
  for (int i = 0; i < 64; ++i) stapel[stapel.Neu()] = i;
  EXPECT_EQ(stapel.Kapazitaet(), 64);
  // The 65th entry gets index 64 and doubles the capacity; values written before must survive
  // that.
  EXPECT_EQ(stapel.Neu(), 64);
  EXPECT_EQ(stapel.Kapazitaet(), 128);
  EXPECT_EQ(stapel[0], 0);
  EXPECT_EQ(stapel[63], 63);
}

}  // namespace
}  // namespace varnek::ui
