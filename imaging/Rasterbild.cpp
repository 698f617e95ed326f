#include "imaging/Rasterbild.h"

#include <array>
#include <string>

#include "basis/Fehler.h"
#include "imaging/AniDecoder.h"
#include "imaging/BmpDecoder.h"
#include "imaging/DngReader.h"
#include "imaging/GifDecoder.h"
#include "imaging/IcnsDecoder.h"
#include "imaging/IcoDecoder.h"
#include "imaging/WebPDecoder.h"
#include "imaging/other/PnmDecoder.h"
#include "imaging/other/PsdDecoder.h"
#include "imaging/other/TgaDecoder.h"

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
  switch (format) {
    case Rasterformat::Dng: return DngReader::Develop(DngReader::ReadRaw(bytes));
    case Rasterformat::Gif: return GifDecoder::Decode(bytes);
    // The first frame in file order, not the first of the play sequence.
    case Rasterformat::Ani: return *AniDecoder::Decode(bytes).Frames.front().Image;
    case Rasterformat::Ico: return IcoDecoder::Decode(bytes);
    case Rasterformat::Bmp: return BmpDecoder::Decode(bytes);
    case Rasterformat::Icns: return IcnsDecoder::Decode(bytes);
    case Rasterformat::Psd: return PsdDecoder::Decode(bytes);
    case Rasterformat::Pnm: return PnmDecoder::Decode(bytes);
    case Rasterformat::Tga: return TgaDecoder::Decode(bytes);
    case Rasterformat::WebP: return WebPDecoder::Decode(bytes);
    default: break;
  }
  // Every other format has its decoder still to come.
  throw basis::NichtUnterstuetztFehler("Das Bildformat " + std::string(Formatname(format)) +
                                       " kann noch nicht dekodiert werden.");
}

}  // namespace varnek::imaging
