// Damaged WOFF 1.0 and 2.0 files: an sfnt font or a data error, nothing else.
#include <cstdint>

#include "fonts/Woff2Font.h"
#include "fonts/WoffFont.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t laenge) {
  varnek::fonts::ByteSpan d(daten, laenge);
  try {
    (void)varnek::fonts::WoffFont::Unpack(d);
  } catch (const varnek::basis::DatenFehler&) {
  }
  try {
    (void)varnek::fonts::Woff2Font::Unpack(d);
  } catch (const varnek::basis::DatenFehler&) {
  }
  return 0;
}
