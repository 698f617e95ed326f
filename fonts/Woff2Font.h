#pragma once
// Unpacks a WOFF 2.0 file (single font) into an sfnt font.
#include <cstdint>
#include <string>
#include <vector>

#include "fonts/Bytes.h"

namespace varnek::fonts {

namespace Woff2Font {

struct Eintrag {
  std::string tag;
  std::uint8_t flags = 0;
  bool transformed = false;
  std::uint32_t origLength = 0;
  std::uint32_t datenLaenge = 0;
  std::vector<std::uint8_t> daten;
};

bool IsWoff2(ByteSpan bytes);
// Structural faults of every kind come out as "WOFF2: fehlerhafter Aufbau.".
std::vector<std::uint8_t> Unpack(ByteSpan bytes);
std::uint32_t ReadBase128(ByteSpan bytes, std::int64_t& pos);
inline Suchfelder SearchParams(std::uint32_t anzahl) { return SuchfelderFuer(anzahl); }
inline std::uint32_t Checksum(ByteSpan bytes) { return TabellenPruefsumme(bytes, 0, bytes.size()); }
void WriteTag(std::uint8_t* ziel, const std::string& tag);
const char* BekannterTag(std::uint32_t index);  // 0..62

std::vector<std::uint8_t> UnpackCore(ByteSpan bytes);
std::vector<std::uint8_t> BrotliDecompress(ByteSpan bytes);
void ReconstructGlyf(std::vector<Eintrag>& entries);
std::vector<std::uint8_t> Reassemble(std::uint32_t flavor, const std::vector<Eintrag>& entries);
}  // namespace Woff2Font

}  // namespace varnek::fonts
