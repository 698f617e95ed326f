/*
 * Builds the icon set from Symbole.inc, which is included repeatedly under different macros to
 * yield indices, path strings and accessors in one common order. The first call of any accessor,
 * list or HatRichtung builds the whole set, and later calls hand out references or spans into it.
 */
#include "ui/controls/base/Symbole.h"

#include <array>

#include "ui/theme/Gestalt.h"

namespace varnek::ui::Symbole {
namespace {

enum Index : std::size_t {
#define VARNEK_SYMBOL(name, pfad) i##name,
#include "ui/controls/base/Symbole.inc"
#undef VARNEK_SYMBOL
  iEnde
};
// An icon added to Symbole.inc without raising Anzahl stops the build here.
static_assert(iEnde == Anzahl);

// The entries at iKalender and iUhr are not parsed here, since Satz takes those two from Gestalt.
constexpr std::u16string_view Pfade[] = {
#define VARNEK_SYMBOL(name, pfad) pfad,
#include "ui/controls/base/Symbole.inc"
#undef VARNEK_SYMBOL
};

// Benannte shares its objects with Alle, so Alle must be filled first.
struct Satz {
  std::array<Symbol, Anzahl> Alle;
  std::array<std::pair<std::u16string_view, Symbol>, 26> Benannte;

  Satz() {
    for (std::size_t i = 0; i < Anzahl; ++i) {
      // The theme fills its date and time fields before the icons exist; both hand out one object.
      if (i == iKalender)
        Alle[i] = Gestalt::Kalendersymbol();
      else if (i == iUhr)
        Alle[i] = Gestalt::Uhrsymbol();
      else
        Alle[i] = PathGeometry::Parse(Pfade[i]);
    }
    std::size_t n = 0;
    // The first pair fixes the element type for the braces after it. The size 26 of Benannte must
    // match this list, as n is not checked against it.
    for (auto [name, i] : {std::pair{u"Haken", iHaken},
                           {u"Schliessen", iSchliessen},
                           {u"Plus", iPlus},
                           {u"Minus", iMinus},
                           {u"ChevronOben", iChevronOben},
                           {u"ChevronUnten", iChevronUnten},
                           {u"ChevronLinks", iChevronLinks},
                           {u"ChevronRechts", iChevronRechts},
                           {u"PfeilLinks", iPfeilLinks},
                           {u"PfeilRechts", iPfeilRechts},
                           {u"Suche", iSuche},
                           {u"Menue", iMenue},
                           {u"Info", iInfo},
                           {u"Warnung", iWarnung},
                           {u"Fehler", iFehler},
                           {u"Ordner", iOrdner},
                           {u"Datei", iDatei},
                           {u"Speichern", iSpeichern},
                           {u"Loeschen", iLoeschen},
                           {u"Bearbeiten", iBearbeiten},
                           {u"Kopieren", iKopieren},
                           {u"Aktualisieren", iAktualisieren},
                           {u"Startseite", iStartseite},
                           {u"Stern", iStern},
                           {u"Maximieren", iMaximieren},
                           {u"Wiederherstellen", iWiederherstellen}})
      Benannte[n++] = {name, Alle[i]};
  }
};

// A function-local static is built once, even if several threads call first, and the returned
// spans and references stay valid until the program's static objects are destroyed.
const Satz& Symbolsatz() {
  static const Satz satz;
  return satz;
}

}  // namespace

#define VARNEK_SYMBOL(name, pfad) \
  const Symbol& name() { return Symbolsatz().Alle[i##name]; }
#include "ui/controls/base/Symbole.inc"
#undef VARNEK_SYMBOL

std::span<const Symbol, Anzahl> Alle() { return Symbolsatz().Alle; }

std::span<const std::pair<std::u16string_view, Symbol>> Benannte() { return Symbolsatz().Benannte; }

bool HatRichtung(const PathGeometry* geometrie) {
  if (!geometrie) return false;
  const auto& a = Symbolsatz().Alle;
  // Compares addresses, so an icon added here must come from this set. SternHalb belongs because
  // its filled half has a side.
  for (std::size_t i : {iChevronLinks, iChevronRechts, iPfeilLinks, iPfeilRechts, iSternHalb})
    if (a[i].get() == geometrie) return true;
  return false;
}

}  // namespace varnek::ui::Symbole
