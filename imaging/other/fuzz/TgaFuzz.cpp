// Damaged TGA files: the decoder and the dispatch answer with a picture of width x height x 4
// bytes or with a data, not-supported or out-of-memory error, never anything else.
#include <cstdint>
#include <cstdlib>
#include <new>
#include <span>

#include "basis/Fehler.h"
#include "imaging/Rasterbild.h"
#include "imaging/fuzz/Fuzzhilfe.h"
#include "imaging/other/TgaDecoder.h"

namespace {

void Pruefe(varnek::imaging::RgbaImage (*dekodiere)(std::span<const std::uint8_t>), std::span<const std::uint8_t> b) {
  varnek::imaging::fuzz::Erlaubt([&] { varnek::imaging::fuzz::PruefeBild(dekodiere(b)); });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t laenge) {
  using namespace varnek::imaging;
  const std::span<const std::uint8_t> bytes(daten, laenge);
  Pruefe(&TgaDecoder::Decode, bytes);
  Pruefe([](std::span<const std::uint8_t> b) { return Rasterbild::Dekodiere(Rasterformat::Tga, b); }, bytes);
  return 0;
}
