/*
 * Builds the job from the environment first and the arguments second, so that an option replaces
 * the folder the environment named. The loop only collects values and flags; which of them go
 * together is checked after it, so the order of the options does not matter. Any mistake yields a
 * job of kind Falsch instead of an exception.
 */
#include "installer/Befehlszeile.h"

#include <limits>

#include "basis/Pfad.h"
#include "basis/Texthilfen.h"
#include "basis/Umgebungsvariable.h"
#include "basis/Zahlen.h"

namespace varnek::fristwerk::installer {

namespace {

// A blank folder variable counts as unset; any other value is kept as it is, outer spaces
// included.
std::optional<std::string> Ordnerwert(const std::optional<std::string>& wert) {
  if (!wert || basis::Getrimmt(*wert).empty()) return std::nullopt;
  return wert;
}

// A value is missing at the end or when the next argument looks like an option; a lone "-"
// and the empty text are values.
bool IstWert(const std::string& naechstes) { return !(naechstes.size() > 1 && naechstes.compare(0, 2, "--") == 0); }

}  // namespace

Auftrag Befehlszeile::Lies(const std::vector<std::string>& args, const Umgebungslookup& umgebung) {
  const Umgebungslookup lookup = umgebung ? umgebung : Umgebungslookup(basis::Umgebungsvariable);
  Auftrag a;
  // Only the exact text "1" counts, and no option switches it back off.
  a.OhneAutostart = lookup("FWK_OHNE_AUTOSTART") == std::optional<std::string>("1");
  a.Programmordner = Ordnerwert(lookup("FWK_PROGRAMMORDNER"));
  a.Briefe = Ordnerwert(lookup("FWK_BRIEFE"));

  // A fresh job, so a wrong command line hands on nothing that was read before the mistake.
  const Auftrag falsch{.Art = Art::Falsch};
  bool still = false, entfernen = false, wahl = false, paket = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--still") {
      still = true;
      continue;
    }
    if (arg == "--entfernen") {
      entfernen = true;
      continue;
    }
    if (arg == "--alles") {
      a.Alles = true;
      continue;
    }
    if (arg == "--ohne-autostart") {
      a.OhneAutostart = true;
      continue;
    }

    // Stays null only for --port, whose value is a number and is parsed below.
    std::optional<std::string>* ziel = nullptr;
    if (arg == "--wahl")
      ziel = &a.WahlDatei, wahl = true;
    else if (arg == "--paket")
      ziel = &a.Paket, paket = true;
    else if (arg == "--programmordner")
      ziel = &a.Programmordner;
    else if (arg == "--briefe")
      ziel = &a.Briefe;
    else if (arg == "--quelle")
      ziel = &a.Quelle;
    else if (arg != "--port")
      return falsch;

    if (i + 1 >= args.size() || !IstWert(args[i + 1])) return falsch;
    const std::string& wert = args[++i];
    if (ziel) {
      *ziel = wert;
    } else {
      const auto zahl = basis::LiesNatuerlich(wert);
      // 2147483647 still fits the signed field, 2147483648 is refused before the cast could change
      // it.
      if (!zahl || *zahl > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) return falsch;
      a.Port = static_cast<std::int32_t>(*zahl);
    }
  }
  // --alles alone would otherwise start an installation.
  if (a.Alles && !entfernen) return falsch;
  if (entfernen && (wahl || paket)) return falsch;
  a.Art = entfernen ? (still ? Art::StillEntfernen : Art::Entfernen) : (still ? Art::StillInstallieren : Art::Fenster);
  return a;
}

}  // namespace varnek::fristwerk::installer
