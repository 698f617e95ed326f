/*
 * Checks WindowsSystem by its effects: shortcuts are read back through the shell's COM interface,
 * .url files as text and registrations from the registry. The fixture builds a directory tree for
 * each test and points WindowsOrte into it, so shortcuts stay out of the user's real folders. The
 * registry test has no such tree and clears its keys before and after. Program files are
 * one-letter dummies that tell the code under test which variant to write.
 */
#include "installer/integration/WindowsSystem.h"

#include <windows.h>
#include <objbase.h>
#include <shlguid.h>
#include <shobjidl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>

#include "basis/Datei.h"
#include "basis/Fehler.h"
#include "basis/Pfad.h"
#include "basis/Utf.h"
#include "installer/ablauf/Kontext.h"
#include "installer/ablauf/Schritt.h"
#include "installer/testhilfe/Registerwerte_windows.h"

namespace varnek::fristwerk::installer {
namespace {

namespace fs = std::filesystem;
using test::RegText;
using test::RegZahl;
using test::S;
using test::W;

// unter is appended unchanged, so it has to begin with a backslash.
std::string Systemordner(const wchar_t* unter = nullptr) {
  wchar_t p[MAX_PATH];
  GetWindowsDirectoryW(p, MAX_PATH);
  std::wstring w = p;
  if (unter) w += unter;
  return S(w);
}

// A shortcut as the system's own shell-link reader sees it.
struct Gelesen {
  // faelle fills these by position, so the order must stay target, arguments, working folder,
  // icon, description.
  std::string ziel, argumente, ordner, symbol, beschreibung;
};

// Needs COM to be initialised on this thread, which SetUp does. Both failures, no link object and
// an unreadable file, surface as exceptions and fail the test.
Gelesen LiesLnk(const fs::path& datei) {
  Gelesen g;
  IShellLinkW* link = nullptr;
  if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                              reinterpret_cast<void**>(&link))))
    throw std::runtime_error("IShellLinkW fehlt");
  IPersistFile* datei_ = nullptr;
  link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&datei_));
  const HRESULT hr = datei_->Load(datei.wstring().c_str(), STGM_READ);
  if (SUCCEEDED(hr)) {
    wchar_t puffer[1024];
    int index = 0;
    // Emptied before each getter, so one that writes nothing gives an empty text and not the value
    // read before it.
    puffer[0] = 0;
    // SLGP_RAWPATH returns the target as stored, with environment variables left unexpanded.
    link->GetPath(puffer, 1024, nullptr, SLGP_RAWPATH);
    g.ziel = S(puffer);
    puffer[0] = 0;
    link->GetArguments(puffer, 1024);
    g.argumente = S(puffer);
    puffer[0] = 0;
    link->GetWorkingDirectory(puffer, 1024);
    g.ordner = S(puffer);
    puffer[0] = 0;
    link->GetIconLocation(puffer, 1024, &index);
    g.symbol = S(puffer);
    puffer[0] = 0;
    link->GetDescription(puffer, 1024);
    g.beschreibung = S(puffer);
  }
  // Both interfaces are released before the throw, so a failed Load does not leak them.
  datei_->Release();
  link->Release();
  if (FAILED(hr)) throw std::runtime_error("Load gescheitert: " + basis::PfadText(datei));
  return g;
}

class WindowsSystemTest : public ::testing::Test {
protected:
  void SetUp() override {
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    // The test's name keeps the trees of different tests apart, and remove_all clears what an
    // aborted run left behind.
    wurzel_ = fs::temp_directory_path() /
              (std::string("wsys-") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(wurzel_);
    fs::create_directories(wurzel_ / "app");
    // By position: autostart, desktop, start menu. None of the three is created here, so the
    // methods under test have to make them.
    orte_ = {P("start"), P("desktop"), P("menue")};
    system_ = std::make_shared<WindowsSystem>(orte_);
    Installationswahl wahl;
    wahl.Programmordner = P("app");
    wahl.Briefordner = P("briefe");
    kontext_ = std::make_unique<Kontext>(
        wahl, system_, [this](const std::string& z) { protokoll_.push_back(z); }, nullptr, nullptr);
    // The port shows up again in the .url texts, the version in DisplayVersion.
    kontext_->SetPort(18123);
    kontext_->SetFassung("2.4.0");
  }
  void TearDown() override {
    fs::remove_all(wurzel_);
    // Balances the CoInitializeEx in SetUp.
    CoUninitialize();
  }
  std::string P(const char* name) const { return basis::PfadText(wurzel_ / name); }
  fs::path App() const { return wurzel_ / "app"; }
  // The place where the win-x64 program is looked for. With it present the main shortcut becomes a
  // .lnk, without it a .url.
  void MitProgramm() {
    fs::create_directories(App() / "programm" / "app");
    std::ofstream(App() / "programm" / "app" / "Fristwerk.exe") << "x";
  }
  void MitInstaller() { std::ofstream(App() / "fristwerk-installer.exe") << "x"; }

  fs::path wurzel_;
  WindowsOrte orte_;
  std::shared_ptr<WindowsSystem> system_;
  std::unique_ptr<Kontext> kontext_;
  std::vector<std::string> protokoll_;
};

TEST_F(WindowsSystemTest, VerknuepfungssatzWirdVomSystemGelesen) {
  MitProgramm();
  MitInstaller();
  // Differs from the "briefe" folder of the choice, so the expected shortcut proves that the
  // setting wins. The space in the path tests the quoting.
  std::ofstream(App() / "einstellungen.env") << "FWK_PORT=18123\r\nFWK_BRIEFE=D:\\Meine Briefe\r\n";
  fs::create_directories(wurzel_ / "start");
  // Only the earlier name exists at this point; it must count as autostart now and be gone after
  // the new entry is written.
  std::ofstream(wurzel_ / "start" / "Fristwerk.lnk") << "alt";
  EXPECT_TRUE(system_->HatAutostart(""));

  system_->Autostart(kontext_.get());
  system_->Startmenueeintrag(kontext_.get());
  system_->Verknuepfungen(kontext_.get());

  const std::string app = P("app");
  const std::string programm = basis::PfadText(App() / "programm" / "app" / "Fristwerk.exe");
  const std::string installer = basis::PfadText(App() / "fristwerk-installer.exe");
  const std::string powershell = Systemordner(L"\\system32\\WindowsPowerShell\\v1.0\\powershell.exe");
  struct Fall {
    fs::path datei;
    Gelesen erwartet;
  } faelle[] = {
      {wurzel_ / "start" / "Varnek Fristwerk.lnk",
       {powershell,
        "-NoProfile -WindowStyle Hidden -ExecutionPolicy Bypass -File \"" + basis::PfadText(App() / "starten.ps1") +
            "\"",
        app, installer, "Varnek Fristwerk im Hintergrund"}},
      {wurzel_ / "menue" / "Varnek" / "Varnek Fristwerk.lnk",
       {programm, "", basis::PfadText(App() / "programm" / "app"), programm, "Varnek Fristwerk"}},
      {wurzel_ / "menue" / "Varnek" / "Varnek Fristwerk entfernen.lnk",
       {installer, "--entfernen", app, installer, "Varnek Fristwerk entfernen"}},
      {wurzel_ / "desktop" / "Varnek Fristwerk.lnk",
       {programm, "", basis::PfadText(App() / "programm" / "app"), programm, "Varnek Fristwerk"}},
      {wurzel_ / "desktop" / basis::PfadAus("Varnek Fristwerk – Briefe hineinlegen.lnk"),
       {Systemordner(L"\\explorer.exe"), "\"D:\\Meine Briefe\\NewDokument\"", "D:\\Meine Briefe", "",
        "Briefe für Varnek Fristwerk hineinlegen"}},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(basis::PfadText(f.datei));
    const Gelesen g = LiesLnk(f.datei);
    // The target is compared as a path because spellings of the system folder can differ, for
    // example in case; the other fields must match exactly.
    EXPECT_TRUE(basis::PfadGleich(g.ziel, f.erwartet.ziel)) << g.ziel;
    EXPECT_EQ(g.argumente, f.erwartet.argumente);
    EXPECT_EQ(g.ordner, f.erwartet.ordner);
    EXPECT_EQ(g.symbol, f.erwartet.symbol);
    EXPECT_EQ(g.beschreibung, f.erwartet.beschreibung);
  }
  EXPECT_FALSE(fs::exists(wurzel_ / "start" / "Fristwerk.lnk"));
  // With the desktop program present only the .lnk form may exist.
  EXPECT_FALSE(fs::exists(wurzel_ / "desktop" / "Varnek Fristwerk.url"));
  EXPECT_TRUE(system_->HatVerknuepfungen(""));

  system_->VerknuepfungenEntfernen("");
  system_->AutostartEntfernen("");
  EXPECT_FALSE(system_->HatVerknuepfungen(""));
  EXPECT_FALSE(system_->HatAutostart(""));
  // The start-menu folder the installation made goes once empty; one with the user's own
  // entry stays with it.
  EXPECT_FALSE(fs::exists(wurzel_ / "menue" / "Varnek"));
  system_->Startmenueeintrag(kontext_.get());
  // A file the product does not know must survive the removal and keep the folder, while the
  // product's own shortcut beside it goes.
  std::ofstream(wurzel_ / "menue" / "Varnek" / "Eigenes.lnk") << "eigen";
  system_->VerknuepfungenEntfernen("");
  EXPECT_TRUE(fs::exists(wurzel_ / "menue" / "Varnek" / "Eigenes.lnk"));
  EXPECT_FALSE(fs::exists(wurzel_ / "menue" / "Varnek" / "Varnek Fristwerk.lnk"));
}

TEST_F(WindowsSystemTest, OhneProgrammEinInternetShortcut) {
  std::ofstream(App() / "einstellungen.env") << "FWK_BRIEFE=\r\n";
  fs::create_directories(wurzel_ / "desktop");
  std::ofstream(wurzel_ / "desktop" / "Fristwerk.url") << "alt";
  system_->Verknuepfungen(kontext_.get());
  // No installer file exists yet, so the icon lines are missing; after MitInstaller the start-menu
  // version has them.
  EXPECT_EQ(basis::LiesDatei(wurzel_ / "desktop" / "Varnek Fristwerk.url"),
            "[InternetShortcut]\r\nURL=http://127.0.0.1:18123/ui\r\n");
  EXPECT_FALSE(fs::exists(wurzel_ / "desktop" / "Fristwerk.url"));
  // An empty FWK_BRIEFE falls back to the choice's letters folder.
  EXPECT_EQ(LiesLnk(wurzel_ / "desktop" / basis::PfadAus("Varnek Fristwerk – Briefe hineinlegen.lnk")).ordner,
            P("briefe"));

  MitInstaller();
  system_->Startmenueeintrag(kontext_.get());
  EXPECT_EQ(basis::LiesDatei(wurzel_ / "menue" / "Varnek" / "Varnek Fristwerk.url"),
            "[InternetShortcut]\r\nURL=http://127.0.0.1:18123/ui\r\nIconFile=" +
                basis::PfadText(App() / "fristwerk-installer.exe") + "\r\nIconIndex=0\r\n");
  EXPECT_THROW(system_->Verknuepfungen(nullptr), basis::ArgumentNullFehler);
}

TEST_F(WindowsSystemTest, EintragUndSchemaInDerRegistrierung) {
  const std::string eintrag = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Varnek.Fristwerk";
  const std::string schema = "Software\\Classes\\fristwerk";
  // Clears entries from an earlier run, so the checks below see only what this test writes.
  system_->EintragEntfernen();
  MitProgramm();
  system_->Eintrag(kontext_.get());
  // MitInstaller is not called: Eintrag builds this path without checking that the file exists.
  const std::string installer = basis::PfadText(App() / "fristwerk-installer.exe");
  const std::string programm = basis::PfadText(App() / "programm" / "app" / "Fristwerk.exe");
  EXPECT_EQ(RegText(eintrag, L"DisplayName"), "Varnek Fristwerk");
  EXPECT_EQ(RegText(eintrag, L"DisplayIcon"), installer);
  EXPECT_EQ(RegText(eintrag, L"Publisher"), "Varnek");
  EXPECT_EQ(RegText(eintrag, L"DisplayVersion"), "2.4.0");
  EXPECT_EQ(RegText(eintrag, L"UninstallString"), "\"" + installer + "\" --entfernen");
  EXPECT_EQ(RegText(eintrag, L"InstallLocation"), P("app"));
  EXPECT_EQ(RegZahl(eintrag, L"NoModify"), 1u);
  EXPECT_EQ(RegZahl(eintrag, L"NoRepair"), 1u);
  EXPECT_EQ(RegText(schema, nullptr), "URL:Varnek Fristwerk");
  EXPECT_EQ(RegText(schema, L"URL Protocol"), "");
  EXPECT_EQ(RegText(schema + "\\DefaultIcon", nullptr), "\"" + programm + "\",0");
  EXPECT_EQ(RegText(schema + "\\shell\\open\\command", nullptr), "\"" + programm + "\" \"%1\"");

  // Without the desktop program the scheme goes and the entry stays.
  fs::remove_all(App() / "programm");
  // The second call has to undo part of the first, as the scheme would otherwise still name the
  // deleted program.
  system_->Eintrag(kontext_.get());
  EXPECT_EQ(RegText(schema, nullptr), std::nullopt);
  EXPECT_EQ(RegText(eintrag, L"DisplayName"), "Varnek Fristwerk");

  system_->EintragEntfernen();
  EXPECT_EQ(RegText(eintrag, L"DisplayName"), std::nullopt);
  // The keys are already gone here, so removing them twice must not count as an error.
  EXPECT_NO_THROW(system_->EintragEntfernen());
}

TEST_F(WindowsSystemTest, OhneWingetUebersprungenMitDenTexten) {
  const auto melde = [](const Stand&) {};
  if (system_->Tesseractpfad() || system_->Claudepfad()) GTEST_SKIP() << "Werkzeuge vorhanden";
  try {
    system_->TesseractAsync(kontext_.get(), melde, {});
    FAIL();
  } catch (const Uebersprungen& u) {
    EXPECT_EQ(u.Grund(),
              "winget fehlt (App-Installer aus dem Microsoft Store). Tesseract später von "
              "https://github.com/UB-Mannheim/tesseract/wiki holen – es geht auch ohne.");
  }
  try {
    // The script does not have to exist: the missing Git ends the call before PowerShell is
    // started.
    system_->ClaudeCodeAsync(kontext_.get(), "C:\\skript.ps1", melde, {});
    FAIL();
  } catch (const Uebersprungen& u) {
    EXPECT_EQ(u.Grund(), "Claude Code braucht Git für Windows (https://gitforwindows.org/); winget fehlt.");
  }
  try {
    // The progress function is checked before winget is searched for, so an argument error comes
    // out here instead of the skip.
    system_->TesseractAsync(kontext_.get(), nullptr, {});
    FAIL();
  } catch (const basis::ArgumentFehler& f) {
    EXPECT_EQ(f.Parameter(), "p");
  }
  EXPECT_EQ(system_->ProgrammRid(), "win-x64");
  EXPECT_EQ(system_->LaufzeitRid(), "win-x64");
}

}  // namespace
}  // namespace varnek::fristwerk::installer
