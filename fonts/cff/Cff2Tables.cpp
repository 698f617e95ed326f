/*
 * Turns the bytes of a CFF2 table into positions, lengths and region data, and normalised axis
 * coordinates into the scalars that weight blend deltas. Parsing runs from the header and Top DICT
 * to the INDEXes, the variation store and the Font DICTs, and ends with FDSelect, which needs the
 * glyph count taken from CharStrings. DICT and INDEX decoding is left to the cff helpers in their
 * CFF2 form. INDEX entries are a start and a length and not copied bytes, so they mean something
 * only beside the table they were read from.
 */
#include "fonts/cff/Cff2Tables.h"

#include <map>

#include "basis/Fehler.h"
#include "fonts/cff/Cff2Instancer.h"
#include "fonts/cff/CffRanges.h"

namespace varnek::fonts {

namespace {

[[noreturn]] void Kaputt(const std::string& nachricht) { throw basis::DatenFehler(nachricht); }

std::int64_t Groesse(ByteSpan s) { return static_cast<std::int64_t>(s.size()); }

// Takes 64-bit values so that products of two 16-bit counts, such as regions times axes times 6,
// are checked without wrapping.
void Reicht(ByteSpan d, std::int64_t offset, std::int64_t laenge) {
  if (!Innerhalb(d, offset, laenge)) lesen::Ausserhalb();
}

}  // namespace

Cff2Tables::Dict Cff2Tables::ParseDict(ByteSpan span) { return cff::ReadDict(span, cff::Format::Cff2); }

std::int32_t Cff2Tables::DictInt(const Dict& dict, std::int32_t key, std::int32_t standard) {
  return cff::LastOperand(dict, key, standard);
}

Cff2Tables::Pair Cff2Tables::DictPair(const Dict& dict, std::int32_t op) {
  Pair paar;
  paar.found = cff::FirstTwoOperands(dict, op, paar.first, paar.second);
  return paar;
}

// The second value is the position just behind the INDEX; an empty one is its 32-bit count alone,
// so it ends 4 bytes after p.
std::pair<std::vector<Cff2Tables::IndexEntry>, std::int64_t> Cff2Tables::ReadIndex32(ByteSpan span, std::int64_t p) {
  return cff::ReadIndex(span, p, cff::Format::Cff2);
}

// Glyphs start out on Font DICT 0 and keep it where the data says nothing: an offset outside the
// table, an unknown format, or a format 0 array that ends early. Format 3 is stricter and throws
// when its ranges are cut.
std::vector<std::int32_t> Cff2Tables::ParseFdSelect(ByteSpan span, std::int64_t offset, std::int64_t glyphen) {
  std::vector<std::int32_t> fd(static_cast<std::size_t>(std::max<std::int64_t>(glyphen, 0)), 0);
  if (offset < 0 || offset >= Groesse(span)) return fd;
  const std::uint8_t format = span[static_cast<std::size_t>(offset)];
  if (format == 0) {
    for (std::int64_t g = 0; g < glyphen && offset + 1 + g < Groesse(span); ++g)
      fd[static_cast<std::size_t>(g)] = span[static_cast<std::size_t>(offset + 1 + g)];
  } else if (format == 3) {
    const std::int64_t bereiche = lesen::U16(span, offset + 1), p = offset + 3;
    // Three bytes per range plus the 2-byte sentinel glyph that ends the last one: two ranges need
    // 8 bytes.
    Reicht(span, p, 3 * bereiche + 2);
    // The writing callback indexes fd directly and relies on BereicheFuellen to keep g below
    // glyphen, even when the sentinel lies beyond it.
    cff::BereicheFuellen(
        glyphen, bereiche, [&](std::int64_t j) { return std::int64_t{lesen::U16(span, p + 3 * j)}; },
        [&](std::int64_t j) { return std::int32_t{span[static_cast<std::size_t>(p + 3 * j + 2)]}; },
        [&](std::int64_t g, std::int32_t i) { fd[static_cast<std::size_t>(g)] = i; });
  }
  return fd;
}

// One entry without regions, so that data index 0 exists in a font that has no variation store.
Cff2VarStore Cff2VarStore::Empty() {
  Cff2VarStore s;
  s.Data.push_back(std::make_shared<const RegionIndexes>());
  return s;
}

Cff2VarStore Cff2VarStore::Parse(ByteSpan d, std::int64_t offset) {
  // The store begins with a 2-byte length; the offsets inside it count from the format field
  // behind that.
  const std::int64_t ivs = offset + 2;
  const std::uint16_t format = lesen::U16(d, ivs);
  if (format != 1) Kaputt("CFF2: unbekanntes ItemVariationStore-Format " + std::to_string(format) + ".");
  const std::int64_t regionList = ivs + lesen::U32(d, ivs + 2);
  const std::int64_t anzahlDaten = lesen::U16(d, ivs + 6);
  const std::int64_t achsen = lesen::U16(d, regionList), regionen = lesen::U16(d, regionList + 2);
  // An axis takes 6 bytes, three F2Dot14 values. Checking before the resize makes counts larger
  // than the table fail before memory is taken for them.
  Reicht(d, regionList + 4, regionen * achsen * 6);
  Cff2VarStore s;
  s.Regions.resize(static_cast<std::size_t>(regionen));
  for (std::int64_t r = 0; r < regionen; ++r) {
    auto& region = s.Regions[static_cast<std::size_t>(r)];
    region.resize(static_cast<std::size_t>(achsen));
    for (std::int64_t a = 0; a < achsen; ++a) {
      const std::int64_t q = regionList + 4 + (r * achsen + a) * 6;
      region[static_cast<std::size_t>(a)] = {Cff2Instancer::F2Dot14(d, q), Cff2Instancer::F2Dot14(d, q + 2),
                                             Cff2Instancer::F2Dot14(d, q + 4)};
    }
  }
  Reicht(d, ivs + 8, anzahlDaten * 4);
  // Entries at one offset are read once; entries at different offsets may not claim more
  // bytes together than the table holds, so overlapping entries cannot multiply the memory.
  std::map<std::int64_t, std::shared_ptr<const RegionIndexes>> gelesen;
  std::int64_t belegt = 0;
  for (std::int64_t i = 0; i < anzahlDaten; ++i) {
    const std::int64_t o = ivs + lesen::U32(d, ivs + 8 + 4 * i);
    // A new offset yields a null pointer here, which marks the entry as not read yet.
    auto& eintrag = gelesen[o];
    if (!eintrag) {
      // The region count sits behind two other 16-bit fields, hence the 6-byte header. With three
      // indexes the entry adds 12 bytes to belegt.
      const std::int64_t n = lesen::U16(d, o + 4);
      Reicht(d, o + 6, 2 * n);
      belegt += 6 + 2 * n;
      if (belegt > Groesse(d)) lesen::Ausserhalb();
      auto liste = std::make_shared<RegionIndexes>();
      liste->reserve(static_cast<std::size_t>(n));
      for (std::int64_t k = 0; k < n; ++k) liste->push_back(lesen::U16(d, o + 6 + 2 * k));
      eintrag = std::move(liste);
    }
    s.Data.push_back(eintrag);
  }
  if (s.Data.empty()) s.Data.push_back(std::make_shared<const RegionIndexes>());
  return s;
}

// Multiplies one factor per axis; a coordinate that is missing counts as 0, the axis default.
// Region (0, 0.5, 1) at 0.75 gives (1 - 0.75) / (1 - 0.5) = 0.5.
double Cff2VarStore::SupportScalar(const Region& region, std::span<const double> coords) {
  double skalar = 1;
  for (std::size_t i = 0; i < region.size(); ++i) {
    const auto [start, peak, end] = region[i];
    // A peak of 0, values out of order or a range across zero leave the axis without influence, so
    // (-1, 1, 1) at 0.3 still gives 1.
    if (peak == 0 || start > peak || peak > end || (start < 0 && end > 0)) continue;
    const double v = i < coords.size() ? coords[i] : 0.0;
    // Must come before the bounds test: for (0, 1, 1) at 1 the value equals the end, and the
    // result would be 0 instead of 1. Past both tests neither divisor can be zero.
    if (v == peak) continue;
    if (v <= start || v >= end) return 0;
    skalar *= v < peak ? (v - start) / (peak - start) : (end - v) / (end - peak);
  }
  return skalar;
}

// The result runs parallel to Data. Regions are evaluated once, and entries sharing an index list
// share one scalar vector, found by the list's address.
Cff2VarStore::Scalars Cff2VarStore::ComputeScalars(std::span<const double> coords) const {
  std::vector<double> regionSkalar(Regions.size());
  for (std::size_t r = 0; r < Regions.size(); ++r) regionSkalar[r] = SupportScalar(Regions[r], coords);
  std::map<const RegionIndexes*, std::shared_ptr<const std::vector<double>>> fertig;
  Scalars alle;
  alle.reserve(Data.size());
  for (const auto& liste : Data) {
    auto& s = fertig[liste.get()];
    if (!s) {
      auto werte = std::make_shared<std::vector<double>>();
      werte->reserve(liste->size());
      for (std::int32_t r : *liste)
        werte->push_back(r >= 0 && static_cast<std::size_t>(r) < regionSkalar.size()
                             ? regionSkalar[static_cast<std::size_t>(r)]
                             : 0.0);
      s = std::move(werte);
    }
    alle.push_back(s);
  }
  return alle;
}

Cff2Tables Cff2Tables::Parse(ByteSpan t) {
  if (t.size() <= 4 || t[0] != 2) Kaputt("CFF2: kein Header (major != 2).");
  const std::int64_t hdrSize = t[2], topLaenge = lesen::U16(t, 3);
  if (hdrSize + topLaenge > Groesse(t)) Kaputt("CFF2: Top DICT jenseits der Tabelle.");
  const Dict top = ParseDict(t.subspan(static_cast<std::size_t>(hdrSize), static_cast<std::size_t>(topLaenge)));
  // Two-byte operators 12 x have the key 1200 + x. The default -1 marks an absent entry, because 0
  // is a possible operand.
  const std::int32_t charStrings = DictInt(top, 17, -1), fdArray = DictInt(top, 1236, -1),
                     fdSelect = DictInt(top, 1237, -1), vstore = DictInt(top, 24, -1);
  if (charStrings < 0 || fdArray < 0) Kaputt("CFF2: CharStrings/FDArray fehlt.");
  Cff2Tables c;
  // The global subroutines have no operator of their own; their INDEX follows the Top DICT
  // directly.
  c.GlobalSubrs = ReadIndex32(t, hdrSize + topLaenge).first;
  c.CharStrings = ReadIndex32(t, charStrings).first;
  c.VarStore = vstore < 0 ? Cff2VarStore::Empty() : Cff2VarStore::Parse(t, vstore);
  // Font DICTs may all name one Private DICT or one Subrs INDEX: each is read once, and the
  // Private DICTs read may not hold more bytes together than the table.
  std::map<std::pair<std::int64_t, std::int64_t>, std::int32_t> privatGelesen;
  std::map<std::int64_t, std::shared_ptr<const std::vector<IndexEntry>>> subrsGelesen;
  const auto keine = std::make_shared<const std::vector<IndexEntry>>();
  std::int64_t privatBytes = 0;
  // One list is appended per Font DICT, with or without subroutines, so an FDSelect value indexes
  // LocalSubrs directly.
  for (const auto& e : ReadIndex32(t, fdArray).first) {
    const Dict fd = ParseDict(t.subspan(static_cast<std::size_t>(e.start), static_cast<std::size_t>(e.length)));
    std::shared_ptr<const std::vector<IndexEntry>> subrs = keine;
    const Pair privat = DictPair(fd, 18);
    // Operator 18 gives the size first and the offset second.
    if (privat.found && privat.first > 0) {
      Reicht(t, privat.second, privat.first);
      const auto schluessel = std::make_pair(std::int64_t{privat.second}, std::int64_t{privat.first});
      auto it = privatGelesen.find(schluessel);
      if (it == privatGelesen.end()) {
        privatBytes += privat.first;
        if (privatBytes > Groesse(t)) lesen::Ausserhalb();
        const Dict p =
            ParseDict(t.subspan(static_cast<std::size_t>(privat.second), static_cast<std::size_t>(privat.first)));
        it = privatGelesen.emplace(schluessel, DictInt(p, 19, -1)).first;
      }
      if (it->second >= 0) {
        // The Subrs offset counts from the start of the Private DICT: one at 100 with Subrs 20 has
        // its INDEX at 120.
        const std::int64_t wo = std::int64_t{privat.second} + it->second;
        auto& liste = subrsGelesen[wo];
        if (!liste) liste = std::make_shared<const std::vector<IndexEntry>>(ReadIndex32(t, wo).first);
        subrs = liste;
      }
    }
    c.LocalSubrs.push_back(std::move(subrs));
  }
  const auto glyphen = static_cast<std::int64_t>(c.CharStrings.size());
  c.FdSelect = fdSelect < 0 ? std::vector<std::int32_t>(static_cast<std::size_t>(glyphen), 0)
                            : ParseFdSelect(t, fdSelect, glyphen);
  return c;
}

}  // namespace varnek::fonts
