// Damaged profiles: parsing, every tag's text and conversions from and into the profile end
// in a result or a data error, never anything else; converted device values are finite.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <span>
#include <vector>

#include "basis/Fehler.h"
#include "imaging/other/IccColorConverter.h"
#include "imaging/other/IccProfile.h"
#include "imaging/other/IccStandardProfiles.h"

namespace {

using namespace varnek::imaging;

// Sends three probe colours through the source transform into the connection space and on through
// the destination transform. The abort turns a NaN or an infinity into a crash that the fuzzer
// reports.
void Umrechnen(const IccColorConverter& k) {
  const IccColorTransform& hin = k.SourceTransform();
  std::vector<double> geraet(static_cast<std::size_t>(hin.Channels()));
  for (const double w : {0.0, 0.37, 1.0}) {
    // Neighbouring channels get different values: w = 0.37 with three channels gives 0.37, 0.63,
    // 0.37.
    for (std::size_t i = 0; i < geraet.size(); ++i) geraet[i] = i % 2 ? 1 - w : w;
    const IccXyz xyz = hin.ToConnectionSpace(geraet);
    for (const double y : k.DestinationTransform().FromConnectionSpace(xyz))
      if (!std::isfinite(y)) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t laenge) {
  std::optional<IccProfile> p;
  // A refused profile is a normal end. Nothing is caught in this function, so an escaping
  // exception counts as a finding.
  if (!IccProfile::TryParse(std::span<const std::uint8_t>(daten, laenge), p)) return 0;
  for (const IccTag& t : p->TagList()) (void)p->TextOf(t.Signature);
  (void)p->Text();
  // Static, so it is built and parsed once and not again for each input.
  static const IccProfile eingebaut = IccProfile::Parse(IccStandardProfiles::BuildMatrixTrcRgb());
  for (const auto intent :
       {IccRenderingIntent::Perceptual, IccRenderingIntent::RelativeColorimetric, IccRenderingIntent::Saturation}) {
    if (const auto k = IccColorConverter::Create(&eingebaut, &*p, intent)) Umrechnen(*k);
    // Here the damaged profile stands on both sides; a pair for which Create yields nothing is
    // passed over.
    if (const auto k = IccColorConverter::Create(&*p, &*p, intent)) Umrechnen(*k);
  }
  return 0;
}
