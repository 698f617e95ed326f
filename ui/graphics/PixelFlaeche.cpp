/*
 * Allocates a pixel surface after checking its size and packs colours into its premultiplied
 * format.
 */
#include "ui/graphics/PixelFlaeche.h"

#include <string>

#include "basis/Fehler.h"

namespace varnek::ui {

namespace {
// Multiplies in 64 bits, so that two large sides cannot wrap into an allowed count, and runs
// inside the initialiser, before anything is allocated.
std::int32_t Geprueft(std::int32_t breite, std::int32_t hoehe) {
  if (breite < 0 || hoehe < 0 || static_cast<std::int64_t>(breite) * hoehe > PixelFlaeche::HoechstePixelzahl)
    throw basis::BereichFehler(
        "Unzulässige Flächengrösse " + std::to_string(breite) + " × " + std::to_string(hoehe) + ".", "breite");
  return breite;
}
}  // namespace

PixelFlaeche::PixelFlaeche(std::int32_t breite, std::int32_t hoehe)
    : pixel_(std::make_shared<std::vector<std::uint32_t>>(
          static_cast<std::size_t>(Geprueft(breite, hoehe)) * static_cast<std::size_t>(hoehe), 0u)),
      breite_(breite),
      hoehe_(hoehe) {}

// Adding 127 rounds to the nearest value: channel 255 at alpha 128 gives 32767 / 255 = 128.
std::uint32_t PixelFlaeche::Vormultipliziert(Color f) {
  const std::uint32_t a = f.A;
  auto kanal = [a](std::uint32_t c) { return (c * a + 127) / 255; };
  return (a << 24) | (kanal(f.R) << 16) | (kanal(f.G) << 8) | kanal(f.B);
}

}  // namespace varnek::ui
