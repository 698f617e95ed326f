/*
 * Keeps the shown symbols in the order they first appeared, without duplicates, and counts the
 * calls.
 */
#include "ui/hosts/headless/HeadlessTaskleiste.h"

#include <algorithm>

#include "basis/Fehler.h"

namespace varnek::ui {

void HeadlessTaskleiste::Zeige(const std::shared_ptr<ITaskleistensymbol>& symbol) {
  if (!symbol) throw basis::ArgumentNullFehler("symbol");
  ++zeigeAufrufe_;
  if (std::find(symbole_.begin(), symbole_.end(), symbol) == symbole_.end()) symbole_.push_back(symbol);
}

void HeadlessTaskleiste::Entferne(const std::shared_ptr<ITaskleistensymbol>& symbol) {
  // Counted even if the symbol is not listed, in which case the erase removes nothing.
  ++entferneAufrufe_;
  std::erase(symbole_, symbol);
}

}  // namespace varnek::ui
