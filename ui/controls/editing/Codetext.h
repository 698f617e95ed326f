#pragma once
// The shared pieces of the code editor records' text form and hash: "Name { A = 1, B = x }".
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace varnek::ui::Codetext {

void Zahl(std::u16string& ziel, std::int64_t wert);
inline void Wahr(std::u16string& ziel, bool wert) { ziel += wert ? u"True" : u"False"; }
// A null text prints nothing.
inline void Text(std::u16string& ziel, const std::optional<std::u16string>& wert) {
  if (wert) ziel += *wert;
}
// The member's name, or its number when the value has none.
void Glied(std::u16string& ziel, std::uint8_t wert, std::span<const std::u16string_view> namen);
// " = " between name and value, ", " between members.
void Feld(std::u16string& ziel, std::u16string_view name, bool erstes);

inline void Mische(std::size_t& hash, std::size_t wert) noexcept {
  hash ^= wert + 0x9E3779B97F4A7C15ull + (hash << 6) + (hash >> 2);
}
inline std::size_t HashVon(const std::optional<std::u16string>& t) noexcept {
  return t ? std::hash<std::u16string_view>{}(*t) : 0x5A17;
}

}  // namespace varnek::ui::Codetext
