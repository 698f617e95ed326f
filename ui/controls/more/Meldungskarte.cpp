/*
 * Sets the message card's type-wide defaults once at start-up, so that neither focus nor Tab stops
 * at the card itself, and maps each result to its caption.
 */
#include "ui/controls/more/Meldungskarte.h"

#include "ui/controls/base/Standardtexte.h"

namespace varnek::ui {

namespace {
const bool klassen = [] {
  UIElement::FocusableProperty->OverrideMetadata(&Meldungskarte::KlassenTyp(), false);
  UIElement::IsTabStopProperty->OverrideMetadata(&Meldungskarte::KlassenTyp(), false);
  return true;
}();
}  // namespace

// Naming klassen only marks it as used; its initializer overrides the metadata once for the type,
// not per card.
Meldungskarte::Meldungskarte() { (void)klassen; }

std::u16string_view Meldungskarte::Beschriftung(MessageBoxResult ergebnis) noexcept {
  switch (ergebnis) {
    case MessageBoxResult::OK: return Standardtexte::Text(Standardtext::Ok);
    case MessageBoxResult::Cancel: return Standardtexte::Text(Standardtext::Abbrechen);
    case MessageBoxResult::Abort: return Standardtexte::Text(Standardtext::Beenden);
    case MessageBoxResult::Retry: return Standardtexte::Text(Standardtext::Wiederholen);
    case MessageBoxResult::Ignore: return Standardtexte::Text(Standardtext::Ignorieren);
    case MessageBoxResult::Yes: return Standardtexte::Text(Standardtext::Ja);
    case MessageBoxResult::No: return Standardtexte::Text(Standardtext::Nein);
    case MessageBoxResult::TryAgain: return Standardtexte::Text(Standardtext::Erneut);
    // None and Continue have no case of their own and share this caption.
    default: return Standardtexte::Text(Standardtext::Weiter);
  }
}

}  // namespace varnek::ui
