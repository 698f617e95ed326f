// Damaged WebP files: the container, the animation reader and both frame decoders answer
// with a picture or a data, not-supported or out-of-memory error, never anything else.
#include <cstdint>
#include <cstdlib>
#include <new>
#include <span>

#include "basis/Fehler.h"
#include "imaging/Vp8LossyDecoder.h"
#include "imaging/WebPDecoder.h"
#include "imaging/fuzz/Fuzzhilfe.h"

namespace {

using varnek::imaging::fuzz::Erlaubt;

void Pruefe(const varnek::imaging::RgbaImage& b) { varnek::imaging::fuzz::PruefeGroesse(b); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t laenge) {
  using namespace varnek::imaging;
  const std::span<const std::uint8_t> bytes(daten, laenge);
  Erlaubt([&] { Pruefe(WebPDecoder::Decode(bytes)); });
  Erlaubt([&] {
    const WebPAnimation a = WebPDecoder::DecodeAnimation(bytes, 200'000);
    if (a.Frames.empty()) std::abort();
    for (const auto& f : a.Frames)
      if (f.Image->Width() != a.Width || f.Image->Height() != a.Height) std::abort();
  });
  Erlaubt([&] { Pruefe(WebPDecoder::DecodeVp8l(bytes)); });
  Erlaubt([&] { Pruefe(Vp8LossyDecoder::Decode(bytes)); });
  return 0;
}
