/*
 * Gives a window change report its hash and its readable form, with the free function Text naming
 * the kind for the member Text.
 */
#include "ui/hosts/FensterAenderung.h"

#include "basis/Textform.h"

namespace varnek::ui {

std::string Text(FensterAenderungsArt art) {
  switch (art) {
    case FensterAenderungsArt::Groesse: return "Groesse";
    case FensterAenderungsArt::Skalierung: return "Skalierung";
    case FensterAenderungsArt::Aktiviert: return "Aktiviert";
    case FensterAenderungsArt::Deaktiviert: return "Deaktiviert";
    case FensterAenderungsArt::Minimiert: return "Minimiert";
    case FensterAenderungsArt::Wiederhergestellt: return "Wiederhergestellt";
    case FensterAenderungsArt::Maximiert: return "Maximiert";
    case FensterAenderungsArt::Geschlossen: return "Geschlossen";
    case FensterAenderungsArt::Einzuege: return "Einzuege";
    case FensterAenderungsArt::Verborgen: return "Verborgen";
    case FensterAenderungsArt::Sichtbar: return "Sichtbar";
    case FensterAenderungsArt::Speicherknapp: return "Speicherknapp";
    case FensterAenderungsArt::Vollbild: return "Vollbild";
    case FensterAenderungsArt::Lage: return "Lage";
    case FensterAenderungsArt::InhaltVerloren: return "InhaltVerloren";
  }
  // A value without an enumerator falls through the switch and comes out as its number, so 200
  // gives "200".
  return std::to_string(static_cast<int>(art));
}

std::size_t FensterAenderung::Hash() const {
  // Takes in the same three fields that operator== compares; a field added to one belongs in the
  // other.
  return HashVerbinde(HashVerbinde(static_cast<std::size_t>(Art), Groesse.Hash()), HashDouble(Skalierung));
}

std::string FensterAenderung::Text() const {
  // The qualifier is needed because the member Text hides the free function here.
  return basis::Textform("FensterAenderung")
      .Feld("Art", ui::Text(Art))
      .Feld("Groesse", Groesse)
      .Feld("Skalierung", Skalierung)
      .Ende();
}

}  // namespace varnek::ui
