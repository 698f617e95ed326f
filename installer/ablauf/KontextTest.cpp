#include "installer/ablauf/Kontext.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>

#include "basis/Datei.h"
#include "basis/Fehler.h"
#include "basis/Pfad.h"
#include "basis/testhilfe/ErwarteFehler.h"
#include "installer/integration/ISystem.h"
#include "installer/testhilfe/Probesystem.h"

namespace varnek::fristwerk::installer {
namespace {

using basis::test::ErwarteFehler;

namespace fs = std::filesystem;

Kontext Neu() { return Kontext(Installationswahl{}, nullptr, nullptr, nullptr, Zeitgeber::System()); }

TEST(Kontext, DerLetzteBesitzerLoeschtDenTemporaerenOrdner) {
  std::optional<Kontext> erster(Neu());
  const fs::path temp = basis::PfadAus(erster->Temp());
  fs::create_directories(temp / "paket" / "dienst");
  basis::ErsetzeDatei(temp / "paket" / "FASSUNG", "2.4.0\n");

  std::optional<Kontext> zweiter(std::move(*erster));
  erster.reset();  // moved from: leaves the folder to the new owner
  EXPECT_TRUE(fs::exists(temp / "paket" / "FASSUNG"));
  EXPECT_EQ(zweiter->Temp(), basis::PfadText(temp));

  // Assigning another context ends the first folder at once.
  Kontext dritter = Neu();
  const fs::path temp3 = basis::PfadAus(dritter.Temp());
  fs::create_directories(temp3);
  *zweiter = std::move(dritter);
  EXPECT_FALSE(fs::exists(temp));
  EXPECT_TRUE(fs::exists(temp3));
  zweiter.reset();
  EXPECT_FALSE(fs::exists(temp3));

  // A run that never created its folder ends quietly.
  EXPECT_NO_THROW(Neu());
}

// Steps reach the system and the log without checks of their own.
TEST(Kontext, SystemUndProtokollOhnePruefungImSchritt) {
  const Kontext ohne(Installationswahl{}, nullptr, nullptr, nullptr, Zeitgeber::System());
  EXPECT_EQ(ErwarteFehler<basis::ArgumentNullFehler>([&] { ohne.System(); }),
            "Der Wert darf nicht fehlen. (Parameter „k.System“)");
  EXPECT_NO_THROW(ohne.Protokoll()("eine Zeile ins Leere"));
  const auto system = std::make_shared<test::Probesystem>();
  const Kontext k(Installationswahl{}, system, nullptr, nullptr, Zeitgeber::System());
  EXPECT_EQ(&k.System(), system.get());
}

}  // namespace
}  // namespace varnek::fristwerk::installer
