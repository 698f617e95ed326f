#pragma once
// A value handed to UI Automation before it becomes a VARIANT: nothing (VT_EMPTY), a 32-bit
// integer (VT_I4), a double (VT_R8), a flag (VT_BOOL) or a text (VT_BSTR). Two values match
// when type and value are the same.
#include <cstdint>
#include <string>
#include <variant>

namespace varnek::ui {

using UiaWert = std::variant<std::monostate, std::int32_t, double, bool, std::u16string>;

inline bool IstLeer(const UiaWert& w) noexcept { return std::holds_alternative<std::monostate>(w); }

}  // namespace varnek::ui
