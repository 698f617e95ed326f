/*
 * Turns the bytes of a variation store into regions, delta rows and an optional index map, and
 * computes from them how far a value moves at given axis coordinates. Parse checks counts against
 * the data before it reserves memory by them, and subtables at the same offset share one record. A
 * query goes through Row, which turns an index into an (outer, inner) pair, and then Summe, which
 * weights that row's deltas by region scalars. Delta computes the scalars as it goes;
 * RegionScalars and RowDelta do the same work with scalars computed once for many rows.
 */
#include "fonts/colour/ItemVariationStore.h"

#include <algorithm>
#include <map>

#include "basis/Fehler.h"

namespace varnek::fonts {

namespace {

// Signed 16-bit fixed point with 14 fraction bits: 0x4000 is 1.0, 0xC000 is -1.0.
double F2Dot14(ByteSpan d, std::int64_t o) { return lesen::S16(d, o) / 16384.0; }

// A count from the file is only believed as far as the bytes behind it reach.
void Reicht(ByteSpan d, std::int64_t offset, std::int64_t laenge) {
  // Callers reserve memory and read right after this check, so Ausserhalb must not return.
  if (!Innerhalb(d, offset, laenge)) lesen::Ausserhalb();
}

// The bytes a subtable takes, from its header.
std::int64_t Groesse(ByteSpan d, std::int64_t o) {
  std::int64_t items = lesen::U16(d, o);
  std::uint16_t wortFeld = lesen::U16(d, o + 2);
  std::int64_t spalten = lesen::U16(d, o + 4);
  // Must match the row layout in ReadItemVariationData. With 10 items, 3 columns and one wide
  // column, a row takes 2 + 1 + 1 bytes and the subtable 6 + 6 + 40 = 52; with the top bit set, a
  // row takes 4 + 2 + 2 and the whole 92.
  std::int64_t worte = std::min<std::int64_t>(wortFeld & 0x7FFF, spalten);
  std::int64_t gross = (wortFeld & 0x8000) ? 4 : 2, klein = gross / 2;
  return 6 + 2 * spalten + items * (worte * gross + (spalten - worte) * klein);
}

}  // namespace

std::string ItemVariationStore::ItemVariationData::Text() const {
  return "ItemVariationData { RegionIndexes = " + std::to_string(RegionIndexes.size()) +
         " Werte, Deltas = " + std::to_string(ItemCount) + " Zeilen }";
}

ItemVariationStore ItemVariationStore::Parse(ByteSpan data, std::int64_t storeOffset, std::int64_t indexMapOffset) {
  auto format = lesen::U16(data, storeOffset);
  if (format != 1) throw basis::DatenFehler("ItemVariationStore: unbekanntes Format " + std::to_string(format) + ".");
  ItemVariationStore s;
  // Both the region list and the subtable offsets count from the start of the store, not of the
  // data.
  std::int64_t regionList = storeOffset + lesen::U32(data, storeOffset + 2);
  std::int64_t anzahlDaten = lesen::U16(data, storeOffset + 6);
  std::int64_t achsen = lesen::U16(data, regionList);
  std::int64_t regionen = lesen::U16(data, regionList + 2);
  // Each axis takes three 2-byte numbers: 4 regions over 2 axes need 48 bytes.
  Reicht(data, regionList + 4, regionen * achsen * 6);
  s.Regions.resize(static_cast<std::size_t>(regionen));
  for (std::int64_t r = 0; r < regionen; ++r) {
    auto& region = s.Regions[static_cast<std::size_t>(r)];
    region.resize(static_cast<std::size_t>(achsen));
    for (std::int64_t a = 0; a < achsen; ++a) {
      std::int64_t p = regionList + 4 + (r * achsen + a) * 6;
      region[static_cast<std::size_t>(a)] = {F2Dot14(data, p), F2Dot14(data, p + 2), F2Dot14(data, p + 4)};
    }
  }
  Reicht(data, storeOffset + 8, anzahlDaten * 4);
  std::map<std::int64_t, std::shared_ptr<const ItemVariationData>> gelesen;
  // Subtables at different offsets that overlap would each be copied whole: together they may
  // not claim more bytes than the data behind the store hold.
  std::int64_t belegt = 0;
  s.Data.reserve(static_cast<std::size_t>(anzahlDaten));
  for (std::int64_t i = 0; i < anzahlDaten; ++i) {
    std::int64_t o = storeOffset + lesen::U32(data, storeOffset + 8 + 4 * i);
    // A new offset yields a null entry, which marks it as not yet read. A repeated offset is
    // neither parsed nor charged again.
    auto& eintrag = gelesen[o];
    if (!eintrag) {
      belegt += Groesse(data, o);
      // Checked before the subtable is copied. With 1000 bytes behind the store, two overlapping
      // subtables of 600 bytes each fail at the second.
      if (belegt > static_cast<std::int64_t>(data.size()) - storeOffset) lesen::Ausserhalb();
      eintrag = ReadItemVariationData(data, o);
    }
    s.Data.push_back(eintrag);
  }
  // Without an offset IndexMap stays unset, which Row treats differently from a map with no
  // entries.
  if (indexMapOffset > 0) s.IndexMap = ReadDeltaSetIndexMap(data, indexMapOffset);
  return s;
}

std::shared_ptr<const ItemVariationStore::ItemVariationData> ItemVariationStore::ReadItemVariationData(
    ByteSpan data, std::int64_t offset) {
  auto d = std::make_shared<ItemVariationData>();
  std::int64_t items = lesen::U16(data, offset);
  std::uint16_t wortFeld = lesen::U16(data, offset + 2);
  std::int64_t spalten = lesen::U16(data, offset + 4);
  bool lang = (wortFeld & 0x8000) != 0;
  std::int64_t worte = wortFeld & 0x7FFF;
  Reicht(data, offset + 6, spalten * 2);
  d->RegionIndexes.reserve(static_cast<std::size_t>(spalten));
  for (std::int64_t c = 0; c < spalten; ++c) d->RegionIndexes.push_back(lesen::U16(data, offset + 6 + 2 * c));
  std::int64_t gross = lang ? 4 : 2, klein = lang ? 2 : 1;
  // The header may name more wide columns than there are columns, so the number is capped before
  // the row size is computed.
  std::int64_t breit = worte < spalten ? worte : spalten;
  std::int64_t zeile = breit * gross + (spalten - breit) * klein;
  std::int64_t p = offset + 6 + spalten * 2;
  Reicht(data, p, items * zeile);
  // Kept separately because rows without columns leave DeltaWerte empty, and the number of items
  // could not be derived from it.
  d->ItemCount = items;
  d->DeltaWerte.reserve(static_cast<std::size_t>(items * spalten));
  for (std::int64_t i = 0; i < items; ++i) {
    for (std::int64_t c = 0; c < spalten; ++c) {
      // The wide columns come first in each row. The top bit doubles both widths, from 16 and 8
      // bits to 32 and 16. The signed casts matter: the byte 0xFF is a delta of -1.
      bool wort = c < worte;
      std::int64_t wert;
      if (wort && lang) {
        wert = static_cast<std::int32_t>(lesen::U32(data, p));
        p += 4;
      } else if (wort || lang) {
        wert = lesen::S16(data, p);
        p += 2;
      } else {
        wert = static_cast<std::int8_t>(lesen::U8(data, p));
        p += 1;
      }
      d->DeltaWerte.push_back(wert);
    }
  }
  return d;
}

std::vector<std::pair<std::int32_t, std::int32_t>> ItemVariationStore::ReadDeltaSetIndexMap(ByteSpan data,
                                                                                            std::int64_t offset) {
  auto format = lesen::U8(data, offset);
  auto entryFormat = lesen::U8(data, offset + 1);
  std::int64_t anzahl, start;
  // Format 0 has a 16-bit count; other values are read with a 32-bit one, which moves the entries
  // 2 bytes further on.
  if (format == 0) {
    anzahl = lesen::U16(data, offset + 2);
    start = offset + 4;
  } else {
    anzahl = lesen::U32(data, offset + 2);
    start = offset + 6;
  }
  // One byte packs both sizes: 0x13 means entries of 2 bytes with 4 inner bits, so the entry
  // 0x0123 splits into outer 18 and inner 3.
  std::int64_t breite = ((entryFormat >> 4) & 3) + 1;
  int innerBits = (entryFormat & 0x0F) + 1;
  Reicht(data, start, anzahl * breite);
  std::vector<std::pair<std::int32_t, std::int32_t>> map;
  map.reserve(static_cast<std::size_t>(anzahl));
  for (std::int64_t i = 0; i < anzahl; ++i) {
    std::uint32_t e = 0;
    for (std::int64_t b = 0; b < breite; ++b) e = (e << 8) | lesen::U8(data, start + i * breite + b);
    map.emplace_back(static_cast<std::int32_t>(e >> innerBits),
                     static_cast<std::int32_t>(e & ((std::uint32_t{1} << innerBits) - 1)));
  }
  return map;
}

std::pair<std::int64_t, std::int64_t> ItemVariationStore::Row(std::int64_t index) const {
  constexpr std::pair<std::int64_t, std::int64_t> keine{-1, -1};
  // This index is reserved for values that do not vary.
  if (index == 0xFFFFFFFF) return keine;
  std::int64_t outer, inner;
  if (IndexMap) {
    if (IndexMap->empty()) return keine;
    // An index outside the map takes its last entry, so a short map can serve many trailing
    // indexes.
    auto i = index >= 0 && index < static_cast<std::int64_t>(IndexMap->size())
                 ? index
                 : static_cast<std::int64_t>(IndexMap->size()) - 1;
    outer = (*IndexMap)[static_cast<std::size_t>(i)].first;
    inner = (*IndexMap)[static_cast<std::size_t>(i)].second;
  } else {
    // Without a map the index itself is the pair: 0x00020005 names subtable 2, row 5.
    outer = index >> 16;
    inner = index & 0xFFFF;
  }
  if (outer < 0 || outer >= static_cast<std::int64_t>(Data.size())) return keine;
  if (inner < 0 || inner >= Data[static_cast<std::size_t>(outer)]->ItemCount) return keine;
  return {outer, inner};
}

namespace {

// The row's sum; `skalar(r)` gives region r's scalar.
template <class Skalar>
double Summe(const ItemVariationStore& s, std::pair<std::int64_t, std::int64_t> zeile, Skalar&& skalar) {
  // Only the "no row" pair is caught here; other pairs must come from Row on the same store, as
  // their upper bounds are not checked again.
  if (zeile.first < 0) return 0;
  const auto& d = *s.Data[static_cast<std::size_t>(zeile.first)];
  auto werte = d.Row(zeile.second);
  double summe = 0;
  for (std::size_t c = 0; c < werte.size(); ++c) {
    auto r = d.RegionIndexes[c];
    // A column naming a region that does not exist adds nothing, while the other columns still
    // count.
    if (r < 0 || r >= static_cast<std::int32_t>(s.Regions.size())) continue;
    summe += skalar(static_cast<std::size_t>(r)) * static_cast<double>(werte[c]);
  }
  return summe;
}

}  // namespace

double ItemVariationStore::Delta(std::int64_t index, std::span<const double> coordinates) const {
  return Summe(*this, Row(index), [&](std::size_t r) { return SupportScalar(Regions[r], coordinates); });
}

std::vector<double> ItemVariationStore::RegionScalars(std::span<const double> coordinates) const {
  std::vector<double> aus;
  aus.reserve(Regions.size());
  for (const auto& r : Regions) aus.push_back(SupportScalar(r, coordinates));
  return aus;
}

double ItemVariationStore::RowDelta(std::pair<std::int64_t, std::int64_t> row, std::span<const double> scalars) const {
  return Summe(*this, row, [&](std::size_t r) { return r < scalars.size() ? scalars[r] : 0.0; });
}

// Multiplies one factor per axis: 1 at the peak, falling in a straight line to 0 at Start and End.
// One axis outside its range makes the whole region 0.
double ItemVariationStore::SupportScalar(const Region& region, std::span<const double> coordinates) {
  double skalar = 1;
  for (std::size_t a = 0; a < region.size(); ++a) {
    const auto& e = region[a];
    // Such an axis does not limit the region: its peak is 0, its values are out of order, or its
    // range spans 0 with a peak elsewhere.
    if (e.Peak == 0 || e.Start > e.Peak || e.Peak > e.End || (e.Start < 0 && 0 < e.End)) continue;
    double v = a < coordinates.size() ? coordinates[a] : 0.0;
    // Must come before the range test: with Start 0 and Peak = End = 1, the coordinate 1 gives
    // full effect here but would count as outside below.
    if (v == e.Peak) continue;
    if (v <= e.Start || v >= e.End) return 0;
    // With Start 0, Peak 0.5 and End 1, the coordinates 0.25 and 0.75 both give 0.5. The tests
    // above leave neither divisor at 0.
    skalar *= v < e.Peak ? (v - e.Start) / (e.Peak - e.Start) : (e.End - v) / (e.End - e.Peak);
  }
  return skalar;
}

}  // namespace varnek::fonts
