#include "basis/Texthilfen.h"

#include "basis/Leerraum.h"
#include "basis/Utf.h"

namespace varnek::basis {

namespace {

bool IstAsciiLeer(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

}  // namespace

std::string KleinAscii(std::string_view text) {
  std::string aus(text);
  for (char& c : aus) c = KleinAscii(c);
  return aus;
}

bool GleichOhneFallAscii(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (KleinAscii(a[i]) != KleinAscii(b[i])) return false;
  return true;
}

bool EndetMitOhneFallAscii(std::string_view text, std::string_view ende) {
  return text.size() >= ende.size() && GleichOhneFallAscii(text.substr(text.size() - ende.size()), ende);
}

std::string Hex(std::span<const std::uint8_t> daten, bool gross) { return Hex(daten.data(), daten.size(), gross); }

std::string Hex(const void* daten, std::size_t laenge, bool gross) {
  const char* ziffern = gross ? "0123456789ABCDEF" : "0123456789abcdef";
  const auto* b = static_cast<const unsigned char*>(daten);
  std::string s;
  s.reserve(laenge * 2);
  for (std::size_t i = 0; i < laenge; ++i) {
    s.push_back(ziffern[b[i] >> 4]);
    s.push_back(ziffern[b[i] & 15]);
  }
  return s;
}

std::string_view Getrimmt(std::string_view t) {
  std::size_t anfang = 0;
  while (anfang < t.size()) {
    std::size_t p = anfang;
    if (!IstLeerraum(LiesUtf8(t, p))) break;
    anfang = p;
  }
  std::size_t ende = t.size();
  while (ende > anfang) {
    std::size_t s = ende - 1;
    while (s > anfang && (static_cast<unsigned char>(t[s]) & 0xC0) == 0x80) --s;
    std::size_t p = s;
    if (!IstLeerraum(LiesUtf8(t, p)) || p != ende) break;
    ende = s;
  }
  return t.substr(anfang, ende - anfang);
}

std::string_view GetrimmtAscii(std::string_view t) {
  while (!t.empty() && IstAsciiLeer(t.front())) t.remove_prefix(1);
  while (!t.empty() && IstAsciiLeer(t.back())) t.remove_suffix(1);
  return t;
}

}  // namespace varnek::basis
