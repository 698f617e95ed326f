// The hand-over of a silent removal to the temporary copy, with the real installer.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>

#include "basis/Datei.h"
#include "installer/testhilfe/Probeordner.h"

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
  const struct {
    const char* name;
    bool fassungIstOrdner;  // the copy cannot read the installation and fails
    int code;
    const char* ausgabe;
  } faelle[] = {
      {"gelingt", false, 0, "Das Programm ist entfernt."},
      {"scheitert in der Kopie", true, 1, "FASSUNG“ ist ein Ordner, keine Datei. Protokoll: "},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    Probeordner ordner;
    const fs::path app = ordner.pfad / "Programm";
    fs::create_directories(app / "programm");
    fs::create_directories(ordner.pfad / "temp");
    basis::ErsetzeDatei(app / "einstellungen.env", "FWK_PORT=18080\n");
    if (f.fassungIstOrdner)
      fs::create_directories(app / "FASSUNG");
    else
      basis::ErsetzeDatei(app / "FASSUNG", "2.4.0\n");
    fs::copy_file(FWK_INSTALLER_PROGRAMM, app / "fristwerk-installer.exe");

    const auto [code, ausgabe] =
        Laufe("TMPDIR='" + (ordner.pfad / "temp").string() + "' XDG_STATE_HOME='" + ordner.Text() + "' '" +
              (app / "fristwerk-installer.exe").string() + "' --still --entfernen --programmordner '" + app.string() + "' 2>&1");
    EXPECT_EQ(code, f.code) << ausgabe;
    EXPECT_NE(ausgabe.find(f.ausgabe), std::string::npos) << ausgabe;
    EXPECT_EQ(ausgabe.find("varnek::"), std::string::npos) << ausgabe;
    // The installer in the folder went with the program, or is back when the removal failed.
    EXPECT_EQ(fs::exists(app / "fristwerk-installer.exe"), f.code != 0);
    // The copy's lines reach the console once.
    if (f.code == 0) EXPECT_EQ(ausgabe.find(f.ausgabe), ausgabe.rfind(f.ausgabe)) << ausgabe;
  }
}

}  // namespace
}  // namespace varnek::fristwerk::installer
