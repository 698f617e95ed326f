// Damaged JPEG files: the lossy and lossless decoders and the UI entry answer with a picture or
// a data, not-supported or out-of-memory error, never anything else.
#include <cstdint>
#include <cstdlib>
#include <new>
#include <span>

#include "basis/Fehler.h"
#include "imaging/Bilddatei.h"
#include "imaging/JpegDecoder.h"
#include "imaging/LosslessJpegDecoder.h"
#include "imaging/fuzz/Fuzzhilfe.h"

namespace {

using varnek::imaging::fuzz::Erlaubt;

// Arithmetic and lossless data decode from zeros up to the whole frame, so large frames only
// cost time here: inputs that announce more than a million pixels (or samples) are passed over.
bool Gross(std::span<const std::uint8_t> d) {
  for (std::size_t i = 0; i + 9 < d.size(); ++i)
    if (d[i] == 0xFF && d[i + 1] >= 0xC0 && d[i + 1] <= 0xCF && d[i + 1] != 0xC4 && d[i + 1] != 0xC8 &&
        d[i + 1] != 0xCC) {
      const std::uint64_t y = std::uint64_t(d[i + 5]) << 8 | d[i + 6], x = std::uint64_t(d[i + 7]) << 8 | d[i + 8];
      if (x * y * std::max<std::uint64_t>(1, d[i + 9]) > 1'000'000) return true;
    }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t laenge) {
  using namespace varnek::imaging;
  const std::span<const std::uint8_t> bytes(daten, laenge);
  if (Gross(bytes)) return 0;
  Erlaubt([&] {
    const DecodedImage bild = JpegDecoder::Decode(bytes);
    if (bild.Pixels().size() != std::size_t(bild.Width()) * std::size_t(bild.Height()) * std::size_t(bild.Components()))
      std::abort();
  });
  Erlaubt([&] {
    const LosslessJpegImage bild = LosslessJpegDecoder::Decode(bytes);
    if (bild.Samples->size() != std::size_t(bild.Width) * std::size_t(bild.Height) * std::size_t(bild.Components))
      std::abort();
  });
  Erlaubt([&] { (void)Bilddatei::Dekodiere(bytes); });
  return 0;
}
