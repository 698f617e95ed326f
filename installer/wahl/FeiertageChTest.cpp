/*
 * Spot-checks the canton table: its size, its case-sensitive keys and the holiday tokens of
 * selected cantons.
 */
#include "installer/wahl/FeiertageCh.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace varnek::fristwerk::installer {
namespace {

TEST(FeiertageCh, Kantone) {
  const auto& k = FeiertageCh::Kantone();
  EXPECT_EQ(k.size(), 26u);
  EXPECT_TRUE(k.contains("VS") && k.contains("ZH"));
  EXPECT_FALSE(k.contains("vs") || k.contains("DE") || k.contains(""));
  EXPECT_EQ(k.at("FR").WieFeiertage.size(), 8u);
  EXPECT_TRUE(k.at("ZH").WieFeiertage.empty());
  // These three must carry the named token and must not list the fixed date "26.12" beside it.
  for (const char* c : {"UR", "AR", "AI"}) {
    SCOPED_TRACE(c);
    const auto& f = k.at(c).Feiertage;
    EXPECT_NE(std::find(f.begin(), f.end(), "Stephan-ausser-Mo-Fr"), f.end());
    EXPECT_EQ(std::find(f.begin(), f.end(), "26.12"), f.end());
  }
  EXPECT_EQ(k.at("GE").Feiertage.back(), "31.12");
}

}  // namespace
}  // namespace varnek::fristwerk::installer
