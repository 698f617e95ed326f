// Arbitrary slice data through residual_coding(): every level stays in 16 bits and every block
// ends, whatever the bins say. The first byte chooses size, component, scan and options.
#include <cstdlib>

#include "imaging/av1/HevcResidualCoding.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t laenge) {
  using namespace varnek::imaging;
  if (laenge < 2) return 0;
  const std::uint8_t wahl = daten[0];
  HevcCabacDecoder cabac({daten + 2, laenge - 2});
  HevcContextModels ctx(daten[1] % 52);
  HevcResidualCoding::Optionen o;
  o.SignDataHidingEnabled = (wahl & 0x20) != 0;
  o.TransformSkipEnabled = (wahl & 0x40) != 0;
  o.TransquantBypass = (wahl & 0x80) != 0;
  for (int block = 0; block < 8; ++block) {
    bool ts = false;
    const int log2 = 2 + (wahl & 3);
    const auto level =
        HevcResidualCoding::DecodeResidual(cabac, ctx, log2, (wahl >> 2) & 1 ? 1 : 0, ((wahl >> 3) & 3) % 3, o, ts);
    if (level.size() != static_cast<std::size_t>(1) << (2 * log2)) std::abort();
    (void)HevcResidualCoding::DecodeCuQpDeltaAbs(cabac, ctx);
  }
  return 0;
}
