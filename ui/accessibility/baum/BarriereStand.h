#pragma once
// One snapshot of a window's accessibility tree: every node, the root, the focus. Immutable
// once published, so any thread reads it without locks; a bridge reads the tree's current
// snapshot once and works on that object.
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "ui/accessibility/baum/BarriereKnoten.h"
#include "ui/graphics/Point.h"

namespace varnek::ui {

// The nodes by id, enumerated in the order they were inserted.
class Knotenkarte {
public:
  Knotenkarte() = default;
  explicit Knotenkarte(std::size_t platz) {
    knoten_.reserve(platz);
    index_.reserve(platz);
  }

  std::size_t Anzahl() const noexcept { return knoten_.size(); }
  const BarriereKnoten* Finde(std::int32_t id) const noexcept {
    const auto it = index_.find(id);
    return it == index_.end() ? nullptr : &knoten_[it->second];
  }
  BarriereKnoten* Finde(std::int32_t id) noexcept {
    const auto it = index_.find(id);
    return it == index_.end() ? nullptr : &knoten_[it->second];
  }
  bool Enthaelt(std::int32_t id) const noexcept { return index_.contains(id); }
  // A node of an id already present replaces it in its place.
  void Setze(BarriereKnoten knoten);
  void Entferne(std::int32_t id);

  auto begin() const noexcept { return knoten_.cbegin(); }
  auto end() const noexcept { return knoten_.cend(); }

private:
  std::vector<BarriereKnoten> knoten_;
  std::unordered_map<std::int32_t, std::size_t> index_;
};

struct BarriereStand {
  Knotenkarte Knoten;
  BarriereKnoten Wurzel;
  std::int64_t Nummer = 0;
  std::int32_t Fokus = 0;
  bool Gekuerzt = false;

  // The deepest node whose rectangle holds the point (left and top edges inside, right and
  // bottom outside; later children win); the root when none does. At most 256 levels down.
  const BarriereKnoten& KnotenBei(Point punkt) const;
};

// The table queries on a snapshot. A missing snapshot or node is an argument-null error.
namespace BarriereTabelle {

// The table node a table, row, cell or column header belongs to, or none.
const BarriereKnoten* TabelleVon(const BarriereStand* stand, const BarriereKnoten* knoten);
// Appends the table's column headers in child order; returns how many.
std::int32_t Koepfe(const BarriereStand* stand, const BarriereKnoten* tabelle,
                    std::vector<const BarriereKnoten*>* ziel);
const BarriereKnoten* Kopf(const BarriereStand* stand, const BarriereKnoten* zelle);
// Columns count from 0, positions in the set from 1.
const BarriereKnoten* KopfDerSpalte(const BarriereStand* stand, const BarriereKnoten* tabelle, std::int32_t spalte);

}  // namespace BarriereTabelle

}  // namespace varnek::ui
