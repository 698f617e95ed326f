#include "basis/Fehler.h"

#include <gtest/gtest.h>

namespace varnek::basis {
namespace {

TEST(Fehler, ParameterImText) {
  const ArgumentNullFehler f("wahl");
  EXPECT_EQ(f.Parameter(), "wahl");
  EXPECT_STREQ(f.what(), "Der Wert darf nicht fehlen. (Parameter „wahl“)");
  const BereichFehler b("Der Port muss zwischen 1024 und 65535 liegen.", "port");
  EXPECT_EQ(b.Nachricht(), "Der Port muss zwischen 1024 und 65535 liegen.");
}

}  // namespace
}  // namespace varnek::basis
