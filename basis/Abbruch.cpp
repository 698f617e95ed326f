#include "basis/Abbruch.h"

namespace varnek::basis {

void Abbruch::Warte(std::chrono::milliseconds dauer) const {
  // A plain condition variable woken by a stop callback: the stop-token wait of
  // condition_variable_any can hang in the mingw build when another thread ends it.
  std::mutex m;
  std::condition_variable cv;
  bool abgebrochen = false;
  std::stop_callback wecker(token_, [&] {
    std::lock_guard sperre(m);
    abgebrochen = true;
    cv.notify_all();
  });
  {
    std::unique_lock sperre(m);
    cv.wait_for(sperre, dauer, [&] { return abgebrochen; });
  }
  Pruefe();
}

AbbruchQuelle::AbbruchQuelle(const Abbruch& verknuepft) {
  if (verknuepft.KannAbbrechen())
    verbindung_ = std::make_unique<std::stop_callback<Weiterleitung>>(verknuepft.Token(),
                                                                      Weiterleitung{quelle_});
}

}  // namespace varnek::basis
