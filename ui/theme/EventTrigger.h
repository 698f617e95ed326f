#pragma once
// Actions run when a routed event reaches the styled element. A style's event triggers always
// watch the element itself: a source name is refused when the style is sealed.
#include <memory>
#include <optional>
#include <string>

#include "basis/Fehler.h"
#include "ui/core/RoutedEvent.h"
#include "ui/theme/Aktionen.h"
#include "ui/theme/VersiegelbareListe.h"

namespace varnek::ui {

class EventTrigger {
public:
  explicit EventTrigger(const ui::RoutedEvent* routedEvent) : ereignis_(routedEvent) {
    if (!routedEvent) throw basis::ArgumentNullFehler("routedEvent");
  }
  EventTrigger(const EventTrigger&) = delete;
  EventTrigger& operator=(const EventTrigger&) = delete;
  static std::shared_ptr<EventTrigger> Neu(const ui::RoutedEvent* routedEvent) {
    return std::make_shared<EventTrigger>(routedEvent);
  }

  const ui::RoutedEvent* RoutedEvent() const noexcept { return ereignis_; }
  const std::optional<std::u16string>& SourceName() const noexcept { return quelle_; }
  void SetSourceName(std::optional<std::u16string> name) {
    actions_.PruefeOffen();
    quelle_ = std::move(name);
  }
  VersiegelbareListe<TriggerAction>& Actions() noexcept { return actions_; }
  const VersiegelbareListe<TriggerAction>& Actions() const noexcept { return actions_; }

  void Versiegle() noexcept { actions_.Versiegle(); }
  // The event has reached the element.
  void Feuere(const AktionsKontext& kontext) const { Aktionen::Fuehre(actions_, kontext); }

private:
  const ui::RoutedEvent* ereignis_;
  std::optional<std::u16string> quelle_;
  VersiegelbareListe<TriggerAction> actions_;
};

}  // namespace varnek::ui
