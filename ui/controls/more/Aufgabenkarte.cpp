#include "ui/controls/more/Aufgabenkarte.h"

#include "ui/theme/ThemeFarben.h"

namespace varnek::ui {

namespace {
const bool klassen = [] {
  UIElement::FocusableProperty->OverrideMetadata(&Aufgabenkarte::KlassenTyp(), false);
  UIElement::IsTabStopProperty->OverrideMetadata(&Aufgabenkarte::KlassenTyp(), false);
  return true;
}();
}  // namespace

Aufgabenkarte::Aufgabenkarte() { (void)klassen; }

Aufgabenkarte::Kartensymbol Aufgabenkarte::Symbol(std::uint8_t art) {
  switch (art) {
    case 0: return {nullptr, &ThemeFarben::SymbolInfo, Standardtext::Information};
    case 1: return {Symbole::Info(), &ThemeFarben::SymbolInfo, Standardtext::Information};
    case 2: return {Symbole::Warnung(), &ThemeFarben::SymbolWarnung, Standardtext::Warnung};
    case 3: return {Symbole::Fehler(), &ThemeFarben::SymbolFehler, Standardtext::Fehler};
    case 4: return {Symbole::Schild(), &ThemeFarben::SymbolInfo, Standardtext::Schild};
    default: return {Symbole::Schild(), &ThemeFarben::DialogKopfbandText, Standardtext::Schild};
  }
}

}  // namespace varnek::ui
