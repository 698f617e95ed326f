#include "ui/accessibility/windows/Zellindex.h"

namespace varnek::ui {

std::size_t Zellindex::Streuung::operator()(const Schluessel& s) const noexcept {
  std::uint64_t h = static_cast<std::uint32_t>(s.Gitter);
  h = h * 0x9E3779B97F4A7C15ULL ^ static_cast<std::uint32_t>(s.Zeile);
  h = h * 0x9E3779B97F4A7C15ULL ^ static_cast<std::uint32_t>(s.Spalte);
  return static_cast<std::size_t>(h ^ (h >> 29));
}

std::optional<std::int32_t> Zellindex::Finde(const std::shared_ptr<const BarriereStand>& stand, std::int32_t gitter,
                                             std::int32_t zeile, std::int32_t spalte) {
  if (!stand) return std::nullopt;
  const std::lock_guard<std::mutex> halt(sperre_);
  if (stand_.lock() != stand) {
    zellen_.clear();
    for (const BarriereKnoten& k : stand->Knoten)
      if (k.Gitter != 0 && k.Zeile >= 0 && k.Spalte >= 0)
        zellen_.emplace(Schluessel{k.Gitter, k.Zeile, k.Spalte}, k.Id);
    stand_ = stand;
  }
  const auto it = zellen_.find({gitter, zeile, spalte});
  if (it == zellen_.end()) return std::nullopt;
  return it->second;
}

}  // namespace varnek::ui
