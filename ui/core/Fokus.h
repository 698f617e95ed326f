/*
 * Declares two classes that cannot be instantiated and merely hold attached properties with their
 * static accessors. The state sits on the elements that carry the properties, and the definitions
 * reject a null element where they read or write one. Merke and Vergiss have to be called in step
 * with focus changes and removals, because FokusZurueck trusts the stored pointer.
 */
#pragma once
// The focus memory of focus scopes and the attached arrow-key navigation mode.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "ui/core/VarnekObject.h"

namespace varnek::ui {

class UIElement;
class Visual;

enum class KeyboardNavigationMode : std::uint8_t {
  Continue = 0,
  Once = 1,
  Cycle = 2,
  None = 3,
  Contained = 4,
  Local = 5
};
inline std::span<const std::string_view> Namen(KeyboardNavigationMode) {
  // The position of a name equals its enumerator value, so a new mode needs its name at the same
  // index.
  static constexpr std::string_view namen[] = {"Continue", "Once", "Cycle", "None", "Contained", "Local"};
  return namen;
}

class FocusManager {
public:
  FocusManager() = delete;
  // The static inside the function is built on first use, so property registration during static
  // initialisation can already ask for it.
  static const Typ& KlassenTyp() {
    static const Typ typ("FocusManager", nullptr, &typeid(FocusManager));
    return typ;
  }

  // False by default: without any marked scope, GetFocusScope falls back to the topmost element.
  static inline VarnekProperty<bool>* const IsFocusScopeProperty =
      VarnekProperty<bool>::RegisterAttached<FocusManager>("IsFocusScope", PropertyMetadata<bool>(false));
  // The element last focused inside the scope.
  static inline VarnekProperty<UIElement*>* const FocusedElementProperty =
      VarnekProperty<UIElement*>::RegisterAttached<FocusManager>("FocusedElement",
                                                                 PropertyMetadata<UIElement*>(nullptr));

  static void SetIsFocusScope(UIElement* element, bool wert);
  static bool GetIsFocusScope(const UIElement* element);
  static UIElement* GetFocusedElement(const UIElement* element);
  static UIElement* GetFocusScope(UIElement* element);
  // Focuses the element last focused in the scope of `bereich`.
  static bool FokusZurueck(UIElement* bereich);
  // Does nothing for an element that is itself a scope.
  static void Merke(UIElement* element);
  // A child left `von`: scopes from there upwards forget elements under `entfernt`.
  static void Vergiss(const Visual* entfernt, Visual* von);
};

class KeyboardNavigation {
public:
  KeyboardNavigation() = delete;
  static const Typ& KlassenTyp() {
    static const Typ typ("KeyboardNavigation", nullptr, &typeid(KeyboardNavigation));
    return typ;
  }

  // The limit of 6 follows the number of modes and must grow with the enum. Local (5) passes,
  // while a cast value of 6 is refused.
  static inline VarnekProperty<KeyboardNavigationMode>* const DirectionalNavigationProperty =
      VarnekProperty<KeyboardNavigationMode>::RegisterAttached<KeyboardNavigation>(
          "DirectionalNavigation",
          PropertyMetadata<KeyboardNavigationMode>(KeyboardNavigationMode::None)
              .MitPruefe([](const KeyboardNavigationMode& m) { return static_cast<std::uint8_t>(m) < 6; }));

  static KeyboardNavigationMode GetDirectionalNavigation(const VarnekObject* element);
  static void SetDirectionalNavigation(VarnekObject* element, KeyboardNavigationMode modus);
};

}  // namespace varnek::ui
