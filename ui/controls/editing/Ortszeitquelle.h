#pragma once
// The framework's source of the current local time and of the local time zone's rules.
// Injectable for tests; the default follows the system's zone (tzdata on POSIX, the Win32 zone
// functions on Windows). Any thread may read and replace it.
#include <cstdint>
#include <memory>

namespace varnek::ui {

struct Ortszeit {
  std::int64_t utcTicks = 0;      // the instant, in date-time ticks
  std::int64_t versatzTicks = 0;  // local clock time minus UTC
  std::int64_t LokaleTicks() const noexcept { return utcTicks + versatzTicks; }
};

class Ortszeitquelle {
public:
  virtual ~Ortszeitquelle() = default;
  virtual Ortszeit Jetzt() = 0;
  // Whether a local clock time is skipped by a daylight-saving change.
  virtual bool IstUngueltig(std::int64_t lokaleTicks) = 0;
  // The instant of a local clock time; of two, the earlier one.
  virtual std::int64_t NachUtc(std::int64_t lokaleTicks) = 0;

  // The system's source.
  static std::shared_ptr<Ortszeitquelle> System();
  static std::shared_ptr<Ortszeitquelle> Aktuelle();
  // None restores the system's source.
  static void Setze(std::shared_ptr<Ortszeitquelle> quelle);
};

}  // namespace varnek::ui
