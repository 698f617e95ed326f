// Damaged hvcC records: a record or the invalid-data error.
#include <cstdlib>

#include "imaging/av1/HevcConfiguration.h"
#include "imaging/av1/fuzz/HevcFuzzhilfe.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t laenge) {
  using namespace varnek::imaging;
  fuzz::NurDatenfehler([&] {
    const auto c = HevcConfiguration::Parse({daten, laenge});
    if (c.NalLengthSize < 1 || c.NalLengthSize > 4) std::abort();
  });
  return 0;
}
