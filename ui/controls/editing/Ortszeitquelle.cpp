/*
 * Keeps the process-wide time source and builds the system's one on the platform functions.
 * Readers receive their own shared pointer, so a source lives on while they use it, even if
 * another thread replaces it; the lock guards the pointer, not calls into the source.
 */
#include "ui/controls/editing/Ortszeitquelle.h"

#include <mutex>

#include "basis/Fehler.h"
#include "ui/controls/editing/Ortszeitquelle_plattform.h"

namespace varnek::ui {

namespace {

using namespace Ortszeitsystem;

class Systemquelle final : public Ortszeitquelle {
public:
  Ortszeit Jetzt() override {
    const std::int64_t utc = JetztUtc();
    return {utc, UtcNachLokal(utc) - utc};
  }

  // A skipped time does not survive the round trip: midnight in the Azores' spring gap comes back
  // as 23:00 or 01:00.
  bool IstUngueltig(std::int64_t lokaleTicks) override { return UtcNachLokal(NachUtc(lokaleTicks)) != lokaleTicks; }

  std::int64_t NachUtc(std::int64_t lokaleTicks) override {
    const std::int64_t u = LokalNachUtcRoh(lokaleTicks);
    // An ambiguous clock time: take the earlier instant, whichever the system chose.
    for (const std::int64_t schritt : {3600 * TicksProSekunde, 1800 * TicksProSekunde}) {
      // If the system chose the later of two passes, going back by the repeated span shows the
      // same clock time again.
      if (UtcNachLokal(u - schritt) == lokaleTicks) return u - schritt;
    }
    return u;
  }
};

struct Stand {
  std::mutex sperre;
  std::shared_ptr<Ortszeitquelle> system = std::make_shared<Systemquelle>();
  // Initialised from the member above, so their order matters.
  std::shared_ptr<Ortszeitquelle> aktuell = system;
};

Stand& DerStand() {
  static Stand s;
  return s;
}

}  // namespace

std::shared_ptr<Ortszeitquelle> Ortszeitquelle::System() {
  Stand& s = DerStand();
  std::lock_guard sperre(s.sperre);
  return s.system;
}

std::shared_ptr<Ortszeitquelle> Ortszeitquelle::Aktuelle() {
  Stand& s = DerStand();
  std::lock_guard sperre(s.sperre);
  return s.aktuell;
}

void Ortszeitquelle::Setze(std::shared_ptr<Ortszeitquelle> quelle) {
  Stand& s = DerStand();
  std::lock_guard sperre(s.sperre);
  s.aktuell = quelle ? std::move(quelle) : s.system;
}

}  // namespace varnek::ui
