#include <cstdlib>
#include <string>

#include "ui/core/Anwendung.h"

namespace varnek::ui {

// The locale of messages, as POSIX chooses it: "de_DE.UTF-8@euro" gives "de_DE".
std::u16string UiKulturname() {
  const char* wert = nullptr;
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    wert = std::getenv(name);
    if (wert && *wert) break;
    wert = nullptr;
  }
  if (!wert) return {};
  std::u16string ergebnis;
  for (const char* p = wert; *p && *p != '.' && *p != '@'; ++p) ergebnis.push_back(static_cast<unsigned char>(*p));
  if (ergebnis == u"C" || ergebnis == u"POSIX") return {};
  return ergebnis;
}

}  // namespace varnek::ui
