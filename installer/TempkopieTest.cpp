#include "installer/Tempkopie.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "basis/Pfad.h"
#include "basis/Zufall.h"

namespace varnek::fristwerk::installer {
namespace {

namespace fs = std::filesystem;

TEST(Tempkopie, NameUndErkennung) {
  const std::string neu = Tempkopie::Neu("C:\\Temp");
  ASSERT_EQ(neu.size(), std::string("C:\\Temp\\fristwerk-installer-tmp-").size() + 32 + 4);
  EXPECT_TRUE(Tempkopie::IstKopie(neu, "C:\\Temp"));
  EXPECT_NE(Tempkopie::Neu("C:\\Temp"), neu);
  struct Fall {
    const char* pfad;
    const char* temp;
    bool kopie;
  } const faelle[] = {
      {"C:\\Temp\\FRISTWERK-INSTALLER-TMP-ab.EXE", "c:\\temp\\", true},
      {"C:\\Temp\\fristwerk-installer-tmp-.exe", "C:\\Temp", true},
      {"C:\\Temp\\x\\fristwerk-installer-tmp-ab.exe", "C:\\Temp", false},
      {"C:\\Temp\\fristwerk-installer.exe", "C:\\Temp", false},
      {"C:\\Temp\\fristwerk-installer-tmp-ab.exe.txt", "C:\\Temp", false},
      {"D:\\Temp\\fristwerk-installer-tmp-ab.exe", "C:\\Temp", false},
  };
  for (const auto& f : faelle) EXPECT_EQ(Tempkopie::IstKopie(f.pfad, f.temp), f.kopie) << f.pfad;
}

TEST(Tempkopie, Loeschbefehl) {
  const auto [programm, argumente] = Tempkopie::Loeschbefehl("C:\\Temp\\fristwerk-installer-tmp-1.exe");
  EXPECT_EQ(basis::PfadAus(programm).filename(), "cmd.exe");
  EXPECT_EQ(argumente, "/d /c ping -n 4 127.0.0.1 >nul & del /f /q \"C:\\Temp\\fristwerk-installer-tmp-1.exe\"");
}

class TempkopieOrdner : public ::testing::Test {
protected:
  void SetUp() override {
    ordner_ = fs::temp_directory_path() / ("kopie-" + basis::ZufallsKennung());
    fs::create_directories(ordner_);
  }
  void TearDown() override { fs::remove_all(ordner_); }
  fs::path Datei(const std::string& name) {
    std::ofstream(ordner_ / name) << "x";
    return ordner_ / name;
  }
  fs::path ordner_;
};

TEST_F(TempkopieOrdner, AlteWegLaesstSichSelbstUndFremdes) {
  const fs::path alt = Datei("fristwerk-installer-tmp-1.exe");
  const fs::path gross = Datei("FRISTWERK-INSTALLER-TMP-2.EXE");
  const fs::path ich = Datei("fristwerk-installer-tmp-3.exe");
  const fs::path fremd = Datei("fristwerk-installer.exe");
  fs::create_directories(ordner_ / "fristwerk-installer-tmp-4.exe");
  Tempkopie::AlteWeg(basis::PfadText(ordner_), basis::PfadText(ich));
  EXPECT_FALSE(fs::exists(alt));
  EXPECT_FALSE(fs::exists(gross));
  EXPECT_TRUE(fs::exists(ich));
  EXPECT_TRUE(fs::exists(fremd));
  EXPECT_TRUE(fs::exists(ordner_ / "fristwerk-installer-tmp-4.exe"));
  Tempkopie::AlteWeg(basis::PfadText(ordner_ / "fehlt"), std::nullopt);  // no folder: nothing happens
}

TEST_F(TempkopieOrdner, SpaeterLoeschenEntferntDieKopie) {
  const fs::path kopie = Datei("fristwerk-installer-tmp-5.exe");
  Tempkopie::SpaeterLoeschen(basis::PfadText(kopie));
  EXPECT_TRUE(fs::exists(kopie));  // not at once: the copy's process must end first
  for (int i = 0; i < 200 && fs::exists(kopie); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_FALSE(fs::exists(kopie));
}

}  // namespace
}  // namespace varnek::fristwerk::installer
