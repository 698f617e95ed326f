#pragma once
// The text-input state of a window that the input manager hands to the host: where the caret
// is, which on-screen keyboard and action key the focused text element wants.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "ui/graphics/Rect.h"

namespace varnek::ui {

enum class Tastaturart : std::uint8_t {
  Text = 0,   // the ordinary text keyboard
  Keine = 1,  // no on-screen keyboard (a read-only text box)
  Ziffern = 2,
  Zahl = 3,
  Dezimalzahl = 4,
  Telefon = 5,
  EMail = 6,
  Url = 7,
  Suche = 8,
};
inline std::span<const std::string_view> Namen(Tastaturart) {
  static constexpr std::string_view namen[] = {"Text",    "Keine", "Ziffern", "Zahl", "Dezimalzahl",
                                               "Telefon", "EMail", "Url",     "Suche"};
  return namen;
}

enum class Eingabeaktion : std::uint8_t {
  Standard = 0,
  Fertig = 1,
  Weiter = 2,  // moves on to the next field; the others end the input
  Los = 3,
  Suchen = 4,
  Senden = 5,
};
inline std::span<const std::string_view> Namen(Eingabeaktion) {
  static constexpr std::string_view namen[] = {"Standard", "Fertig", "Weiter", "Los", "Suchen", "Senden"};
  return namen;
}

struct TexteingabeZustand {
  bool Aktiv = false;
  bool ImeErlaubt = false;
  Rect Caret{};  // in the window root's coordinates
  Tastaturart Tastatur = Tastaturart::Text;
  Eingabeaktion Aktion = Eingabeaktion::Standard;
  bool Mehrzeilig = false;
  bool Kennwort = false;

  bool operator==(const TexteingabeZustand&) const = default;
  std::string Text() const;
};

}  // namespace varnek::ui
