/*
 * Parses an OpenType layout table once into a LayoutTabelle, then answers which lookups a run
 * needs and which glyphs they can touch. LiesLayout copies lookups, features and scripts;
 * LookupMenge picks lookups through Sprachsystem, and MengenSpeicher keeps its results. While
 * lookups run, FilterSpeicher gives glyph filters per lookup, Uebergeht skips glyphs, and
 * CoverageIndex and ClassOf search the raw bytes, helped by what Suchhilfe has learned about them.
 * The caches use offsets, indices or tags as keys, not the font, so each instance must stay with
 * one table's data.
 */
#include "text/shaping/LayoutTabelle.h"

#include <algorithm>
#include <bit>

#include "basis/Textform.h"
#include "text/shaping/LayoutLesen.h"

namespace varnek::text {

// SubOffsets may be null here and then prints as an empty list; FilterSpeicher::Von needs it set.
std::string Lookup::Text() const {
  return basis::Textform("Lookup")
      .Feld("Type", Type)
      .Feld("SubOffsets", SubOffsets ? *SubOffsets : std::vector<std::int64_t>{})
      .Ende();
}

namespace layout {

// Keeps only absolute subtable offsets and reads nothing of a subtable beyond an extension header.
// A missing table, a read past the end, an exceeded limit, or no lookups or features gives
// nullopt, not a partial table.
std::optional<LayoutTabelle> LiesLayout(ByteSpan d, std::int64_t g, std::uint16_t extensionTyp) {
  if (g < 0) return std::nullopt;
  LayoutTabelle t;
  try {
    std::int64_t featureList = g + U16(d, g + 6), lookupList = g + U16(d, g + 8);
    std::uint32_t lookupCount = U16(d, lookupList);
    std::int64_t subtabellen = 0;
    for (std::uint32_t i = 0; i < lookupCount; ++i) {
      std::int64_t lookup = lookupList + U16(d, lookupList + 2 + 2 * std::int64_t{i});
      std::int32_t typ = U16(d, lookup);
      const std::uint16_t flag = U16(d, lookup + 2);
      std::uint32_t n = U16(d, lookup + 4);
      subtabellen += n;
      // Checked before the reserve: many lookup offsets may point at the same bytes, so a small
      // table can claim up to 65535 subtables again and again.
      if (subtabellen > SubtabellenGrenze) return std::nullopt;
      auto offsets = std::make_shared<std::vector<std::int64_t>>();
      offsets->reserve(n);
      std::int32_t gewickelt = typ;
      for (std::uint32_t j = 0; j < n; ++j) {
        std::int64_t sub = lookup + U16(d, lookup + 6 + 2 * std::int64_t{j});
        if (typ == extensionTyp) {
          // An extension subtable holds the real type at +2 and a 32-bit offset, counted from its
          // own start, at +4. Later code thus sees the wrapped type and the final position.
          gewickelt = U16(d, sub + 2);
          sub += U32(d, sub + 4);
        }
        offsets->push_back(sub);
      }
      std::int32_t filter = -1;
      if (flag & 0x10) {
        try {
          // The set index stands right behind the subtable offsets: with n = 3 it is at lookup +
          // 12.
          filter = U16(d, lookup + 6 + 2 * std::int64_t{n});
        } catch (const basis::BereichFehler&) {
          filter = 0xFFFF;  // no readable set: no mark passes
        }
      }
      t.lookups.push_back({gewickelt, std::move(offsets), flag, filter});
    }
    std::uint32_t featureCount = U16(d, featureList);
    std::int64_t indizes = 0;
    for (std::uint32_t r = 0; r < featureCount; ++r) {
      std::int64_t rec = featureList + 2 + 6 * std::int64_t{r};
      std::string tag(4, ' ');
      for (int i = 0; i < 4; ++i) {
        std::uint8_t b = fonts::lesen::U8(d, rec + i);
        tag[static_cast<std::size_t>(i)] = b > 0x7F ? '?' : static_cast<char>(b);
      }
      std::int64_t feature = featureList + U16(d, rec + 4);
      std::uint32_t n = U16(d, feature + 2);
      indizes += n;
      if (indizes > FeatureIndexGrenze) return std::nullopt;
      std::vector<std::int32_t> liste;
      liste.reserve(n);
      for (std::uint32_t k = 0; k < n; ++k) liste.push_back(U16(d, feature + 4 + 2 * std::int64_t{k}));
      // One entry per FeatureRecord in file order, because scripts name features by that index.
      // The map features instead merges records of the same tag, for runs without a script choice.
      t.records.push_back({Tag(tag), liste});
      auto [it, neu] = t.features.try_emplace(tag, liste);
      // A tag may recur for several scripts or languages: {4, 7} and {2, 7} become {2, 4, 7}. A
      // tag seen once keeps its list as read.
      if (!neu) {
        auto& alt = it->second;
        alt.insert(alt.end(), liste.begin(), liste.end());
        std::sort(alt.begin(), alt.end());
        alt.erase(std::unique(alt.begin(), alt.end()), alt.end());
      }
    }
  } catch (const basis::BereichFehler&) {
    return std::nullopt;
  }
  if (t.lookups.empty() || t.features.empty()) return std::nullopt;
  // Must come after the records are filled, as feature indices are checked against them. It
  // catches its own read errors, so a damaged script list does not cost the lookups.
  LiesSkripte(d, g, t);
  return t;
}

void LiesSkripte(ByteSpan d, std::int64_t g, LayoutTabelle& t) {
  try {
    std::uint32_t liste = U16(d, g + 4);
    if (liste == 0) return;
    std::int64_t sl = g + liste;
    std::uint32_t anzahl = U16(d, sl);
    std::int64_t indizes = 0;
    for (std::uint32_t r = 0; r < anzahl; ++r) {
      std::int64_t rec = sl + 2 + 6 * std::int64_t{r};
      std::uint32_t tag = U32(d, rec);
      std::int64_t skript = sl + U16(d, rec + 4);
      std::vector<std::uint16_t> erlaubt;
      if (std::uint32_t standard = U16(d, skript); standard != 0) {
        std::int64_t ls = skript + standard;
        std::uint16_t pflicht = U16(d, ls + 2);
        std::uint32_t n = U16(d, ls + 4);
        indizes += n;
        if (indizes > FeatureIndexGrenze) return;
        if (pflicht != 0xFFFF && pflicht < t.records.size()) erlaubt.push_back(pflicht);
        for (std::uint32_t k = 0; k < n; ++k)
          if (std::uint16_t f = U16(d, ls + 6 + 2 * std::int64_t{k}); f < t.records.size()) erlaubt.push_back(f);
      }
      // A script without a default language system is stored with an empty list: Sprachsystem then
      // finds it and tries no fallback, so it allows no feature. With a repeated tag the first
      // record stays.
      t.skripte.try_emplace(tag, std::move(erlaubt));
    }
    t.hatSkriptliste = anzahl > 0;  // a list without scripts chooses nothing: every record
  } catch (const basis::BereichFehler&) {
    // an unreadable ScriptList: every record stays usable, as without one
    t.skripte.clear();
    t.hatSkriptliste = false;
  }
}

// nullptr means no restriction, an empty list means no feature at all. The tags in wahl are tried
// in order before the fallbacks, and the first one present decides.
const std::vector<std::uint16_t>* Sprachsystem(const LayoutTabelle& t, Skriptwahl wahl) {
  if (wahl.empty() || !t.hatSkriptliste) return nullptr;
  for (std::uint32_t tag : wahl)
    if (auto it = t.skripte.find(tag); it != t.skripte.end()) return &it->second;
  for (std::uint32_t tag : {Tag("DFLT"), Tag("dflt"), Tag("latn")})
    if (auto it = t.skripte.find(tag); it != t.skripte.end()) return &it->second;
  // Static, so that the pointer outlives the call; the other results point into t and last no
  // longer than it does.
  static const std::vector<std::uint16_t> keine;
  return &keine;
}

std::vector<std::int32_t> LookupMenge(const LayoutTabelle& t, std::span<const std::string_view> features,
                                      Skriptwahl wahl) {
  std::vector<std::int32_t> menge;
  if (const auto* erlaubt = Sprachsystem(t, wahl)) {
    // Only records of the chosen script count, so the same tag in another script's record adds
    // nothing. LiesSkripte has checked each f against t.records.
    for (std::uint16_t f : *erlaubt)
      for (std::string_view tag : features)
        if (tag.size() == 4 && Tag(tag) == t.records[f].tag)
          menge.insert(menge.end(), t.records[f].lookups.begin(), t.records[f].lookups.end());
  } else {
    for (std::string_view tag : features) {
      auto it = t.features.find(std::string(tag));
      if (it != t.features.end()) menge.insert(menge.end(), it->second.begin(), it->second.end());
    }
  }
  // Lookups apply in the order of the lookup list, whichever feature asks for them, and once each:
  // {9, 3} and {3, 5} give {3, 5, 9}.
  std::sort(menge.begin(), menge.end());
  menge.erase(std::unique(menge.begin(), menge.end()), menge.end());
  return menge;
}

Glyphklassen LiesGlyphklassen(ByteSpan d, std::int64_t g, std::vector<std::uint8_t> klassen) {
  Glyphklassen k;
  k.klasse = std::move(klassen);
  if (g < 0) return k;
  try {
    // Read before the version and the sets, so damage further on leaves the attachment classes in
    // place.
    if (std::uint32_t anhang = U16(d, g + 10); anhang != 0) k.anhang = g + anhang;
    const std::uint32_t version = U32(d, g);
    // Earlier versions have no field at g + 12, so it must not be read as an offset there.
    if (version >= 0x00010002u) {
      if (std::uint32_t sets = U16(d, g + 12); sets != 0) {
        const std::int64_t m = g + sets;
        if (U16(d, m) == 1) {
          const std::uint32_t n = U16(d, m + 2);
          for (std::uint32_t i = 0; i < n; ++i) k.mengen.push_back(m + U32(d, m + 4 + 4 * std::int64_t{i}));
        }
      }
    }
  } catch (const basis::BereichFehler&) {
    // what was read stays; a missing set lets no mark through
  }
  return k;
}

// True when lookup l steps over the glyph. Classes 1 to 3 are base, ligature and mark; other
// glyphs are not skipped. For marks the first test that applies settles it: all marks off, then
// the filtering set, then the attachment class.
bool Uebergeht(ByteSpan d, const Glyphklassen& k, const Lookup& l, std::int32_t glyph, Suchhilfe* hilfe) {
  const std::uint8_t klasse = k.KlasseVon(glyph);
  switch (klasse) {
    case 1: return (l.Flag & 0x2) != 0;
    case 2: return (l.Flag & 0x4) != 0;
    case 3: break;
    default: return false;
  }
  if (l.Flag & 0x8) return true;
  try {
    if (l.Flag & 0x10) {
      // An index without a set skips each mark. That makes 0xFFFF from LiesLayout work: there are
      // at most 65535 sets, so it lies outside.
      if (l.Filter < 0 || static_cast<std::size_t>(l.Filter) >= k.mengen.size()) return true;
      return CoverageIndex(d, k.mengen[static_cast<std::size_t>(l.Filter)], glyph, hilfe) < 0;
    }
    // The high byte names the one class that stays visible: with 0x0300 only marks of class 3 are
    // kept.
    if (l.Flag & 0xFF00) return k.anhang < 0 || ClassOf(d, k.anhang, glyph, hilfe) != (l.Flag >> 8);
  } catch (const basis::BereichFehler&) {
    return true;  // a damaged class table or set: the mark is not one the lookup asks for
  }
  return false;
}

namespace {
constexpr std::uint32_t kLinearBis = 8;  // small tables: the scan is quicker than the cache
}

// Tells whether an array is in an order that allows a binary search, and remembers the answer by
// offset. An unknown format counts as unsorted.
bool Suchhilfe::Pruefe(ByteSpan d, std::int64_t o, bool klassen) {
  auto [it, neu] = sortiert_.try_emplace(o, false);
  if (!neu) return it->second;
  try {
    std::uint16_t format = U16(d, o);
    bool gut = true;
    if (format == 1 && !klassen) {
      std::uint32_t n = U16(d, o + 2);
      // A repeated glyph fails too: halving might land on the second copy, while a scan returns
      // the first.
      for (std::uint32_t i = 1; i < n && gut; ++i)
        gut = U16(d, o + 4 + 2 * std::int64_t{i - 1}) < U16(d, o + 4 + 2 * std::int64_t{i});
    } else if (format == 2) {
      std::uint32_t n = U16(d, o + 2);
      std::int32_t vorEnde = -1;
      for (std::uint32_t i = 0; i < n && gut; ++i) {
        std::int64_t r = o + 4 + 6 * std::int64_t{i};
        std::int32_t start = U16(d, r), ende = U16(d, r + 2);
        // Ranges must not share a glyph: 3-7 followed by 7-9 fails, since glyph 7 would have two
        // answers.
        gut = start <= ende && start > vorEnde;
        vorEnde = ende;
      }
    } else {
      gut = false;
    }
    it->second = gut;
  } catch (const basis::BereichFehler&) {
    it->second = false;  // truncated: the scan may still find what lies before the end
  }
  return it->second;
}

const Glyphmenge& Suchhilfe::MengeVon(ByteSpan d, std::int64_t o) {
  // A small table of slots in front of mengen_; offsets that fall on the same slot merely displace
  // each other there. Slots hold pointers, so entries of mengen_ must not move when others are
  // added.
  Mengenplatz& p = mengenPlaetze_[(static_cast<std::uint64_t>(o) ^ (static_cast<std::uint64_t>(o) >> 9)) % kPlaetze];
  if (p.offset != o) {
    auto [it, neu] = mengen_.try_emplace(o);
    if (neu) {
      it->second = Glyphmenge::Aus(d, o);
      // Only in a sorted coverage does a glyph's rank equal its coverage index.
      if (!it->second.offen && Sortiert(d, o, false)) it->second.Zaehle(d, o);
    }
    p = {o, &it->second};
  }
  return *p.menge;
}

bool Suchhilfe::Deckt(ByteSpan d, std::int64_t o, std::int32_t glyph) {
  const Glyphmenge& m = MengeVon(d, o);
  if (!m.offen) return m.Enthaelt(glyph);
  return CoverageIndex(d, o, glyph, this) >= 0;
}

// Cheapest way first: the rank if Zaehle filled vor, then a certain miss from the bits alone, and
// the table search only for covered glyphs or an open set.
std::int32_t Suchhilfe::Index(ByteSpan d, std::int64_t o, std::int32_t glyph) {
  const Glyphmenge& m = MengeVon(d, o);
  if (!m.offen && !m.vor.empty()) return m.Enthaelt(glyph) ? m.Rang(glyph) : -1;
  if (!m.offen && !m.Enthaelt(glyph)) return -1;
  return CoverageIndex(d, o, glyph, this);
}

void Glyphmenge::Zaehle(ByteSpan d, std::int64_t o) {
  // Aus has read the whole coverage: these reads stay inside
  if (U16(d, o) == 2) {
    std::uint32_t summe = 0;
    const std::uint32_t n = U16(d, o + 2);
    for (std::uint32_t i = 0; i < n; ++i) {
      const std::int64_t r = o + 4 + 6 * std::int64_t{i};
      // Rank and index agree only if the stored start indices run on without gaps: after 10-12 at
      // index 0 the next range must say 3. Otherwise vor stays empty and Index searches the table.
      if (U16(d, r + 4) != summe) return;  // numbered otherwise: searched as stored
      summe += static_cast<std::uint32_t>(U16(d, r + 2) - U16(d, r) + 1);
    }
  }
  vor.resize(bits.size());
  std::uint32_t summe = 0;
  for (std::size_t w = 0; w < bits.size(); ++w) {
    // Counts the glyphs in the words before w: glyphs 3, 70 and 130 give 0, 1, 2. With 16-bit
    // glyphs the highest value is 1023 * 64 = 65472, so it fits.
    vor[w] = static_cast<std::uint16_t>(summe);
    summe += static_cast<std::uint32_t>(std::popcount(bits[w]));  // once per coverage
  }
}

// Builds three 64-bit masks from the glyph shifted by 0, 4 and 9, each modulo 64: glyph 600 sets
// bits 24, 37 and 1. A bit missing in one mask proves a glyph uncovered; bits in all three prove
// nothing.
Vorfilter Vorfilter::Aus(ByteSpan d, std::int64_t o) {
  Vorfilter f = Leer();
  static constexpr int kSchub[3] = {0, 4, 9};
  auto nimm = [&](std::uint32_t g) {
    for (int i = 0; i < 3; ++i) f.m[i] |= 1ull << ((g >> kSchub[i]) & 63);
  };
  try {
    std::uint16_t format = U16(d, o);
    std::uint32_t n = U16(d, o + 2);
    if (format == 1) {
      for (std::uint32_t i = 0; i < n; ++i) nimm(U16(d, o + 4 + 2 * std::int64_t{i}));
    } else if (format == 2) {
      for (std::uint32_t i = 0; i < n; ++i) {
        std::int64_t r = o + 4 + 6 * std::int64_t{i};
        std::uint32_t start = U16(d, r), ende = U16(d, r + 2);
        if (start > ende) continue;
        // A distance of 32768 or more fills all 64 bits even at shift 9, so the masks could no
        // longer rule anything out.
        if (ende - start >= (64u << 9)) return Vorfilter{};
        for (int k = 0; k < 3; ++k) {
          std::uint32_t a = start >> kSchub[k], b = ende >> kSchub[k];
          // 64 successive values reach each bit. Range 10-80 fills the mask at shift 0 but sets
          // only bits 0 to 5 at shift 4 and bit 0 at shift 9.
          if (b - a >= 63) {
            f.m[k] = ~0ull;
          } else {
            for (std::uint32_t x = a; x <= b; ++x) f.m[k] |= 1ull << (x & 63);
          }
        }
      }
    }
  } catch (const basis::BereichFehler&) {
    return Vorfilter{};
  }
  return f;
}

// Unlike Vorfilter this holds one bit per covered glyph, without false hits. offen is cleared only
// after the whole coverage was read or its format covers nothing; on a read error or too high a
// glyph the partial set is dropped, as its misses would not be certain.
Glyphmenge Glyphmenge::Aus(ByteSpan d, std::int64_t o) {
  Glyphmenge m;
  try {
    const std::uint16_t format = U16(d, o);
    const std::uint32_t n = U16(d, o + 2);
    if (format != 1 && format != 2) {
      m.offen = false;  // covers nothing
      return m;
    }
    auto setze = [&](std::uint32_t von, std::uint32_t bis) {
      if (bis >= static_cast<std::uint32_t>(kHoechstens)) return false;
      // Grows only as far as needed: glyph 130 is bit 2 of word 2 and takes three words.
      if (m.bits.size() <= (bis >> 6)) m.bits.resize((bis >> 6) + 1, 0);
      for (std::uint32_t g = von; g <= bis; ++g) m.bits[g >> 6] |= 1ull << (g & 63);
      return true;
    };
    for (std::uint32_t i = 0; i < n; ++i) {
      if (format == 1) {
        const std::uint32_t g = U16(d, o + 4 + 2 * std::int64_t{i});
        if (!setze(g, g)) return {};
      } else {
        const std::int64_t r = o + 4 + 6 * std::int64_t{i};
        const std::uint32_t start = U16(d, r), ende = U16(d, r + 2);
        if (start <= ende && !setze(start, ende)) return {};
      }
    }
  } catch (const basis::BereichFehler&) {
    return {};
  }
  m.offen = false;
  return m;
}

// One open part makes the union open, because its unknown glyphs leave no miss certain.
void Glyphmenge::Vereinige(const Glyphmenge& b) {
  if (offen) return;
  if (b.offen) {
    *this = Glyphmenge{};
    return;
  }
  if (bits.size() < b.bits.size()) bits.resize(b.bits.size(), 0);
  for (std::size_t i = 0; i < b.bits.size(); ++i) bits[i] |= b.bits[i];
}

void Glyphmenge::Leere() {
  offen = false;
  bits.assign(kHoechstens / 64, 0);  // full size: Nimm never grows it
}

namespace {
// The coverage a subtable checks first; -1 when it may apply without one.
std::int64_t ErsteCoverage(ByteSpan d, std::int32_t typ, std::int64_t s, bool positionierung) {
  // The result -2 marks a subtable that applies to no glyph. Format 3 has a glyph count at +2, not
  // a coverage; the coverage of its first position is at +6.
  if (!positionierung && typ == 5) {
    std::uint16_t format = U16(d, s);
    if (format == 1 || format == 2) return s + U16(d, s + 2);
    if (format != 3 || U16(d, s + 2) == 0) return -2;
    return s + U16(d, s + 6);
  }
  const bool kette = positionierung ? typ == 8 : typ == 6;
  const bool einfach =
      positionierung ? (typ == 1 || typ == 4 || typ == 5 || typ == 6) : (typ == 1 || typ == 2 || typ == 4);
  if (einfach) return s + U16(d, s + 2);
  if (!kette) return -2;  // never applies
  std::uint16_t format = U16(d, s);
  if (format == 1 || format == 2) return positionierung ? -2 : s + U16(d, s + 2);
  if (format != 3) return -2;
  // The backtrack coverages come first: with two of them the input count is at s + 8 and the first
  // input coverage offset at s + 10.
  std::int64_t o = s + 4 + 2 * std::int64_t{U16(d, s + 2)};
  if (U16(d, o) == 0) return -1;
  return s + U16(d, o + 2);
}
}  // namespace

// Builds a lookup's filters on first use. Entries are found by index alone, so a store must keep
// to one table and one value of positionierung. je and jeGenau run parallel to SubOffsets.
const FilterSpeicher::Eintrag& FilterSpeicher::Von(ByteSpan d, const LayoutTabelle& t, std::size_t index,
                                                   bool positionierung) {
  if (eintraege_.size() < t.lookups.size()) eintraege_.resize(t.lookups.size());
  Eintrag& e = eintraege_[index];
  if (e.gebaut) return e;
  const Lookup& l = t.lookups[index];
  e.alle = Vorfilter::Leer();
  e.alleGenau.offen = false;
  for (std::int64_t s : *l.SubOffsets) {
    Vorfilter f;
    Glyphmenge genau;
    try {
      std::int64_t c = ErsteCoverage(d, l.Type, s, positionierung);
      if (c == -2) {
        f = Vorfilter::Leer();
        genau.offen = false;
      } else if (c >= 0) {
        f = Vorfilter::Aus(d, c);
        genau = Glyphmenge::Aus(d, c);
      }
    } catch (const basis::BereichFehler&) {
      f = Vorfilter{};  // let the subtable itself meet the damage
      genau = Glyphmenge{};
    }
    e.je.push_back(f);
    e.alle.Vereinige(f);
    // Must come before genau is moved into jeGenau.
    e.alleGenau.Vereinige(genau);
    e.jeGenau.push_back(std::move(genau));
  }
  e.gebaut = true;
  return e;
}

// Keeps up to 32 results of LookupMenge. Script tags enter the key in order, as the first match
// decides. The returned reference holds only until the next call, which may move or erase entries.
const std::vector<std::int32_t>& MengenSpeicher::Menge(const LayoutTabelle& t,
                                                       std::span<const std::string_view> features, Skriptwahl wahl) {
  std::uint32_t schluessel[40];
  std::vector<std::uint32_t> lang;
  std::uint32_t* k = schluessel;
  std::size_t n = 0;
  if (features.size() + wahl.size() + 1 > 40) {
    lang.resize(features.size() + wahl.size() + 1);
    k = lang.data();
  }
  // the script tags first, then a zero that no tag of four bytes gives
  for (std::uint32_t s : wahl) k[n++] = s;
  // Without the separator, scripts {A} with features {B, C} and scripts {A, B} with feature {C}
  // would share a key.
  k[n++] = 0;
  for (std::string_view tag : features) {
    // Leaving these out of the key is harmless, since LookupMenge finds nothing for a tag of
    // another length.
    if (tag.size() != 4) continue;
    k[n++] = static_cast<std::uint32_t>(static_cast<unsigned char>(tag[0])) << 24 |
             static_cast<std::uint32_t>(static_cast<unsigned char>(tag[1])) << 16 |
             static_cast<std::uint32_t>(static_cast<unsigned char>(tag[2])) << 8 |
             static_cast<std::uint32_t>(static_cast<unsigned char>(tag[3]));
  }
  // Callers cycle through fixed lists: the entry after the last hit is the likely one.
  for (std::size_t j = 0; j < eintraege_.size(); ++j) {
    // With three entries and the last hit at 1, the order is 2, 0, 1.
    std::size_t i = (zuletzt_ + 1 + j) % eintraege_.size();
    const auto& e = eintraege_[i].schluessel;
    if (e.size() != n) continue;
    std::size_t m = 0;
    while (m < n && e[m] == k[m]) ++m;
    if (m == n) {
      zuletzt_ = i;
      return eintraege_[i].menge;
    }
  }
  // Drops the entry added longest ago, however recently it was hit.
  if (eintraege_.size() >= 32) eintraege_.erase(eintraege_.begin());
  eintraege_.push_back({std::vector<std::uint32_t>(k, k + n), LookupMenge(t, features, wahl)});
  zuletzt_ = eintraege_.size() - 1;
  return eintraege_.back().menge;
}

namespace {
// Unchecked big-endian reads, only where the whole array was found inside the data.
inline std::int32_t Roh16(const std::uint8_t* p) { return p[0] << 8 | p[1]; }

// The record (start, end, value) of sorted, checked range records that holds the glyph, or none.
const std::uint8_t* SucheBereich(const std::uint8_t* a, std::uint32_t n, std::int32_t glyph) {
  std::uint32_t lo = 0, hi = n;
  while (lo < hi) {
    std::uint32_t mitte = (lo + hi) / 2;
    const std::uint8_t* r = a + 6 * mitte;
    if (glyph < Roh16(r))
      hi = mitte;
    else if (glyph > Roh16(r + 2))
      lo = mitte + 1;
    else
      return r;
  }
  return nullptr;
}
}  // namespace

// Returns the glyph's coverage index or -1. One bounds check over the whole array lets the later
// loops read unchecked. hilfe may be null; the array is then scanned in order.
std::int32_t CoverageIndex(ByteSpan d, std::int64_t o, std::int32_t glyph, Suchhilfe* hilfe) {
  std::uint16_t format = U16(d, o);
  std::uint32_t n = U16(d, o + 2);
  const std::int64_t breite = format == 1 ? 2 : 6;
  if ((format != 1 && format != 2) || !fonts::Innerhalb(d, o + 4, breite * n)) {
    // a truncated array: the checked scan finds what lies before the end, then raises
    if (format == 1) {
      for (std::uint32_t i = 0; i < n; ++i)
        if (U16(d, o + 4 + 2 * std::int64_t{i}) == glyph) return static_cast<std::int32_t>(i);
    } else if (format == 2) {
      for (std::uint32_t i = 0; i < n; ++i) {
        std::int64_t r = o + 4 + 6 * std::int64_t{i};
        std::int32_t start = U16(d, r), ende = U16(d, r + 2);
        if (start <= glyph && glyph <= ende) return U16(d, r + 4) + glyph - start;
      }
    }
    return -1;
  }
  const std::uint8_t* a = d.data() + o + 4;
  // Up to 8 entries are scanned; from 9 on a binary search is used if the order was confirmed.
  const bool binaer = hilfe && n > kLinearBis && hilfe->Sortiert(d, o, false);
  if (format == 1) {
    if (binaer) {
      std::uint32_t lo = 0, hi = n;
      while (lo < hi) {
        std::uint32_t mitte = (lo + hi) / 2;
        std::int32_t g = Roh16(a + 2 * mitte);
        if (g == glyph) return static_cast<std::int32_t>(mitte);
        if (g < glyph)
          lo = mitte + 1;
        else
          hi = mitte;
      }
      return -1;
    }
    for (std::uint32_t i = 0; i < n; ++i)
      if (Roh16(a + 2 * i) == glyph) return static_cast<std::int32_t>(i);
    return -1;
  }
  if (binaer) {
    const std::uint8_t* r = SucheBereich(a, n, glyph);
    // Start index plus distance: range 10-20 with start index 5 gives 7 for glyph 12.
    return r ? Roh16(r + 4) + glyph - Roh16(r) : -1;
  }
  for (std::uint32_t i = 0; i < n; ++i) {
    const std::uint8_t* r = a + 6 * i;
    std::int32_t start = Roh16(r), ende = Roh16(r + 2);
    if (start <= glyph && glyph <= ende) return Roh16(r + 4) + glyph - start;
  }
  return -1;
}

// Returns 0 for a glyph the table does not list. Format 1 stores one class per glyph: start 10
// with n = 3 covers 10 to 12. Format 2 has range records like a coverage, but their third field is
// the class itself, with no distance added.
std::int32_t ClassOf(ByteSpan d, std::int64_t o, std::int32_t glyph, Suchhilfe* hilfe) {
  std::uint16_t format = U16(d, o);
  if (format == 1) {
    std::int32_t start = U16(d, o + 2);
    std::int32_t n = U16(d, o + 4);
    if (glyph >= start && glyph < start + n) return U16(d, o + 6 + 2 * std::int64_t{glyph - start});
  } else if (format == 2) {
    std::uint32_t n = U16(d, o + 2);
    if (!fonts::Innerhalb(d, o + 4, 6 * std::int64_t{n})) {
      for (std::uint32_t i = 0; i < n; ++i) {
        std::int64_t r = o + 4 + 6 * std::int64_t{i};
        if (U16(d, r) <= glyph && glyph <= U16(d, r + 2)) return U16(d, r + 4);
      }
      return 0;
    }
    const std::uint8_t* a = d.data() + o + 4;
    if (hilfe && n > kLinearBis && hilfe->Sortiert(d, o, true)) {
      const std::uint8_t* r = SucheBereich(a, n, glyph);
      return r ? Roh16(r + 4) : 0;
    }
    for (std::uint32_t i = 0; i < n; ++i) {
      const std::uint8_t* r = a + 6 * i;
      if (Roh16(r) <= glyph && glyph <= Roh16(r + 2)) return Roh16(r + 4);
    }
  }
  return 0;
}

}  // namespace layout
}  // namespace varnek::text
