#include <gtest/gtest.h>

#include <algorithm>

#include "installer/Umgebung.h"
#include "installer/system/Benutzerorte.h"

namespace varnek::fristwerk::installer {
namespace {

// A path of the build machine as Wine sees it.
std::string UeberLaufwerkZ(std::string pfad) {
  std::replace(pfad.begin(), pfad.end(), '/', '\\');
  return "Z:" + pfad;
}

TEST(Umgebung, DieFassungDesInstallersStehtInSeinerDatei) {
  const std::optional<std::string> fassung = Umgebung::FassungDerDatei(UeberLaufwerkZ(FWK_INSTALLER_EXE));
  if (std::string_view(FWK_FASSUNG).empty()) {
    EXPECT_EQ(fassung, std::nullopt);
  } else {
    EXPECT_EQ(fassung, FWK_FASSUNG);
  }
  // The test program records no version, nor does a file that is not a program.
  EXPECT_EQ(Umgebung::EigeneFassung(), std::nullopt);
  EXPECT_EQ(Umgebung::FassungDerDatei(Benutzerorte::EigenerPfad().value() + ".gibtsnicht"), std::nullopt);
}

}  // namespace
}  // namespace varnek::fristwerk::installer
