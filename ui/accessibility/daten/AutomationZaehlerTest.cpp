// The process-wide counters of the accessibility layer: the active trees and the peer ids.
// Needs no element tree, so the ThreadSanitizer build runs it too.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "ui/accessibility/daten/AutomationBeobachtung.h"
#include "ui/accessibility/daten/AutomationPeer.h"
#include "ui/core/testhilfe/TestSenke.h"

namespace varnek::ui {
namespace {

const std::string Unausgeglichen = "Ein Barrierebaum wurde abgemeldet, der nicht angemeldet war.";

TEST(AutomationZaehler, AbmeldungOhneAnmeldungBleibtBeiNullUndWirdJedesMalGemeldet) {
  ASSERT_EQ(AutomationBeobachtung::Anzahl(), 0);
  test::TestSenke senke;
  AutomationBeobachtung::Zaehle(-1);
  EXPECT_EQ(AutomationBeobachtung::Anzahl(), 0);
  AutomationBeobachtung::Zaehle(-1);
  EXPECT_EQ(AutomationBeobachtung::Anzahl(), 0);
  EXPECT_EQ(senke.Texte(), (std::vector<std::string>{Unausgeglichen, Unausgeglichen}));
  // Balanced switching reports nothing.
  AutomationBeobachtung::Zaehle(+1);
  AutomationBeobachtung::Zaehle(+1);
  EXPECT_EQ(AutomationBeobachtung::Anzahl(), 2);
  AutomationBeobachtung::Zaehle(-1);
  AutomationBeobachtung::Zaehle(-1);
  EXPECT_EQ(AutomationBeobachtung::Anzahl(), 0);
  EXPECT_EQ(senke.gesehen.size(), 2u);
}

// Without any subscriber the report goes nowhere and nothing is raised.
TEST(AutomationZaehler, OhneSenkeKeinFehler) {
  EXPECT_NO_THROW(AutomationBeobachtung::Zaehle(-1));
  EXPECT_EQ(AutomationBeobachtung::Anzahl(), 0);
}

TEST(AutomationZaehler, IdsSteigen) {
  const std::int32_t a = AutomationPeer::NimmId();
  const std::int32_t b = AutomationPeer::NimmId();
  EXPECT_GE(a, 1);
  EXPECT_GT(b, a);
}

// Eight threads switch trees on and off and take ids: the count never goes below 0 nor
// astray, and no id is handed out twice.
TEST(AutomationZaehler, AchtFaeden) {
  ASSERT_EQ(AutomationBeobachtung::Anzahl(), 0);
  test::TestSenke senke;
  constexpr int Faeden = 8;
  constexpr int Runden = 2000;
  std::vector<std::vector<std::int32_t>> ids(Faeden);
  std::atomic<bool> los{false};
  std::atomic<int> fertig{0};
  std::atomic<bool> negativ{false};
  std::vector<std::thread> faeden;
  for (int t = 0; t < Faeden; ++t)
    faeden.emplace_back([&, t] {
      while (!los.load()) std::this_thread::yield();
      for (int i = 0; i < Runden; ++i) {
        AutomationBeobachtung::Zaehle(+1);
        ids[t].push_back(AutomationPeer::NimmId());
        if (AutomationBeobachtung::Anzahl() < 1) negativ = true;
        AutomationBeobachtung::Zaehle(-1);
      }
      fertig.fetch_add(1);
    });
  std::thread leser([&] {
    while (fertig.load() < Faeden)
      if (AutomationBeobachtung::Anzahl() < 0 || AutomationBeobachtung::Anzahl() > Faeden) negativ = true;
  });
  los = true;
  for (auto& f : faeden) f.join();
  leser.join();
  EXPECT_FALSE(negativ);
  EXPECT_EQ(AutomationBeobachtung::Anzahl(), 0);
  EXPECT_TRUE(senke.gesehen.empty());
  std::vector<std::int32_t> alle;
  for (const auto& liste : ids) {
    EXPECT_TRUE(std::is_sorted(liste.begin(), liste.end()));
    alle.insert(alle.end(), liste.begin(), liste.end());
  }
  std::sort(alle.begin(), alle.end());
  EXPECT_EQ(std::adjacent_find(alle.begin(), alle.end()), alle.end());
  ASSERT_EQ(alle.size(), static_cast<std::size_t>(Faeden * Runden));
  // One counter: the ids of the run are consecutive.
  EXPECT_EQ(alle.back() - alle.front() + 1, Faeden * Runden);
}

}  // namespace
}  // namespace varnek::ui
