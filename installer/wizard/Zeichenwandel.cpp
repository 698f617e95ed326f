#include "installer/wizard/Zeichenwandel.h"

#include <cstdint>

#include "basis/Utf.h"

namespace varnek::fristwerk::installer::wizard {

namespace {

bool IstHoch(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IstTief(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

void DreiByte(std::string& ziel, std::uint32_t c) {
  ziel.push_back(static_cast<char>(0xE0 | (c >> 12)));
  ziel.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
  ziel.push_back(static_cast<char>(0x80 | (c & 0x3F)));
}

// The surrogate that the generalised form ED A0..BF 80..BF at `i` stands for, else 0.
char16_t Surrogatform(std::string_view text, std::size_t i) {
  if (i + 2 >= text.size() || static_cast<std::uint8_t>(text[i]) != 0xED) return 0;
  const auto b1 = static_cast<std::uint8_t>(text[i + 1]);
  const auto b2 = static_cast<std::uint8_t>(text[i + 2]);
  if (b1 < 0xA0 || b1 > 0xBF || (b2 & 0xC0) != 0x80) return 0;
  return static_cast<char16_t>(0xD000 | ((b1 & 0x3F) << 6) | (b2 & 0x3F));
}

}  // namespace

std::string Zeichenwandel::Utf8(std::u16string_view text) {
  std::string aus;
  aus.reserve(text.size() * 3);
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (IstHoch(c) && i + 1 < text.size() && IstTief(text[i + 1])) {
      const char32_t z = 0x10000 + ((static_cast<char32_t>(c) - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      basis::HaengeUtf8An(aus, z);
      ++i;
    } else if (IstHoch(c) || IstTief(c)) {
      DreiByte(aus, c);
    } else {
      basis::HaengeUtf8An(aus, c);
    }
  }
  return aus;
}

std::u16string Zeichenwandel::Utf16(std::string_view text) {
  std::u16string aus;
  aus.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    const auto b = static_cast<std::uint8_t>(text[i]);
    if (const char16_t s = Surrogatform(text, i)) {
      // A high one stays itself only where no low unit can follow it, so that it never pairs
      // into a valid character; otherwise its bytes are kept one by one.
      std::size_t weiter = i + 3;
      bool gueltig = true;
      if (IstTief(s) || weiter == text.size() || (basis::LiesUtf8(text, weiter, &gueltig), gueltig)) {
        aus.push_back(s);
        i += 3;
        continue;
      }
    } else {
      std::size_t pos = i;
      bool gueltig = true;
      const char32_t z = basis::LiesUtf8(text, pos, &gueltig);
      if (gueltig) {
        basis::HaengeUtf16An(aus, z);
        i = pos;
        continue;
      }
    }
    aus.push_back(static_cast<char16_t>(0xDC00 + b));
    ++i;
  }
  return aus;
}

}  // namespace varnek::fristwerk::installer::wizard
