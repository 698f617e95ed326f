/*
 * Implements the wait event as a flag under a mutex with a condition variable; the flag keeps a
 * signal, so one set before anyone waits is not lost.
 */
#include <condition_variable>
#include <mutex>

#include "ui/core/Warteereignis.h"

namespace varnek::ui {

struct Warteereignis::Zustand {
  std::mutex m;
  std::condition_variable cv;
  bool gesetzt = false;
  bool manuell;
};

Warteereignis::Warteereignis(bool manuell) : zustand_(std::make_unique<Zustand>()) { zustand_->manuell = manuell; }
Warteereignis::~Warteereignis() = default;

void Warteereignis::Setze() {
  {
    std::lock_guard sperre(zustand_->m);
    zustand_->gesetzt = true;
  }
  // Notified after the lock is released, so a woken thread does not run straight into it.
  if (zustand_->manuell)
    zustand_->cv.notify_all();
  else
    zustand_->cv.notify_one();
}

void Warteereignis::Zuruecksetzen() {
  std::lock_guard sperre(zustand_->m);
  zustand_->gesetzt = false;
}

void Warteereignis::Warte() {
  std::unique_lock sperre(zustand_->m);
  zustand_->cv.wait(sperre, [&] { return zustand_->gesetzt; });
  // Cleared under the lock that saw it set, so one signal releases a single waiter.
  if (!zustand_->manuell) zustand_->gesetzt = false;
}

bool Warteereignis::Warte(std::chrono::milliseconds hoechstens) {
  std::unique_lock sperre(zustand_->m);
  if (!zustand_->cv.wait_for(sperre, hoechstens, [&] { return zustand_->gesetzt; })) return false;
  if (!zustand_->manuell) zustand_->gesetzt = false;
  return true;
}

void* Warteereignis::NativerGriff() const noexcept { return nullptr; }

}  // namespace varnek::ui
