#pragma once
// Bytes → code points for the Unicode fuzz targets: most bytes pick a character that the
// algorithms treat specially, 0xC0 and above read a raw value (three bytes, or four after 0xFF,
// so values beyond U+10FFFF and surrogates arrive too).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace varnek::text::fuzz {

inline std::vector<char32_t> Codepunkte(const std::uint8_t* d, std::size_t n) {
  static const char32_t palette[] = {
      'a',     'b',     '1',     '+',    '$',    ',',    ' ',    '!',    '(',    ')',    '[',    ']',    '-',
      '\t',    '\r',    '\n',    0x5D0,  0x5D1,  0x627,  0x628,  0x644,  0x660,  0x6F0,  0x300,  0x64B,  0xAD,
      0x200B,  0x200D,  0x200C,  0x202A, 0x202B, 0x202C, 0x202D, 0x202E, 0x2066, 0x2067, 0x2068, 0x2069, 0x2029,
      0x2028,  0x3008,  0x3009,  0x2329, 0x232A, 0x300C, 0x3002, 0x4E00, 0x1100, 0x1161, 0x11A8, 0xAC00, 0x1F1E6,
      0x1F1E9, 0x1F468, 0x1F3FB, 0x915,  0x94D,  0x937,  0x93F,  0x430,  0x3B1,  0x2010, 0xA0,   0x3000};
  std::vector<char32_t> aus;
  for (std::size_t i = 0; i < n;) {
    const std::uint8_t b = d[i++];
    if (b < 0xC0) {
      aus.push_back(palette[b % (sizeof palette / sizeof palette[0])]);
    } else {
      const int k = b == 0xFF ? 4 : 3;
      std::uint32_t w = 0;
      for (int j = 0; j < k && i < n; ++j) w = w << 8 | d[i++];
      aus.push_back(static_cast<char32_t>(w));
    }
  }
  return aus;
}

inline void Pruefe(bool bedingung) {
  if (!bedingung) std::abort();
}

}  // namespace varnek::text::fuzz
