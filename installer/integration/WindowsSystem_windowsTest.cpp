#include "installer/integration/WindowsSystem.h"

#include <gtest/gtest.h>
#include <windows.h>
#include <aclapi.h>
#include <sddl.h>
#include <objbase.h>
#include <shlguid.h>
#include <shobjidl.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>

#include "basis/Datei.h"
#include "basis/Fehler.h"
#include "basis/Pfad.h"
#include "basis/Utf.h"
#include "installer/ablauf/Kontext.h"
#include "installer/system/Ordnerschutz.h"
#include "installer/ablauf/Schritt.h"
#include "installer/system/Systemanmeldung.h"
#include "installer/system/Zugriffsliste.h"

namespace varnek::fristwerk::installer {
namespace {

namespace fs = std::filesystem;

std::wstring W(const std::string& s) {
  const std::u16string u = basis::Utf16(s, basis::Schlecht::Ablehnen);
  return std::wstring(u.begin(), u.end());
}
std::string S(const std::wstring& w) {
  return basis::Utf8(std::u16string(w.begin(), w.end()), basis::Schlecht::Ersetzen);
}

std::string Systemordner(const wchar_t* unter = nullptr) {
  wchar_t p[MAX_PATH];
  GetWindowsDirectoryW(p, MAX_PATH);
  std::wstring w = p;
  if (unter) w += unter;
  return S(w);
}

// A shortcut as the system's own shell-link reader sees it.
struct Gelesen {
  std::string ziel, argumente, ordner, symbol, beschreibung;
};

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
    puffer[0] = 0;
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
  datei_->Release();
  link->Release();
  if (FAILED(hr)) throw std::runtime_error("Load gescheitert: " + basis::PfadText(datei));
  return g;
}

class WindowsSystemTest : public ::testing::Test {
protected:
  void SetUp() override {
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    wurzel_ = fs::temp_directory_path() /
              (std::string("wsys-") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(wurzel_);
    fs::create_directories(wurzel_ / "app");
    orte_ = {P("start"), P("desktop"), P("menue")};
    system_ = std::make_shared<WindowsSystem>(orte_);
    Installationswahl wahl;
    wahl.Programmordner = P("app");
    wahl.Briefordner = P("briefe");
    kontext_ = std::make_unique<Kontext>(wahl, system_, [this](const std::string& z) { protokoll_.push_back(z); },
                                         nullptr, nullptr);
    kontext_->SetPort(18123);
    kontext_->SetFassung("2.4.0");
  }
  void TearDown() override {
    fs::remove_all(wurzel_);
    CoUninitialize();
  }
  std::string P(const char* name) const { return basis::PfadText(wurzel_ / name); }
  fs::path App() const { return wurzel_ / "app"; }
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
  std::ofstream(App() / "einstellungen.env") << "FWK_PORT=18123\r\nFWK_BRIEFE=D:\\Meine Briefe\r\n";
  fs::create_directories(wurzel_ / "start");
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
        "-NoProfile -WindowStyle Hidden -ExecutionPolicy Bypass -File \"" +
            basis::PfadText(App() / "starten.ps1") + "\"",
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
    EXPECT_TRUE(basis::PfadGleich(g.ziel, f.erwartet.ziel)) << g.ziel;
    EXPECT_EQ(g.argumente, f.erwartet.argumente);
    EXPECT_EQ(g.ordner, f.erwartet.ordner);
    EXPECT_EQ(g.symbol, f.erwartet.symbol);
    EXPECT_EQ(g.beschreibung, f.erwartet.beschreibung);
  }
  EXPECT_FALSE(fs::exists(wurzel_ / "start" / "Fristwerk.lnk"));
  EXPECT_FALSE(fs::exists(wurzel_ / "desktop" / "Varnek Fristwerk.url"));
  EXPECT_TRUE(system_->HatVerknuepfungen(""));

  system_->VerknuepfungenEntfernen("");
  system_->AutostartEntfernen("");
  EXPECT_FALSE(system_->HatVerknuepfungen(""));
  EXPECT_FALSE(system_->HatAutostart(""));
  EXPECT_TRUE(fs::is_directory(wurzel_ / "menue" / "Varnek"));
  EXPECT_TRUE(fs::is_empty(wurzel_ / "menue" / "Varnek"));
}

TEST_F(WindowsSystemTest, OhneProgrammEinInternetShortcut) {
  std::ofstream(App() / "einstellungen.env") << "FWK_BRIEFE=\r\n";
  fs::create_directories(wurzel_ / "desktop");
  std::ofstream(wurzel_ / "desktop" / "Fristwerk.url") << "alt";
  system_->Verknuepfungen(kontext_.get());
  EXPECT_EQ(basis::LiesDatei(wurzel_ / "desktop" / "Varnek Fristwerk.url"),
            "[InternetShortcut]\r\nURL=http://127.0.0.1:18123/ui\r\n");
  EXPECT_FALSE(fs::exists(wurzel_ / "desktop" / "Fristwerk.url"));
  // An empty FWK_BRIEFE falls back to the choice's letters folder.
  EXPECT_EQ(LiesLnk(wurzel_ / "desktop" / basis::PfadAus("Varnek Fristwerk – Briefe hineinlegen.lnk")).ordner, P("briefe"));

  MitInstaller();
  system_->Startmenueeintrag(kontext_.get());
  EXPECT_EQ(basis::LiesDatei(wurzel_ / "menue" / "Varnek" / "Varnek Fristwerk.url"),
            "[InternetShortcut]\r\nURL=http://127.0.0.1:18123/ui\r\nIconFile=" +
                basis::PfadText(App() / "fristwerk-installer.exe") + "\r\nIconIndex=0\r\n");
  EXPECT_THROW(system_->Verknuepfungen(nullptr), basis::ArgumentNullFehler);
}

std::optional<std::string> RegText(const std::string& schluessel, const wchar_t* wert) {
  wchar_t puffer[2048];
  DWORD n = sizeof puffer;
  if (RegGetValueW(HKEY_CURRENT_USER, W(schluessel).c_str(), wert, RRF_RT_REG_SZ, nullptr, puffer, &n) !=
      ERROR_SUCCESS)
    return std::nullopt;
  return S(puffer);
}
std::optional<DWORD> RegZahl(const std::string& schluessel, const wchar_t* wert) {
  DWORD zahl = 0, n = sizeof zahl;
  if (RegGetValueW(HKEY_CURRENT_USER, W(schluessel).c_str(), wert, RRF_RT_REG_DWORD, nullptr, &zahl, &n) !=
      ERROR_SUCCESS)
    return std::nullopt;
  return zahl;
}

TEST_F(WindowsSystemTest, EintragUndSchemaInDerRegistrierung) {
  const std::string eintrag = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Varnek.Fristwerk";
  const std::string schema = "Software\\Classes\\fristwerk";
  system_->EintragEntfernen();
  MitProgramm();
  system_->Eintrag(kontext_.get());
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
  system_->Eintrag(kontext_.get());
  EXPECT_EQ(RegText(schema, nullptr), std::nullopt);
  EXPECT_EQ(RegText(eintrag, L"DisplayName"), "Varnek Fristwerk");

  system_->EintragEntfernen();
  EXPECT_EQ(RegText(eintrag, L"DisplayName"), std::nullopt);
  EXPECT_NO_THROW(system_->EintragEntfernen());
}

TEST(Systemanmeldung, OhneFassungBleibtDieAlteUndModifyPathGeht) {
  const std::string wurzel = "Software\\VarnekTest\\Uninstall";
  Deinstallationseintrag e{"Probe", "Probe", "C:\\p.exe", "1.0", "\"C:\\p.exe\" --entfernen", "C:\\p",
                           "C:\\aendern.exe", "Varnek"};
  Systemanmeldung::DeinstallationWindows(&e, wurzel);
  EXPECT_EQ(RegText(wurzel + "\\Probe", L"ModifyPath"), "C:\\aendern.exe");
  EXPECT_EQ(RegZahl(wurzel + "\\Probe", L"NoModify"), 0u);
  e.Fassung.reset();
  e.Aendern.reset();
  Systemanmeldung::DeinstallationWindows(&e, wurzel);
  EXPECT_EQ(RegText(wurzel + "\\Probe", L"DisplayVersion"), "1.0");
  EXPECT_EQ(RegText(wurzel + "\\Probe", L"ModifyPath"), std::nullopt);
  EXPECT_EQ(RegZahl(wurzel + "\\Probe", L"NoModify"), 1u);
  Systemanmeldung::SchemaWindows("C:\\p.exe", wurzel, "probe", "Probe", "befehl", "symbol");
  EXPECT_EQ(RegText(wurzel + "\\probe\\DefaultIcon", nullptr), "symbol");
  EXPECT_EQ(RegText(wurzel + "\\probe\\shell\\open\\command", nullptr), "befehl");
  Systemanmeldung::DeinstallationWindowsEntfernen("Probe", wurzel);
  Systemanmeldung::SchemaWindowsEntfernen(wurzel, "probe");
  EXPECT_EQ(RegText(wurzel + "\\Probe", L"DisplayName"), std::nullopt);
  EXPECT_EQ(RegText(wurzel + "\\probe", nullptr), std::nullopt);
  EXPECT_THROW(Systemanmeldung::DeinstallationWindows(nullptr, wurzel), basis::ArgumentNullFehler);
  RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\VarnekTest");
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
    system_->ClaudeCodeAsync(kontext_.get(), "C:\\skript.ps1", melde, {});
    FAIL();
  } catch (const Uebersprungen& u) {
    EXPECT_EQ(u.Grund(), "Claude Code braucht Git für Windows (https://gitforwindows.org/); winget fehlt.");
  }
  try {
    system_->TesseractAsync(kontext_.get(), nullptr, {});
    FAIL();
  } catch (const basis::ArgumentFehler& f) {
    EXPECT_EQ(f.Parameter(), "p");
  }
  EXPECT_EQ(system_->ProgrammRid(), "win-x64");
  EXPECT_EQ(system_->LaufzeitRid(), "win-x64");
}

TEST(WindowsOrteTest, EigeneNenntDreiVolleOrdner) {
  const WindowsOrte o = WindowsOrte::Eigene();
  for (const std::string& p : {o.Autostart, o.Desktop, o.Startmenue}) EXPECT_TRUE(fs::path(W(p)).is_absolute()) << p;
  EXPECT_EQ(o.Text(), "WindowsOrte { Autostart = " + o.Autostart + ", Desktop = " + o.Desktop +
                          ", Startmenue = " + o.Startmenue + " }");
}

// The three rules of an access list, as account text → (mask, inheritance flags).
std::map<std::string, std::pair<DWORD, BYTE>> Regeln(PACL liste) {
  std::map<std::string, std::pair<DWORD, BYTE>> regeln;
  for (DWORD i = 0; liste && i < liste->AceCount; ++i) {
    ACCESS_ALLOWED_ACE* ace = nullptr;
    GetAce(liste, i, reinterpret_cast<void**>(&ace));
    if (ace->Header.AceType != ACCESS_ALLOWED_ACE_TYPE) {
      regeln["typ " + std::to_string(ace->Header.AceType)] = {0, 0};
      continue;
    }
    LPWSTR text = nullptr;
    ConvertSidToStringSidW(&ace->SidStart, &text);
    regeln[S(text)] = {ace->Mask, ace->Header.AceFlags};
    LocalFree(text);
  }
  return regeln;
}

std::string EigeneSid() {
  HANDLE token = nullptr;
  OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token);
  BYTE puffer[256];
  DWORD n = sizeof puffer;
  GetTokenInformation(token, TokenUser, puffer, n, &n);
  CloseHandle(token);
  LPWSTR text = nullptr;
  ConvertSidToStringSidW(reinterpret_cast<TOKEN_USER*>(puffer)->User.Sid, &text);
  std::string s = S(text);
  LocalFree(text);
  return s;
}

TEST(OrdnerschutzWindows, DreiGeschuetzteRegeln) {
  const BYTE erben = OBJECT_INHERIT_ACE | CONTAINER_INHERIT_ACE;
  const std::map<std::string, std::pair<DWORD, BYTE>> erwartet{
      {EigeneSid(), {0x1F01FF, erben}}, {"S-1-5-18", {0x1F01FF, erben}}, {"S-1-5-32-544", {0x1F01FF, erben}}};
  auto liste = zugriffsliste::DreiRegeln();
  EXPECT_EQ(reinterpret_cast<PACL>(liste.data())->AceCount, 3);
  EXPECT_EQ(Regeln(reinterpret_cast<PACL>(liste.data())), erwartet);

  const fs::path ordner = fs::temp_directory_path() / "ordnerschutz-win" / "app";
  fs::remove_all(ordner.parent_path());
  Ordnerschutz::Programmordner(basis::PfadText(ordner));
  Ordnerschutz::Programmordner(basis::PfadText(ordner));
  Ordnerschutz::Briefordner(basis::PfadText(ordner.parent_path() / "briefe"));
  EXPECT_TRUE(fs::is_directory(ordner.parent_path() / "briefe"));
  PACL gelesen = nullptr;
  PSECURITY_DESCRIPTOR sd = nullptr;
  ASSERT_EQ(GetNamedSecurityInfoW(ordner.wstring().c_str(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION,
                                  nullptr, nullptr, &gelesen, nullptr, &sd),
            static_cast<DWORD>(ERROR_SUCCESS));
  // Wine keeps no access lists on files and shows one made from the Unix mode; a system
  // that keeps them must show exactly the three protected rules, not six.
  const auto regeln = Regeln(gelesen);
  if (regeln.count("S-1-5-32-544")) {
    SECURITY_DESCRIPTOR_CONTROL steuerung = 0;
    DWORD fassung = 0;
    GetSecurityDescriptorControl(sd, &steuerung, &fassung);
    EXPECT_TRUE(steuerung & SE_DACL_PROTECTED);
    EXPECT_EQ(regeln, erwartet);
  }
  LocalFree(sd);
  fs::remove_all(ordner.parent_path());
}

}  // namespace
}  // namespace varnek::fristwerk::installer
