// The process-wide hooks through which later libraries fill in accessibility trees and system
// menus.
#include <mutex>

#include "ui/hosts/IBarrierebaum.h"
#include "ui/hosts/ISystemmenue.h"

namespace varnek::ui {

namespace {

// One mutex guards both slots. As function-local statics, mutex and slots are built on first use,
// whatever the order of static initialisation.
std::mutex& Sperre() {
  static std::mutex m;
  return m;
}
IBarrierebaum::Fabrik& Fabrikplatz() {
  static IBarrierebaum::Fabrik f;
  return f;
}
ISystemmenue::Suche& Suchplatz() {
  static ISystemmenue::Suche s;
  return s;
}

}  // namespace

void IBarrierebaum::SetzeFabrik(Fabrik fabrik) {
  std::lock_guard s(Sperre());
  Fabrikplatz() = std::move(fabrik);
}

IBarrierebaum::Fabrik IBarrierebaum::AktuelleFabrik() {
  std::lock_guard s(Sperre());
  return Fabrikplatz();
}

void ISystemmenue::SetzeSuche(Suche suche) {
  std::lock_guard s(Sperre());
  Suchplatz() = std::move(suche);
}

std::shared_ptr<ISystemmenue> ISystemmenue::Von(UIElement& wurzel) {
  // Copied under the lock but called after it: a hook that sets or reads a hook itself would
  // otherwise lock the same non-recursive mutex twice.
  Suche suche;
  {
    std::lock_guard s(Sperre());
    suche = Suchplatz();
  }
  return suche ? suche(wurzel) : nullptr;
}

}  // namespace varnek::ui
