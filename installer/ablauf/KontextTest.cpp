#include "installer/ablauf/Kontext.h"

#include <gtest/gtest.h>

#include <memory>

#include "basis/Fehler.h"
#include "installer/integration/ISystem.h"
#include "installer/testhilfe/Probesystem.h"

namespace varnek::fristwerk::installer {
namespace {

// Steps reach the system and the log without checks of their own.
TEST(Kontext, SystemUndProtokollOhnePruefungImSchritt) {
  const Kontext ohne(Installationswahl{}, nullptr, nullptr, nullptr, Zeitgeber::System());
  try {
    ohne.System();
    ADD_FAILURE() << "kein Fehler";
  } catch (const basis::ArgumentNullFehler& e) {
    EXPECT_EQ(e.Parameter(), "k.System");
  }
  EXPECT_NO_THROW(ohne.Protokoll()("eine Zeile ins Leere"));
  const auto system = std::make_shared<test::Probesystem>();
  const Kontext k(Installationswahl{}, system, nullptr, nullptr, Zeitgeber::System());
  EXPECT_EQ(&k.System(), system.get());
}

}  // namespace
}  // namespace varnek::fristwerk::installer
