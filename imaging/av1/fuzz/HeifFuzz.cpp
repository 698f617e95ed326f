// Damaged HEIF files through the container entry: an answer with a status, or the data error
// for damage outside the guarded steps; every other error is a fault. Inputs above 64 KB are
// skipped, and the fuzz build's pixel cap keeps the pictures behind a few bytes small.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "basis/Fehler.h"
#include "imaging/av1/HeifDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t laenge) {
  using namespace varnek::imaging;
  if (laenge > 65'536) return 0;
  try {
    const HeifImageInfo info = HeifDecoder::Parse(std::span<const std::uint8_t>(daten, laenge));
    if (info.Status.empty() || info.PixelsDecoded != (info.Image != nullptr)) std::abort();
    if (info.Orientation < 1 || info.Orientation > 8) std::abort();
    for (const auto* bild : {info.Image.get(), info.DepthImage.get()})
      if (bild &&
          bild->Rgba().size() != static_cast<std::size_t>(bild->Width()) * static_cast<std::size_t>(bild->Height()) * 4)
        std::abort();
    if (info.Image64 &&
        (!info.Image || info.Image64->Width() != info.Image->Width() || info.Image64->Height() != info.Image->Height()))
      std::abort();
  } catch (const varnek::basis::DatenFehler&) {
  }
  return 0;
}
