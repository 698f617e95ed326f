// The hand-over of a silent removal to the temporary copy, with the real installer.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>

#include "basis/testhilfe/Befehl.h"
#include "installer/testhilfe/EntfernenProbe.h"

namespace varnek::fristwerk::installer {
namespace {

namespace fs = std::filesystem;

TEST(Tempkopie, StillesEntfernenAusDemProgrammordnerMeldetDenAusgangDerKopie) {
  PruefeStillesEntfernen(FWK_INSTALLER_PROGRAMM, "\n",
                         [](const fs::path& exe, const fs::path& app, const fs::path& temp, const Probeordner& ordner) {
                           const auto [code, ausgabe] = basis::Befehl(
                               "TMPDIR='" + temp.string() + "' XDG_STATE_HOME='" + ordner.Text() + "' '" +
                               exe.string() + "' --still --entfernen --programmordner '" + app.string() + "' 2>&1");
                           return Programmausgang{code, ausgabe};
                         });
}

}  // namespace
}  // namespace varnek::fristwerk::installer
