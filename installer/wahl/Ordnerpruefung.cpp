/*
 * Judges whether a folder may be chosen, first by its text and then by trying it on disk. Fehler
 * runs the checks in order and returns the first complaint; a path that passes the rules is
 * created, probed with a file if asked, and cleaned up again. The helpers work on full paths:
 * Wurzel finds the root, Eltern climbs towards it, and ErsterFehlender and ProbeordnerEntfernen
 * use that climb to find and remove what the trial created.
 */
#include "installer/wahl/Ordnerpruefung.h"

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "basis/Fehler.h"
#include "basis/Pfad.h"
#include "basis/Plattform.h"
#include "basis/Systemfehler.h"
#include "basis/Texthilfen.h"
#include "basis/Utf.h"
#include "basis/Zufall.h"

namespace varnek::fristwerk::installer {

namespace fs = std::filesystem;

namespace {
bool Trenner(char c) { return c == '\\' || c == '/'; }
bool Buchstabe(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

std::string_view OhneTrenner(std::string_view p) {
  while (!p.empty() && Trenner(p.back())) p.remove_suffix(1);
  return p;
}
}  // namespace

bool Ordnerpruefung::VollQualifiziert(std::string_view roh) {
  const std::string_view p = basis::Getrimmt(roh);
  // The separator after the colon is required: "C:Akten" is relative to the current folder of
  // drive C and is refused.
  if (p.size() >= 3 && Buchstabe(p[0]) && p[1] == ':' && Trenner(p[2])) return true;
  if (p.size() >= 2 && Trenner(p[0]) && Trenner(p[1])) return true;
  return !basis::AufWindows && !p.empty() && p[0] == '/';
}

std::string Ordnerpruefung::Voll(std::string_view pfad) { return basis::VollerPfad(basis::Getrimmt(pfad)); }

std::string Ordnerpruefung::Wurzel(std::string_view v) {
  if (v.size() >= 2 && Buchstabe(v[0]) && v[1] == ':') return std::string(v.substr(0, 2)) + "\\";
  if (v.size() >= 2 && Trenner(v[0]) && Trenner(v[1])) {
    // In \\srv\frei\x the separators after server and share stand at 5 and 10, so the first 10
    // characters, \\srv\frei, are the root. With nothing after the share the whole text is the
    // root.
    std::size_t i = 2;
    for (int segment = 0; segment < 2 && i <= v.size(); ++segment) {
      const std::size_t naechster = v.find_first_of("\\/", i);
      if (naechster == std::string_view::npos) return std::string(v);
      if (segment == 1) return std::string(v.substr(0, naechster));
      i = naechster + 1;
    }
    return std::string(v);
  }
  return "/";
}

std::optional<std::string> Ordnerpruefung::Eltern(std::string_view v) {
  const std::string wurzel = Wurzel(v);
  // Both sides lose their trailing separators, so a root matches with or without one. The empty
  // result ends the climbing loops below.
  if (basis::PfadGleich(OhneTrenner(v), OhneTrenner(wurzel)) || v.size() <= wurzel.size()) return std::nullopt;
  const std::size_t letzter = v.find_last_of("\\/");
  if (letzter == std::string_view::npos || letzter < wurzel.size()) return wurzel;
  return std::string(v.substr(0, letzter));
}

bool Ordnerpruefung::IstUnter(std::string_view pfad, std::string_view ordner) {
  const std::string_view o = OhneTrenner(ordner);
  return basis::PfadGleich(pfad, o) || basis::LiegtIn(pfad, o);
}

bool Ordnerpruefung::Ueberschneiden(std::string_view a, std::string_view b) {
  const std::string va = Voll(a), vb = Voll(b);
  return IstUnter(va, vb) || IstUnter(vb, va);
}

bool Ordnerpruefung::Gleich(std::string_view a, std::string_view b) { return basis::PfadGleich(Voll(a), Voll(b)); }

std::optional<std::string> Ordnerpruefung::ErsterFehlender(std::string_view ordner) {
  std::optional<std::string> fehlend;
  std::optional<std::string> aktuell = std::string(ordner);
  while (aktuell) {
    std::error_code ec;
    // An error while asking counts as missing too, since exists then returns false.
    if (fs::exists(basis::PfadAus(*aktuell), ec)) break;
    fehlend = aktuell;
    aktuell = Eltern(*aktuell);
  }
  return fehlend;
}

void Ordnerpruefung::ProbeordnerEntfernen(std::string_view voll, std::string_view erster) {
  const std::string e = Voll(erster);
  std::optional<std::string> aktuell = Voll(voll);
  // Works from the innermost folder outwards, since a folder can go only once it is empty. Levels
  // not on disk are passed over, as when only part of the path could be created.
  while (aktuell && IstUnter(*aktuell, e)) {
    std::error_code ec;
    const fs::path p = basis::PfadAus(*aktuell);
    if (fs::exists(p, ec)) {
      // fs::remove takes only an empty folder; anything else ends the clean-up quietly.
      if (!fs::remove(p, ec) || ec) return;
    }
    if (basis::PfadGleich(*aktuell, e)) return;
    aktuell = Eltern(*aktuell);
  }
}

std::optional<std::string> Ordnerpruefung::Fehler(const std::optional<std::string>& pfad,
                                                  const std::optional<std::string>& bisher,
                                                  const std::vector<std::pair<std::string, std::string>>& andere,
                                                  const std::vector<Gruppe>& gruppen, bool schreiben) {
  // Windows refuses control characters in names; elsewhere they would reach the console raw.
  // Checked before the path rules, so that both rules give the same answer.
  if (pfad)
    for (const char c : basis::Getrimmt(*pfad))
      if (c > 0 && c < 0x20) return "Der Pfad ist ungültig: Der Pfad enthält ein Steuerzeichen.";
  // Ill-formed text (a lone surrogate typed in the wizard) would name another folder on disk
  // than the one shown, or none on Windows.
  if (pfad && !basis::IstUtf8(*pfad)) return "Der Pfad ist ungültig: Der Pfad enthält ungültige Zeichen.";
  if (!pfad || basis::Getrimmt(*pfad).empty() || !VollQualifiziert(*pfad))
    return "Bitte einen vollständigen Pfad angeben (etwa D:\\Akten\\Ablage oder /daten/ablage).";
  std::string f;
  try {
    f = Voll(*pfad);
  } catch (const basis::ArgumentFehler& e) {
    return "Der Pfad ist ungültig: " + e.Nachricht();
  } catch (const basis::NichtUnterstuetztFehler& e) {
    return std::string("Der Pfad ist ungültig: ") + e.what();
  }
  if (basis::PfadGleich(OhneTrenner(f), OhneTrenner(Wurzel(f))))
    return "Bitte nicht ein ganzes Laufwerk wählen, sondern einen Ordner darauf.";
  // Keeping the present folder is allowed, hence the Gleich test; only nesting is refused, in
  // either direction.
  if (bisher && !Gleich(f, *bisher) && Ueberschneiden(f, *bisher))
    return "Der neue Ordner darf nicht im bisherigen liegen und ihn nicht enthalten.";
  for (const auto& [titel, anderer] : andere)
    if (Ueberschneiden(f, anderer)) return "Der Ordner überschneidet sich mit „" + titel + "“ (" + anderer + ").";
  for (const Gruppe& g : gruppen)
    for (const std::string& eingang : g.Eingangsordner())
      if (Ueberschneiden(f, eingang))
        return "Der Ordner überschneidet sich mit dem Eingangsordner " + eingang + " der Gruppe „" + g.Name + "“.";

  const fs::path ziel = basis::PfadAus(f);
  std::error_code ec;
  if (fs::exists(ziel, ec) && !fs::is_directory(ziel, ec)) return "Dort liegt eine Datei, kein Ordner.";

  // Must be found out before create_directories, after which nothing would be missing and the new
  // folders would stay behind.
  const std::optional<std::string> erster = ErsterFehlender(f);
  std::optional<std::string> ergebnis;
  std::error_code fehler;
  basis::VergissSystemcode();
  fs::create_directories(ziel, fehler);
  fehler = basis::MitSystemcode(fehler);
  if (!fehler && schreiben) {
    // The random name keeps the probe away from a file already there, which opening for output
    // would truncate.
    const fs::path probe = ziel / basis::PfadAus(".fwk-probe-" + basis::ZufallsKennung());
    basis::VergissSystemcode();
    // Cleared so that a value seen after the open is not a leftover. If none is set, EACCES stands
    // in, so a failed open cannot pass as success.
    errno = 0;
    {
      // The inner block closes the stream before the removal below; Windows would refuse to delete
      // the file while it is open.
      std::ofstream aus(probe, std::ios::binary);
      if (!aus) fehler = basis::MitSystemcode(basis::Posixcode(errno ? errno : EACCES));
    }
    if (!fehler) fs::remove(probe, fehler);
  }
  if (fehler) {
    std::error_code ec2;
    const std::string grund = basis::Fehlergrund(fehler) + ".";
    // Whether the folder is there now tells the two failures apart, so this must run before the
    // clean-up removes it.
    ergebnis = fs::is_directory(ziel, ec2) ? "In den Ordner lässt sich nicht schreiben: " + grund
                                           : "Der Ordner lässt sich nicht anlegen: " + grund;
  }
  // Runs after success and failure alike; without `erster` the folder existed before and is left
  // alone.
  if (erster) ProbeordnerEntfernen(f, *erster);
  return ergebnis;
}

}  // namespace varnek::fristwerk::installer
