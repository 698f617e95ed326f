// Damaged path texts: the reader must answer with a geometry or a message, never crash.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "ui/graphics/Pfadleser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t laenge) {
  // Each byte one code unit keeps the grammar's letters reachable; an odd first byte reads
  // pairs instead, so surrogates and other units also arrive.
  std::u16string text;
  if (laenge > 0 && (daten[0] & 1)) {
    for (std::size_t i = 1; i + 1 < laenge; i += 2)
      text.push_back(static_cast<char16_t>(daten[i] | (daten[i + 1] << 8)));
  } else {
    for (std::size_t i = 0; i < laenge; ++i) text.push_back(static_cast<char16_t>(daten[i]));
  }
  std::string meldung;
  auto g = varnek::ui::Pfadleser::Lies(text, meldung);
  if ((g == nullptr) == meldung.empty()) std::abort();
  if (g) {
    (void)g->EngeGrenzen();
    (void)g->Contains({1, 1});
  }
  return 0;
}
