#pragma once
// The step runner: runs a list of steps one after the other, writes the run's step lines
// into the log, reports progress and one final report per started step, and turns
// skips, failures and cancellation into the run's outcome.
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "basis/Abbruch.h"
#include "installer/ablauf/Kontext.h"
#include "installer/ablauf/Schritt.h"

namespace varnek::fristwerk::installer {

class Schrittfolge {
public:
  Schrittfolge() = delete;

  // Index (0-based), the outcome for a step's final report or none for a running state,
  // and the state.
  using Meldung = std::function<void(int index, std::optional<Ausgang> ausgang, const Stand& stand)>;

  // The progress sink handed to each step: keeps the latest record and forwards it.
  class Melder {
  public:
    Melder(int index, const Meldung& melde, Stand erstes);
    void operator()(const Stand& stand);
    Stand Letzter() const;

  private:
    int index_;
    const Meldung& melde_;
    mutable std::mutex sperre_;
    Stand letzter_;
  };

  // Fertig, Fehler or Abgebrochen. Errors raised by `melde` or `k.Protokoll()` end the
  // run with that error. A missing step or `melde` raises ArgumentNullFehler.
  static Ausgang LaufeAsync(const std::vector<std::shared_ptr<Schritt>>& schritte, Kontext& k, const Meldung& melde,
                            const basis::Abbruch& abbruch);
};

}  // namespace varnek::fristwerk::installer
