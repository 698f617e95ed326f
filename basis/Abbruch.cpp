#include "basis/Abbruch.h"

namespace varnek::basis {

void Abbruch::Warte(std::chrono::milliseconds dauer) const {
  std::mutex m;
  std::condition_variable_any cv;
  std::unique_lock sperre(m);
  cv.wait_for(sperre, token_, dauer, [] { return false; });
  Pruefe();
}

AbbruchQuelle::AbbruchQuelle(const Abbruch& verknuepft) {
  if (verknuepft.KannAbbrechen())
    verbindung_ = std::make_unique<std::stop_callback<Weiterleitung>>(verknuepft.Token(),
                                                                      Weiterleitung{quelle_});
}

}  // namespace varnek::basis
