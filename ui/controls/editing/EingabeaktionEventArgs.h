#pragma once
// Enter in a single-line box: the action the box asks for, so that a handler can act on it first.
#include "ui/core/RoutedEvent.h"
#include "ui/core/TexteingabeZustand.h"

namespace varnek::ui {

class EingabeaktionEventArgs : public RoutedEventArgs {
public:
  EingabeaktionEventArgs(const ui::RoutedEvent* ereignis, ui::Eingabeaktion aktion)
      : RoutedEventArgs(ereignis), aktion_(aktion) {}
  ui::Eingabeaktion Aktion() const noexcept { return aktion_; }

private:
  ui::Eingabeaktion aktion_;
};

}  // namespace varnek::ui
