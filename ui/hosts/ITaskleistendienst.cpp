#include "ui/hosts/ITaskleistendienst.h"

#include <algorithm>
#include <exception>

#include "basis/Fadeneigen.h"
#include "basis/Fehler.h"
#include "ui/core/Anwendung.h"

namespace varnek::ui {

namespace {

thread_local ITaskleistendienst* aktueller = nullptr;

struct Sichtbare {
  std::vector<std::shared_ptr<ITaskleistensymbol>> Symbole;
};

std::vector<std::shared_ptr<ITaskleistensymbol>>& Liste() { return basis::Fadeneigen<Sichtbare>().Symbole; }

void Melde() noexcept {
  try {
    Anwendung::MeldeAusnahme(std::current_exception());
  } catch (...) {
  }
}

}  // namespace

ITaskleistendienst* AktuellerTaskleistendienst() noexcept { return aktueller; }

void SetzeTaskleistendienst(ITaskleistendienst* dienst) noexcept {
  if (dienst == aktueller) return;
  ITaskleistendienst* alt = aktueller;
  aktueller = dienst;
  std::vector<std::shared_ptr<ITaskleistensymbol>> kopie;
  try {
    kopie = Liste();
  } catch (...) {
    Melde();
    return;
  }
  for (const auto& symbol : kopie) {
    if (alt) {
      try {
        alt->Entferne(symbol);
      } catch (...) {
        Melde();
      }
    }
    if (dienst) {
      try {
        dienst->Zeige(symbol);
      } catch (...) {
        Melde();
      }
    }
  }
}

const std::vector<std::shared_ptr<ITaskleistensymbol>>& SichtbareTaskleistensymbole() { return Liste(); }

void ZeigeTaskleistensymbol(const std::shared_ptr<ITaskleistensymbol>& symbol) {
  if (!symbol) throw basis::ArgumentNullFehler("symbol");
  auto& liste = Liste();
  if (std::find(liste.begin(), liste.end(), symbol) == liste.end()) liste.push_back(symbol);
  if (aktueller) aktueller->Zeige(symbol);
}

void VerbergeTaskleistensymbol(const std::shared_ptr<ITaskleistensymbol>& symbol) {
  auto& liste = Liste();
  const auto it = std::find(liste.begin(), liste.end(), symbol);
  if (it == liste.end()) return;
  const auto halter = *it;
  liste.erase(it);
  if (aktueller) aktueller->Entferne(halter);
}

}  // namespace varnek::ui
