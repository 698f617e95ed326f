// Damaged TGA files: the decoder and the dispatch answer with a picture of width x height x 4
// bytes or with a data, not-supported or out-of-memory error, never anything else.
#include <cstdint>
#include <span>

#include "imaging/fuzz/Fuzzhilfe.h"
#include "imaging/other/TgaDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t laenge) {
  using namespace varnek::imaging;
  fuzz::PruefeDecoder(&TgaDecoder::Decode, Rasterformat::Tga, std::span<const std::uint8_t>(daten, laenge));
  return 0;
}
