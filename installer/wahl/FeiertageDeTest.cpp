/*
 * Fixes the exact set of state codes and checks that a lookup is case-sensitive and finds neither
 * a longer code nor an empty one.
 */
#include "installer/wahl/FeiertageDe.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace varnek::fristwerk::installer {
namespace {

TEST(FeiertageDe, Laender) {
  const auto& l = FeiertageDe::Laender();
  EXPECT_EQ(l, (std::set<std::string>{"BB", "BE", "BW", "BY", "HB", "HE", "HH", "MV", "NI", "NW", "RP", "SH", "SL",
                                      "SN", "ST", "TH"}));
  EXPECT_FALSE(l.contains("by") || l.contains("BAY") || l.contains(""));
}

}  // namespace
}  // namespace varnek::fristwerk::installer
