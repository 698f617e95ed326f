/*
 * Holds the one process-wide bridge factory in function-local statics, guarded by a mutex.
 */
#include "ui/hosts/windows/IFensterbruecke.h"

#include <mutex>

namespace varnek::ui {

namespace {

std::mutex& Sperre() {
  static std::mutex m;
  return m;
}

IFensterbruecke::Fabrik& Platz() {
  static IFensterbruecke::Fabrik f;
  return f;
}

}  // namespace

void IFensterbruecke::SetzeFabrik(Fabrik fabrik) {
  std::lock_guard s(Sperre());
  Platz() = std::move(fabrik);
}

IFensterbruecke::Fabrik IFensterbruecke::AktuelleFabrik() {
  std::lock_guard s(Sperre());
  // Returned by copy, so the caller runs it outside the lock.
  return Platz();
}

}  // namespace varnek::ui
