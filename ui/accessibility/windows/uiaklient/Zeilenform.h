#pragma once
// The line a UI Automation client writes per element, shared by the client and the tests that
// compare its lines with the tree's own: the properties in their order, and texts escaped so that
// tabs and line ends cannot break a line.
#include <cstdint>
#include <string>

namespace varnek::ui::uiaklient {

struct Eigenschaft {
  const char* Name;
  std::int32_t Id;
};
inline constexpr Eigenschaft Eigenschaften[] = {
    {"Name", 30005},       {"ControlType", 30003},      {"AutomationId", 30011},
    {"ClassName", 30012},  {"FrameworkId", 30024},      {"HelpText", 30013},
    {"IsEnabled", 30010},  {"HasKeyboardFocus", 30008}, {"IsKeyboardFocusable", 30009},
    {"IsPassword", 30019}, {"IsControlElement", 30016}, {"IsContentElement", 30017},
};

inline std::string Maskiert(const std::string& s) {
  std::string aus;
  for (char c : s) {
    if (c == '\\')
      aus += "\\\\";
    else if (c == '\t')
      aus += "\\t";
    else if (c == '\n')
      aus += "\\n";
    else
      aus += c;
  }
  return aus;
}

}  // namespace varnek::ui::uiaklient
