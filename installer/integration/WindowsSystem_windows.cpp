/*
 * Creates, finds and removes the product's shortcuts, uninstall entry and URL scheme, and runs
 * winget and PowerShell to set up tools. Shortcuts go to the folders in orte_, while tools are
 * searched for in the system's known folders. The shortcut methods delete current and earlier
 * names before they write, and what they write depends on the files present at that moment: the
 * desktop program, the installer and einstellungen.env. They therefore belong after those files
 * are in place. Tool installations judge success by searching for the tool again and report a
 * failure as Uebersprungen.
 */
#include "installer/integration/WindowsSystem.h"

#include <windows.h>

#include <filesystem>
#include <system_error>

#include "basis/Datei.h"
#include "basis/Fehler.h"
#include "basis/Pfad.h"
#include "installer/ablauf/Kontext.h"
#include "installer/ablauf/Schritt.h"
#include "installer/integration/Programmstart.h"
#include "installer/produkt/Einstellungsdatei.h"
#include "installer/produkt/Produktstopp.h"
#include "installer/produkt/Programmort.h"
#include "installer/system/Bekannteordner.h"
#include "installer/system/Dateiwerk.h"
#include "installer/system/Prozesse.h"
#include "installer/system/ShellLink.h"
#include "installer/system/Systemanmeldung.h"

namespace varnek::fristwerk::installer {

namespace {

namespace fs = std::filesystem;
using bekannteordner::Art;

constexpr const char* kTesseractSeite = "https://github.com/UB-Mannheim/tesseract/wiki";
constexpr const char* kGitSeite = "https://gitforwindows.org/";
// The process runs hidden, where nobody could answer a question, so both agreements are accepted
// up front. "-e" demands an exact match of the id.
constexpr const char* kWingetSchalter[] = {
    "-e", "--source", "winget", "--accept-package-agreements", "--accept-source-agreements", "--silent"};

// The parts pass through PfadAus like the folder does, so names with characters outside ASCII,
// such as the dash in "Varnek Fristwerk – Briefe hineinlegen.lnk", are converted in the same way.
std::string Verbinde(const std::string& ordner, std::initializer_list<const char*> teile) {
  fs::path p = basis::PfadAus(ordner);
  for (const char* t : teile) p /= basis::PfadAus(t);
  return basis::PfadText(p);
}

// With the error code, a check that fails counts as "not there" instead of throwing.
bool Existiert(const std::string& pfad) {
  std::error_code ec;
  return fs::exists(basis::PfadAus(pfad), ec);
}

// A locked file is the calling step's failure, in the project's error kinds.
void LoescheWennDa(const std::string& pfad) { Dateiwerk::Loesche(basis::PfadAus(pfad)); }

void ErstelleOrdner(const std::string& ordner) { Dateiwerk::Ordner(basis::PfadAus(ordner)); }

std::string PowerShell() {
  return Verbinde(bekannteordner::Pfad(Art::System), {"WindowsPowerShell", "v1.0", "powershell.exe"});
}

std::string Startskript(const std::string& programmordner) {
  return basis::VollerPfad(Verbinde(programmordner, {"starten.ps1"}));
}

// The installer's program file doubles as the icon source. Without it the shortcuts are written
// with no icon of their own, and Startmenueeintrag leaves out the removal entry.
std::optional<std::string> Symbol(const std::string& programmordner) {
  std::string pfad = Verbinde(programmordner, {"fristwerk-installer.exe"});
  if (!Existiert(pfad)) return std::nullopt;
  return pfad;
}

// A missing file reads as empty text, so Verknuepfungen then finds no setting and uses the folder
// from the choice.
std::string Einlesen(const std::string& pfad) {
  if (!Existiert(pfad)) return {};
  return basis::LiesDatei(basis::PfadAus(pfad));
}

// For "Git.Git" this gives: install --id Git.Git -e --source winget, followed by the remaining
// switches.
std::vector<std::string> WingetArgumente(const char* id) {
  std::vector<std::string> a{"install", "--id", id};
  a.insert(a.end(), std::begin(kWingetSchalter), std::end(kWingetSchalter));
  return a;
}

// The returned function holds a reference to k and must not outlive it.
std::function<void(const std::string&)> Zeilen(Kontext& k) {
  return [&k](const std::string& zeile) { k.Protokoll()(zeile); };
}

// The six names of a row: the current three, then those of earlier versions.
std::vector<std::string> Reihe(std::initializer_list<const char*> aktuell, std::initializer_list<const char*> frueher) {
  std::vector<std::string> r(aktuell.begin(), aktuell.end());
  r.insert(r.end(), frueher.begin(), frueher.end());
  return r;
}

// Lists both .url and .lnk for the main shortcut because Hauptverknuepfung writes one or the
// other. A new desktop file has to be added here, or neither VerknuepfungenEntfernen nor
// HatVerknuepfungen will know of it.
const std::vector<std::string>& DesktopDateien() {
  static const std::vector<std::string> d =
      Reihe({"Varnek Fristwerk.url", "Varnek Fristwerk.lnk", "Varnek Fristwerk – Briefe hineinlegen.lnk"},
            {"Fristwerk.url", "Fristwerk.lnk", "Fristwerk – Briefe hineinlegen.lnk"});
  return d;
}

const std::vector<std::string>& StartmenueDateien() {
  static const std::vector<std::string> d =
      Reihe({"Varnek Fristwerk.url", "Varnek Fristwerk.lnk", "Varnek Fristwerk entfernen.lnk"},
            {"Fristwerk.url", "Fristwerk.lnk", "Fristwerk entfernen.lnk"});
  return d;
}

void LoescheAlle(const std::string& ordner, const std::vector<std::string>& namen) {
  for (const auto& n : namen) LoescheWennDa(Verbinde(ordner, {n.c_str()}));
}

Kontext& Pruefe(Kontext* k) {
  if (!k) throw basis::ArgumentNullFehler("k");
  return *k;
}

}  // namespace

std::shared_ptr<ISystem> Systeme::Eigenes() { return std::make_shared<WindowsSystem>(WindowsOrte::Eigene()); }

std::string WindowsSystem::LaufzeitRid() const {
  using IsWow64Process2Fn = BOOL(WINAPI*)(HANDLE, USHORT*, USHORT*);
  // Looked up at run time because older Windows versions lack this function; with a direct import
  // the program would not load there.
  const auto f = reinterpret_cast<IsWow64Process2Fn>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "IsWow64Process2")));
  USHORT prozess = 0, maschine = 0;
  // maschine receives the machine type of the system itself, not that of this process, so an x64
  // build running on Arm64 still yields win-arm64.
  if (f && f(GetCurrentProcess(), &prozess, &maschine))
    return maschine == 0xAA64 ? "win-arm64" : "win-x64";  // IMAGE_FILE_MACHINE_ARM64
  SYSTEM_INFO info{};
  GetNativeSystemInfo(&info);
  return info.wProcessorArchitecture == 12 ? "win-arm64" : "win-x64";  // ..._ARM64
}

// Fixed, unlike LaufzeitRid: on an Arm64 Windows the runtime is win-arm64 while the desktop
// program stays win-x64.
std::string WindowsSystem::ProgrammRid() const { return "win-x64"; }

void WindowsSystem::AnhaltenAsync(const std::string& programmordner, const basis::Abbruch& abbruch) {
  Produktstopp::Anhalten(programmordner, abbruch, *Zeitgeber::System());
}

std::optional<std::string> WindowsSystem::Winget() {
  const std::vector<std::string> namen{"winget.exe"};
  return Prozesse::Finde(
      &namen, {Verbinde(bekannteordner::Pfad(Art::LokaleDaten), {"Microsoft", "WindowsApps", "winget.exe"})});
}

std::optional<std::string> WindowsSystem::Tesseractpfad() {
  const std::vector<std::string> namen{"tesseract.exe"};
  // The two candidates cover an installation for all users and one for the current user only.
  return Prozesse::Finde(
      &namen, {Verbinde(bekannteordner::Pfad(Art::Programmdateien), {"Tesseract-OCR", "tesseract.exe"}),
               Verbinde(bekannteordner::Pfad(Art::LokaleDaten), {"Programs", "Tesseract-OCR", "tesseract.exe"})});
}

std::optional<std::string> WindowsSystem::Claudepfad() {
  const std::vector<std::string> namen{"claude.exe", "claude.cmd"};
  return Prozesse::Finde(&namen, {Verbinde(bekannteordner::Pfad(Art::Profil), {".local", "bin", "claude.exe"})});
}

void WindowsSystem::TesseractAsync(Kontext* k, const std::function<void(const Stand&)>& fortschritt,
                                   const basis::Abbruch& abbruch) {
  Kontext& kontext = Pruefe(k);
  if (!fortschritt) throw basis::ArgumentNullFehler("p");
  const auto winget = Winget();
  if (!winget)
    throw Uebersprungen(std::string("winget fehlt (App-Installer aus dem Microsoft Store). Tesseract später von ") +
                        kTesseractSeite + " holen – es geht auch ohne.");
  fortschritt(Stand{"Installiere Tesseract (Windows fragt nach der Erlaubnis) …", 0, 0});
  const auto argumente = WingetArgumente("UB-Mannheim.TesseractOCR");
  const std::int32_t code = Prozesse::LaufeVerstecktAsync(*winget, &argumente, Zeilen(kontext), abbruch);
  // The search decides, not the exit code: if winget reports an error but tesseract is found, the
  // step has succeeded. The code only goes into the message.
  if (!Tesseractpfad())
    throw Uebersprungen("Tesseract liess sich nicht einrichten (winget meldet " + std::to_string(code) +
                        "). Es geht auch ohne; später: winget install UB-Mannheim.TesseractOCR");
}

void WindowsSystem::ClaudeCodeAsync(Kontext* k, const std::string& skript,
                                    const std::function<void(const Stand&)>& fortschritt,
                                    const basis::Abbruch& abbruch) {
  Kontext& kontext = Pruefe(k);
  if (skript.empty()) throw basis::ArgumentNullFehler("skript");
  if (!fortschritt) throw basis::ArgumentNullFehler("p");
  const std::vector<std::string> gitNamen{"git.exe"};
  const auto git =
      Prozesse::Finde(&gitNamen, {Verbinde(bekannteordner::Pfad(Art::Programmdateien), {"Git", "cmd", "git.exe"})});
  // Git has to be there before the script runs. An existing Git also makes winget unnecessary, so
  // a missing winget leads to a skip only when Git is missing too.
  if (!git) {
    const auto winget = Winget();
    if (!winget)
      throw Uebersprungen(std::string("Claude Code braucht Git für Windows (") + kGitSeite + "); winget fehlt.");
    fortschritt(Stand{"Installiere Git für Windows (für Claude Code) …", 0, 0});
    const auto argumente = WingetArgumente("Git.Git");
    Prozesse::LaufeVerstecktAsync(*winget, &argumente, Zeilen(kontext), abbruch);
  }
  fortschritt(Stand{"Installiere Claude Code …", 0, 0});
  // -NonInteractive makes a prompt fail instead of waiting unseen in the hidden window.
  const std::vector<std::string> argumente{"-NoProfile",       "-NonInteractive", "-WindowStyle", "Hidden",
                                           "-ExecutionPolicy", "Bypass",          "-File",        skript};
  Prozesse::LaufeVerstecktAsync(PowerShell(), &argumente, Zeilen(kontext), abbruch);
  // A change the script makes to the user's PATH does not reach this running process, which is why
  // Claudepfad also checks the fixed place in the profile.
  if (!Claudepfad())
    throw Uebersprungen(
        "Claude Code liess sich nicht einrichten. Bitte später selbst nach der Anleitung von "
        "Anthropic einrichten.");
}

std::string WindowsSystem::StartmenueOrdner() const { return Verbinde(orte_.Startmenue, {"Varnek"}); }

void WindowsSystem::Hauptverknuepfung(Kontext& k, const std::string& ordner) {
  if (const auto programm = programmstart::Fuer(&k)) {
    // The fields are target, arguments, working folder, icon and description, in that order.
    const Verknuepfung v{*programm, std::nullopt, Programmort::Ordner(k.App()), *programm, "Varnek Fristwerk"};
    ShellLink::Schreibe(Verbinde(ordner, {"Varnek Fristwerk.lnk"}), &v);
    return;
  }
  // Without the desktop program a shortcut to the browser interface is written; port 18123 gives
  // an address ending in ":18123/ui". The port is fixed in the file, so the shortcut must be
  // written again when the port changes.
  std::string text = "[InternetShortcut]\r\nURL=http://127.0.0.1:" + std::to_string(k.Port()) + "/ui\r\n";
  if (const auto symbol = Symbol(k.App())) text += "IconFile=" + *symbol + "\r\nIconIndex=0\r\n";
  basis::ErsetzeDatei(basis::PfadAus(Verbinde(ordner, {"Varnek Fristwerk.url"})), text);
}

void WindowsSystem::Autostart(Kontext* k) {
  Kontext& kontext = Pruefe(k);
  ErstelleOrdner(orte_.Autostart);
  // An entry left under the earlier name would start the watcher a second time at logon.
  LoescheWennDa(Verbinde(orte_.Autostart, {"Fristwerk.lnk"}));
  // A shortcut stores its arguments as one string, so the script path needs quotes to survive
  // spaces in the folder name.
  const Verknuepfung v{
      PowerShell(),
      "-NoProfile -WindowStyle Hidden -ExecutionPolicy Bypass -File \"" + Startskript(kontext.App()) + "\"",
      kontext.App(), Symbol(kontext.App()), "Varnek Fristwerk im Hintergrund"};
  ShellLink::Schreibe(Verbinde(orte_.Autostart, {"Varnek Fristwerk.lnk"}), &v);
}

// The earlier name counts as well, so an autostart set up under it is still recognised.
bool WindowsSystem::HatAutostart(const std::string&) {
  return Existiert(Verbinde(orte_.Autostart, {"Varnek Fristwerk.lnk"})) ||
         Existiert(Verbinde(orte_.Autostart, {"Fristwerk.lnk"}));
}

void WindowsSystem::AutostartEntfernen(const std::string&) {
  LoescheWennDa(Verbinde(orte_.Autostart, {"Varnek Fristwerk.lnk"}));
  LoescheWennDa(Verbinde(orte_.Autostart, {"Fristwerk.lnk"}));
}

void WindowsSystem::Startmenueeintrag(Kontext* k) {
  Kontext& kontext = Pruefe(k);
  const std::string ordner = StartmenueOrdner();
  ErstelleOrdner(ordner);
  // The main shortcut can change its form between runs: once the desktop program exists a .lnk is
  // written, and the .url from before would stay beside it.
  LoescheAlle(ordner, StartmenueDateien());
  Hauptverknuepfung(kontext, ordner);
  if (const auto installer = Symbol(kontext.App())) {
    const Verknuepfung v{*installer, "--entfernen", kontext.App(), *installer, "Varnek Fristwerk entfernen"};
    ShellLink::Schreibe(Verbinde(ordner, {"Varnek Fristwerk entfernen.lnk"}), &v);
  }
}

void WindowsSystem::Verknuepfungen(Kontext* k) {
  Kontext& kontext = Pruefe(k);
  ErstelleOrdner(orte_.Desktop);
  LoescheAlle(orte_.Desktop, DesktopDateien());
  Hauptverknuepfung(kontext, orte_.Desktop);

  const auto werte = Einstellungsdatei::Lies(Einlesen(Verbinde(kontext.App(), {"einstellungen.env"})));
  const auto briefe = werte.find("FWK_BRIEFE");
  // A non-empty FWK_BRIEFE wins over the choice made in this run. With "D:\Meine Briefe" set, the
  // shortcut opens "D:\Meine Briefe\NewDokument"; with the setting missing or empty,
  // Wahl().Briefordner takes its place.
  const std::string briefordner =
      briefe != werte.end() && !briefe->second.empty() ? briefe->second : kontext.Wahl().Briefordner;
  const Verknuepfung v{Verbinde(bekannteordner::Pfad(Art::Windows), {"explorer.exe"}),
                       "\"" + Verbinde(briefordner, {"NewDokument"}) + "\"", briefordner, std::nullopt,
                       "Briefe für Varnek Fristwerk hineinlegen"};
  ShellLink::Schreibe(Verbinde(orte_.Desktop, {"Varnek Fristwerk – Briefe hineinlegen.lnk"}), &v);
}

void WindowsSystem::VerknuepfungenEntfernen(const std::string&) {
  LoescheAlle(orte_.Desktop, DesktopDateien());
  const std::string startmenue = StartmenueOrdner();
  LoescheAlle(startmenue, StartmenueDateien());
  // The installation made the folder; what the user put there keeps it.
  std::error_code ec;
  // symlink_status does not follow links, so a link in place of the folder is left alone. A
  // missing folder fails the first test, and an error while checking for emptiness also keeps the
  // folder.
  if (fs::is_directory(fs::symlink_status(basis::PfadAus(startmenue), ec)) &&
      fs::is_empty(basis::PfadAus(startmenue), ec) && !ec)
    fs::remove(basis::PfadAus(startmenue), ec);
}

bool WindowsSystem::HatVerknuepfungen(const std::string&) {
  // One file is enough, under a current or an earlier name. The start menu is not consulted.
  for (const auto& n : DesktopDateien())
    if (Existiert(Verbinde(orte_.Desktop, {n.c_str()}))) return true;
  return false;
}

void WindowsSystem::Eintrag(Kontext* k) {
  Kontext& kontext = Pruefe(k);
  const std::string installer = basis::VollerPfad(Verbinde(kontext.App(), {"fristwerk-installer.exe"}));
  // The installer path appears bare as the icon, but quoted in the uninstall command, where a
  // space in the path would otherwise split it.
  const Deinstallationseintrag e{
      "Varnek.Fristwerk", "Varnek Fristwerk", installer, kontext.Fassung(), "\"" + installer + "\" --entfernen",
      kontext.App(),      std::nullopt,       "Varnek"};
  Systemanmeldung::DeinstallationWindows(&e, Systemanmeldung::Deinstallationswurzel);
  // The scheme follows the desktop program: if that is gone, an earlier registration would point
  // to a missing file and is removed. The uninstall entry is written in both cases.
  if (const auto programm = Programmort::Vorhanden(kontext.App(), ProgrammRid()))
    Systemanmeldung::SchemaWindows(*programm, Systemanmeldung::Klassenwurzel, "fristwerk", "Varnek Fristwerk",
                                   std::nullopt, std::nullopt);
  else
    Systemanmeldung::SchemaWindowsEntfernen(Systemanmeldung::Klassenwurzel, "fristwerk");
}

void WindowsSystem::EintragEntfernen() {
  Systemanmeldung::DeinstallationWindowsEntfernen("Varnek.Fristwerk", Systemanmeldung::Deinstallationswurzel);
  Systemanmeldung::SchemaWindowsEntfernen(Systemanmeldung::Klassenwurzel, "fristwerk");
}

void WindowsSystem::WaechterStarten(const std::string& programmordner) {
  // The same switches as in Autostart, so both ways of starting the watcher behave alike. Here the
  // script path is a list element of its own and gets no quotes.
  const std::vector<std::string> argumente{
      "-NoProfile", "-WindowStyle", "Hidden", "-ExecutionPolicy", "Bypass", "-File", Startskript(programmordner)};
  Prozesse::StarteVersteckt(PowerShell(), &argumente, programmordner);
}

}  // namespace varnek::fristwerk::installer
