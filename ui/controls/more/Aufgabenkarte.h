#pragma once
// The task card: a dialog card whose theme template shows a symbol, a heading, a text, details,
// options, buttons, a check box and a footer. Here: its type defaults and the symbol rule.
#include <cstdint>

#include "ui/controls/base/Standardtext.h"
#include "ui/controls/base/Symbole.h"
#include "ui/controls/more/Dialogkarte.h"
#include "ui/theme/Themeschluessel.h"

namespace varnek::ui {

class Aufgabenkarte : public Dialogkarte {
public:
  VARNEK_TYP(Aufgabenkarte, Dialogkarte)

  // A built-in icon (or none), the theme colour it is drawn in and the built-in text naming it.
  struct Kartensymbol {
    Symbole::Symbol Icon;
    const themeschluessel::Pinsel* Farbe;
    Standardtext Text;
  };

  Aufgabenkarte();

  // 0 none, 1 information, 2 warning, 3 error, 4 shield; from 5 on the shield in the band's
  // text colour.
  static Kartensymbol Symbol(std::uint8_t art);
};

}  // namespace varnek::ui
