#include "basis/Utf.h"

#include "basis/Fehler.h"

namespace varnek::basis {

namespace {
constexpr char32_t Ersatz = 0xFFFD;

bool Folgebyte(unsigned char b) { return (b & 0xC0) == 0x80; }
}  // namespace

char32_t LiesUtf8(std::string_view t, std::size_t& pos, bool* gueltig) {
  auto b = [&](std::size_t i) { return static_cast<unsigned char>(t[i]); };
  const unsigned char b0 = b(pos);
  if (gueltig) *gueltig = true;
  if (b0 < 0x80) {
    ++pos;
    return b0;
  }
  // Ranges of the second byte follow the well-formed table of the Unicode standard, so
  // overlong forms and surrogates count as ill-formed after their first byte.
  std::size_t laenge = 0;
  unsigned char lo = 0x80, hi = 0xBF;
  char32_t wert = 0;
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    laenge = 2;
    wert = b0 & 0x1F;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    laenge = 3;
    wert = b0 & 0x0F;
    if (b0 == 0xE0) lo = 0xA0;
    if (b0 == 0xED) hi = 0x9F;
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    laenge = 4;
    wert = b0 & 0x07;
    if (b0 == 0xF0) lo = 0x90;
    if (b0 == 0xF4) hi = 0x8F;
  } else {
    ++pos;
    if (gueltig) *gueltig = false;
    return Ersatz;
  }
  std::size_t i = 1;
  for (; i < laenge; ++i) {
    if (pos + i >= t.size()) break;
    const unsigned char c = b(pos + i);
    if (i == 1 ? (c < lo || c > hi) : !Folgebyte(c)) break;
    wert = (wert << 6) | (c & 0x3F);
  }
  if (i < laenge) {
    pos += i;
    if (gueltig) *gueltig = false;
    return Ersatz;
  }
  pos += laenge;
  return wert;
}

char32_t LiesUtf16(std::u16string_view t, std::size_t& pos, bool* gueltig) {
  const char16_t c = t[pos++];
  if (gueltig) *gueltig = true;
  if (c < 0xD800 || c > 0xDFFF) return c;
  if (c <= 0xDBFF && pos < t.size() && t[pos] >= 0xDC00 && t[pos] <= 0xDFFF) {
    const char16_t d = t[pos++];
    return 0x10000 + ((static_cast<char32_t>(c) - 0xD800) << 10) + (d - 0xDC00);
  }
  if (gueltig) *gueltig = false;
  return Ersatz;
}

bool HaengeUtf8An(std::string& z, char32_t c) {
  if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return false;
  if (c < 0x80) {
    z.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    z.push_back(static_cast<char>(0xC0 | (c >> 6)));
    z.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    z.push_back(static_cast<char>(0xE0 | (c >> 12)));
    z.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    z.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    z.push_back(static_cast<char>(0xF0 | (c >> 18)));
    z.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    z.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    z.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
  return true;
}

bool HaengeUtf16An(std::u16string& z, char32_t c) {
  if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return false;
  if (c < 0x10000) {
    z.push_back(static_cast<char16_t>(c));
  } else {
    c -= 0x10000;
    z.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
    z.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
  }
  return true;
}

std::u16string Utf16(std::string_view utf8, Schlecht wie) {
  std::u16string aus;
  aus.reserve(utf8.size());
  std::size_t pos = 0;
  while (pos < utf8.size()) {
    const std::size_t anfang = pos;
    bool gut = true;
    const char32_t c = LiesUtf8(utf8, pos, &gut);
    if (!gut && wie == Schlecht::Ablehnen)
      throw DatenFehler("UTF-8: ungültige Bytefolge an Stelle " + std::to_string(anfang) + ".");
    HaengeUtf16An(aus, c);
  }
  return aus;
}

std::string Utf8(std::u16string_view utf16, Schlecht wie) {
  std::string aus;
  aus.reserve(utf16.size());
  std::size_t pos = 0;
  while (pos < utf16.size()) {
    const std::size_t anfang = pos;
    bool gut = true;
    const char32_t c = LiesUtf16(utf16, pos, &gut);
    if (!gut && wie == Schlecht::Ablehnen)
      throw DatenFehler("UTF-16: einzelnes Ersatzzeichen an Stelle " + std::to_string(anfang) + ".");
    HaengeUtf8An(aus, c);
  }
  return aus;
}

bool IstUtf8(std::string_view text) {
  std::size_t pos = 0;
  bool gut = true;
  while (pos < text.size() && gut) LiesUtf8(text, pos, &gut);
  return gut;
}

bool IstUtf16(std::u16string_view text) {
  std::size_t pos = 0;
  bool gut = true;
  while (pos < text.size() && gut) LiesUtf16(text, pos, &gut);
  return gut;
}

}  // namespace varnek::basis
