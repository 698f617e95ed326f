/*
 * Builds item variation stores byte by byte and checks what ItemVariationStore makes of them.
 * Daten encodes one subtable, and Store puts the header, the offsets and the region list in front.
 * Most tests parse the result at offset 0 and compare Delta at chosen axis coordinates with sums
 * worked out by hand. The others call SupportScalar directly or feed in counts and offsets that
 * don't fit the data and expect an error.
 */
#include "fonts/colour/ItemVariationStore.h"

#include <gtest/gtest.h>

#include <vector>

#include "basis/Fehler.h"
#include "basis/testhilfe/ErwarteFehler.h"
#include "fonts/testhilfe/TestHilfen.h"

namespace varnek::fonts {
namespace {

using basis::test::ErwarteFehler;

using test::Bytes;
using test::U16;
using test::U32;

struct Achse {
  double start, peak, end;
};
// Encodes a coordinate as signed 2.14 fixed point: 1 becomes 0x4000 and -0.5 becomes 0xE000. The
// step through int32_t is needed because converting a negative double straight to an unsigned type
// is undefined.
std::uint32_t F2(double v) { return static_cast<std::uint32_t>(static_cast<std::int32_t>(v * 16384)) & 0xFFFF; }

// A store: the region list, then the subtables in order; each subtable given as its bytes.
Bytes Store(const std::vector<std::vector<Achse>>& regionen, const std::vector<Bytes>& daten, std::size_t achsen) {
  Bytes s;
  U16(s, 1);
  // The region list follows the 8 header bytes and one 4-byte offset per subtable, so with two
  // subtables it starts at 16.
  std::uint32_t kopf = 8 + 4 * static_cast<std::uint32_t>(daten.size());
  U32(s, kopf);
  U16(s, static_cast<std::uint32_t>(daten.size()));
  Bytes liste;
  U16(liste, static_cast<std::uint32_t>(achsen));
  U16(liste, static_cast<std::uint32_t>(regionen.size()));
  // Each region must bring exactly `achsen` triples. The count was written above without a check,
  // and a mismatch would shift what a reader takes for the next region.
  for (const auto& r : regionen)
    for (const auto& a : r) {
      U16(liste, F2(a.start));
      U16(liste, F2(a.peak));
      U16(liste, F2(a.end));
    }
  // Offsets count from the start of the store. One region on one axis makes a list of 4 + 6 bytes,
  // so with two subtables the first one lands at 26.
  std::uint32_t o = kopf + static_cast<std::uint32_t>(liste.size());
  for (const auto& d : daten) {
    U32(s, o);
    o += static_cast<std::uint32_t>(d.size());
  }
  test::Anhaengen(s, liste);
  for (const auto& d : daten) test::Anhaengen(s, d);
  return s;
}

// One subtable: wordDeltaCount as stored, region indexes, rows of deltas in the stored widths.
Bytes Daten(std::uint32_t wortFeld, const std::vector<std::uint32_t>& indexe,
            const std::vector<std::vector<std::int32_t>>& zeilen) {
  Bytes d;
  U16(d, static_cast<std::uint32_t>(zeilen.size()));
  U16(d, wortFeld);
  U16(d, static_cast<std::uint32_t>(indexe.size()));
  for (auto i : indexe) U16(d, i);
  // The top bit doubles both column widths, and the low 15 bits say how many leading columns take
  // the wider one. With three columns, 0x0001 gives rows of 2 + 1 + 1 bytes and 0x8001 rows of 4 +
  // 2 + 2.
  bool lang = wortFeld & 0x8000;
  std::size_t worte = wortFeld & 0x7FFF;
  for (const auto& z : zeilen)
    for (std::size_t c = 0; c < z.size(); ++c) {
      auto v = static_cast<std::uint32_t>(z[c]);
      if (c < worte && lang)
        U32(d, v);
      else if (c < worte || lang)
        U16(d, v & 0xFFFF);
      else
        d.push_back(static_cast<std::uint8_t>(v));
    }
  return d;
}

TEST(ItemVariationStore, UnbekanntesFormatNenntDieZahl) {
  Bytes s = {0x00, 0x02, 0, 0, 0, 0, 0, 0};
  EXPECT_EQ(ErwarteFehler<basis::DatenFehler>([&] { (void)ItemVariationStore::Parse(s, 0, 0); }),
            "ItemVariationStore: unbekanntes Format 2.");
}

TEST(ItemVariationStore, ZeilenbreitenUndAdressierung) {
  // One axis, one region peaking at 1; two subtables, the second with long deltas.
  std::vector<std::vector<Achse>> regionen = {{{0, 1, 1}}};
  auto kurz = Daten(0x0001, {0, 0, 0}, {{300, -5, 7}, {1, 2, 3}});
  auto lang = Daten(0x8001, {0, 0, 0}, {{100000, -300, 2}, {0, 0, 0}, {70000, 1, -1}});
  EXPECT_EQ(kurz.size(), 6u + 6 + 2 * 4);
  EXPECT_EQ(lang.size(), 6u + 6 + 3 * 8);
  auto s = Store(regionen, {kurz, lang}, 1);
  auto store = ItemVariationStore::Parse(s, 0, 0);
  ASSERT_EQ(store.Data.size(), 2u);
  std::vector<double> eins = {1.0};
  // The high 16 bits of the index pick the subtable, the low 16 the row. All three columns use
  // region 0, whose weight is 1 at coordinate 1, so the row simply adds up: 300 - 5 + 7.
  EXPECT_DOUBLE_EQ(store.Delta(0x00000000, eins), 302);
  EXPECT_DOUBLE_EQ(store.Delta(0x00000001, eins), 6);
  EXPECT_DOUBLE_EQ(store.Delta(0x00010000, eins), 100000 - 300 + 2);
  EXPECT_DOUBLE_EQ(store.Delta(0x00010002, eins), 70000);
  std::vector<double> halb = {0.5};
  // Halfway between start 0 and peak 1 the region weighs 0.5, which halves the row sum of 70000.
  EXPECT_DOUBLE_EQ(store.Delta(0x00010002, halb), 35000);
  // out of range everywhere, and the no-variation index
  EXPECT_EQ(store.Delta(0x00020000, eins), 0);
  EXPECT_EQ(store.Delta(0x00010003, eins), 0);
  EXPECT_EQ(store.Delta(0xFFFFFFFF, eins), 0);
  // Row 0 exists and gave 302 above, so this zero comes from the empty coordinate list: a missing
  // axis counts as 0.
  EXPECT_EQ(store.Delta(0, {}), 0);
}

TEST(ItemVariationStore, RegionenAusserhalbTragenNichtsBei) {
  // The second column names region 9 where only region 0 exists. Its delta of 20 is left out and
  // the rest of the row still counts.
  auto s = Store({{{0, 1, 1}}}, {Daten(0, {0, 9}, {{10, 20}})}, 1);
  std::vector<double> eins = {1.0};
  EXPECT_DOUBLE_EQ(ItemVariationStore::Parse(s, 0, 0).Delta(0, eins), 10);
}

TEST(ItemVariationStore, IndexMap) {
  auto s = Store({{{0, 1, 1}}}, {Daten(0, {0}, {{1}, {2}, {3}, {4}}), Daten(0, {0}, {{10}, {20}, {30}, {40}})}, 1);
  auto basis = s.size();
  // format 0, entryFormat 0x11: 2-byte entries, 2 inner bits
  Bytes map = {0, 0x11};
  U16(map, 3);
  U16(map, 0x0000);  // outer 0, inner 0
  U16(map, 0x0002);  // outer 0, inner 2
  U16(map, 0x0007);  // outer 1, inner 3
  test::Anhaengen(s, map);
  auto store = ItemVariationStore::Parse(s, 0, static_cast<std::int64_t>(basis));
  ASSERT_TRUE(store.IndexMap);
  // With 2 inner bits, 0x0007 splits into inner 7 & 3 = 3 and outer 7 >> 2 = 1.
  EXPECT_EQ((*store.IndexMap)[2], (std::pair<std::int32_t, std::int32_t>{1, 3}));
  std::vector<double> eins = {1.0};
  EXPECT_DOUBLE_EQ(store.Delta(1, eins), 3);
  EXPECT_DOUBLE_EQ(store.Delta(2, eins), 40);
  // An index past the three entries falls back to the last one, hence the same 40 as for index 2.
  EXPECT_DOUBLE_EQ(store.Delta(7, eins), 40);
  // format 1 with 32-bit count and no entries: every delta is 0
  s.resize(basis);
  Bytes leer = {1, 0x00, 0, 0, 0, 0};
  test::Anhaengen(s, leer);
  auto ohne = ItemVariationStore::Parse(s, 0, static_cast<std::int64_t>(basis));
  ASSERT_TRUE(ohne.IndexMap);
  // Without a map, index 0 would address the first row and give 1, so the zero shows that the
  // empty map was applied.
  EXPECT_EQ(ohne.Delta(0, eins), 0);
}

// Each axis yields a factor and the factors are multiplied. On the falling side it is (end -
// coordinate) / (end - peak), so 0.75 in 0, 0.5, 1 gives 0.5. An axis with peak 0, unordered
// bounds or a range across zero has no say and yields 1.
TEST(ItemVariationStore, SupportScalar) {
  struct Fall {
    const char* name;
    ItemVariationStore::Region region;
    std::vector<double> koord;
    double erwartet;
  } faelle[] = {
      {"negativ, mitten", {{-1, -0.5, 0}}, {-0.25}, 0.5},
      {"negativ, am Ende", {{-1, -0.5, 0}}, {0}, 0},
      {"negativ, jenseits", {{-1, -0.5, 0}}, {0.3}, 0},
      {"ueber null", {{-0.5, 0.5, 1}}, {0.9}, 1},
      {"Spitze 0", {{0, 0, 1}}, {0.5}, 1},
      {"Start ueber Spitze", {{0.8, 0.5, 1}}, {0.1}, 1},
      {"auf der Spitze", {{0, 0.5, 1}}, {0.5}, 1},
      {"absteigend", {{0, 0.5, 1}}, {0.75}, 0.5},
      {"fehlende Achse zaehlt 0", {{0, 1, 1}, {0, 1, 1}}, {1}, 0},
      {"zwei Achsen", {{0, 1, 1}, {0, 0.5, 1}}, {0.5, 0.25}, 0.25},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    EXPECT_DOUBLE_EQ(ItemVariationStore::SupportScalar(f.region, f.koord), f.erwartet);
  }
}

TEST(ItemVariationStore, ZuKurzeDatenScheiternOhneReserve) {
  // 65535 rows of 3 regions claimed, four bytes there: a bounds error, no huge reservation.
  auto d = Daten(0, {0, 0, 0}, {});
  // Daten derives the row count from the rows it gets, so the false count has to be patched in
  // afterwards.
  test::Setze16(d, 0, 0xFFFF);
  auto s = Store({{{0, 1, 1}}}, {d}, 1);
  s.insert(s.end(), {1, 2, 3, 4});
  EXPECT_THROW((void)ItemVariationStore::Parse(s, 0, 0), basis::BereichFehler);
  // Entry format 0x33 means 4-byte entries, and the 32-bit count claims 0xFFFFFFFF of them with
  // two bytes following.
  Bytes map = {1, 0x33, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0};
  EXPECT_THROW((void)ItemVariationStore::ReadDeltaSetIndexMap(map, 0), basis::BereichFehler);
}

TEST(ItemVariationStore, GeteilteTeiltabellenWerdenEinmalGelesen) {
  auto s = Store({{{0, 1, 1}}}, {Daten(0, {0}, {{5}})}, 1);
  // 1000 offsets to the same subtable
  Bytes neu;
  U16(neu, 1);
  U32(neu, 8 + 4000);
  U16(neu, 1000);
  // The region list takes 4 + 6 bytes after the offsets, so the shared subtable sits right behind
  // it.
  for (int i = 0; i < 1000; ++i) U32(neu, 8 + 4000 + 4 + 6);
  // Skips the header of `s`, 8 bytes plus its single offset, and keeps the region list and the
  // subtable.
  neu.insert(neu.end(), s.begin() + 12, s.end());
  auto store = ItemVariationStore::Parse(neu, 0, 0);
  ASSERT_EQ(store.Data.size(), 1000u);
  // Equal pointers prove that the subtable is held once and shared, not merely read to equal
  // values.
  EXPECT_EQ(store.Data[0].get(), store.Data[999].get());
  std::vector<double> eins = {1.0};
  EXPECT_DOUBLE_EQ(store.Delta(999 << 16, eins), 5);
}

TEST(ItemVariationStore, UeberlappendeTeiltabellenScheitern) {
  // A block of 0x01 bytes reads as the same valid subtable at every offset (257 rows of 257
  // columns). 2,000 offsets into it would hold 2,000 copies, a gigabyte from 140 kB.
  Bytes s;
  U16(s, 1);
  U32(s, 8 + 4 * 2000);
  U16(s, 2000);
  std::uint32_t block = 8 + 4 * 2000 + 10;
  for (std::uint32_t i = 0; i < 2000; ++i) U32(s, block + i);
  U16(s, 1);
  U16(s, 1);
  for (int i = 0; i < 3; ++i) U16(s, i == 1 ? 0x4000 : 0);
  // One subtable needs 6 + 514 + 257 * 514 = 132618 bytes. Even the last offset, 1999 bytes into
  // the block, leaves room for that, so no single subtable runs past the end.
  s.resize(s.size() + 140000, 0x01);
  EXPECT_THROW((void)ItemVariationStore::Parse(s, 0, 0), basis::BereichFehler);
  // one offset alone parses
  test::Setze16(s, 6, 1);
  // Only the count at byte 6 changed. The other 1999 offsets stay as filler, which keeps the
  // stored positions of the region list and the block valid.
  auto store = ItemVariationStore::Parse(s, 0, 0);
  ASSERT_EQ(store.Data.size(), 1u);
  EXPECT_EQ(store.Data[0]->ItemCount, 257);
}

}  // namespace
}  // namespace varnek::fonts
