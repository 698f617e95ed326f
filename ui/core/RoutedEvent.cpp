#include "ui/core/RoutedEvent.h"

#include <set>
#include <utility>

#include "basis/Leerraum.h"
#include "basis/Textform.h"

namespace varnek::ui {

namespace {

struct Registerdaten {
  std::mutex sperre;
  std::set<std::pair<const Typ*, std::string>> paare;
  std::vector<std::unique_ptr<RoutedEvent>> ereignisse;
};

Registerdaten& DasRegister() {
  static Registerdaten r;
  return r;
}

}  // namespace

std::string KlassenHandler::Text() const {
  return basis::Textform("KlassenHandler")
      .Feld("Klasse", Klasse ? Klasse->Name() : std::string("null"))
      .Feld("Handler", std::string(Handler ? "RoutedEventHandler" : "null"))
      .Feld("AuchBehandelte", AuchBehandelte)
      .Ende();
}

void EventManager::PruefeRegistrierung(const std::string& name, RoutingStrategy strategy, const Typ* owner) {
  if (basis::IstLeerOderLeerraum(name))
    throw basis::ArgumentFehler("Der Name darf nicht leer sein oder nur aus Leerraum bestehen.", "name");
  if (!owner) throw basis::ArgumentNullFehler("owner");
  if (static_cast<std::uint8_t>(strategy) > 2) throw basis::BereichFehler("Unbekannte Strategie.", "strategy");
}

RoutedEvent* EventManager::Trage(std::unique_ptr<RoutedEvent> ereignis) {
  Registerdaten& r = DasRegister();
  std::lock_guard sperre(r.sperre);
  if (!r.paare.emplace(&ereignis->OwnerType(), ereignis->Name()).second)
    throw basis::ArgumentFehler(
        "Das Ereignis „" + ereignis->Name() + "“ ist für " + ereignis->OwnerType().Name() + " bereits registriert.",
        "name");
  r.ereignisse.push_back(std::move(ereignis));
  return r.ereignisse.back().get();
}

void EventManager::RegisterClassHandler(const Typ* classType, const RoutedEvent* routedEvent, Handlerzeiger handler,
                                        bool handledEventsToo) {
  if (!classType) throw basis::ArgumentNullFehler("classType");
  if (!routedEvent) throw basis::ArgumentNullFehler("routedEvent");
  if (!handler) throw basis::ArgumentNullFehler("handler");
  Registerdaten& r = DasRegister();
  std::lock_guard sperre(r.sperre);
  auto& liste = const_cast<RoutedEvent*>(routedEvent)->klassenHandler_;
  auto neu = std::make_shared<std::vector<KlassenHandler>>();
  if (liste) {
    neu->reserve(liste->size() + 1);
    *neu = *liste;
  }
  neu->push_back({classType, std::move(handler), handledEventsToo});
  liste = std::move(neu);
}

KlassenHandlerListe EventManager::KlassenHandlerVon(const RoutedEvent* routedEvent) {
  static const KlassenHandlerListe leer = std::make_shared<const std::vector<KlassenHandler>>();
  if (!routedEvent) return leer;
  Registerdaten& r = DasRegister();
  std::lock_guard sperre(r.sperre);
  return routedEvent->klassenHandler_ ? routedEvent->klassenHandler_ : leer;
}

}  // namespace varnek::ui
