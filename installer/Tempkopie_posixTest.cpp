// The hand-over of a silent removal to the temporary copy, with the real installer.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>

#include "installer/testhilfe/EntfernenProbe.h"

namespace varnek::fristwerk::installer {
namespace {

namespace fs = std::filesystem;

std::pair<int, std::string> Laufe(const std::string& befehl) {
  std::string aus;
  FILE* p = ::popen(befehl.c_str(), "r");
  if (!p) return {-1, {}};
  std::array<char, 4096> puffer;
  while (std::size_t n = std::fread(puffer.data(), 1, puffer.size(), p)) aus.append(puffer.data(), n);
  const int rc = ::pclose(p);
  return {WIFEXITED(rc) ? WEXITSTATUS(rc) : -1, aus};
}

TEST(Tempkopie, StillesEntfernenAusDemProgrammordnerMeldetDenAusgangDerKopie) {
  PruefeStillesEntfernen(FWK_INSTALLER_PROGRAMM, "\n",
                         [](const fs::path& exe, const fs::path& app, const fs::path& temp, const Probeordner& ordner) {
                           const auto [code, ausgabe] = Laufe(
                               "TMPDIR='" + temp.string() + "' XDG_STATE_HOME='" + ordner.Text() + "' '" +
                               exe.string() + "' --still --entfernen --programmordner '" + app.string() + "' 2>&1");
                           return Programmausgang{code, ausgabe};
                         });
}

}  // namespace
}  // namespace varnek::fristwerk::installer
