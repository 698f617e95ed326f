#include "basis/Version.h"

#include <gtest/gtest.h>

#include "basis/Fehler.h"

namespace varnek::basis {
namespace {

TEST(Version, LesenUndOrdnen) {
  EXPECT_EQ(Version::Lies("2.4.0.17")->Text(), "2.4.0.17");
  for (const char* schlecht :
       {"", "2", "2.", ".2", "2..4", "1.2.3.4.5", "v1.2", "1.-2", " 1.2", "1.2a", "1.2147483648"})
    EXPECT_FALSE(Version::Lies(schlecht)) << schlecht;
  auto v = [](const char* t) { return *Version::Lies(t); };
  EXPECT_LT(v("2.4"), v("2.4.0"));
  EXPECT_LT(v("2.4.0"), v("2.4.0.0"));
  EXPECT_LT(v("2.10"), v("10.1"));
  EXPECT_LT(v("2.9.9"), v("2.10"));
  EXPECT_EQ(v("02.4"), v("2.4"));
  EXPECT_EQ(v("02.4").Text(), "2.4");
}

}  // namespace
}  // namespace varnek::basis
