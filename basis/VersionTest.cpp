/*
 * Pins down which version texts are accepted, how versions are ordered and when two texts count as
 * the same version. The table runs through Gleich and, where both texts parse, through the
 * operators too, so the two routes cannot drift apart.
 */
#include "basis/Version.h"

#include <gtest/gtest.h>

#include <string>

#include "basis/Fehler.h"

namespace varnek::basis {
namespace {

TEST(Version, LesenUndOrdnen) {
  EXPECT_EQ(Version::Lies("2.4.0.17")->Text(), "2.4.0.17");
  for (const char* schlecht :
       {"", "2", "2.", ".2", "2..4", "1.2.3.4.5", "v1.2", "1.-2", " 1.2", "1.2a", "1.2147483648"})
    EXPECT_FALSE(Version::Lies(schlecht)) << schlecht;
  // Dereferences without a check, so pass only texts that parse.
  auto v = [](const char* t) { return *Version::Lies(t); };
  EXPECT_LT(v("2.4"), v("2.4.0.1"));
  EXPECT_GT(v("2.4.1"), v("2.4.0.9"));
  // Components compare as numbers from the left: 2 is below 10, although "10.1" sorts first as
  // text.
  EXPECT_LT(v("2.10"), v("10.1"));
  EXPECT_LT(v("2.9.9"), v("2.10"));
  EXPECT_EQ(v("02.4"), v("2.4"));
  EXPECT_EQ(v("02.4").Text(), "2.4");
}

// Missing trailing components count as 0, in the order and in equality alike.
TEST(Version, GleichAlsFassung) {
  struct Fall {
    const char* a;
    const char* b;
    bool gleich;
  };
  const Fall faelle[] = {
      {"2.5", "2.5.0", true},
      {"2.5.0", "2.5.0.0", true},
      {"2.5", "2.5.0.0", true},
      {"2.05.0", "2.5.0.0", true},
      {"2.5.0.1", "2.5.0", false},
      {"2.5.0.1", "2.5", false},
      {"2.5.0", "2.5.1", false},
      {"3.0", "2.5.0.0", false},
      {"unbekannt", "unbekannt", true},
      {"unbekannt", "2.5.0", false},
      {"", "", true},
      {"2.5.0 ", "2.5.0", false},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(std::string(f.a) + " / " + f.b);
    EXPECT_EQ(Version::Gleich(f.a, f.b), f.gleich);
    // Swapped arguments must give the same answer.
    EXPECT_EQ(Version::Gleich(f.b, f.a), f.gleich);
    const auto va = Version::Lies(f.a);
    const auto vb = Version::Lies(f.b);
    // Rows such as "unbekannt" or the empty text have no Version to compare and are covered by
    // Gleich alone.
    if (va && vb) {
      EXPECT_EQ(*va == *vb, f.gleich);
      EXPECT_EQ((*va <=> *vb) == 0, f.gleich);
    }
  }
  // Written back as given.
  EXPECT_EQ(Version::Lies("2.5")->Text(), "2.5");
}

}  // namespace
}  // namespace varnek::basis
