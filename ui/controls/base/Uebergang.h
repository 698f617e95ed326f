#pragma once
// What a template binding carries so that its later changes move over time: a duration, how two
// values are mixed and an easing curve.
#include <chrono>
#include <cstdint>

#include "basis/Fehler.h"
#include "ui/core/Dispatcher.h"

namespace varnek::ui {

// Mixes start and target at the eased progress t (normally 0 to 1). A plain function, so that a
// run can recognise the built-in brush mix by its address.
template <typename T>
using Interpolation = T (*)(const T& von, const T& nach, double t);
using Beschleunigung = double (*)(double t);

namespace Beschleunigungen {
inline double Linear(double t) { return t; }
inline double KubischAus(double t) {
  const double r = 1 - t;
  return 1 - r * r * r;
}
}  // namespace Beschleunigungen

namespace uebergang_detail {
// Refuses durations outside 0 to the longest one.
void PruefeDauer(Zeitspanne dauer);
}  // namespace uebergang_detail

template <typename T>
class Uebergang {
public:
  // One minute.
  static constexpr Zeitspanne Hoechstdauer{600'000'000};

  Uebergang(Zeitspanne dauer, ui::Interpolation<T> interpolation, ui::Beschleunigung beschleunigung = nullptr)
      : dauer_(dauer),
        interpolation_(interpolation),
        beschleunigung_(beschleunigung ? beschleunigung : &Beschleunigungen::Linear) {
    if (!interpolation) throw basis::ArgumentNullFehler("interpolation");
    uebergang_detail::PruefeDauer(dauer);
  }

  Zeitspanne Dauer() const noexcept { return dauer_; }
  ui::Interpolation<T> Interpolation() const noexcept { return interpolation_; }
  ui::Beschleunigung Beschleunigung() const noexcept { return beschleunigung_; }

private:
  Zeitspanne dauer_;
  ui::Interpolation<T> interpolation_;
  ui::Beschleunigung beschleunigung_;
};

}  // namespace varnek::ui
