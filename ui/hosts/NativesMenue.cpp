#include "ui/hosts/NativesMenue.h"

#include "basis/Fehler.h"

namespace varnek::ui {

namespace {

const NativerMenueeintrag* Suche(const std::vector<NativerMenueeintrag>& eintraege, std::int32_t id) {
  for (const NativerMenueeintrag& e : eintraege) {
    // A separator carries no command.
    if (!e.Trenner && e.Id == id) return &e;
    if (const NativerMenueeintrag* innen = Suche(e.Untereintraege, id)) return innen;
  }
  return nullptr;
}

}  // namespace

void NativerMenueeintrag::Waehle() const {
  if (!Untereintraege.empty() || !Aktiviert || !Ausfuehren) return;
  Ausfuehren();
}

const NativerMenueeintrag& NativerMenueeintrag::GemeinsamerTrenner() {
  static const NativerMenueeintrag trenner = [] {
    NativerMenueeintrag e;
    e.Trenner = true;
    return e;
  }();
  return trenner;
}

const std::shared_ptr<const NativesMenue>& NativesMenue::Leeres() {
  static const std::shared_ptr<const NativesMenue> leer = std::make_shared<const NativesMenue>();
  return leer;
}

const NativerMenueeintrag* NativesMenue::Finde(const NativesMenue* eintraege, std::int32_t id) {
  if (!eintraege) throw basis::ArgumentNullFehler("eintraege");
  return Suche(eintraege->eintraege_, id);
}

}  // namespace varnek::ui
