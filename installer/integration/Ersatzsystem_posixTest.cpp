/*
 * Runs the POSIX integration against a Kontext that records its log, and against a real shell. The
 * first test shows that the Windows-only calls log or do nothing and that tool installations end
 * in a skip. The second writes a starten.sh, starts it and reads back the folder it ran in.
 */
#include "installer/integration/Ersatzsystem.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "basis/Fehler.h"
#include "installer/ablauf/Kontext.h"
#include "installer/ablauf/Schritt.h"

namespace varnek::fristwerk::installer {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

TEST(Ersatzsystem, WindowsSchritteSindProtokollierteLeerlaeufe) {
  auto system = Systeme::Eigenes();
  ASSERT_NE(dynamic_cast<Ersatzsystem*>(system.get()), nullptr);
  std::vector<std::string> protokoll;
  Installationswahl wahl;
  wahl.Programmordner = "/tmp/gibt-es-nicht-fristwerk";
  Kontext k(
      wahl, system, [&](const std::string& z) { protokoll.push_back(z); }, nullptr, nullptr);

  system->Autostart(&k);
  system->Startmenueeintrag(&k);
  system->Verknuepfungen(&k);
  system->Eintrag(&k);
  // Four calls, one line each; the queries and removals that follow are not expected to log.
  ASSERT_EQ(protokoll.size(), 4u);
  for (const auto& z : protokoll) EXPECT_NE(z.find("nur unter Windows"), std::string::npos) << z;
  EXPECT_FALSE(system->HatAutostart(k.App()));
  EXPECT_FALSE(system->HatVerknuepfungen(k.App()));
  EXPECT_NO_THROW(system->AutostartEntfernen(k.App()));
  EXPECT_NO_THROW(system->VerknuepfungenEntfernen(k.App()));
  EXPECT_NO_THROW(system->EintragEntfernen());

  const auto melde = [](const Stand&) {};
  EXPECT_THROW(system->TesseractAsync(&k, melde, {}), Uebersprungen);
  EXPECT_THROW(system->ClaudeCodeAsync(&k, "/tmp/skript", melde, {}), Uebersprungen);
  EXPECT_THROW(system->Autostart(nullptr), basis::ArgumentNullFehler);
  EXPECT_THROW(system->TesseractAsync(&k, nullptr, {}), basis::ArgumentNullFehler);
  EXPECT_EQ(system->ProgrammRid().rfind("linux-", 0), 0u);
}

TEST(Ersatzsystem, WaechterStartetStartenShImProgrammordner) {
  const fs::path app = fs::temp_directory_path() / ("ersatz-" + std::to_string(::getpid()));
  fs::remove_all(app);
  fs::create_directories(app);
  // The relative file name puts the marker into the program folder only if the script was started
  // there.
  std::ofstream(app / "starten.sh") << "pwd > gestartet\n";
  Ersatzsystem system;
  system.WaechterStarten(app.string());
  // WaechterStarten does not wait for the script, so this polls for up to 300 × 10 ms = 3 s.
  for (int i = 0; i < 300 && !fs::exists(app / "gestartet"); ++i) std::this_thread::sleep_for(10ms);
  // The shell creates the file for the redirection before pwd writes to it, hence a short pause
  // before reading.
  std::this_thread::sleep_for(20ms);
  std::ifstream ein(app / "gestartet");
  std::string ort;
  std::getline(ein, ort);
  EXPECT_EQ(fs::path(ort), fs::canonical(app));
  fs::remove_all(app);
}

}  // namespace
}  // namespace varnek::fristwerk::installer
