/*
 * Reads dotted version texts into numeric components and compares them with short versions padded
 * by zeros. Text comparison in Gleich is only the fallback when either side does not parse.
 */
#include "basis/Version.h"

#include <algorithm>
#include <limits>

#include "basis/Zahlen.h"

namespace varnek::basis {

std::optional<Version> Version::Lies(std::string_view text) {
  Version v;
  std::size_t anfang = 0;
  while (true) {
    const std::size_t punkt = text.find('.', anfang);
    const std::string_view teil =
        text.substr(anfang, punkt == std::string_view::npos ? std::string_view::npos : punkt - anfang);
    const auto zahl = LiesNatuerlich(teil);
    // 2147483647 is the largest component accepted, so the cast below cannot lose bits.
    if (!zahl || *zahl > std::numeric_limits<std::int32_t>::max()) return std::nullopt;
    v.Teile.push_back(static_cast<std::uint32_t>(*zahl));
    // Checked inside the loop, so reading stops at the fifth component.
    if (v.Teile.size() > 4) return std::nullopt;
    if (punkt == std::string_view::npos) break;
    // After a final dot this equals the text length; substr then gives an empty part, which
    // LiesNatuerlich refuses, so "2." fails.
    anfang = punkt + 1;
  }
  if (v.Teile.size() < 2) return std::nullopt;
  return v;
}

std::weak_ordering Version::operator<=>(const Version& andere) const {
  const std::size_t n = std::max(Teile.size(), andere.Teile.size());
  for (std::size_t i = 0; i < n; ++i) {
    const std::uint32_t a = i < Teile.size() ? Teile[i] : 0;
    const std::uint32_t b = i < andere.Teile.size() ? andere.Teile[i] : 0;
    if (auto c = a <=> b; c != 0) return c;
  }
  return std::weak_ordering::equivalent;
}

bool Version::Gleich(std::string_view a, std::string_view b) {
  const std::optional<Version> va = Lies(a);
  const std::optional<Version> vb = Lies(b);
  if (va && vb) return *va == *vb;
  return a == b;
}

std::string Version::Text() const {
  std::string s;
  for (std::size_t i = 0; i < Teile.size(); ++i) {
    if (i) s += '.';
    s += std::to_string(Teile[i]);
  }
  return s;
}

}  // namespace varnek::basis
