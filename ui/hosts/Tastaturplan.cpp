#include "ui/hosts/Tastaturplan.h"

#include "basis/Textform.h"

namespace varnek::ui {

bool Tastaturplan::WillTastatur(const TexteingabeZustand& z) noexcept {
  return z.Aktiv && z.Tastatur != Tastaturart::Keine;
}

std::int32_t Tastaturplan::Melde(const TexteingabeZustand& zustand) {
  letzter_ = zustand;
  if (!WillTastatur(zustand)) {
    if (gezeigt_) neustart_ = true;
    return NichtsZuTun;
  }
  const bool neustart = neustart_;
  neustart_ = false;
  const TexteingabeZustand vorher = benutzt_;
  benutzt_ = zustand;
  if (!gezeigt_) {
    gezeigt_ = true;
    return Zeigen;
  }
  const bool anders = vorher.Tastatur != zustand.Tastatur || vorher.Aktion != zustand.Aktion ||
                      vorher.Mehrzeilig != zustand.Mehrzeilig || vorher.Kennwort != zustand.Kennwort ||
                      vorher.ImeErlaubt != zustand.ImeErlaubt;
  return neustart || anders ? NeuStarten : NichtsZuTun;
}

}  // namespace varnek::ui
