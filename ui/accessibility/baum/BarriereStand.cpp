/*
 * Stores a snapshot's nodes in a vector beside an index from id to slot, and answers hit tests and
 * table questions on them. The two containers must change together, since Finde trusts the slot it
 * reads from the index. KnotenBei walks down from Wurzel through child ids, while TabelleVon picks
 * its link by the node's role. Ids with no node behind them are passed over, so a child list may
 * name absent nodes.
 */
#include "ui/accessibility/baum/BarriereStand.h"

#include <utility>

#include "basis/Fehler.h"

namespace varnek::ui {

void Knotenkarte::Setze(BarriereKnoten knoten) {
  // The slot offered is the size before the push, which is where push_back puts a new node. For a
  // known id try_emplace leaves the old slot alone. A push may reallocate, so pointers from Finde
  // must not be kept across it.
  const auto [it, neu] = index_.try_emplace(knoten.Id, knoten_.size());
  if (neu)
    knoten_.push_back(std::move(knoten));
  else
    knoten_[it->second] = std::move(knoten);
}

void Knotenkarte::Entferne(std::int32_t id) {
  const auto it = index_.find(id);
  if (it == index_.end()) return;
  // Copied out first, because the erase invalidates the iterator.
  const std::size_t stelle = it->second;
  index_.erase(it);
  knoten_.erase(knoten_.begin() + static_cast<std::ptrdiff_t>(stelle));
  // Removals happen near the end of a build in progress, so few entries move.
  for (std::size_t i = stelle; i < knoten_.size(); ++i) index_[knoten_[i].Id] = i;
}

const BarriereKnoten& BarriereStand::KnotenBei(Point punkt) const {
  const BarriereKnoten* jetzt = &Wurzel;
  for (std::int32_t ebene = 0; ebene < 256; ++ebene) {
    // A child that misses the point hides its descendants, even those reaching outside its
    // rectangle.
    const BarriereKnoten* treffer = nullptr;
    for (auto it = jetzt->Kinder.rbegin(); it != jetzt->Kinder.rend(); ++it) {
      const BarriereKnoten* kind = Knoten.Finde(*it);
      if (kind && kind->Rechteck.Contains(punkt)) {
        treffer = kind;
        break;
      }
    }
    if (!treffer) break;
    jetzt = treffer;
  }
  return *jetzt;
}

namespace BarriereTabelle {

namespace {

void Pruefe(const void* wert, const char* name) {
  if (!wert) throw basis::ArgumentNullFehler(name);
}

const BarriereKnoten* AlsTabelle(const BarriereStand& stand, std::int32_t id) {
  const BarriereKnoten* k = stand.Knoten.Finde(id);
  return k && k->Rolle == AutomationRolle::Tabelle ? k : nullptr;
}

}  // namespace

const BarriereKnoten* TabelleVon(const BarriereStand* stand, const BarriereKnoten* knoten) {
  Pruefe(stand, "stand");
  Pruefe(knoten, "knoten");
  switch (knoten->Rolle) {
    // Looked up by id, so the result is the snapshot's own node, or none when it holds no such
    // table.
    case AutomationRolle::Tabelle: return AlsTabelle(*stand, knoten->Id);
    case AutomationRolle::Tabellenzelle: return AlsTabelle(*stand, knoten->Gitter);
    case AutomationRolle::Tabellenzeile:
    case AutomationRolle::Spaltenkopf: return AlsTabelle(*stand, knoten->Eltern);
    default: return nullptr;
  }
}

std::int32_t Koepfe(const BarriereStand* stand, const BarriereKnoten* tabelle,
                    std::vector<const BarriereKnoten*>* ziel) {
  Pruefe(stand, "stand");
  Pruefe(tabelle, "tabelle");
  Pruefe(ziel, "ziel");
  std::int32_t n = 0;
  for (const std::int32_t id : tabelle->Kinder) {
    const BarriereKnoten* k = stand->Knoten.Finde(id);
    if (k && k->Rolle == AutomationRolle::Spaltenkopf) {
      ziel->push_back(k);
      ++n;
    }
  }
  return n;
}

const BarriereKnoten* Kopf(const BarriereStand* stand, const BarriereKnoten* zelle) {
  Pruefe(stand, "stand");
  Pruefe(zelle, "zelle");
  if (zelle->Rolle != AutomationRolle::Tabellenzelle) return nullptr;
  const BarriereKnoten* tabelle = TabelleVon(stand, zelle);
  return tabelle ? KopfDerSpalte(stand, tabelle, zelle->Spalte) : nullptr;
}

const BarriereKnoten* KopfDerSpalte(const BarriereStand* stand, const BarriereKnoten* tabelle, std::int32_t spalte) {
  Pruefe(stand, "stand");
  Pruefe(tabelle, "tabelle");
  if (spalte < 0) return nullptr;
  // Widened before adding, because 1 more than the largest 32-bit column would overflow.
  const std::int64_t position = static_cast<std::int64_t>(spalte) + 1;
  for (const std::int32_t id : tabelle->Kinder) {
    const BarriereKnoten* k = stand->Knoten.Finde(id);
    if (k && k->Rolle == AutomationRolle::Spaltenkopf && k->PositionImSatz == position) return k;
  }
  return nullptr;
}

}  // namespace BarriereTabelle

}  // namespace varnek::ui
