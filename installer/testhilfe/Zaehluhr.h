#pragma once
// Tests only: a clock that really waits (other processes need the time) and counts the
// waits, so that tests check how often something waited instead of how long it took.
#include <atomic>
#include <chrono>
#include <functional>

#include "basis/Abbruch.h"
#include "installer/ablauf/Zeitgeber.h"

namespace varnek::fristwerk::installer::test {

class Zaehluhr final : public Zeitgeber {
public:
  std::chrono::steady_clock::time_point Jetzt() const override { return std::chrono::steady_clock::now(); }
  void Warte(std::chrono::milliseconds dauer, const basis::Abbruch& abbruch) const override {
    const int n = ++warten_;
    if (beimWarten_) beimWarten_(n);
    Zeitgeber::System()->Warte(dauer, abbruch);
  }
  int Wartezahl() const { return warten_; }
  // Runs at the start of each wait with the wait's number (1 for the first).
  void BeimWarten(std::function<void(int)> f) { beimWarten_ = std::move(f); }

private:
  mutable std::atomic<int> warten_ = 0;
  std::function<void(int)> beimWarten_;
};

}  // namespace varnek::fristwerk::installer::test
