/*
 * Turns bytes into padded Base64 text and back. The encoder packs three bytes into a 24-bit number
 * and cuts it into four 6-bit indexes into Alphabet; the decoder maps characters back through
 * Wert, rebuilds the same number and cuts the bytes out. The decoder's checks leave exactly one
 * valid text for a byte sequence, so accepted text encodes back to itself.
 */
#include "basis/Base64.h"

#include "basis/Fehler.h"

namespace varnek::basis {

namespace {
constexpr char Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int Wert(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}
}  // namespace

std::string Base64(std::span<const std::uint8_t> d) {
  std::string s;
  // Four characters for each started group of three: 4 bytes give (4 + 2) / 3 * 4 = 8.
  s.reserve((d.size() + 2) / 3 * 4);
  std::size_t i = 0;
  for (; i + 3 <= d.size(); i += 3) {
    const std::uint32_t v = (d[i] << 16) | (d[i + 1] << 8) | d[i + 2];
    s += Alphabet[v >> 18];
    s += Alphabet[(v >> 12) & 63];
    s += Alphabet[(v >> 6) & 63];
    s += Alphabet[v & 63];
  }
  // One or two bytes are left over. The single byte 'f' (0x66) gives v = 0x660000, indexes 25 and
  // 32, and so "Zg==".
  if (const std::size_t rest = d.size() - i) {
    const std::uint32_t v = (d[i] << 16) | (rest == 2 ? d[i + 1] << 8 : 0);
    s += Alphabet[v >> 18];
    s += Alphabet[(v >> 12) & 63];
    s += rest == 2 ? Alphabet[(v >> 6) & 63] : '=';
    s += '=';
  }
  return s;
}

std::string Base64(std::string_view daten) {
  return Base64(std::span(reinterpret_cast<const std::uint8_t*>(daten.data()), daten.size()));
}

std::vector<std::uint8_t> LiesBase64(std::string_view t) {
  if (t.size() % 4 != 0) throw DatenFehler("Base64: Die Länge ist kein Vielfaches von vier.");
  std::vector<std::uint8_t> aus;
  aus.reserve(t.size() / 4 * 3);
  for (std::size_t i = 0; i < t.size(); i += 4) {
    const bool letzte = i + 4 == t.size();
    int v[4];
    int fuell = 0;
    for (int j = 0; j < 4; ++j) {
      const char c = t[i + j];
      // Padding counts only in the last two places of the last group; an earlier '=' goes to Wert,
      // which gives -1 for it.
      if (c == '=' && letzte && j >= 2) {
        v[j] = 0;
        ++fuell;
        continue;
      }
      if (fuell) throw DatenFehler("Base64: Zeichen nach dem Füllzeichen.");
      v[j] = Wert(c);
      if (v[j] < 0) throw DatenFehler("Base64: Ungültiges Zeichen an Stelle " + std::to_string(i + j) + ".");
    }
    const std::uint32_t w = (v[0] << 18) | (v[1] << 12) | (v[2] << 6) | v[3];
    // "Zh==" gives w = 0x661000: the bits below its one byte are not zero, so it is refused.
    if ((fuell == 1 && (w & 0xFF)) || (fuell == 2 && (w & 0xFFFF)))
      throw DatenFehler("Base64: Nicht benutzte Bits sind gesetzt.");
    aus.push_back(static_cast<std::uint8_t>(w >> 16));
    if (fuell < 2) aus.push_back(static_cast<std::uint8_t>(w >> 8));
    if (fuell < 1) aus.push_back(static_cast<std::uint8_t>(w));
  }
  return aus;
}

}  // namespace varnek::basis
