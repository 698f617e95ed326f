#pragma once
// Tests only: a silent removal started from inside the program folder hands over to a
// temporary copy of the installer; both platforms check it alike with the real installer.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "basis/Datei.h"
#include "installer/testhilfe/Probeordner.h"

namespace varnek::fristwerk::installer {

struct Programmausgang {
  int code = -1;
  std::string ausgabe;
};

// `laufe(installer im Programmordner, Programmordner, temporärer Ordner, Probeordner)` runs
// "--still --entfernen --programmordner <Programmordner>" with that temporary folder.
using Entfernenstarter = std::function<Programmausgang(const std::filesystem::path&, const std::filesystem::path&,
                                                       const std::filesystem::path&, const Probeordner&)>;

inline void PruefeStillesEntfernen(const std::filesystem::path& installer, const std::string& zeilenende,
                                   const Entfernenstarter& laufe) {
  namespace fs = std::filesystem;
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
    basis::ErsetzeDatei(app / "einstellungen.env", "FWK_PORT=18080" + zeilenende);
    if (f.fassungIstOrdner)
      fs::create_directories(app / "FASSUNG");
    else
      basis::ErsetzeDatei(app / "FASSUNG", "2.4.0" + zeilenende);
    fs::copy_file(installer, app / "fristwerk-installer.exe");
    const Programmausgang e = laufe(app / "fristwerk-installer.exe", app, ordner.pfad / "temp", ordner);
    EXPECT_EQ(e.code, f.code) << e.ausgabe;
    EXPECT_NE(e.ausgabe.find(f.ausgabe), std::string::npos) << e.ausgabe;
    EXPECT_EQ(e.ausgabe.find("varnek::"), std::string::npos) << e.ausgabe;
    // The installer in the folder went with the program, or is back when the removal failed.
    EXPECT_EQ(fs::exists(app / "fristwerk-installer.exe"), f.code != 0);
    // The copy's lines reach the console once.
    if (f.code == 0) {
      EXPECT_EQ(e.ausgabe.find(f.ausgabe), e.ausgabe.rfind(f.ausgabe)) << e.ausgabe;
    }
  }
}

}  // namespace varnek::fristwerk::installer
