// Damaged curve and table tags: parsing ends in a result or a data error, never anything
// else; evaluated values are finite.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "basis/Fehler.h"
#include "imaging/other/IccMultiLut.h"
#include "imaging/other/IccToneCurve.h"

// Gives the same bytes to both parsers, each in its own try block, so a data error from the first
// does not keep the second from running. Other exceptions are not caught and end the run as a
// finding.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t laenge) {
  using namespace varnek::imaging;
  const std::span<const std::uint8_t> tag(daten, laenge);
  try {
    const IccMultiLut lut = IccMultiLut::Parse(tag);
    std::vector<double> ein(static_cast<std::size_t>(lut.InputChannels()));
    // Values below 0 and above 1 are included, so Evaluate must stay finite outside the unit range
    // too; w = 3.0 feeds -2 and 3 in turn.
    for (const double w : {-0.5, 0.0, 0.25, 0.999, 1.0, 3.0}) {
      for (std::size_t i = 0; i < ein.size(); ++i) ein[i] = i % 2 ? w : 1 - w;
      const std::vector<double> aus = lut.Evaluate(ein);
      if (aus.size() != static_cast<std::size_t>(lut.OutputChannels())) std::abort();
      for (const double y : aus)
        if (!std::isfinite(y)) std::abort();
    }
  } catch (const varnek::basis::DatenFehler&) {
  }
  try {
    const IccToneCurve k = IccToneCurve::Parse(tag);
    for (const double x : {-1.0, 0.0, 0.5, 1.0, 2.0})
      if (!std::isfinite(k.Evaluate(x))) std::abort();
  } catch (const varnek::basis::DatenFehler&) {
  }
  return 0;
}
