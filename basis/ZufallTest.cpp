/*
 * Checks the length, alphabet and distinctness of 64 generated identifiers.
 */
#include "basis/Zufall.h"

#include <gtest/gtest.h>

#include <set>

namespace varnek::basis {
namespace {

TEST(Zufall, Kennung) {
  std::set<std::string> gesehen;
  for (int i = 0; i < 64; ++i) {
    const std::string k = ZufallsKennung();
    // Stops the test at once if the length is wrong.
    ASSERT_EQ(k.size(), 32u);
    EXPECT_EQ(k.find_first_not_of("0123456789abcdef"), std::string::npos);
    gesehen.insert(k);
  }
  EXPECT_EQ(gesehen.size(), 64u);
}

}  // namespace
}  // namespace varnek::basis
