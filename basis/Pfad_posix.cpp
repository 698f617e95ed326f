#include <unistd.h>

#include <climits>

#include "basis/Fehler.h"
#include "basis/Pfad.h"
#include "basis/Texthilfen.h"

namespace varnek::basis {

std::string VollerPfad(std::string_view pfad) {
  if (IstWindowsForm(Getrimmt(pfad))) return VollerPfadWindows(pfad, "C:\\");
  char puffer[PATH_MAX];
  if (!::getcwd(puffer, sizeof puffer)) throw EinAusgabeFehler("Der aktuelle Ordner lässt sich nicht bestimmen.");
  return VollerPfadPosix(pfad, puffer);
}

}  // namespace varnek::basis
