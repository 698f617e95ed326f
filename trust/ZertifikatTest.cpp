#include "trust/Zertifikat.h"

#include <gtest/gtest.h>

#include "basis/Fehler.h"
#include "basis/Texthilfen.h"
#include "trust/Krypto.h"
#include "trust/Varnekwurzel.h"
#include "trust/testhilfe/KaputteZertifikate.h"

namespace varnek::trust {
namespace {

TEST(Zertifikat, UnlesbareBytesSindDatenFehler) {
  const std::vector<std::vector<std::uint8_t>> kaputt = {
      {}, {0x30, 0x00}, {0x30, 0x03, 0x02, 0x01, 0x01}, {0x04, 0x02, 0x30, 0x00}};
  for (const auto& k : kaputt) {
    try {
      Zertifikat::Lade(k);
      ADD_FAILURE() << "angenommen: " << basis::Hex(k);
    } catch (const basis::DatenFehler& e) {
      EXPECT_EQ(std::string(e.what()).rfind("X.509: ", 0), 0u) << e.what();
    }
  }
}

// What libksba refuses ends at our own reader: handed to libksba, each leaks its parse tree.
TEST(Zertifikat, WasLibksbaVerweigertErreichtSieNicht) {
  EXPECT_NO_THROW(Zertifikat::Lade(Varnekwurzel::Wurzel().Der()));
  for (const auto& k : test::KaputteZertifikate()) {
    SCOPED_TRACE(k.fall);
    try {
      Zertifikat::Lade(k.der);
      ADD_FAILURE() << "angenommen";
    } catch (const basis::DatenFehler& e) {
      EXPECT_EQ(std::string(e.what()).rfind("X.509: ", 0), 0u) << e.what();
    }
  }
}

}  // namespace
}  // namespace varnek::trust
