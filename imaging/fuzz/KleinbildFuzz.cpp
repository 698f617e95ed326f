// Damaged BMP, GIF, ICO/CUR, animated cursor and ICNS files: each decoder and the format
// dispatch answer with pictures of width x height x 4 bytes (animation frames all of the
// canvas size) or a data, not-supported or out-of-memory error, never anything else.
#include <cstdint>
#include <cstdlib>
#include <new>
#include <span>

#include "basis/Fehler.h"
#include "imaging/AniDecoder.h"
#include "imaging/BmpDecoder.h"
#include "imaging/GifDecoder.h"
#include "imaging/IcnsDecoder.h"
#include "imaging/IcoDecoder.h"
#include "imaging/Rasterbild.h"
#include "imaging/fuzz/Fuzzhilfe.h"

namespace {

using varnek::imaging::fuzz::Erlaubt;

using namespace varnek::imaging;

void Pruefe(const RgbaImage& b) { fuzz::PruefeBild(b); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t laenge) {
  const std::span<const std::uint8_t> bytes(daten, laenge);
  Erlaubt([&] { Pruefe(BmpDecoder::Decode(bytes)); });
  Erlaubt([&] { Pruefe(GifDecoder::Decode(bytes)); });
  Erlaubt([&] {
    const GifAnimation a = GifDecoder::DecodeAnimation(bytes, 2'000'000);
    if (a.Frames.empty()) std::abort();
    for (const auto& f : a.Frames) {
      Pruefe(*f.Image);
      if (f.Image->Width() != a.Width || f.Image->Height() != a.Height) std::abort();
    }
  });
  Erlaubt([&] {
    for (const IconImage& b : IcoDecoder::DecodeAll(bytes)) Pruefe(*b.Image);
  });
  Erlaubt([&] {
    const AniCursor c = AniDecoder::Decode(bytes);
    if (c.Frames.empty() || c.Sequence.empty()) std::abort();
    for (const AniFrame& f : c.Frames) Pruefe(*f.Image);
    for (std::int32_t i : c.Sequence)
      if (i < 0 || std::size_t(i) >= c.Frames.size()) std::abort();
  });
  Erlaubt([&] {
    for (const IcnsImage& b : IcnsDecoder::DecodeAll(bytes)) Pruefe(*b.Image);
  });
  for (Rasterformat f :
       {Rasterformat::Gif, Rasterformat::Ani, Rasterformat::Ico, Rasterformat::Bmp, Rasterformat::Icns})
    Erlaubt([&] { Pruefe(Rasterbild::Dekodiere(f, bytes)); });
  return 0;
}
