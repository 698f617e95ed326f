#pragma once
// Access keys: a key chord given to an element through the attached Taste, typed anywhere in
// its window, presses the button or moves the focus there. One registry serves the process.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "ui/core/Tasten.h"
#include "ui/core/Typ.h"
#include "ui/core/UIElement.h"
#include "ui/core/VarnekProperty.h"

namespace varnek::ui {

class Zugriffstaste {
public:
  static const Typ& KlassenTyp() {
    static const Typ typ("Zugriffstaste", nullptr, &typeid(Zugriffstaste));
    return typ;
  }
  static constexpr std::size_t HoechsteEintraege = 10'000;
  static constexpr std::int32_t HoechsteTiefe = 1024;
  static constexpr std::int64_t HoechsteKinder = 1'000'000;
  static constexpr std::int32_t Fokusbudget = 10'000;

private:
  static void TasteRueckruf(VarnekObject& o, const std::optional<std::u16string>&,
                            const std::optional<std::u16string>& neu) {
    Merke(o, neu ? &*neu : nullptr);
  }

public:
  static inline VarnekProperty<std::optional<std::u16string>>* const TasteProperty =
      VarnekProperty<std::optional<std::u16string>>::RegisterAttached<Zugriffstaste>(
          "Taste", PropertyMetadata<std::optional<std::u16string>>(std::nullopt).MitGeaendert(&TasteRueckruf));

  static void SetTaste(UIElement* element, std::optional<std::u16string> text);
  static std::optional<std::u16string> GetTaste(const UIElement* element);

  // Registers or replaces (none: removes) the element's chord; an unparsable text or a full
  // registry leaves it without one. Anything but a UIElement takes no part.
  static void Merke(VarnekObject& element, const std::u16string* text);
  // The enabled, visible element of this window with the chord that comes first in the
  // window's tree order; none when there is none. Modifiers match exactly.
  static UIElement* Suche(UIElement& fenster, Key taste, ModifierKeys modifikatoren);
  struct Stellung {
    bool Gefunden = false;
    std::int64_t Position = 0;
  };
  // Whether the element is visible in the window (it and every ancestor up to the window) and
  // its position in the window's depth-first order (the window is 0).
  static Stellung Stelle(UIElement& fenster, UIElement& element);
  // The depth-first counter behind Stelle; `anzahl` counts the elements visited before the
  // target, `budget` the children left.
  static bool Zaehle(Visual& element, const Visual& ziel, std::int64_t& anzahl, std::int64_t& budget,
                     std::int32_t tiefe);
  // A Button is clicked (when enabled); anything else takes the focus, or its first focusable
  // descendant does, and a text box has all its text selected.
  static void Loese(UIElement& ziel);

  // Entries in the registry, dead ones included (tests).
  static std::size_t Eintraege();

  Zugriffstaste() = delete;
};

// The first element of a subtree that can take the focus: visible, Focusable and enabled,
// depth first with the element itself first. Each element visited costs one unit of `budget`;
// an empty budget ends the search without result.
namespace FokusHilfe {
UIElement* Suche(UIElement* element, std::int32_t budget);
}

}  // namespace varnek::ui
