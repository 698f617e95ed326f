/*
 * Unpacks the four fixed bytes of an av1C record into plain fields and keeps the rest as raw
 * bytes, and renders the result as text for output.
 */
#include "imaging/av1/Av1Configuration.h"

#include "basis/Fehler.h"
#include "basis/Textform.h"

namespace varnek::imaging {

Av1Configuration Av1Configuration::Parse(std::span<const std::uint8_t> bytes) {
  // Must come first, because the bytes 0 to 3 are read or skipped below without another length
  // check.
  if (bytes.size() < 4) throw basis::DatenFehler("AV1: die av1C-Box ist zu kurz.");
  const int marke = bytes[0] >> 7;
  const int fassung = bytes[0] & 0x7F;
  if (marke != 1 || fassung != 1) {
    throw basis::DatenFehler("AV1: unbekannte av1C-Fassung (Marke " + std::to_string(marke) + ", Version " +
                             std::to_string(fassung) + ").");
  }
  Av1Configuration c;
  c.Profile = bytes[1] >> 5;
  c.LevelIndex = bytes[1] & 0x1F;
  c.Tier = bytes[2] >> 7;
  // The 0x20 bit is tested first, so 0x60 gives 12, 0x40 gives 10 and neither bit gives 8.
  c.BitDepth = (bytes[2] & 0x20) != 0 ? 12 : (bytes[2] & 0x40) != 0 ? 10 : 8;
  c.Monochrome = (bytes[2] & 0x10) != 0;
  c.SubsamplingX = (bytes[2] >> 3) & 1;
  c.SubsamplingY = (bytes[2] >> 2) & 1;
  c.ChromaSamplePosition = bytes[2] & 3;
  // Copied without parsing; a record of exactly 4 bytes leaves it empty.
  c.ConfigObus.assign(bytes.begin() + 4, bytes.end());
  return c;
}

std::string Av1Configuration::Text() const {
  return basis::Textform("Av1Configuration")
      .Feld("Profile", Profile)
      .Feld("LevelIndex", LevelIndex)
      .Feld("Tier", Tier)
      .Feld("BitDepth", BitDepth)
      .Feld("Monochrome", Monochrome)
      .Feld("SubsamplingX", SubsamplingX)
      .Feld("SubsamplingY", SubsamplingY)
      .Feld("ChromaSamplePosition", ChromaSamplePosition)
      .Feld("ConfigObus", std::to_string(ConfigObus.size()) + " Bytes")
      .Ende();
}

}  // namespace varnek::imaging
