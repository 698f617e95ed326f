/*
 * Checks that Lade refuses bytes that are no well-formed certificate with a DatenFehler carrying
 * the "X.509: " prefix.
 */
#include "trust/Zertifikat.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "basis/Fehler.h"
#include "basis/Texthilfen.h"
#include "basis/testhilfe/ErwarteFehler.h"
#include "trust/Krypto.h"
#include "trust/Varnekwurzel.h"
#include "trust/testhilfe/KaputteZertifikate.h"

namespace varnek::trust {
namespace {

using basis::test::ErwarteFehler;

TEST(Zertifikat, UnlesbareBytesSindDatenFehler) {
  // In turn: nothing at all, an empty SEQUENCE, a SEQUENCE holding just the INTEGER 1, and an
  // OCTET STRING whose contents look like a SEQUENCE.
  const std::vector<std::vector<std::uint8_t>> kaputt = {
      {}, {0x30, 0x00}, {0x30, 0x03, 0x02, 0x01, 0x01}, {0x04, 0x02, 0x30, 0x00}};
  for (const auto& k : kaputt) {
    EXPECT_THAT(ErwarteFehler<basis::DatenFehler>([&] { Zertifikat::Lade(k); }), testing::StartsWith("X.509: "))
        << basis::Hex(k);
  }
}

// What libksba refuses ends at our own reader: handed to libksba, each leaks its parse tree.
TEST(Zertifikat, WasLibksbaVerweigertErreichtSieNicht) {
  // Control: a good certificate must load, or a Lade that refuses everything would pass the loop.
  EXPECT_NO_THROW(Zertifikat::Lade(Varnekwurzel::Wurzel().Der()));
  for (const auto& k : test::KaputteZertifikate()) {
    SCOPED_TRACE(k.fall);
    EXPECT_THAT(ErwarteFehler<basis::DatenFehler>([&] { Zertifikat::Lade(k.der); }), testing::StartsWith("X.509: "));
  }
}

}  // namespace
}  // namespace varnek::trust
