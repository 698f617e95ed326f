// Feeds arbitrary bytes through the gzip layer and the tar reader, and as plain tar data.
#include <array>
#include <cstdint>

#include "archiv/Bytequelle.h"
#include "archiv/GzipLeser.h"
#include "archiv/TarLeser.h"
#include "basis/Fehler.h"

using namespace varnek::archiv;

namespace {

void LiesAlles(Bytequelle& q) {
  TarLeser tar(q);
  std::array<std::uint8_t, 4096> puffer;
  try {
    for (int n = 0; n < 10000; ++n) {
      auto e = tar.Naechster();
      if (!e) break;
      while (tar.LiesDaten(puffer)) {
      }
    }
  } catch (const varnek::basis::DatenFehler&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t laenge) {
  {
    Speicherquelle roh({daten, laenge});
    LiesAlles(roh);
  }
  Speicherquelle roh({daten, laenge});
  GzipLeser gz(roh);
  LiesAlles(gz);
  return 0;
}
