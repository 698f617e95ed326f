/*
 * Implements the trust set and the text of a revocation verdict. The constructor taking revocation
 * lists wraps them in a function and delegates to the general one, so later code sees a single
 * kind of check.
 */
#include "trust/Vertrauen.h"

#include "basis/Fehler.h"

namespace varnek::trust {

std::string Text(Sperrstand stand) {
  switch (stand) {
    case Sperrstand::Gut: return "Gut";
    case Sperrstand::Gesperrt: return "Gesperrt";
    case Sperrstand::Unbekannt: return "Unbekannt";
  }
  // Reached for a number cast to the enum without a name, so 7 gives "7".
  return std::to_string(static_cast<int>(stand));
}

Vertrauen::Vertrauen(std::vector<Zertifikat> wurzeln, std::chrono::milliseconds zeitlimit,
                     std::optional<std::chrono::sys_seconds> pruefzeit, Sperrfunktion sperrpruefung)
    : wurzeln_(std::move(wurzeln)),
      zeitlimit_(zeitlimit),
      pruefzeit_(pruefzeit),
      sperrpruefung_(std::move(sperrpruefung)) {
  if (wurzeln_.empty()) throw basis::ArgumentFehler("Es braucht mindestens eine Wurzel.", "wurzeln");
  if (!sperrpruefung_) throw basis::ArgumentNullFehler("sperrpruefung");
}

namespace {
Sperrfunktion Ueber(std::shared_ptr<Sperrlisten> listen, std::chrono::milliseconds zeitlimit) {
  if (!listen) throw basis::ArgumentNullFehler("sperrlisten");
  // The captured shared_ptr keeps the lists and their cache alive as long as a copy of the
  // function exists, and such copies share that cache.
  return [listen = std::move(listen), zeitlimit](const Zertifikat& z, const Zertifikat& a) {
    return listen->Pruefe(&z, &a, zeitlimit);
  };
}
}  // namespace

// Ueber() runs while the arguments are built, so null lists are reported before an empty root
// list.
Vertrauen::Vertrauen(std::vector<Zertifikat> wurzeln, std::shared_ptr<Sperrlisten> sperrlisten,
                     std::chrono::milliseconds zeitlimit, std::optional<std::chrono::sys_seconds> pruefzeit)
    : Vertrauen(std::move(wurzeln), zeitlimit, pruefzeit, Ueber(std::move(sperrlisten), zeitlimit)) {}

}  // namespace varnek::trust
