#include "installer/produkt/Programmort.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "basis/Fehler.h"
#include "basis/Pfad.h"

namespace varnek::fristwerk::installer {
namespace {

namespace fs = std::filesystem;

TEST(Programmort, NamenNachPlattform) {
  struct Fall {
    const char* rid;
    const char* archiv;
    const char* programm;
  } faelle[] = {
      {"win-x64", "fristwerk-app-win-x64.zip", "Fristwerk.exe"},
      {"win-arm64", "fristwerk-app-win-arm64.zip", "Fristwerk.exe"},
      {"linux-x64", "fristwerk-app-linux-x64.tar.gz", "Fristwerk"},
      {"osx-arm64", "fristwerk-app-osx-arm64.tar.gz", "Varnek Fristwerk.app"},
      {"win", "fristwerk-app-win.tar.gz", "Fristwerk"},          // shorter than four
      {"Win-x64", "fristwerk-app-Win-x64.tar.gz", "Fristwerk"},  // letter case counts
  };
  const fs::path app = fs::path("p") / "programm" / "app";
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.rid);
    EXPECT_EQ(Programmort::Archiv(f.rid), f.archiv);
    EXPECT_EQ(Programmort::Pfad("p", f.rid), basis::PfadText(app / f.programm));
  }
  EXPECT_EQ(Programmort::Ordner("p"), basis::PfadText(app));
  EXPECT_EQ(Programmort::Ersatzadresse(18080), "http://127.0.0.1:18080/ui");
  EXPECT_THROW(Programmort::Archiv(""), basis::ArgumentNullFehler);
}

TEST(Programmort, VorhandenAlsDateiOderOrdner) {
  const fs::path wurzel = fs::temp_directory_path() / "programmort-test";
  fs::remove_all(wurzel);
  const std::string app = basis::PfadText(wurzel);
  EXPECT_EQ(Programmort::Vorhanden(app, "win-x64"), std::nullopt);
  fs::create_directories(wurzel / "programm" / "app");
  std::ofstream(wurzel / "programm" / "app" / "Fristwerk.exe") << "x";
  fs::create_directories(wurzel / "programm" / "app" / "Varnek Fristwerk.app");
  EXPECT_EQ(Programmort::Vorhanden(app, "win-x64"), Programmort::Pfad(app, "win-x64"));
  EXPECT_EQ(Programmort::Vorhanden(app, "osx-x64"), Programmort::Pfad(app, "osx-x64"));
  EXPECT_EQ(Programmort::Vorhanden(app, "linux-x64"), std::nullopt);
  EXPECT_EQ(Programmort::Vorhanden(app, ""), std::nullopt);
  fs::remove_all(wurzel);
}

}  // namespace
}  // namespace varnek::fristwerk::installer
