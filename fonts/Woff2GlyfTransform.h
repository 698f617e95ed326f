#pragma once
// Reverses the glyf transform of WOFF 2.0: the seven sub-streams back into glyf and loca.
#include <cstdint>
#include <vector>

#include "fonts/Bytes.h"

namespace varnek::fonts {

class Woff2GlyfTransform {
public:
  struct Ergebnis {
    std::vector<std::uint8_t> glyf;
    std::vector<std::uint8_t> loca;
    std::int32_t indexFormat = 0;
    // Per glyph the xMin written into its header, 0 for an empty glyph (what a transformed
    // hmtx table leaves out).
    std::vector<std::int16_t> xMin;
  };

  // A cursor over one sub-stream; reading past its declared end is damaged data.
  class Reader {
  public:
    Reader() = default;
    Reader(ByteSpan tabelle, std::int64_t start, std::int64_t ende) : t_(tabelle), pos_(start), ende_(ende) {}
    std::uint8_t Byte();
    ByteSpan Bytes(std::int64_t n);
    std::uint16_t U16();
    std::int16_t S16() { return static_cast<std::int16_t>(U16()); }
    std::uint16_t Read255();
    std::int64_t Rest() const { return ende_ > pos_ ? ende_ - pos_ : 0; }

  private:
    ByteSpan t_;
    std::int64_t pos_ = 0;
    std::int64_t ende_ = 0;
  };

  static Ergebnis Rebuild(ByteSpan transformed);

  // (dx, dy) of one point from its flag (top bit masked off) and the glyph stream.
  static void DecodeTriplet(std::uint8_t flag, Reader& glyphen, std::int32_t& dx, std::int32_t& dy);
  static std::vector<std::uint8_t> BuildLoca(const std::vector<std::uint32_t>& offsets, std::int32_t format);
};

}  // namespace varnek::fonts
