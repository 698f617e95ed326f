// Damaged EXIF blocks: TryDecode answers true or false and lets nothing escape.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "imaging/ExifCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t laenge) {
  std::optional<varnek::imaging::ExifData> e;
  try {
    if (varnek::imaging::ExifCodec::TryDecode(std::span<const std::uint8_t>(daten, laenge), e) != e.has_value())
      std::abort();
  } catch (...) {
    std::abort();
  }
  return 0;
}
