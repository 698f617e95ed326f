#pragma once
// What every image fuzz target holds its decoders to: damaged bytes end in invalid data, not
// supported or out of memory, never another error, and a picture holds width × height × 4 bytes.
#include <cstdlib>
#include <new>
#include <span>

#include "basis/Fehler.h"
#include "imaging/Rasterbild.h"
#include "imaging/RgbaImage.h"

namespace varnek::imaging::fuzz {

template <typename F>
void Erlaubt(F&& f) {
  try {
    f();
  } catch (const basis::DatenFehler&) {
  } catch (const basis::NichtUnterstuetztFehler&) {
  } catch (const std::bad_alloc&) {
  }
}

// The rows hold exactly the picture's pixels.
inline void PruefeGroesse(const RgbaImage& b) {
  if (b.Rgba().size() != std::size_t(b.Width()) * std::size_t(b.Height()) * 4) std::abort();
}

// As PruefeGroesse, and the picture is not empty.
inline void PruefeBild(const RgbaImage& b) {
  if (b.Width() < 1 || b.Height() < 1) std::abort();
  PruefeGroesse(b);
}

// A decoder of one format, and the format dispatch's row for it, on the same bytes.
inline void PruefeDecoder(RgbaImage (*dekodiere)(std::span<const std::uint8_t>), Rasterformat format,
                          std::span<const std::uint8_t> bytes) {
  Erlaubt([&] { PruefeBild(dekodiere(bytes)); });
  Erlaubt([&] { PruefeBild(Rasterbild::Dekodiere(format, bytes)); });
}

}  // namespace varnek::imaging::fuzz
