#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

#include "basis/Fehler.h"
#include "basis/Pfad.h"
#include "ui/dienste/DateiMerkspeicher.h"

namespace varnek::ui {

// The XDG data folder, as the desktop's own programs use it for local data.
std::filesystem::path DateiMerkspeicher::LokaleAnwendungsdaten() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && std::filesystem::path(xdg).is_absolute())
    return basis::PfadAus(xdg);
  const char* heim = std::getenv("HOME");
  if ((!heim || !*heim) && getpwuid(getuid())) heim = getpwuid(getuid())->pw_dir;
  if (!heim || !std::filesystem::path(heim).is_absolute())
    throw basis::EinAusgabeFehler("Der Ordner für lokale Anwendungsdaten lässt sich nicht bestimmen.");
  return basis::PfadAus(heim) / ".local" / "share";
}

}  // namespace varnek::ui
