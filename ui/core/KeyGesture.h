#pragma once
// A keyboard shortcut: one key with a set of modifiers. Parsed from the modifier words of
// several languages and the mac symbols, so that one shortcut text works for every UI
// language; printed invariantly or for display.
#include <cstddef>
#include <string>
#include <string_view>

#include "ui/core/Tasten.h"

namespace varnek::ui {

struct KeyGesture {
  static constexpr std::size_t HoechsteLaenge = 64;

  ui::Key Key = ui::Key::None;
  ModifierKeys Modifiers = ModifierKeys::None;

  bool operator==(const KeyGesture&) const = default;
  std::size_t Hash() const noexcept {
    return static_cast<std::size_t>(Key) * 31u + static_cast<std::size_t>(Modifiers);
  }
  std::string Text() const;

  static bool TryParse(std::u16string_view text, KeyGesture& gesture);
  // "Ctrl+Win+Alt+Shift+" as given, then the key's name.
  std::u16string ToString() const;
  // In the UI language ("de", "en", "fr" or "it"), or with the mac symbols.
  static std::u16string Anzeige(const KeyGesture& gesture, bool symbole);
  static std::u16string Anzeige(const KeyGesture& gesture, bool symbole, std::string_view sprache);
  // The digit for D0 to D9, else the key's name.
  static std::u16string Name(ui::Key key);
  // The UI language of the built-in texts, from the user-interface culture.
  static std::string Sprache();
};

}  // namespace varnek::ui
