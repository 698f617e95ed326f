/*
 * Turns a WOFF 1.0 file into a plain sfnt font in memory. Unpack first validates the whole
 * directory and adds up the output size, and only then allocates and fills the result, copying
 * stored tables and sending compressed ones through Inflate. Table order and checksums are taken
 * over from the source.
 */
#include "fonts/WoffFont.h"

#include <zlib.h>

#include <algorithm>
#include <string>

namespace varnek::fonts {

using basis::DatenFehler;

bool WoffFont::IsWoff(ByteSpan b) { return b.size() >= 4 && b[0] == 'w' && b[1] == 'O' && b[2] == 'F' && b[3] == 'F'; }

// Succeeds exactly when the destination gets filled. A stream that ends early, breaks or runs out
// of input leaves space over and throws; output beyond the destination is never requested. An
// empty destination succeeds without a call to inflate.
void WoffFont::Inflate(ByteSpan source, std::span<std::uint8_t> destination) {
  const DatenFehler fehler("WOFF: Tabelle liess sich nicht dekomprimieren.");
  z_stream strom{};
  if (inflateInit(&strom) != Z_OK) throw fehler;
  // zlib reads its input in chunks of at most 4 GiB; table sizes are far below.
  strom.next_in = const_cast<Bytef*>(source.data());
  strom.avail_in = static_cast<uInt>(source.size());
  strom.next_out = destination.data();
  strom.avail_out = static_cast<uInt>(destination.size());
  int ergebnis = Z_OK;
  while (strom.avail_out > 0) {
    ergebnis = inflate(&strom, Z_NO_FLUSH);
    if (ergebnis == Z_STREAM_END) break;
    if (ergebnis != Z_OK) break;
  }
  bool voll = strom.avail_out == 0;
  // Must run before the throw, or zlib's internal state would leak.
  inflateEnd(&strom);
  if (!voll) throw fehler;
}

std::vector<std::uint8_t> WoffFont::Unpack(ByteSpan b) {
  if (b.size() < 44 || !IsWoff(b)) throw DatenFehler("Keine WOFF-1.0-Datei (Signatur fehlt).");
  std::uint32_t flavor = lesen::U32(b, 4);
  std::uint32_t numTables = lesen::U16(b, 12);
  if (numTables == 0 || numTables > 4096)
    throw DatenFehler("WOFF: ungueltige Tabellenzahl " + std::to_string(numTables) + ".");
  if (!Innerhalb(b, 0, 44 + 20 * std::int64_t(numTables)))
    throw DatenFehler("WOFF: Tabellenverzeichnis abgeschnitten.");

  struct Eintrag {
    std::uint32_t tag, offset, compLength, origLength, origChecksum;
  };
  std::vector<Eintrag> eintraege(numTables);
  // Summed in 64 bits: 4096 tables of just under 2 GiB each cannot overflow it.
  std::uint64_t groesse = 12 + 16 * std::uint64_t(numTables);
  for (std::uint32_t i = 0; i < numTables; ++i) {
    std::int64_t p = 44 + 20 * std::int64_t(i);
    Eintrag e{lesen::U32(b, p), lesen::U32(b, p + 4), lesen::U32(b, p + 8), lesen::U32(b, p + 12),
              lesen::U32(b, p + 16)};
    // With bit 31 clear in all three fields, each value also fits a signed 32-bit integer.
    if (((e.offset | e.compLength | e.origLength) & 0x80000000u) || !Innerhalb(b, e.offset, e.compLength) ||
        e.compLength > e.origLength)
      throw DatenFehler("WOFF: ungueltiger Tabelleneintrag.");
    eintraege[i] = e;
    // Tables start on four-byte boundaries, so a length of 5 occupies 8.
    groesse += (std::uint64_t(e.origLength) + 3) & ~std::uint64_t{3};
  }
  if (groesse > kHoechstGroesse) throw DatenFehler("WOFF: entpackte sfnt-Datei zu gross.");

  // Filled with zeros, which therefore also become the padding between tables.
  std::vector<std::uint8_t> aus(static_cast<std::size_t>(groesse), 0);
  auto such = SearchParams(numTables);
  SchreibeU32(aus, 0, flavor);
  SchreibeU16(aus, 4, numTables);
  SchreibeU16(aus, 6, such.searchRange);
  SchreibeU16(aus, 8, such.entrySelector);
  SchreibeU16(aus, 10, such.rangeShift);
  std::size_t pos = 12 + 16 * std::size_t(numTables);
  for (std::uint32_t i = 0; i < numTables; ++i) {
    const Eintrag& e = eintraege[i];
    auto quelle = b.subspan(e.offset, e.compLength);
    std::span<std::uint8_t> ziel(aus.data() + pos, e.origLength);
    // Equal lengths mean the table is stored uncompressed, even if its bytes look like a zlib
    // stream.
    if (e.compLength == e.origLength)
      std::copy(quelle.begin(), quelle.end(), ziel.begin());
    else
      Inflate(quelle, ziel);
    std::size_t r = 12 + 16 * std::size_t(i);
    SchreibeU32(aus, r, e.tag);
    SchreibeU32(aus, r + 4, e.origChecksum);
    SchreibeU32(aus, r + 8, static_cast<std::uint32_t>(pos));
    SchreibeU32(aus, r + 12, e.origLength);
    // Must round exactly as the size sum above does, or the last tables would run past the buffer.
    pos += (std::size_t(e.origLength) + 3) & ~std::size_t{3};
  }
  return aus;
}

}  // namespace varnek::fonts
