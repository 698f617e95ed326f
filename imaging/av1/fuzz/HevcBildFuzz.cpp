// Damaged HEVC pictures: a picture or the invalid-data error, quickly (pictures above 128 × 128
// luma samples are left to the parameter-set target).
#include <cstdlib>

#include "imaging/av1/HevcPictureDecoder.h"
#include "imaging/av1/HevcSequenceParameterSet.h"
#include "imaging/av1/fuzz/HevcFuzzhilfe.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t laenge) {
  using namespace varnek::imaging;
  const auto n = fuzz::Zerlege({daten, laenge});
  // An abort is not an exception, so the checks inside still stop the run although data errors are
  // swallowed.
  fuzz::NurDatenfehler([&] {
    const auto sps = HevcSequenceParameterSet::Parse(n.Sps);
    // Parsed here only for the size, before the costly decode. The cast widens the product, and
    // the return leaves just the lambda.
    if (static_cast<std::int64_t>(sps.PicWidthInLumaSamples) * sps.PicHeightInLumaSamples > 128 * 128) return;
    const auto bild = HevcPictureDecoder::DecodePicture(n.Sps, n.Pps, n.Slice);
    if (bild.Luma.size() != static_cast<std::size_t>(bild.Width) * static_cast<std::size_t>(bild.Height)) std::abort();
    // At 8 bits the samples must lie within 0 to 255.
    const std::int32_t hoechst = (1 << bild.BitDepth) - 1;
    for (const auto v : bild.Luma)
      if (v < 0 || v > hoechst) std::abort();
    const auto rgba = bild.ToRgba();
    if (rgba.Rgba().size() != bild.Luma.size() * 4) std::abort();
  });
  return 0;
}
