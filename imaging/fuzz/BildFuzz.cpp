// Damaged images: the PNG and animated PNG decoders and the UI entry answer with a picture
// or a data, not-supported or out-of-memory error, never anything else.
#include <cstdint>
#include <cstdlib>
#include <new>
#include <span>

#include "basis/Fehler.h"
#include "imaging/ApngImage.h"
#include "imaging/Bilddatei.h"
#include "imaging/PngDecoder.h"
#include "imaging/fuzz/Fuzzhilfe.h"

namespace {

using varnek::imaging::fuzz::Erlaubt;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t laenge) {
  using namespace varnek::imaging;
  const std::span<const std::uint8_t> bytes(daten, laenge);
  Erlaubt([&] {
    const RgbaImage bild = PngDecoder::Decode(bytes);
    if (bild.Rgba().size() != std::size_t(bild.Width()) * std::size_t(bild.Height()) * 4) std::abort();
  });
  Erlaubt([&] {
    const ApngAnimation a = ApngImage::DecodeAnimation(bytes, 200'000);
    if (a.Frames.empty()) std::abort();
    for (const auto& f : a.Frames)
      if (f.Image->Width() != a.Width || f.Image->Height() != a.Height) std::abort();
  });
  Erlaubt([&] { (void)Bilddatei::Dekodiere(bytes); });
  return 0;
}
