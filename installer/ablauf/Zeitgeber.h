#pragma once
// The clock of a run: a monotonic reading for elapsed time and cancellable delays.
// Steps use it instead of the system clock so that tests can drive time.
#include <chrono>
#include <memory>

#include "basis/Abbruch.h"

namespace varnek::fristwerk::installer {

class Zeitgeber {
public:
  virtual ~Zeitgeber() = default;
  virtual std::chrono::steady_clock::time_point Jetzt() const = 0;
  // Raises basis::AbbruchFehler when `abbruch` fires during the wait.
  virtual void Warte(std::chrono::milliseconds dauer, const basis::Abbruch& abbruch) const = 0;

  // The system's monotonic clock, shared.
  static std::shared_ptr<Zeitgeber> System();
};

}  // namespace varnek::fristwerk::installer
