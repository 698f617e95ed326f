/*
 * Lays out an sfnt file in one buffer: header, table directory, then the table data, each table
 * starting on a multiple of four. The size is computed and checked first, so offsets and lengths
 * fit their 32-bit fields. The data must be in place before the directory is written, because the
 * checksums are read back from the buffer, and the head adjustment comes last because it depends
 * on every other byte.
 */
#include "fonts/SfntWriter.h"

#include <algorithm>
#include <limits>

namespace varnek::fonts {

namespace {

// Rounds up to a multiple of four: 5 becomes 8, 8 stays 8.
std::size_t Aufgerundet(std::size_t n) { return (n + 3) & ~std::size_t{3}; }

}  // namespace

std::vector<std::uint8_t> SfntWriter::Write(std::uint32_t version, const std::vector<Tabelle>& tables) {
  std::vector<const Tabelle*> sortiert;
  sortiert.reserve(tables.size());
  for (const auto& t : tables) sortiert.push_back(&t);
  // Stable, so tables with equal tags keep the caller's order, which decides which head counts as
  // the first.
  std::stable_sort(sortiert.begin(), sortiert.end(),
                   [](const Tabelle* a, const Tabelle* b) { return a->first < b->first; });

  const std::size_t anzahl = sortiert.size();
  if (anzahl > 0xFFFF) throw basis::ArgumentFehler("Eine sfnt-Datei fasst hoechstens 65535 Tabellen.", "tables");
  std::size_t groesse = 12 + 16 * anzahl;
  for (const auto* t : sortiert) groesse += Aufgerundet(t->second.size());
  if (groesse > std::numeric_limits<std::uint32_t>::max())
    throw basis::ArgumentFehler("Die Tabellen sind zu gross fuer eine sfnt-Datei.", "tables");

  std::vector<std::uint8_t> aus(groesse, 0);
  SchreibeU32(aus, 0, version);
  auto such = SuchfelderFuer(static_cast<std::uint32_t>(anzahl));
  SchreibeU16(aus, 4, static_cast<std::uint32_t>(anzahl));
  SchreibeU16(aus, 6, such.searchRange);
  SchreibeU16(aus, 8, such.entrySelector);
  SchreibeU16(aus, 10, such.rangeShift);

  std::vector<std::size_t> offsets(anzahl);
  std::size_t pos = 12 + 16 * anzahl;
  std::ptrdiff_t head = -1;
  for (std::size_t i = 0; i < anzahl; ++i) {
    offsets[i] = pos;
    std::copy(sortiert[i]->second.begin(), sortiert[i]->second.end(), aus.begin() + static_cast<std::ptrdiff_t>(pos));
    pos += Aufgerundet(sortiert[i]->second.size());
    if (head < 0 && sortiert[i]->first == "head") head = static_cast<std::ptrdiff_t>(i);
  }
  bool anpassen = head >= 0 && sortiert[static_cast<std::size_t>(head)]->second.size() >= 12;
  // Zeroed before any checksum is taken; otherwise the caller's old value would enter both head's
  // checksum and the file's.
  if (anpassen) SchreibeU32(aus, offsets[static_cast<std::size_t>(head)] + 8, 0);

  for (std::size_t i = 0; i < anzahl; ++i) {
    std::size_t r = 12 + 16 * i;
    const std::string& tag = sortiert[i]->first;
    // Short tags are filled with blanks, and characters past the fourth are dropped.
    for (std::size_t k = 0; k < 4; ++k) aus[r + k] = k < tag.size() ? static_cast<std::uint8_t>(tag[k]) : ' ';
    std::size_t laenge = sortiert[i]->second.size();
    SchreibeU32(aus, r + 4, Checksum(aus, offsets[i], laenge));
    SchreibeU32(aus, r + 8, static_cast<std::uint32_t>(offsets[i]));
    SchreibeU32(aus, r + 12, static_cast<std::uint32_t>(laenge));
  }
  // Makes the whole file sum to 0xB1B0AFBA. Head's own checksum in the directory keeps the value
  // for a zero adjustment.
  if (anpassen)
    SchreibeU32(aus, offsets[static_cast<std::size_t>(head)] + 8, 0xB1B0AFBAu - Checksum(aus, 0, aus.size()));
  return aus;
}

}  // namespace varnek::fonts
