/*
 * Writes and reads numbers through to_chars and from_chars, which ignore the locale. The readers
 * return nullopt unless the entire text is consumed, and LiesGanzzahl builds on LiesNatuerlich by
 * handling the sign itself.
 */
#include "basis/Zahlen.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace varnek::basis {

std::string ZahlText(double wert) {
  if (std::isnan(wert)) return "NaN";
  if (std::isinf(wert)) return wert > 0 ? "∞" : "-∞";
  char puffer[64];
  auto [ende, fehler] = std::to_chars(puffer, puffer + sizeof puffer, wert);
  return std::string(puffer, ende);
}

std::string Dezimal(double wert, int stellen, char komma) {
  if (!std::isfinite(wert)) return ZahlText(wert);
  if (stellen < 0) stellen = 0;
  const double faktor = std::pow(10.0, stellen);
  // Rounds before formatting, because to_chars would settle an exact tie towards the even digit:
  // 0.25 with one decimal becomes 0.3 here, not 0.2.
  const double skaliert = std::round(wert * faktor);
  char puffer[400];
  auto [ende, fehler] =
      std::to_chars(puffer, puffer + sizeof puffer, skaliert / faktor, std::chars_format::fixed, stellen);
  std::string s(puffer, ende);
  // Drops the sign when only zeros remain, so "-0.0" becomes "0.0" while "-0.5" keeps it. Must run
  // before the decimal mark is replaced, since the search expects a dot.
  if (s.size() > 1 && s[0] == '-' && s.find_first_not_of("-0.") == std::string::npos) s.erase(0, 1);
  if (komma != '.')
    for (char& c : s)
      if (c == '.') c = komma;
  return s;
}

std::optional<std::uint64_t> LiesNatuerlich(std::string_view t) {
  if (t.empty()) return std::nullopt;
  for (char c : t)
    if (c < '0' || c > '9') return std::nullopt;
  std::uint64_t wert = 0;
  auto [p, fehler] = std::from_chars(t.data(), t.data() + t.size(), wert);
  // With only digits left, overflow is the failure that remains.
  if (fehler != std::errc() || p != t.data() + t.size()) return std::nullopt;
  return wert;
}

std::optional<std::int64_t> LiesGanzzahl(std::string_view t) {
  const bool negativ = !t.empty() && t[0] == '-';
  const std::string_view ziffern = negativ ? t.substr(1) : t;
  auto betrag = LiesNatuerlich(ziffern);
  if (!betrag) return std::nullopt;
  // A negative magnitude may be 2 to the power 63, one more than a positive one.
  const std::uint64_t grenze = negativ ? std::uint64_t(std::numeric_limits<std::int64_t>::max()) + 1
                                       : std::uint64_t(std::numeric_limits<std::int64_t>::max());
  if (*betrag > grenze) return std::nullopt;
  // Negated while unsigned, because the magnitude of the smallest value has no positive signed
  // counterpart.
  if (negativ) return static_cast<std::int64_t>(0 - *betrag);
  return static_cast<std::int64_t>(*betrag);
}

std::optional<double> LiesZahl(std::string_view t) {
  if (t.empty() || t[0] == '+' || t.front() == ' ' || t.back() == ' ') return std::nullopt;
  double wert = 0;
  auto [p, fehler] = std::from_chars(t.data(), t.data() + t.size(), wert);
  // For "2,5" parsing stops at the comma, short of the end, so the text is refused.
  if (fehler != std::errc() || p != t.data() + t.size()) return std::nullopt;
  return wert;
}

std::optional<std::uint64_t> LiesHex(std::string_view t) {
  // Sixteen digits of four bits fill the result exactly, so the shift below never pushes a digit
  // out.
  if (t.empty() || t.size() > 16) return std::nullopt;
  std::uint64_t wert = 0;
  for (char c : t) {
    int z;
    if (c >= '0' && c <= '9')
      z = c - '0';
    else if (c >= 'a' && c <= 'f')
      z = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F')
      z = c - 'A' + 10;
    else
      return std::nullopt;
    wert = (wert << 4) | static_cast<std::uint64_t>(z);
  }
  return wert;
}

}  // namespace varnek::basis
