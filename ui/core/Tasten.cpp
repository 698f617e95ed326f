#include "ui/core/Tasten.h"

namespace varnek::ui {

std::span<const std::string_view> Namen(Key) {
  static constexpr std::string_view namen[] = {
      "None", "Back", "Tab", "Enter", "Escape", "Space", "PageUp", "PageDown", "End", "Home", "Left", "Up",
      "Right", "Down", "Insert", "Delete", "PrintScreen", "Pause", "CapsLock", "NumLock", "Scroll", "Apps",
      "D0", "D1", "D2", "D3", "D4", "D5", "D6", "D7", "D8", "D9",
      "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R", "S", "T", "U",
      "V", "W", "X", "Y", "Z",
      "NumPad0", "NumPad1", "NumPad2", "NumPad3", "NumPad4", "NumPad5", "NumPad6", "NumPad7", "NumPad8",
      "NumPad9", "Multiply", "Add", "Separator", "Subtract", "Decimal", "Divide",
      "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12", "F13", "F14", "F15", "F16",
      "F17", "F18", "F19", "F20", "F21", "F22", "F23", "F24",
      "LeftShift", "RightShift", "LeftCtrl", "RightCtrl", "LeftAlt", "RightAlt", "LWin", "RWin",
      "OemSemicolon", "OemPlus", "OemComma", "OemMinus", "OemPeriod", "OemQuestion", "OemTilde",
      "OemOpenBrackets", "OemPipe", "OemCloseBrackets", "OemQuotes", "Oem8", "OemBackslash"};
  static_assert(std::size(namen) == 119);
  return namen;
}

}  // namespace varnek::ui
