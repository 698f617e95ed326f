#pragma once
// The failure rule of a loop that calls outside code: every step runs, each failure is reported
// once per notification nesting, and the first one left unhandled is raised again after the
// last step, marked as reported so that the scopes above do not report it a second time.
#include <exception>

#include "ui/core/SignalArgs.h"

namespace varnek::ui {

class Fehlersammler {
public:
  template <typename F>
  void Rufe(F&& schritt) {
    try {
      schritt();
    } catch (...) {
      Melde(std::current_exception());
    }
  }
  void Melde(const std::exception_ptr& fehler) {
    bool behandelt = false;
    try {
      behandelt = SignalArgs::MeldeEinmal(fehler);
    } catch (...) {
    }
    if (!behandelt) Behalte(fehler);
  }
  // Without a report, for failures whose source reported them already.
  void Behalte(const std::exception_ptr& fehler) noexcept {
    if (!erster_) erster_ = fehler;
  }
  void Ende() {
    if (!erster_) return;
    SignalArgs::MerkeUnbehandelt(erster_);
    std::rethrow_exception(erster_);
  }

private:
  std::exception_ptr erster_;
};

}  // namespace varnek::ui
