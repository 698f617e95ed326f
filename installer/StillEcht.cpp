#include "basis/Fehler.h"
#include "installer/Still.h"

namespace varnek::fristwerk::installer {

Still::Vorgangsquelle Still::Vorgangsquelle::Echt() {
  return {[](const Umgebung& u) { return Vorgaenge::Installieren(u.Paket()); },
          [](const Umgebung& u) { return Vorgaenge::Aktualisieren(u.Paket()); },
          [](Kontext& k, bool alles, const basis::Abbruch& abbruch) {
            return Vorgaenge::EntfernenAsync(&k, alles, abbruch);
          }};
}

std::int32_t Still::LaufeAsync(const Umgebung* u, const Melde& melde, const basis::Abbruch& abbruch) {
  if (!u) throw basis::ArgumentNullFehler("u");
  return LaufeAsync(*u, melde, abbruch, Vorgangsquelle::Echt());
}

}  // namespace varnek::fristwerk::installer
