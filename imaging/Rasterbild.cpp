#include "imaging/Rasterbild.h"

#include <array>
#include <string>

#include "basis/Fehler.h"
#include "imaging/WebPDecoder.h"

namespace varnek::imaging {

std::string_view Formatname(Rasterformat format) {
  static constexpr std::array<std::string_view, 16> namen = {"JPEG", "PNG",  "TIFF",    "DNG",       "GIF", "WebP",
                                                             "ANI",  "HEIF", "JPEG XL", "JPEG 2000", "ICO", "PSD",
                                                             "PNM",  "BMP",  "ICNS",    "TGA"};
  const auto wert = static_cast<std::int32_t>(format);
  return wert >= 0 && wert < 16 ? namen[static_cast<std::size_t>(wert)] : std::string_view();
}

RgbaImage Rasterbild::Dekodiere(Rasterformat format, std::span<const std::uint8_t> bytes) {
  const auto wert = static_cast<std::int32_t>(format);
  if (wert < 0 || wert > 15 || format == Rasterformat::Jpeg || format == Rasterformat::Png ||
      format == Rasterformat::Tiff)
    throw basis::BereichFehler("JPEG, PNG und TIFF werden nicht zu RGBA dekodiert.", "format", std::to_string(wert));
  if (format == Rasterformat::WebP) return WebPDecoder::Decode(bytes);
  // Every other format has its decoder still to come.
  throw basis::NichtUnterstuetztFehler("Das Bildformat " + std::string(Formatname(format)) +
                                       " kann noch nicht dekodiert werden.");
}

}  // namespace varnek::imaging
