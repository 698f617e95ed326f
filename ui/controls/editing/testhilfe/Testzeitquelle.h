#pragma once
// Tests only: a local-time source with a settable instant, a fixed offset, an optional gap of
// local clock times and a switch that makes every call fail.
#include <atomic>
#include <cstdint>
#include <stdexcept>

#include "ui/controls/editing/Ortszeitquelle.h"

namespace varnek::ui::test {

class Testzeitquelle final : public Ortszeitquelle {
public:
  Ortszeit Jetzt() override {
    Pruefe();
    return {utc.load(), versatz.load()};
  }
  bool IstUngueltig(std::int64_t lokal) override {
    Pruefe();
    return lokal >= lueckeVon.load() && lokal < lueckeBis.load();
  }
  // Clock times after the gap are one gap later in UTC terms.
  std::int64_t NachUtc(std::int64_t lokal) override {
    Pruefe();
    const std::int64_t sprung = lueckeBis.load() - lueckeVon.load();
    return lokal - versatz.load() - (lokal >= lueckeBis.load() ? sprung : 0);
  }

  std::atomic<std::int64_t> utc{0};
  std::atomic<std::int64_t> versatz{0};
  std::atomic<std::int64_t> lueckeVon{0};
  std::atomic<std::int64_t> lueckeBis{0};
  std::atomic<bool> wirft{false};

private:
  void Pruefe() const {
    if (wirft.load()) throw std::runtime_error("Zeitquelle kaputt");
  }
};

}  // namespace varnek::ui::test
