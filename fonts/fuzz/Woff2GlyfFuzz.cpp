// Raw transformed glyf tables: rebuilt, or rejected with the errors the unpacker turns into
// its messages.
#include <cstdint>
#include <cstdlib>

#include "fonts/Woff2GlyfTransform.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t laenge) {
  try {
    auto e = varnek::fonts::Woff2GlyfTransform::Rebuild({daten, laenge});
    if (e.xMin.size() + 1 != e.loca.size() / (e.indexFormat == 0 ? 2 : 4)) std::abort();
  } catch (const varnek::basis::DatenFehler&) {
  } catch (const varnek::basis::ArgumentFehler&) {
  }
  return 0;
}
