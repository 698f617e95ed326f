/*
 * Encodes one label: ASCII characters are copied first, then the others are inserted in ascending
 * order of code point, each as a variable-length number. Kodiere keeps the running distance delta,
 * and Vorspann adapts the digit thresholds after each insertion. For example, U+00FC alone gives
 * "tda".
 */
#include "ui/controls/base/Punycode.h"

#include <cstdint>
#include <limits>

namespace varnek::ui::Punycode {
namespace {

constexpr std::uint32_t kBasis = 36, kTMin = 1, kTMax = 26, kSchraeg = 38, kDaempfung = 700;
constexpr std::uint32_t kStartVorspann = 72, kStartZeichen = 128;
constexpr std::uint32_t kGrenze = std::numeric_limits<std::uint32_t>::max();

// 0 to 25 become a to z, 26 to 35 become 0 to 9.
char Ziffer(std::uint32_t d) { return static_cast<char>(d < 26 ? 'a' + d : '0' + (d - 26)); }

std::uint32_t Vorspann(std::uint32_t delta, std::uint32_t anzahl, bool erstes) {
  delta = erstes ? delta / kDaempfung : delta / 2;
  delta += delta / anzahl;
  std::uint32_t k = 0;
  while (delta > ((kBasis - kTMin) * kTMax) / 2) {
    delta /= kBasis - kTMin;
    k += kBasis;
  }
  return k + (kBasis - kTMin + 1) * delta / (delta + kSchraeg);
}

}  // namespace

std::optional<std::string> Kodiere(std::span<const char32_t> zeichen) {
  std::string aus;
  for (const char32_t c : zeichen) {
    if (c > 0x10FFFF) return std::nullopt;
    if (c < 0x80) aus.push_back(static_cast<char>(c));
  }
  const auto grundzahl = static_cast<std::uint32_t>(aus.size());
  if (zeichen.size() >= kGrenze) return std::nullopt;
  const auto gesamt = static_cast<std::uint32_t>(zeichen.size());
  // Written even if nothing follows, so "abc" gives "abc-"; a label without ASCII gets no hyphen.
  if (grundzahl > 0) aus.push_back('-');
  std::uint32_t n = kStartZeichen, delta = 0, vorspann = kStartVorspann, erledigt = grundzahl;
  while (erledigt < gesamt) {
    std::uint32_t m = kGrenze;
    // Finds the smallest code point not yet handled.
    for (const char32_t c : zeichen)
      if (c >= n && c < m) m = c;
    // Tested by division, because the product on the next line could itself wrap.
    if (m - n > (kGrenze - delta) / (erledigt + 1)) return std::nullopt;
    delta += (m - n) * (erledigt + 1);
    n = m;
    for (const char32_t c : zeichen) {
      if (c < n && ++delta == 0) return std::nullopt;
      if (c != n) continue;
      // For "bücher" delta is 124 * 6 = 744, plus 1 for the b before it. 745 then yields the
      // digits 10, 21, 0, so "bcher-kva".
      std::uint32_t q = delta;
      for (std::uint32_t k = kBasis;; k += kBasis) {
        const std::uint32_t t = k <= vorspann ? kTMin : k >= vorspann + kTMax ? kTMax : k - vorspann;
        if (q < t) break;
        aus.push_back(Ziffer(t + (q - t) % (kBasis - t)));
        q = (q - t) / (kBasis - t);
      }
      aus.push_back(Ziffer(q));
      vorspann = Vorspann(delta, erledigt + 1, erledigt == grundzahl);
      delta = 0;
      ++erledigt;
    }
    if (delta == kGrenze) return std::nullopt;
    ++delta;
    ++n;
  }
  return aus;
}

}  // namespace varnek::ui::Punycode
