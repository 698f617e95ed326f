#pragma once
// Hand-made layout tables for the shaping tests: exact bytes where fontTools would not write
// a damaged or unusual form; and the glyph ids and clusters of a result.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "fonts/TrueTypeFont.h"
#include "fonts/testhilfe/TestHilfen.h"
#include "text/shaping/ShapedGlyph.h"

namespace varnek::text::probe {

using fonts::test::Bytes;
using fonts::test::U16;
using fonts::test::U32;

inline std::vector<std::int32_t> GlyphenVon(const std::vector<ShapedGlyph>& g) {
  std::vector<std::int32_t> ids;
  for (auto& x : g) ids.push_back(x.Glyph);
  return ids;
}
inline std::vector<std::int32_t> ClusterVon(const std::vector<ShapedGlyph>& g) {
  std::vector<std::int32_t> c;
  for (auto& x : g) c.push_back(x.Cluster);
  return c;
}

inline Bytes Cov1(const std::vector<std::uint16_t>& glyphen) {
  Bytes b;
  U16(b, 1);
  U16(b, static_cast<std::uint32_t>(glyphen.size()));
  for (auto g : glyphen) U16(b, g);
  return b;
}
// ranges: start, end, startCoverageIndex
inline Bytes Cov2(const std::vector<std::array<std::uint16_t, 3>>& bereiche) {
  Bytes b;
  U16(b, 2);
  U16(b, static_cast<std::uint32_t>(bereiche.size()));
  for (auto& r : bereiche)
    for (auto v : r) U16(b, v);
  return b;
}

struct Lookup {
  std::uint16_t typ;
  std::vector<Bytes> subtabellen;
  std::size_t wiederholung = 1;  // >1: that many offsets, all to the first subtable
};

using Skriptliste = std::vector<std::pair<std::string, std::vector<std::uint16_t>>>;

// GSUB or GPOS: the features (tag, lookup indices), the lookups and a ScriptList of each
// script's default language system (tag, feature indices), empty when none is given.
inline Bytes Layout(const std::vector<std::pair<std::string, std::vector<std::uint16_t>>>& features,
                    const std::vector<Lookup>& lookups, const Skriptliste& skripte = {}) {
  Bytes featureList;
  U16(featureList, static_cast<std::uint32_t>(features.size()));
  Bytes tabellen;
  std::size_t basis = 2 + 6 * features.size();
  for (auto& [tag, indizes] : features) {
    for (char c : tag) featureList.push_back(static_cast<std::uint8_t>(c));
    U16(featureList, static_cast<std::uint32_t>(basis + tabellen.size()));
    U16(tabellen, 0);
    U16(tabellen, static_cast<std::uint32_t>(indizes.size()));
    for (auto i : indizes) U16(tabellen, i);
  }
  fonts::test::Anhaengen(featureList, tabellen);
  Bytes lookupList;
  U16(lookupList, static_cast<std::uint32_t>(lookups.size()));
  Bytes koerper;
  std::size_t start = 2 + 2 * lookups.size();
  for (auto& l : lookups) {
    U16(lookupList, static_cast<std::uint32_t>(start + koerper.size()));
    Bytes lookup;
    U16(lookup, l.typ);
    U16(lookup, 0);
    Bytes rumpf;
    if (l.wiederholung > 1) {
      U16(lookup, static_cast<std::uint32_t>(l.wiederholung));
      for (std::size_t k = 0; k < l.wiederholung; ++k) U16(lookup, static_cast<std::uint32_t>(6 + 2 * l.wiederholung));
      rumpf = l.subtabellen.at(0);
    } else {
      U16(lookup, static_cast<std::uint32_t>(l.subtabellen.size()));
      std::size_t sub = 6 + 2 * l.subtabellen.size();
      for (auto& s : l.subtabellen) {
        U16(lookup, static_cast<std::uint32_t>(sub + rumpf.size()));
        fonts::test::Anhaengen(rumpf, s);
      }
    }
    fonts::test::Anhaengen(lookup, rumpf);
    fonts::test::Anhaengen(koerper, lookup);
  }
  fonts::test::Anhaengen(lookupList, koerper);
  Bytes t;
  U32(t, 0x00010000);
  U16(t, 10);
  U16(t, static_cast<std::uint32_t>(12));
  U16(t, static_cast<std::uint32_t>(12 + featureList.size()));
  U16(t, 0);  // the ScriptList: empty
  fonts::test::Anhaengen(t, featureList);
  fonts::test::Anhaengen(t, lookupList);
  if (!skripte.empty()) {
    fonts::test::Setze16(t, 4, static_cast<std::uint32_t>(t.size()));
    Bytes liste;
    U16(liste, static_cast<std::uint32_t>(skripte.size()));
    Bytes rumpf;
    std::size_t basis = 2 + 6 * skripte.size();
    for (auto& [tag, indizes] : skripte) {
      for (char c : tag) liste.push_back(static_cast<std::uint8_t>(c));
      U16(liste, static_cast<std::uint32_t>(basis + rumpf.size()));
      U16(rumpf, 4);  // the default language system right after the script table
      U16(rumpf, 0);
      U16(rumpf, 0);       // lookupOrder
      U16(rumpf, 0xFFFF);  // no required feature
      U16(rumpf, static_cast<std::uint32_t>(indizes.size()));
      for (auto i : indizes) U16(rumpf, i);
    }
    fonts::test::Anhaengen(liste, rumpf);
    fonts::test::Anhaengen(t, liste);
  }
  return t;
}

// A font of n empty glyphs (advance 100 + glyph id) with the given tables.
inline std::vector<std::uint8_t> Schrift(std::vector<fonts::SfntWriter::Tabelle> tabellen, std::size_t n = 40) {
  std::vector<Bytes> glyphen(n);
  return fonts::test::GlyfSchrift(glyphen, std::move(tabellen));
}

struct Probe {
  std::vector<std::uint8_t> bytes;
  std::shared_ptr<const fonts::TrueTypeFont> font;
};
inline Probe Laden(std::vector<std::uint8_t> b) {
  Probe p{std::move(b), nullptr};
  p.font = fonts::TrueTypeFont::Parse(p.bytes);
  return p;
}
inline std::shared_ptr<const fonts::TrueTypeFont> Laden(const unsigned char* daten, unsigned long laenge) {
  return fonts::TrueTypeFont::Parse(fonts::ByteSpan(daten, laenge));
}

}  // namespace varnek::text::probe
