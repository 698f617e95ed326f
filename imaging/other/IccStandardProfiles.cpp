/*
 * Builds ICC profile bytes in memory. The tag builders return finished tag bodies, Assemble lays
 * them out behind a 128-byte header and a tag table, and BuildMatrixTrcRgb feeds it the fixed set
 * for the built-in profile. Numbers go out big-endian, and buffers start zero-filled, so reserved
 * fields, terminators and padding are zero simply because nothing writes them.
 */
#include "imaging/other/IccStandardProfiles.h"

#include <algorithm>
#include <cmath>

#include "basis/Utf.h"

namespace varnek::imaging::IccStandardProfiles {

namespace {

// Two's complement with 16 fraction bits: 0.9642 * 65536 = 63189.8 rounds to 63190 = 0xF6D6.
// Out-of-range values saturate first, because casting them would be undefined.
std::uint32_t S15Fixed16(double v) {
  const double r = std::nearbyint(v * 65536.0);  // the default mode rounds half to even
  if (r >= 2147483648.0) return 0x7FFFFFFFu;
  if (r < -2147483648.0) return 0x80000000u;
  return static_cast<std::uint32_t>(static_cast<std::int32_t>(r));
}

}  // namespace

// Neither checks bounds nor adds a NUL: position + text.size() must not exceed bytes.size().
void WriteAsciiInto(std::span<std::uint8_t> bytes, std::size_t position, std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) bytes[position + i] = static_cast<std::uint8_t>(text[i]);
}

void WriteUInt32(std::span<std::uint8_t> bytes, std::size_t position, std::uint32_t value) {
  for (std::size_t i = 0; i < 4; ++i) bytes[position + i] = static_cast<std::uint8_t>(value >> (24 - 8 * i));
}

std::vector<std::uint8_t> XyzType(double x, double y, double z) {
  std::vector<std::uint8_t> b(20);
  WriteAsciiInto(b, 0, "XYZ ");
  WriteUInt32(b, 8, S15Fixed16(x));
  WriteUInt32(b, 12, S15Fixed16(y));
  WriteUInt32(b, 16, S15Fixed16(z));
  return b;
}

std::vector<std::uint8_t> GammaCurve(double gamma) {
  std::vector<std::uint8_t> b(14);
  WriteAsciiInto(b, 0, "curv");
  WriteUInt32(b, 8, 1);
  // With a count of 1 the entry is the exponent with 8 fraction bits: 2.2 * 256 = 563.2 is stored
  // as 563 = 0x0233, so a reader gets 2.19921875.
  const auto wert = static_cast<std::uint16_t>(std::clamp(std::nearbyint(gamma * 256.0), 0.0, 65535.0));
  b[12] = static_cast<std::uint8_t>(wert >> 8);
  b[13] = static_cast<std::uint8_t>(wert);
  return b;
}

std::vector<std::uint8_t> TextDescription(std::string_view text) {
  std::string ascii;
  for (std::size_t pos = 0; pos < text.size();) {
    const char32_t c = basis::LiesUtf8(text, pos);
    ascii += c > 127 ? '?' : static_cast<char>(c);
  }
  // Type, reserved, count, text and its NUL, then the empty Unicode and ScriptCode parts.
  std::vector<std::uint8_t> b(ascii.size() + 91);
  WriteAsciiInto(b, 0, "desc");
  WriteUInt32(b, 8, static_cast<std::uint32_t>(ascii.size() + 1));
  WriteAsciiInto(b, 12, ascii);
  return b;
}

std::vector<std::uint8_t> Assemble(std::string_view deviceClass, std::string_view colorSpace,
                                   std::string_view connectionSpace,
                                   const std::vector<std::pair<std::string, std::vector<std::uint8_t>>>& tags) {
  struct Eintrag {
    std::size_t versatz;
    std::size_t laenge;
  };
  std::vector<Eintrag> eintraege;
  // Tag data begins behind the header, the tag count at 128 and 12 bytes per entry: nine tags give
  // 132 + 108 = 240.
  std::size_t ende = 132 + 12 * tags.size();
  for (std::size_t i = 0; i < tags.size(); ++i) {
    const std::vector<std::uint8_t>& daten = tags[i].second;
    std::size_t versatz = ende;
    bool geteilt = false;
    for (std::size_t j = 0; j < i && !geteilt; ++j)
      if (tags[j].second == daten) {
        versatz = eintraege[j].versatz;
        geteilt = true;
      }
    eintraege.push_back({versatz, daten.size()});
    // Padding to 4 keeps the next offset aligned: 113 bytes take up 116. The table entry keeps the
    // unpadded length.
    if (!geteilt) ende += (daten.size() + 3) / 4 * 4;
  }
  std::vector<std::uint8_t> b(ende);
  WriteUInt32(b, 0, static_cast<std::uint32_t>(ende));
  WriteUInt32(b, 8, 0x02400000u);
  // Cut to four characters so that a longer signature cannot spill into the next field; a shorter
  // one leaves zeros.
  WriteAsciiInto(b, 12, deviceClass.substr(0, 4));
  WriteAsciiInto(b, 16, colorSpace.substr(0, 4));
  WriteAsciiInto(b, 20, connectionSpace.substr(0, 4));
  WriteAsciiInto(b, 36, "acsp");
  WriteUInt32(b, 68, S15Fixed16(0.9642));
  WriteUInt32(b, 72, S15Fixed16(1.0));
  WriteUInt32(b, 76, S15Fixed16(0.8249));
  WriteUInt32(b, 128, static_cast<std::uint32_t>(tags.size()));
  for (std::size_t i = 0; i < tags.size(); ++i) {
    const std::size_t pos = 132 + 12 * i;
    WriteAsciiInto(b, pos, std::string_view(tags[i].first).substr(0, 4));
    WriteUInt32(b, pos + 4, static_cast<std::uint32_t>(eintraege[i].versatz));
    WriteUInt32(b, pos + 8, static_cast<std::uint32_t>(eintraege[i].laenge));
    // Shared data is written again at the same offset with the same bytes, which changes nothing.
    std::copy(tags[i].second.begin(), tags[i].second.end(), b.begin() + std::ptrdiff_t(eintraege[i].versatz));
  }
  return b;
}

std::vector<std::uint8_t> BuildMatrixTrcRgb() {
  // Identical bytes for the three curve tags let Assemble store them once.
  const std::vector<std::uint8_t> trc = GammaCurve(2.2);
  return Assemble("mntr", "RGB ", "XYZ ",
                  {{"desc", TextDescription("sRGB (Varnek built-in)")},
                   {"wtpt", XyzType(0.9642, 1.0, 0.8249)},
                   {"rXYZ", XyzType(0.436066, 0.222488, 0.013916)},
                   {"gXYZ", XyzType(0.385147, 0.716873, 0.097076)},
                   {"bXYZ", XyzType(0.143066, 0.060623, 0.714096)},
                   {"rTRC", trc},
                   {"gTRC", trc},
                   {"bTRC", trc},
                   {"cprt", TextDescription("Public Domain \xE2\x80\x94 frei verwendbar")}});
}

}  // namespace varnek::imaging::IccStandardProfiles
