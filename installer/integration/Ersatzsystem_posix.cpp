/*
 * Implements the ISystem operations on POSIX in three ways. Finding tools, stopping the product
 * and starting its watcher do real work through Prozesse and Produktstopp. The two tool
 * installations check their arguments and then end in Uebersprungen, while the shortcut, autostart
 * and registration calls log a line through the Kontext, return false or do nothing. The class has
 * no fields, so no call depends on an earlier one.
 */
#include "installer/integration/Ersatzsystem.h"

#include <sys/utsname.h>

#include <cstring>
#include <filesystem>

#include "basis/Fehler.h"
#include "basis/Pfad.h"
#include "installer/ablauf/Kontext.h"
#include "installer/ablauf/Schritt.h"
#include "installer/produkt/Produktstopp.h"
#include "installer/system/Prozesse.h"

namespace varnek::fristwerk::installer {

namespace {

// Starts with a space because Melde joins it directly to its subject, as in "Einen
// Autostart-Eintrag gibt es nur unter Windows; …".
constexpr const char* kNurWindows = " gibt es nur unter Windows; hier entfällt der Schritt.";

void Melde(Kontext* k, const std::string& was) {
  if (!k) throw basis::ArgumentNullFehler("k");
  k->Protokoll()(was + kNurWindows);
}

// An unset HOME becomes an empty string, since a std::string must not be built from a null
// pointer.
std::string Heimordner() {
  const char* heim = std::getenv("HOME");
  return heim ? heim : "";
}

}  // namespace

// WindowsSystem_windows.cpp defines this same function, so a program can link only one of the two.
std::shared_ptr<ISystem> Systeme::Eigenes() { return std::make_shared<Ersatzsystem>(); }

std::string Ersatzsystem::LaufzeitRid() const {
  utsname u{};
  // A failed uname and every other machine name, such as "x86_64", end in linux-x64.
  if (::uname(&u) == 0 && (std::strcmp(u.machine, "aarch64") == 0 || std::strcmp(u.machine, "arm64") == 0))
    return "linux-arm64";
  return "linux-x64";
}

std::string Ersatzsystem::ProgrammRid() const { return LaufzeitRid(); }

void Ersatzsystem::AnhaltenAsync(const std::string& programmordner, const basis::Abbruch& abbruch) {
  Produktstopp::Anhalten(programmordner, abbruch, *Zeitgeber::System());
}

std::optional<std::string> Ersatzsystem::Tesseractpfad() {
  const std::vector<std::string> namen{"tesseract"};
  return Prozesse::Finde(&namen, {});
}

std::optional<std::string> Ersatzsystem::Claudepfad() {
  const std::vector<std::string> namen{"claude"};
  const std::string heim = Heimordner();
  std::vector<std::string> kandidaten;
  // With an empty home the candidate would be the relative ".local/bin/claude" and depend on the
  // current directory.
  if (!heim.empty()) kandidaten.push_back(basis::PfadText(basis::PfadAus(heim) / ".local" / "bin" / "claude"));
  return Prozesse::Finde(&namen, kandidaten);
}

void Ersatzsystem::TesseractAsync(Kontext* k, const std::function<void(const Stand&)>& fortschritt,
                                  const basis::Abbruch&) {
  if (!k) throw basis::ArgumentNullFehler("k");
  if (!fortschritt) throw basis::ArgumentNullFehler("p");
  throw Uebersprungen(
      "Tesseract richtet der Installer nur unter Windows ein. Bitte über die Paketverwaltung des "
      "Systems einrichten – es geht auch ohne.");
}

void Ersatzsystem::ClaudeCodeAsync(Kontext* k, const std::string& skript,
                                   const std::function<void(const Stand&)>& fortschritt, const basis::Abbruch&) {
  // The argument checks come before the skip, so a caller's mistake is not mistaken for one.
  if (!k) throw basis::ArgumentNullFehler("k");
  if (skript.empty()) throw basis::ArgumentNullFehler("skript");
  if (!fortschritt) throw basis::ArgumentNullFehler("p");
  throw Uebersprungen(
      "Claude Code richtet der Installer nur unter Windows ein. Bitte später selbst nach der "
      "Anleitung von Anthropic einrichten.");
}

void Ersatzsystem::Autostart(Kontext* k) { Melde(k, "Einen Autostart-Eintrag"); }
bool Ersatzsystem::HatAutostart(const std::string&) { return false; }
void Ersatzsystem::AutostartEntfernen(const std::string&) {}
void Ersatzsystem::Startmenueeintrag(Kontext* k) { Melde(k, "Einen Startmenü-Eintrag"); }
void Ersatzsystem::Verknuepfungen(Kontext* k) { Melde(k, "Verknüpfungen auf dem Desktop"); }
void Ersatzsystem::VerknuepfungenEntfernen(const std::string&) {}
bool Ersatzsystem::HatVerknuepfungen(const std::string&) { return false; }
void Ersatzsystem::Eintrag(Kontext* k) { Melde(k, "Einen Eintrag zum Entfernen und das Schema fristwerk:"); }
void Ersatzsystem::EintragEntfernen() {}

void Ersatzsystem::WaechterStarten(const std::string& programmordner) {
  // Made absolute because the shell runs inside programmordner: a relative "app/starten.sh" would
  // be looked up there as "app/app/starten.sh".
  const std::string skript = basis::VollerPfad(basis::PfadText(basis::PfadAus(programmordner) / "starten.sh"));
  const std::vector<std::string> argumente{skript};
  Prozesse::StarteVersteckt("/bin/sh", &argumente, programmordner);
}

}  // namespace varnek::fristwerk::installer
