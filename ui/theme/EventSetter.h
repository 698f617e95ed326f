#pragma once
// A handler that a style attaches to each of its elements while the style is applied.
#include <memory>

#include "basis/Fehler.h"
#include "ui/core/RoutedEvent.h"

namespace varnek::ui {

class EventSetter {
public:
  EventSetter(const ui::RoutedEvent* routedEvent, Handlerzeiger handler, bool handledEventsToo = false)
      : ereignis_(routedEvent), handler_(std::move(handler)), auchBehandelte_(handledEventsToo) {
    if (!routedEvent) throw basis::ArgumentNullFehler("routedEvent");
    if (!handler_) throw basis::ArgumentNullFehler("handler");
    // Refused here rather than on the first element that takes the style.
    if (!routedEvent->PasstHandler(handler_.get()))
      throw basis::ArgumentFehler("Der Handler passt nicht zum Ereignis " + routedEvent->Text() + ".", "handler");
  }
  static std::shared_ptr<const EventSetter> Neu(const ui::RoutedEvent* routedEvent, Handlerzeiger handler,
                                                bool handledEventsToo = false) {
    return std::make_shared<const EventSetter>(routedEvent, std::move(handler), handledEventsToo);
  }

  const ui::RoutedEvent* RoutedEvent() const noexcept { return ereignis_; }
  const Handlerzeiger& Handler() const noexcept { return handler_; }
  bool HandledEventsToo() const noexcept { return auchBehandelte_; }

private:
  const ui::RoutedEvent* ereignis_;
  Handlerzeiger handler_;
  bool auchBehandelte_;
};

}  // namespace varnek::ui
