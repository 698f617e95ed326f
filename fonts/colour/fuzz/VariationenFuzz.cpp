// Damaged item variation stores: parsing answers with a store or a data error, never a crash;
// every delta of a parsed store answers.
#include <cstdint>
#include <vector>

#include "basis/Fehler.h"
#include "fonts/colour/ItemVariationStore.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t laenge) {
  using namespace varnek::fonts;
  ByteSpan d(daten, laenge);
  // The first two bytes place the index map; the store starts at 2.
  if (laenge < 2) return 0;
  std::int64_t map = (daten[0] << 8) | daten[1];
  try {
    auto store = ItemVariationStore::Parse(d, 2, map);
    std::vector<double> koord = {-1, -0.3, 0.4, 1};
    for (std::int64_t i : {0LL, 1LL, 2LL, 0x10000LL, 0x10001LL, 0xFFFFFFFFLL, 0x7FFFFFFFLL, -1LL}) {
      (void)store.Delta(i, koord);
      (void)store.Delta(i, {});
    }
  } catch (const varnek::basis::DatenFehler&) {
  } catch (const varnek::basis::ArgumentFehler&) {
  }
  return 0;
}
