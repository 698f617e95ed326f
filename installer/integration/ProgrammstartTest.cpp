/*
 * Checks that both functions reject a null pointer with ArgumentNullFehler; the other arguments
 * are mere fillers.
 */
#include "installer/integration/Programmstart.h"

#include <gtest/gtest.h>

#include "basis/Fehler.h"

namespace varnek::fristwerk::installer {
namespace {

TEST(Programmstart, FehlendesSystem) {
  EXPECT_THROW(programmstart::Oeffnen(nullptr, "p", 1), basis::ArgumentNullFehler);
  EXPECT_THROW(programmstart::Fuer(nullptr), basis::ArgumentNullFehler);
}

}  // namespace
}  // namespace varnek::fristwerk::installer
