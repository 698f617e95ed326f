#pragma once
// The platform-neutral key codes, the modifier flags and the pointer vocabularies that the
// input records and the input events carry.
#include <cstdint>
#include <span>
#include <string_view>

namespace varnek::ui {

enum class Key : std::uint8_t {
  None = 0,
  Back,
  Tab,
  Enter,
  Escape,
  Space,
  PageUp,
  PageDown,
  End,
  Home,
  Left,
  Up,
  Right,
  Down,
  Insert,
  Delete,
  PrintScreen,
  Pause,
  CapsLock,
  NumLock,
  Scroll,
  Apps,
  D0,
  D1,
  D2,
  D3,
  D4,
  D5,
  D6,
  D7,
  D8,
  D9,
  A,
  B,
  C,
  D,
  E,
  F,
  G,
  H,
  I,
  J,
  K,
  L,
  M,
  N,
  O,
  P,
  Q,
  R,
  S,
  T,
  U,
  V,
  W,
  X,
  Y,
  Z,
  NumPad0,
  NumPad1,
  NumPad2,
  NumPad3,
  NumPad4,
  NumPad5,
  NumPad6,
  NumPad7,
  NumPad8,
  NumPad9,
  Multiply,
  Add,
  Separator,
  Subtract,
  Decimal,
  Divide,
  F1,
  F2,
  F3,
  F4,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,
  F11,
  F12,
  F13,
  F14,
  F15,
  F16,
  F17,
  F18,
  F19,
  F20,
  F21,
  F22,
  F23,
  F24,
  LeftShift,
  RightShift,
  LeftCtrl,
  RightCtrl,
  LeftAlt,
  RightAlt,
  LWin,
  RWin,
  OemSemicolon,
  OemPlus,
  OemComma,
  OemMinus,
  OemPeriod,
  OemQuestion,
  OemTilde,
  OemOpenBrackets,
  OemPipe,
  OemCloseBrackets,
  OemQuotes,
  Oem8,
  OemBackslash,
};
static_assert(static_cast<int>(Key::D0) == 22 && static_cast<int>(Key::A) == 32 &&
              static_cast<int>(Key::NumPad0) == 58 && static_cast<int>(Key::F1) == 74 &&
              static_cast<int>(Key::LeftShift) == 98 && static_cast<int>(Key::OemBackslash) == 118);

std::span<const std::string_view> Namen(Key);

enum class ModifierKeys : std::uint8_t { None = 0, Alt = 1, Control = 2, Shift = 4, Windows = 8 };
constexpr ModifierKeys operator|(ModifierKeys a, ModifierKeys b) {
  return static_cast<ModifierKeys>(static_cast<std::uint8_t>(a) | static_cast<std::uint8_t>(b));
}
constexpr ModifierKeys operator&(ModifierKeys a, ModifierKeys b) {
  return static_cast<ModifierKeys>(static_cast<std::uint8_t>(a) & static_cast<std::uint8_t>(b));
}
constexpr bool Hat(ModifierKeys menge, ModifierKeys m) { return (menge & m) != ModifierKeys::None; }

enum class ZeigerArt : std::uint8_t { Maus = 0, Touch = 1, Stift = 2 };
inline std::span<const std::string_view> Namen(ZeigerArt) {
  static constexpr std::string_view namen[] = {"Maus", "Touch", "Stift"};
  return namen;
}

enum class ZeigerTasten : std::uint8_t { None = 0, Links = 1, Rechts = 2, Mitte = 4, X1 = 8, X2 = 16 };
constexpr ZeigerTasten operator|(ZeigerTasten a, ZeigerTasten b) {
  return static_cast<ZeigerTasten>(static_cast<std::uint8_t>(a) | static_cast<std::uint8_t>(b));
}
constexpr ZeigerTasten operator&(ZeigerTasten a, ZeigerTasten b) {
  return static_cast<ZeigerTasten>(static_cast<std::uint8_t>(a) & static_cast<std::uint8_t>(b));
}

// The effects of a drop; only the low three bits are used.
enum class DragDropEffects : std::uint32_t { None = 0, Copy = 1, Move = 2, Link = 4, All = 7 };
constexpr DragDropEffects operator|(DragDropEffects a, DragDropEffects b) {
  return static_cast<DragDropEffects>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}
constexpr DragDropEffects operator&(DragDropEffects a, DragDropEffects b) {
  return static_cast<DragDropEffects>(static_cast<std::uint32_t>(a) & static_cast<std::uint32_t>(b));
}
constexpr bool Hat(DragDropEffects menge, DragDropEffects e) { return (menge & e) != DragDropEffects::None; }

}  // namespace varnek::ui
