/*
 * Runs Waehle over a table of platform numbers and variable texts, then checks the length limit
 * and the platform this build reports. Waehle takes its inputs as arguments, so the environment
 * stays untouched here.
 */
#include "ui/hosts/Hostwahl.h"

#include <gtest/gtest.h>

#include "basis/Plattform.h"

namespace varnek::ui {
namespace {

struct Fall {
  // An int, so that the table can also hold numbers without a host, such as 0 and 255.
  int plattform;
  std::optional<std::string> variable;
  std::optional<HostArt> erwartet;
};

TEST(Hostwahl, WaehltNachPlattformUndVariable) {
  // Both texts would trim to "headless"; only the length before trimming separates them.
  const std::string lang33 = std::string(25, ' ') + "headless";  // 33 units
  const std::string lang32 = std::string(24, ' ') + "headless";  // 32 units
  const Fall faelle[] = {
      {1, std::nullopt, HostArt::Windows},
      {2, std::nullopt, HostArt::MacOS},
      {3, std::nullopt, HostArt::Linux},
      {5, std::nullopt, HostArt::Android},
      {6, std::nullopt, HostArt::IOS},
      {7, std::nullopt, HostArt::Browser},
      {0, std::nullopt, std::nullopt},
      {4, std::nullopt, std::nullopt},
      {8, std::nullopt, std::nullopt},
      {255, std::nullopt, std::nullopt},
      {1, "headless", HostArt::Headless},
      {4, "headless", HostArt::Headless},
      {3, " \tHeadLESS \r\n", HostArt::Headless},
      {1, "windows", HostArt::Windows},
      {0, "windows", std::nullopt},
      {1, "", HostArt::Windows},
      {1, "head less", HostArt::Windows},
      {1, "headless2", HostArt::Windows},
      {1, "\xC2\xA0headless\xE3\x80\x80", HostArt::Headless},  // no-break and ideographic space
      {1, lang33, HostArt::Windows},
      {0, lang33, std::nullopt},
      {1, lang32, HostArt::Headless},
      {1, "headless" + std::string(24, ' '), HostArt::Headless},
      {1, "headless" + std::string(25, ' '), HostArt::Windows},
  };
  for (const Fall& f : faelle) {
    std::optional<std::string_view> v;
    // The view points into the table entry, which outlives the call.
    if (f.variable) v = *f.variable;
    EXPECT_EQ(Hostwahl::Waehle(static_cast<Plattform>(f.plattform), v), f.erwartet)
        << f.plattform << " '" << f.variable.value_or("(keine)") << "'";
  }
}

// The length limit counts UTF-16 units, not bytes: 8 letters and 24 two-byte blanks are 32.
TEST(Hostwahl, GrenzeZaehltUtf16Einheiten) {
  std::string text = "headless";
  for (int i = 0; i < 24; ++i) text += "\xC2\xA0";
  EXPECT_EQ(Hostwahl::Waehle(Plattform::Windows, text), HostArt::Headless);
  // The 25th blank makes 33 units, so the text is ignored and the platform decides.
  text += "\xC2\xA0";
  EXPECT_EQ(Hostwahl::Waehle(Plattform::Windows, text), HostArt::Windows);
}

// A build that is not for Windows has to report Linux.
TEST(Hostwahl, PlattformDiesesBaus) {
  EXPECT_EQ(PlattformMerkmale::Aktuell().Plattformart, basis::AufWindows ? Plattform::Windows : Plattform::Linux);
}

}  // namespace
}  // namespace varnek::ui
