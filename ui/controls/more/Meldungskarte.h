#pragma once
// The in-window message box: a symbol, a text and a row of buttons. The card carries its type
// defaults and the captions of the message-box results; the theme's template lays it out with
// the button row and the content panel.
#include <cstdint>
#include <string_view>

#include "ui/controls/more/Dialogkarte.h"

namespace varnek::ui {

// Numbered as the system's message-box results.
enum class MessageBoxResult : std::uint8_t {
  None = 0,
  OK = 1,
  Cancel = 2,
  Abort = 3,
  Retry = 4,
  Ignore = 5,
  Yes = 6,
  No = 7,
  TryAgain = 10,
  Continue = 11,
};

class Meldungskarte : public Dialogkarte {
public:
  VARNEK_TYP(Meldungskarte, Dialogkarte)

  Meldungskarte();

  // The button caption in the current UI language; every unnamed value reads "Weiter".
  static std::u16string_view Beschriftung(MessageBoxResult ergebnis) noexcept;
};

}  // namespace varnek::ui
