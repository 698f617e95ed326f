#include "installer/ablauf/Kontext.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "basis/Datei.h"
#include "basis/Pfad.h"

namespace varnek::fristwerk::installer {
namespace {

namespace fs = std::filesystem;

Kontext Neu() { return Kontext(Installationswahl{}, nullptr, nullptr, nullptr, nullptr); }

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

}  // namespace
}  // namespace varnek::fristwerk::installer
