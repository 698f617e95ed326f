/*
 * Checks the mutex name as a fixed text, since both sides must build the same one.
 */
#include "installer/system/Waechter.h"

#include <gtest/gtest.h>

namespace varnek::fristwerk::installer {
namespace {

TEST(Waechter, MutexnameFaltetSchreibungUndErsetztJedesAndereZeichen) {
  const std::string erwartet = "Local\\Varnek.Fristwerk.Waechter.c__daten_b_cher_mein_fristwerk";
  EXPECT_EQ(Waechter::Mutexname("C:\\Daten\\Bücher\\Mein Fristwerk\\"), erwartet);
  // Case, mixed trailing separators and the umlaut's case must not change the name.
  EXPECT_EQ(Waechter::Mutexname("c:\\daten\\BÜCHER\\MEIN FRISTWERK/\\"), erwartet);
  EXPECT_EQ(Waechter::Mutexname("/"), "Local\\Varnek.Fristwerk.Waechter.");
}

}  // namespace
}  // namespace varnek::fristwerk::installer
