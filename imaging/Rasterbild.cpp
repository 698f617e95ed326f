/*
 * Turns the bytes of an image whose format is already known into one 8-bit RGBA picture. Dekodiere
 * rejects the formats it does not serve and hands the rest to their decoders. Most of those
 * deliver RGBA themselves; JPEG XL and JPEG 2000 deliver raw samples of varying depth, which
 * AusJpegXl and AusJpeg2000 bring to 8 bits and to four channels. No state is kept between calls,
 * and errors leave as exceptions.
 */
#include "imaging/Rasterbild.h"

#include <algorithm>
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
#include "imaging/av1/HeifDecoder.h"
#include "imaging/jpegxl/JpegXlDecoder.h"
#include "imaging/other/Jpeg2000Codestream.h"
#include "imaging/other/Jpeg2000ImageDecoder.h"
#include "imaging/other/PnmDecoder.h"
#include "imaging/other/PsdDecoder.h"
#include "imaging/other/TgaDecoder.h"

namespace varnek::imaging {

// The names are found by position, so their order must follow the numbers of Rasterformat and a
// new format needs its name at the matching place. A number outside 0 to 15 gives an empty view,
// not an exception.
std::string_view Formatname(Rasterformat format) {
  static constexpr std::array<std::string_view, 16> namen = {"JPEG", "PNG",  "TIFF",    "DNG",       "GIF", "WebP",
                                                             "ANI",  "HEIF", "JPEG XL", "JPEG 2000", "ICO", "PSD",
                                                             "PNM",  "BMP",  "ICNS",    "TGA"};
  const auto wert = static_cast<std::int32_t>(format);
  return wert >= 0 && wert < 16 ? namen[static_cast<std::size_t>(wert)] : std::string_view();
}

RgbaImage Rasterbild::Dekodiere(Rasterformat format, std::span<const std::uint8_t> bytes) {
  const auto wert = static_cast<std::int32_t>(format);
  // The number is tested as well as the names, since a cast can put any integer into the enum.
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
    case Rasterformat::JpegXl: return AusJpegXl(bytes);
    case Rasterformat::Jpeg2000: return AusJpeg2000(bytes);
    case Rasterformat::Heif: {
      // Parse can return without an image; its Status then becomes the reason in the exception.
      const HeifImageInfo info = HeifDecoder::Parse(bytes);
      if (info.Image) return *info.Image;
      throw basis::NichtUnterstuetztFehler("HEIF/HEIC nicht einbettbar: " + info.Status);
    }
    default: break;
  }
  // Every other format has its decoder still to come.
  throw basis::NichtUnterstuetztFehler("Das Bildformat " + std::string(Formatname(format)) +
                                       " kann noch nicht dekodiert werden.");
}

RgbaImage Rasterbild::AusJpegXl(std::span<const std::uint8_t> bytes) {
  const auto bild = JpegXlDecoder::Decode(bytes, false);
  const std::int32_t b = bild.BitsPerSample, n = bild.SamplesPerPixel();
  // Largest sample value, 15 for 4 bits. It is computed in 64 bits so that high depths do not
  // overflow the shift.
  const std::int64_t hoch = (1ll << b) - 1;
  auto acht = [&](std::int32_t v) -> std::uint8_t {
    // Above 8 bits the low bits are dropped without rounding: at 10 bits, 1023 >> 2 = 255. The
    // clamp catches samples outside the nominal range.
    if (b > 8) return static_cast<std::uint8_t>(std::clamp(v >> (b - 8), 0, 255));
    // Scaled with rounding so that the largest value reaches 255: at 4 bits, 7 becomes (7 * 255 +
    // 7) / 15 = 119.
    return static_cast<std::uint8_t>((std::clamp<std::int64_t>(v, 0, hoch) * 255 + hoch / 2) / hoch);
  };
  const auto& s = *bild.Samples;
  const std::size_t pixel = static_cast<std::size_t>(bild.Width) * static_cast<std::size_t>(bild.Height);
  auto rgba = std::make_shared<std::vector<std::uint8_t>>(pixel * 4);
  for (std::size_t i = 0; i < pixel; ++i) {
    // Samples are interleaved, n per pixel, with the colour channels first and the extra channels
    // after them. AlphaChannel counts within the extra channels, and a negative one means opaque.
    const std::size_t basis = i * static_cast<std::size_t>(n);
    std::uint8_t* o = rgba->data() + 4 * i;
    o[0] = acht(s[basis]);
    o[1] = bild.ColourChannels == 1 ? o[0] : acht(s[basis + 1]);
    o[2] = bild.ColourChannels == 1 ? o[0] : acht(s[basis + 2]);
    o[3] = bild.AlphaChannel >= 0 ? acht(s[basis + static_cast<std::size_t>(bild.ColourChannels + bild.AlphaChannel)])
                                  : 255;
  }
  return RgbaImage(bild.Width, bild.Height, std::move(rgba));
}

RgbaImage Rasterbild::AusJpeg2000(std::span<const std::uint8_t> bytes) {
  const Jpeg2000Image bild = Jpeg2000ImageDecoder::Decode(bytes);
  // The codestream is parsed a second time for depth and sign, which can differ from one component
  // to the next.
  const std::vector<Jpeg2000Component> art = Jpeg2000Codestreams::Parse(bytes).Components;
  const auto& ebenen = *bild.Samples;
  const auto acht = [&](std::size_t c, std::size_t i) {
    const std::int32_t tiefe = art[c].BitDepth;
    std::int64_t v = ebenen[c][i];
    // At 8 bits this moves -128..127 to 0..255. It must come before the scaling, which expects
    // values from 0 up.
    if (art[c].Signed) v += std::int64_t{1} << (tiefe - 1);
    if (tiefe > 8)
      v >>= tiefe - 8;
    else if (tiefe < 8)
      v = (v * 255 + ((std::int64_t{1} << tiefe) - 1) / 2) / ((std::int64_t{1} << tiefe) - 1);
    return static_cast<std::uint8_t>(std::clamp<std::int64_t>(v, 0, 255));
  };
  const std::size_t n = static_cast<std::size_t>(bild.Width) * static_cast<std::size_t>(bild.Height);
  auto rgba = std::make_shared<std::vector<std::uint8_t>>(4 * n);
  // Two components give grey from the first, without alpha; five or more give the first three as
  // colour, opaque.
  const bool farbig = bild.Components >= 3, alpha = bild.Components == 4;
  for (std::size_t i = 0; i < n; ++i) {
    std::uint8_t* z = rgba->data() + 4 * i;
    z[0] = acht(0, i);
    z[1] = farbig ? acht(1, i) : z[0];
    z[2] = farbig ? acht(2, i) : z[0];
    z[3] = alpha ? acht(3, i) : 255;
  }
  return RgbaImage(bild.Width, bild.Height, std::move(rgba));
}

}  // namespace varnek::imaging
