#pragma once
// The grid cells of one snapshot by (grid, row, column), rebuilt on the first question after the
// snapshot changed. The only place of the provider that locks.
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <unordered_map>

#include "ui/accessibility/baum/BarriereStand.h"

namespace varnek::ui {

class Zellindex {
public:
  // The cell's node id; none without a snapshot or cell. Any thread.
  std::optional<std::int32_t> Finde(const std::shared_ptr<const BarriereStand>& stand, std::int32_t gitter,
                                    std::int32_t zeile, std::int32_t spalte);

private:
  struct Schluessel {
    std::int32_t Gitter, Zeile, Spalte;
    bool operator==(const Schluessel& o) const = default;
  };
  struct Streuung {
    std::size_t operator()(const Schluessel& s) const noexcept;
  };

  std::mutex sperre_;
  // Held weakly, so the index keeps no old snapshot alive, and a new one at the old address
  // is never taken for it.
  std::weak_ptr<const BarriereStand> stand_;
  std::unordered_map<Schluessel, std::int32_t, Streuung> zellen_;
};

}  // namespace varnek::ui
