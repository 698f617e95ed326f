/*
 * Walks the hvcC record front to back: a 23-byte head, then arrays of length-prefixed NAL units,
 * whose bytes are copied into the list for their type. Truncated input throws DatenFehler, so a
 * caller never gets a partly filled configuration.
 */
#include "imaging/av1/HevcConfiguration.h"

#include "basis/Fehler.h"

namespace varnek::imaging {

HevcConfiguration HevcConfiguration::Parse(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < 23) throw basis::DatenFehler("hvcC: zu kurz.");
  HevcConfiguration c;
  // The field stores the length minus one, so 3 means four-byte prefixes.
  c.NalLengthSize = (bytes[21] & 3) + 1;
  const int arrays = bytes[22];
  std::size_t pos = 23;
  for (int a = 0; a < arrays; ++a) {
    // pos never exceeds the size, so this unsigned subtraction cannot wrap; the checks below
    // depend on the same rule.
    if (bytes.size() - pos < 3) throw basis::DatenFehler("hvcC: NAL-Array-Kopf abgeschnitten.");
    const int typ = bytes[pos] & 0x3F;
    const int anzahl = (bytes[pos + 1] << 8) | bytes[pos + 2];
    pos += 3;
    for (int n = 0; n < anzahl; ++n) {
      if (bytes.size() - pos < 2) throw basis::DatenFehler("hvcC: NAL-Laenge abgeschnitten.");
      const std::size_t laenge = (static_cast<std::size_t>(bytes[pos]) << 8) | bytes[pos + 1];
      pos += 2;
      if (bytes.size() - pos < laenge) throw basis::DatenFehler("hvcC: NAL-Einheit abgeschnitten.");
      Nal nal(bytes.begin() + static_cast<std::ptrdiff_t>(pos),
              bytes.begin() + static_cast<std::ptrdiff_t>(pos + laenge));
      pos += laenge;
      // Types 32, 33 and 34 are VPS, SPS and PPS. Units of another type are skipped, but pos has
      // already moved past them, so parsing stays aligned.
      if (typ == 32)
        c.VideoParameterSets.push_back(std::move(nal));
      else if (typ == 33)
        c.SequenceParameterSets.push_back(std::move(nal));
      else if (typ == 34)
        c.PictureParameterSets.push_back(std::move(nal));
    }
  }
  return c;
}

}  // namespace varnek::imaging
