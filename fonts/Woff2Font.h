#pragma once
// Unpacks a WOFF 2.0 file (single font) into an sfnt font.
#include <cstdint>
#include <string>
#include <vector>

#include "fonts/Bytes.h"

namespace varnek::fonts {

class Woff2Font {
public:
  struct Eintrag {
    std::string tag;
    std::uint8_t flags = 0;
    bool transformed = false;
    std::uint32_t origLength = 0;
    std::uint32_t datenLaenge = 0;
    std::vector<std::uint8_t> daten;
  };

  static bool IsWoff2(ByteSpan bytes);
  // Structural faults of every kind come out as "WOFF2: fehlerhafter Aufbau.".
  static std::vector<std::uint8_t> Unpack(ByteSpan bytes);
  static std::uint32_t ReadBase128(ByteSpan bytes, std::int64_t& pos);
  static Suchfelder SearchParams(std::uint32_t anzahl) { return SuchfelderFuer(anzahl); }
  static std::uint32_t Checksum(ByteSpan bytes) { return TabellenPruefsumme(bytes, 0, bytes.size()); }
  static void WriteTag(std::uint8_t* ziel, const std::string& tag);
  static const char* BekannterTag(std::uint32_t index);  // 0..62

  static std::vector<std::uint8_t> UnpackCore(ByteSpan bytes);
  static std::vector<std::uint8_t> BrotliDecompress(ByteSpan bytes);
  static void ReconstructGlyf(std::vector<Eintrag>& entries);
  static std::vector<std::uint8_t> Reassemble(std::uint32_t flavor, const std::vector<Eintrag>& entries);
};

}  // namespace varnek::fonts
