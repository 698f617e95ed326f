// Damaged DNG files: the raw reader and the development answer with a picture of the raw
// size or with a data or not-supported error, never anything else; the fuzz build's cell cap
// keeps the pictures small.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "basis/Fehler.h"
#include "imaging/DngReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t laenge) {
  using namespace varnek::imaging;
  try {
    const DngRawImage raw = DngReader::ReadRaw(std::span<const std::uint8_t>(daten, laenge));
    if (raw.Width < 1 || raw.Height < 1 || !(raw.WhiteLevel > raw.BlackLevel) ||
        raw.Samples->size() != std::size_t(raw.Width) * std::size_t(raw.Height))
      std::abort();
    const RgbaImage bild = DngReader::Develop(raw);
    if (bild.Width() != raw.Width || bild.Height() != raw.Height) std::abort();
  } catch (const varnek::basis::DatenFehler&) {
  } catch (const varnek::basis::NichtUnterstuetztFehler&) {
  }
  return 0;
}
