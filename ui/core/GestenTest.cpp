/*
 * Feeds pointer events with hand-set millisecond timestamps into a window's input manager and
 * checks which gesture events the content element raises. The fixture writes taps, swipes, starts,
 * inertia starts and completions into one list of strings, so a single comparison covers kind,
 * order and unwanted extras. Delta and completion arguments are stored as copies for the numeric
 * checks. The tests also drive the inertia clock by hand through Takt, which returns true while a
 * glide still runs.
 */
#include "ui/core/Gesten.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/core/Fensterwurzel.h"
#include "ui/core/testhilfe/TestElemente.h"

namespace varnek::ui {
namespace {

using test::Knoten;

// Member order matters: the root wraps the content and the input manager takes the root's raw
// pointer. The handlers capture this, so the fixture must stay where it was built.
struct Gestenfenster {
  std::shared_ptr<Knoten> inhalt = FrameworkElement::Neu<Knoten>();
  std::shared_ptr<Fensterwurzel> wurzel = std::make_shared<Fensterwurzel>(inhalt);
  EingabeVerwaltung m{wurzel.get()};
  std::vector<std::string> log;
  std::vector<ManipulationCompletedEventArgs> fertig;
  std::vector<ManipulationDeltaEventArgs> schritte;

  Gestenfenster() {
    EXPECT_TRUE(LayoutManager::Aktualisiere(wurzel.get(), {400, 400}));
    auto merke = [this](const char* name) {
      return RoutedEventHandler<RoutedEventArgs>::Neu([this, name](UIElement&, RoutedEventArgs& e) {
        std::string z = name;
        // Only a swipe carries a direction, so its entry gets the number appended: a swipe to the
        // left reads "Gewischt 0".
        if (auto* w = dynamic_cast<GewischtEventArgs*>(&e)) z += " " + std::to_string(static_cast<int>(w->Richtung));
        log.push_back(z);
      });
    };
    inhalt->AddHandler(UIElement::TappedEvent, merke("Tapped"));
    inhalt->AddHandler(UIElement::DoubleTappedEvent, merke("DoubleTapped"));
    inhalt->AddHandler(UIElement::GewischtEvent, merke("Gewischt"));
    inhalt->AddHandler(UIElement::ManipulationStartedEvent, merke("Started"));
    inhalt->AddHandler(UIElement::ManipulationInertiaStartingEvent, merke("InertiaStarting"));
    inhalt->AddHandler(UIElement::ManipulationDeltaEvent,
                       RoutedEventHandler<ManipulationDeltaEventArgs>::Neu(
                           [this](UIElement&, ManipulationDeltaEventArgs& e) { schritte.push_back(e); }));
    inhalt->AddHandler(
        UIElement::ManipulationCompletedEvent,
        RoutedEventHandler<ManipulationCompletedEventArgs>::Neu([this](UIElement&, ManipulationCompletedEventArgs& e) {
          fertig.push_back(e);
          log.push_back(e.IsInertial ? "Completed inertial" : "Completed");
        }));
  }
  // A release reports no button still down and a move reports none as changed. Calls without an id
  // all act on finger 5, so they form one gesture.
  void Zeiger(EingabeArt art, Point p, std::int64_t t, std::uint32_t id = 5, ZeigerArt za = ZeigerArt::Touch) {
    const auto tasten = art == EingabeArt::ZeigerLosgelassen ? ZeigerTasten::None : ZeigerTasten::Links;
    const auto geaendert = art == EingabeArt::ZeigerBewegt ? ZeigerTasten::None : ZeigerTasten::Links;
    m.Verarbeite(EingabeEreignis::Zeiger(art, id, za, p, tasten, geaendert, ModifierKeys::None, t, 0.5f));
  }
  void Tippe(Point p, std::int64_t t, std::int64_t dauer, ZeigerArt za = ZeigerArt::Touch) {
    Zeiger(EingabeArt::ZeigerGedrueckt, p, t, za == ZeigerArt::Maus ? 1 : 5, za);
    Zeiger(EingabeArt::ZeigerLosgelassen, p, t + dauer, za == ZeigerArt::Maus ? 1 : 5, za);
  }
};

constexpr auto Druck = EingabeArt::ZeigerGedrueckt;
constexpr auto Zug = EingabeArt::ZeigerBewegt;
constexpr auto Los = EingabeArt::ZeigerLosgelassen;

TEST(Gesten, TippenUndDoppeltippen) {
  Gestenfenster f;
  // Of these two long presses, 2000 ms by mouse and 600 ms by finger, exactly one counts as a tap.
  f.Tippe({10, 10}, 0, 2000, ZeigerArt::Maus);
  f.Tippe({10, 10}, 5000, 600);
  EXPECT_THAT(f.log, ::testing::ElementsAre("Tapped"));
  f.log.clear();
  f.Tippe({100, 100}, 10000, 50);
  // 10 units away and 450 ms later still makes a double tap. The third tap follows just as closely
  // but is logged as a plain one, because a double tap uses up the tap before it.
  f.Tippe({110, 100}, 10450, 50);
  f.Tippe({110, 100}, 10900, 50);
  EXPECT_THAT(f.log, ::testing::ElementsAre("Tapped", "DoubleTapped", "Tapped"));
  // Too far apart for a double tap.
  f.log.clear();
  f.Tippe({200, 200}, 20000, 50);
  f.Tippe({220, 200}, 20100, 50);
  EXPECT_THAT(f.log, ::testing::ElementsAre("Tapped", "Tapped"));
}

TEST(Gesten, WischenNurMitFrischerGeschwindigkeit) {
  for (std::int64_t pause : {5, 150}) {
    SCOPED_TRACE(pause);
    Gestenfenster f;
    f.Zeiger(Druck, {300, 100}, 0);
    f.Zeiger(Zug, {280, 100}, 25);
    // 20 units in 25 ms are 800 units per second. Let go 5 ms later, that is a swipe; after a rest
    // of 150 ms the speed is stale and nothing is logged, not even a tap.
    f.Zeiger(Los, {280, 100}, 25 + pause);
    if (pause < 100) {
      EXPECT_THAT(f.log, ::testing::ElementsAre("Gewischt 0"));
    } else {
      EXPECT_TRUE(f.log.empty());
    }
  }
}

TEST(Gesten, AnspruchJeModus) {
  struct Fall {
    const char* name;
    std::uint16_t modus;
    double spreizung;
    Point zug;
    bool startet;
  };
  const std::uint16_t y = static_cast<std::uint16_t>(ManipulationModes::TranslateY);
  const std::uint16_t s = static_cast<std::uint16_t>(ManipulationModes::Scale);
  const Fall faelle[] = {
      {"nur senkrecht, waagrecht gezogen", y, 0, {20, 0}, false},
      {"nur senkrecht, senkrecht gezogen", y, 0, {0, 20}, true},
      {"Skalieren um 9", s, 9, {}, true},
      {"Skalieren um 7", s, 7, {}, false},
  };
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(fall.name);
    Gestenfenster f;
    f.inhalt->SetManipulationMode(fall.modus);
    f.Zeiger(Druck, {100, 100}, 0, 1);
    if (fall.spreizung > 0) {
      // The fingers start 100 apart and only the second moves: at 209 the distance is 109, so the
      // first delta already reports a scale of 109 / 100 = 1.09.
      f.Zeiger(Druck, {200, 100}, 0, 2);
      f.Zeiger(Zug, {200 + fall.spreizung, 100}, 20, 2);
    } else {
      f.Zeiger(Zug, {100 + fall.zug.X, 100 + fall.zug.Y}, 20, 1);
    }
    EXPECT_EQ(f.log.size() == 1 && f.log[0] == "Started", fall.startet);
    // The element holds the pointer capture exactly when the manipulation has started.
    EXPECT_EQ(f.m.Fang(1) == f.inhalt.get(), fall.startet);
    if (fall.startet && fall.spreizung > 0) {
      ASSERT_EQ(f.schritte.size(), 1u);
      EXPECT_NEAR(f.schritte[0].Scale, (100 + fall.spreizung) / 100, 1e-12);
    }
  }
}

TEST(Gesten, AbbruchImStartSchliesstSofortAb) {
  Gestenfenster f;
  f.inhalt->SetManipulationMode(static_cast<std::uint16_t>(ManipulationModes::TranslateX));
  f.inhalt->AddHandler(UIElement::ManipulationStartedEvent,
                       RoutedEventHandler<ManipulationStartedEventArgs>::Neu(
                           [](UIElement&, ManipulationStartedEventArgs& e) { e.Cancel = true; }));
  f.Zeiger(Druck, {100, 100}, 0);
  f.Zeiger(Zug, {120, 100}, 10);
  // With the finger still down, this move must not start a second manipulation.
  f.Zeiger(Zug, {140, 100}, 20);
  EXPECT_THAT(f.log, ::testing::ElementsAre("Started", "Completed"));
  EXPECT_TRUE(f.schritte.empty());
  EXPECT_EQ(f.m.Fang(5), nullptr);
}

TEST(Gesten, TraegheitKlingtAufDerUhrAb) {
  Gestenfenster f;
  f.inhalt->SetManipulationMode(static_cast<std::uint16_t>(ManipulationModes::TranslateX) |
                                static_cast<std::uint16_t>(ManipulationModes::TranslateInertia));
  f.Zeiger(Druck, {100, 100}, 0);
  f.Zeiger(Zug, {110, 100}, 10);
  f.Zeiger(Zug, {120, 100}, 20);
  f.Zeiger(Los, {120, 100}, 25);
  EXPECT_THAT(f.log, ::testing::ElementsAre("Started", "InertiaStarting"));
  EXPECT_TRUE(f.m.Takt(25));
  std::int64_t t = 25;
  // The limit of 1000 ticks makes an endless glide fail the test instead of hanging it.
  int ticks = 0;
  while (f.m.Takt(t += 16) && ticks < 1000) ++ticks;
  ASSERT_EQ(f.fertig.size(), 1u);
  EXPECT_TRUE(f.fertig[0].IsInertial);
  // From 1000 units per second down to 20 with a deceleration of 4: ln 50 / 4 ≈ 0.98 s.
  EXPECT_NEAR(static_cast<double>(t - 25) / 1000, 0.98, 0.05);
  EXPECT_LT(std::abs(f.fertig[0].VelocityX), 20);
  EXPECT_TRUE(f.schritte.back().IsInertial);
  EXPECT_EQ(f.schritte.back().Fingerzahl, 0);
  // The hand moved 20 units and the glide ideally adds (1000 - 20) / 4 = 245, so 200 leaves room
  // for the tick steps.
  EXPECT_GT(f.fertig[0].TranslationX, 20 + 200);
  EXPECT_EQ(f.m.Fang(5), nullptr);
}

TEST(Gesten, StehendeUhrBeendetDieTraegheit) {
  Gestenfenster f;
  f.inhalt->SetManipulationMode(static_cast<std::uint16_t>(ManipulationModes::TranslateX) |
                                static_cast<std::uint16_t>(ManipulationModes::TranslateInertia));
  f.Zeiger(Druck, {100, 100}, 0);
  f.Zeiger(Zug, {110, 100}, 10);
  f.Zeiger(Zug, {120, 100}, 20);
  f.Zeiger(Los, {120, 100}, 25);
  // Sixteen ticks without any progress in time are tolerated; the seventeenth ends the glide, so a
  // stopped clock cannot keep it alive.
  for (int i = 0; i < 16; ++i) EXPECT_TRUE(f.m.Takt(25));
  EXPECT_FALSE(f.m.Takt(25));
  EXPECT_THAT(f.log, ::testing::ElementsAre("Started", "InertiaStarting", "Completed inertial"));
  // A touch inside the element stops a glide at once.
  f.log.clear();
  f.Zeiger(Druck, {100, 100}, 1000);
  f.Zeiger(Zug, {110, 100}, 1010);
  f.Zeiger(Zug, {120, 100}, 1020);
  f.Zeiger(Los, {120, 100}, 1025);
  // The press itself must log the completion, before any tick; the tick afterwards finds nothing
  // left to run.
  f.Zeiger(Druck, {50, 50}, 1030, 6);
  EXPECT_THAT(f.log, ::testing::ElementsAre("Started", "InertiaStarting", "Completed inertial"));
  EXPECT_FALSE(f.m.Takt(1040));
}

}  // namespace
}  // namespace varnek::ui
