#pragma once
// The on-screen keyboard bookkeeping of a host window.
#include <cstdint>

#include "ui/core/TexteingabeZustand.h"

namespace varnek::ui {

class Tastaturplan {
public:
  static constexpr std::int32_t NichtsZuTun = 0;
  static constexpr std::int32_t Zeigen = 1;
  static constexpr std::int32_t NeuStarten = 2;

  static bool WillTastatur(const TexteingabeZustand& zustand) noexcept;
  // NichtsZuTun, Zeigen or NeuStarten.
  std::int32_t Melde(const TexteingabeZustand& zustand);

  bool NeustartAusstehend() const noexcept { return neustart_; }
  bool Gezeigt() const noexcept { return gezeigt_; }
  const TexteingabeZustand& Benutzt() const noexcept { return benutzt_; }
  const TexteingabeZustand& Letzter() const noexcept { return letzter_; }
  void SetzeNeustartAusstehend(bool wert) noexcept { neustart_ = wert; }
  void SetzeGezeigt(bool wert) noexcept { gezeigt_ = wert; }

private:
  bool neustart_ = false;
  bool gezeigt_ = false;
  TexteingabeZustand benutzt_;
  TexteingabeZustand letzter_;
};

}  // namespace varnek::ui
