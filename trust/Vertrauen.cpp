#include "trust/Vertrauen.h"

#include "basis/Fehler.h"

namespace varnek::trust {

std::string Text(Sperrstand stand) {
  switch (stand) {
    case Sperrstand::Gut: return "Gut";
    case Sperrstand::Gesperrt: return "Gesperrt";
    case Sperrstand::Unbekannt: return "Unbekannt";
  }
  return std::to_string(static_cast<int>(stand));
}

Vertrauen::Vertrauen(std::vector<Zertifikat> wurzeln, std::chrono::milliseconds zeitlimit,
                     std::optional<std::chrono::sys_seconds> pruefzeit, Sperrfunktion sperrpruefung)
    : wurzeln_(std::move(wurzeln)),
      zeitlimit_(zeitlimit),
      pruefzeit_(pruefzeit),
      sperrpruefung_(std::move(sperrpruefung)) {
  if (wurzeln_.empty()) throw basis::ArgumentFehler("Es braucht mindestens eine Wurzel.", "wurzeln");
}

}  // namespace varnek::trust
