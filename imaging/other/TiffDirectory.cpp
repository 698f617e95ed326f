/*
 * Decodes the TIFF and BigTIFF structure straight from a byte span and keeps no state between
 * calls. TryReadHeader yields the byte order, the layout and the first directory position; these
 * go into Read, which turns one directory into a map from tag number to entry. Read checks that
 * the entries themselves lie inside the data, but not where their values point; ReadValues,
 * ReadRationals and ReadBytes check that when they fetch them. An entry holds only positions, so
 * the same span must be passed again to read its values.
 */
#include "imaging/other/TiffDirectory.h"

#include <bit>
#include <cstring>
#include <string>

#include "basis/Fehler.h"

namespace varnek::imaging::TiffDirectory {

namespace {

// Whether n bytes from pos lie inside the data; no sum that can overflow.
bool Innen(std::span<const std::uint8_t> data, std::int64_t pos, std::uint64_t n) noexcept {
  if (pos < 0) return false;
  const auto p = static_cast<std::uint64_t>(pos);
  // The first test keeps the subtraction from wrapping. With 10 bytes, pos 8 and n 2 pass, pos 8
  // and n 3 fail, and pos 10 passes only with n 0.
  return p <= data.size() && n <= data.size() - p;
}

// Builds the number byte by byte, so neither alignment nor the host's byte order matters. There is
// no bounds check: callers must have shown that all bytes lie inside the data, and bytes may be at
// most 8.
std::uint64_t Wort(std::span<const std::uint8_t> data, std::size_t pos, int bytes, bool bigEndian) noexcept {
  std::uint64_t v = 0;
  for (int i = 0; i < bytes; ++i) {
    const std::uint64_t b = data[pos + static_cast<std::size_t>(i)];
    // The bytes 2A 00 give 42 in little-endian order; big-endian shifts the first byte by 8 and
    // gives 0x2A00.
    v |= bigEndian ? b << (8 * (bytes - 1 - i)) : b << (8 * i);
  }
  return v;
}

// Count values of the entry's type inside the data, else the tag's damage.
std::size_t PruefeWerte(std::span<const std::uint8_t> data, const TiffTagEntry& e) {
  const auto groesse = static_cast<std::uint64_t>(TypeSize(e.Type));
  // Dividing the bytes left by the value size avoids Count * groesse, which could wrap. With 100
  // bytes, offset 92 and type 4, 8 / 4 = 2 values fit and a Count of 3 throws.
  if (e.Count < 0 || e.ValueOffset < 0 || static_cast<std::uint64_t>(e.ValueOffset) > data.size() ||
      static_cast<std::uint64_t>(e.Count) > (data.size() - static_cast<std::uint64_t>(e.ValueOffset)) / groesse)
    throw basis::DatenFehler("TIFF-Tag verweist ausserhalb der Datei.");
  return static_cast<std::size_t>(e.Count);
}

// 0 marks types that ReadValues refuses. Every other width equals TypeSize, so the range
// PruefeWerte checks with TypeSize is the range read with this width.
int Ganzzahlbreite(std::int32_t type) noexcept {
  switch (type) {
    case 1:
    case 2:
    case 6:
    case 7: return 1;
    case 3:
    case 8: return 2;
    case 4:
    case 9: return 4;
    case 16:
    case 17:
    case 18: return 8;
    default: return 0;
  }
}

}  // namespace

bool TryReadHeader(std::span<const std::uint8_t> data, Header& header) noexcept {
  header = {};
  if (data.size() < 8) return false;
  bool big;
  if (data[0] == 'I' && data[1] == 'I')
    big = false;
  else if (data[0] == 'M' && data[1] == 'M')
    big = true;
  else
    return false;
  const auto version = Wort(data, 2, 2, big);
  // The classic offset is 4 unsigned bytes, so 0xFFFFFFF0 stays positive. Whether it lies inside
  // the data is left to Read.
  if (version == 42) {
    header = {big, static_cast<std::int64_t>(Wort(data, 4, 4, big)), false};
    return true;
  }
  // The size test must come before the read of bytes 8 to 15 below; the shorter classic minimum of
  // 8 bytes does not cover them.
  if (version != 43 || data.size() < 16 || Wort(data, 4, 2, big) != 8 || Wort(data, 6, 2, big) != 0) return false;
  const auto offset = static_cast<std::int64_t>(Wort(data, 8, 8, big));
  // An offset of 2^63 or more turns negative in the signed type and is refused.
  if (offset < 0) return false;
  header = {big, offset, true};
  return true;
}

Directory Read(std::span<const std::uint8_t> data, std::int64_t offset, bool bigEndian, bool bigTiff) {
  const std::uint64_t zaehlfeld = bigTiff ? 8 : 2, eintrag = bigTiff ? 20 : 12, wertfeld = bigTiff ? 8 : 4;
  if (offset < 8 || !Innen(data, offset, zaehlfeld)) throw basis::DatenFehler("TIFF-IFD liegt ausserhalb der Datei.");
  const auto start = static_cast<std::size_t>(offset);
  const std::uint64_t anzahl = Wort(data, start, static_cast<int>(zaehlfeld), bigEndian);
  const std::size_t erster = start + static_cast<std::size_t>(zaehlfeld);
  // Innen has shown that erster is at most data.size(), so the subtraction cannot wrap. With 30
  // bytes left and 12-byte entries at most 30 / 12 = 2 fit. The loop below relies on this and
  // reads the entries unchecked.
  if (anzahl == 0 || anzahl > (data.size() - erster) / eintrag)
    throw basis::DatenFehler("TIFF-IFD ist abgeschnitten oder leer.");
  Directory verzeichnis;
  for (std::size_t i = 0; i < static_cast<std::size_t>(anzahl); ++i) {
    const std::size_t p = erster + i * static_cast<std::size_t>(eintrag);
    const auto tag = static_cast<std::uint16_t>(Wort(data, p, 2, bigEndian));
    const auto type = static_cast<std::int32_t>(Wort(data, p + 2, 2, bigEndian));
    const std::uint64_t count = Wort(data, p + 4, bigTiff ? 8 : 4, bigEndian);
    const std::size_t feld = p + (bigTiff ? 12 : 8);
    // Division again instead of a product that could overflow. A classic 4-byte field holds 4 / 2
    // = 2 values of type 3; with three, the field holds their offset instead.
    const bool inl = count <= wertfeld / static_cast<std::uint64_t>(TypeSize(type));
    // Inline values get the position of the field itself, so the readers treat both kinds alike.
    const std::int64_t wert = inl ? static_cast<std::int64_t>(feld)
                                  : static_cast<std::int64_t>(Wort(data, feld, static_cast<int>(wertfeld), bigEndian));
    // try_emplace keeps the first entry of a repeated tag. A count or offset of 2^63 or more is
    // negative here; PruefeWerte throws on it, while ReadBytes takes a negative count as empty.
    verzeichnis.try_emplace(tag, TiffTagEntry{type, static_cast<std::int64_t>(count), wert, inl});
  }
  return verzeichnis;
}

// Unknown types count as one byte. The result is never 0, which Read and PruefeWerte need because
// they divide by it.
std::int32_t TypeSize(std::int32_t type) noexcept {
  switch (type) {
    case 3:
    case 8: return 2;
    case 4:
    case 9:
    case 11: return 4;
    case 5:
    case 10:
    case 12:
    case 16:
    case 17:
    case 18: return 8;
    default: return 1;
  }
}

std::vector<std::int64_t> ReadValues(std::span<const std::uint8_t> data, const TiffTagEntry& entry, bool bigEndian) {
  // Checked before the vector is allocated, so a forged count cannot ask for more elements than
  // the data has bytes.
  const std::size_t n = PruefeWerte(data, entry);
  const int breite = Ganzzahlbreite(entry.Type);
  if (breite == 0) throw basis::DatenFehler("TIFF-Tag hat einen fuer diesen Zweck ungeeigneten Typ.");
  std::vector<std::int64_t> werte(n);
  const auto start = static_cast<std::size_t>(entry.ValueOffset);
  for (std::size_t i = 0; i < n; ++i)
    werte[i] = static_cast<std::int64_t>(Wort(data, start + i * static_cast<std::size_t>(breite), breite, bigEndian));
  return werte;
}

std::vector<double> ReadRationals(std::span<const std::uint8_t> data, const TiffTagEntry& entry, bool bigEndian) {
  // Type 12 also takes this path and ends in the type error of ReadValues.
  if (entry.Type != 5 && entry.Type != 10 && entry.Type != 11) {
    const std::vector<std::int64_t> ganz = ReadValues(data, entry, bigEndian);
    return std::vector<double>(ganz.begin(), ganz.end());
  }
  const std::size_t n = PruefeWerte(data, entry);
  std::vector<double> werte(n);
  const auto start = static_cast<std::size_t>(entry.ValueOffset);
  for (std::size_t i = 0; i < n; ++i) {
    if (entry.Type == 11) {
      werte[i] = std::bit_cast<float>(static_cast<std::uint32_t>(Wort(data, start + 4 * i, 4, bigEndian)));
      continue;
    }
    const auto z = static_cast<std::uint32_t>(Wort(data, start + 8 * i, 4, bigEndian));
    const auto n2 = static_cast<std::uint32_t>(Wort(data, start + 8 * i + 4, 4, bigEndian));
    // Type 10 reinterprets both halves as signed: 0xFFFFFFFD over 2 gives -1.5, where type 5 would
    // give about 2147483646.5.
    werte[i] = entry.Type == 5 ? Ratio(z, n2) : Ratio(static_cast<std::int32_t>(z), static_cast<std::int32_t>(n2));
  }
  return werte;
}

std::vector<std::uint8_t> ReadBytes(std::span<const std::uint8_t> data, const Directory& directory, std::uint16_t tag) {
  const auto it = directory.find(tag);
  if (it == directory.end() || it->second.Count <= 0) return {};
  const TiffTagEntry& e = it->second;
  if (!Innen(data, e.ValueOffset, static_cast<std::uint64_t>(e.Count)))
    throw basis::DatenFehler("Tag " + std::to_string(tag) + " liegt ausserhalb der Datei.");
  const auto start = data.begin() + static_cast<std::ptrdiff_t>(e.ValueOffset);
  return std::vector<std::uint8_t>(start, start + static_cast<std::ptrdiff_t>(e.Count));
}

std::uint32_t ReadUInt16(std::span<const std::uint8_t> data, std::int64_t position, bool bigEndian) {
  if (!Innen(data, position, 2)) throw basis::DatenFehler("TIFF: Lesen ueber das Dateiende hinaus.");
  return static_cast<std::uint32_t>(Wort(data, static_cast<std::size_t>(position), 2, bigEndian));
}

std::uint32_t ReadUInt32(std::span<const std::uint8_t> data, std::int64_t position, bool bigEndian) {
  if (!Innen(data, position, 4)) throw basis::DatenFehler("TIFF: Lesen ueber das Dateiende hinaus.");
  return static_cast<std::uint32_t>(Wort(data, static_cast<std::size_t>(position), 4, bigEndian));
}

// Unlike the two narrower reads it does not throw, so a result of 0 can be a stored 0 or a
// position outside the data.
std::uint64_t ReadUInt64(std::span<const std::uint8_t> data, std::int64_t position, bool bigEndian) noexcept {
  return Innen(data, position, 8) ? Wort(data, static_cast<std::size_t>(position), 8, bigEndian) : 0;
}

// A zero denominator gives 0.0, so fractions such as 1/0 from a file never become infinity or NaN.
double Ratio(double numerator, double denominator) noexcept { return denominator == 0 ? 0.0 : numerator / denominator; }

}  // namespace varnek::imaging::TiffDirectory
