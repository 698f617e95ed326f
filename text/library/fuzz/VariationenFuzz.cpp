// Any settings text: Lies answers with tags of four printable ASCII characters, finite
// values and at most 64 entries, never a failure.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "text/library/Schriftvariationen.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t laenge) {
  std::u16string text;
  // Bytes below 0x80 stand for themselves, so the mutations meet quotes, commas and digits;
  // a byte 0xFF takes the next two as one code unit.
  for (std::size_t i = 0; i < laenge; ++i) {
    if (daten[i] == 0xFF && i + 2 < laenge) {
      text += static_cast<char16_t>(daten[i + 1] | (daten[i + 2] << 8));
      i += 2;
    } else {
      text += static_cast<char16_t>(daten[i]);
    }
  }
  const auto werte = varnek::text::Schriftvariationen::Lies(text);
  if (!werte || werte->size() > 64) std::abort();
  for (const auto& [tag, wert] : *werte) {
    if (tag.size() != 4 || !std::isfinite(wert)) std::abort();
    for (char c : tag)
      if (c < 0x20 || c > 0x7E) std::abort();
  }
  return 0;
}
