#include "ui/theme/Aktionen.h"

#include <exception>

#include "ui/core/Fehlersammler.h"
#include "ui/theme/Style.h"

namespace varnek::ui {

std::shared_ptr<TriggerAction> AktionsKontext::Finde(const std::u16string& name) const {
  return Stil ? Stil->Start(name) : nullptr;
}

void Aktionen::Fuehre(const VersiegelbareListe<TriggerAction>& aktionen, const AktionsKontext& kontext) {
  Fehlersammler sammler;
  // By index: an action may (wrongly) change an open list while it runs.
  for (std::int32_t i = 0; i < aktionen.Count(); ++i) sammler.Rufe([&] { aktionen[i]->Fuehre(kontext); });
  sammler.Ende();
}

std::shared_ptr<TriggerAction> Aktionen::Finde(const std::u16string&,
                                               std::span<const VersiegelbareListe<TriggerAction>* const>) {
  return nullptr;
}

}  // namespace varnek::ui
