// Damaged parameter sets and slice headers: a record or the invalid-data error.
#include "imaging/av1/HevcPictureParameterSet.h"
#include "imaging/av1/HevcSequenceParameterSet.h"
#include "imaging/av1/HevcSliceHeader.h"
#include "imaging/av1/fuzz/HevcFuzzhilfe.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t laenge) {
  using namespace varnek::imaging;
  const auto n = fuzz::Zerlege({daten, laenge});
  // Parsed alone first, because below a damaged SPS throws before the PPS is reached.
  fuzz::NurDatenfehler([&] { (void)HevcPictureParameterSet::Parse(n.Pps); });
  fuzz::NurDatenfehler([&] {
    const auto sps = HevcSequenceParameterSet::Parse(n.Sps);
    const auto pps = HevcPictureParameterSet::Parse(n.Pps);
    // The slice header is read against both sets, so this step runs only when both have parsed.
    const auto kopf = HevcSliceHeader::Parse(n.Slice, sps, pps);
    (void)kopf.SubstreamStarts(static_cast<std::int64_t>(n.Slice.size()));
  });
  return 0;
}
