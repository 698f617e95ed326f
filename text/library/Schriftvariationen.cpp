#include "text/library/Schriftvariationen.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

#include "basis/Leerraum.h"
#include "basis/Utf.h"

namespace varnek::text::Schriftvariationen {

namespace {

constexpr std::size_t kHoechstTeile = 64;

bool IstLeer(char16_t c) { return basis::IstLeerraum(c); }

std::u16string_view Getrimmt(std::u16string_view t) {
  // White space lies in the basic plane only, so code units suffice.
  while (!t.empty() && IstLeer(t.front())) t.remove_prefix(1);
  while (!t.empty() && IstLeer(t.back())) t.remove_suffix(1);
  return t;
}

// Whether an out-of-range decimal (digits, one point, exponent; checked by the caller) is
// too large rather than too small: the position of its first significant digit plus the
// exponent.
bool ZuGross(std::string_view t) {
  std::int64_t vorPunkt = 0;    // significant digits before the point
  std::int64_t nullenNach = 0;  // zeros after the point before the first significant digit
  bool punkt = false;
  bool signifikant = false;
  std::size_t i = 0;
  for (; i < t.size() && t[i] != 'e' && t[i] != 'E'; ++i) {
    const char c = t[i];
    if (c == '.') {
      punkt = true;
    } else if (!signifikant && c == '0') {
      if (punkt) ++nullenNach;
    } else {
      signifikant = true;
      if (!punkt) ++vorPunkt;
    }
  }
  std::int64_t exponent = 0;
  if (i < t.size()) {
    ++i;
    bool negativ = false;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) negativ = t[i++] == '-';
    for (; i < t.size(); ++i) exponent = std::min<std::int64_t>(exponent * 10 + (t[i] - '0'), 1'000'000'000);
    if (negativ) exponent = -exponent;
  }
  const std::int64_t lage = vorPunkt > 0 ? vorPunkt : -nullenNach;
  return lage + exponent > 0;
}

// A decimal number in the invariant form: an optional sign, digits with a point, an
// exponent. std::from_chars takes no "+" and nothing but digits after the sign, so the sign
// is read here.
std::optional<double> LiesZahl(std::u16string_view text) {
  std::string t;
  t.reserve(text.size());
  for (char16_t c : text) {
    if (c > 0x7E) return std::nullopt;
    t += static_cast<char>(c);
  }
  bool negativ = false;
  std::string_view rest = t;
  if (!rest.empty() && (rest[0] == '+' || rest[0] == '-')) {
    negativ = rest[0] == '-';
    rest.remove_prefix(1);
  }
  // Only digits and a point may start the number: no second sign, no "inf" or "nan".
  if (rest.empty() || !((rest[0] >= '0' && rest[0] <= '9') || rest[0] == '.')) return std::nullopt;
  double wert = 0;
  const auto [ende, fehler] = std::from_chars(rest.data(), rest.data() + rest.size(), wert, std::chars_format::general);
  if (ende != rest.data() + rest.size()) return std::nullopt;
  if (fehler == std::errc::result_out_of_range) {
    if (ZuGross(rest)) return std::nullopt;
    wert = 0;
  } else if (fehler != std::errc()) {
    return std::nullopt;
  }
  if (!std::isfinite(wert)) return std::nullopt;
  return negativ ? -wert : wert;
}

}  // namespace

const std::shared_ptr<const Variationswerte>& Keine() {
  static const auto keine = std::make_shared<const Variationswerte>();
  return keine;
}

std::shared_ptr<const Variationswerte> Lies(std::u16string_view text) {
  if (Getrimmt(text).empty()) return Keine();
  auto werte = std::make_shared<Variationswerte>();
  std::size_t teile = 0;
  std::u16string_view rest = text;
  while (teile < kHoechstTeile) {
    const auto komma = rest.find(u',');
    const std::u16string_view teil = Getrimmt(rest.substr(0, komma));
    ++teile;
    std::u16string_view tag;
    std::u16string_view wert;
    bool gut = false;
    if (!teil.empty() && (teil[0] == u'"' || teil[0] == u'\'')) {
      const auto zu = teil.find(teil[0], 1);
      if (zu != std::u16string_view::npos) {
        tag = teil.substr(1, zu - 1);
        wert = teil.substr(zu + 1);
        gut = true;
      }
    } else {
      const auto luecke = teil.find_first_of(u" \t");
      if (luecke != std::u16string_view::npos) {
        tag = teil.substr(0, luecke);
        wert = teil.substr(luecke);
        gut = true;
      }
    }
    if (gut && tag.size() == 4) {
      std::string schluessel;
      for (char16_t c : tag) {
        if (c < 0x20 || c > 0x7E) break;
        schluessel += static_cast<char>(c);
      }
      if (schluessel.size() == 4) {
        if (const auto zahl = LiesZahl(Getrimmt(wert))) (*werte)[schluessel] = *zahl;
      }
    }
    if (komma == std::u16string_view::npos) break;
    rest.remove_prefix(komma + 1);
  }
  if (werte->empty()) return Keine();
  return werte;
}

}  // namespace varnek::text::Schriftvariationen
