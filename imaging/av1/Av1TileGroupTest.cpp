#include "imaging/av1/Av1TileGroup.h"

#include <gtest/gtest.h>

#include <vector>

#include "basis/Fehler.h"
#include "basis/testhilfe/ErwarteFehler.h"
#include "imaging/av1/Av1FrameHeader.h"
#include "imaging/av1/Av1FramePlane.h"

namespace varnek::imaging {
namespace {

using basis::test::ErwarteFehler;

using Bytes = std::vector<std::uint8_t>;

TEST(Av1FramePlane, EdgesRepeatAndOutsideWritesVanish) {
  Av1FramePlane p(3, 2);
  EXPECT_EQ(p.Samples().size(), 6u);
  p.Set(0, 0, 7);
  p.Set(2, 1, 9);
  p.Set(-1, 0, 100);
  p.Set(3, 0, 100);
  p.Set(0, 2, 100);
  EXPECT_EQ(p.Samples(), (std::vector<std::int32_t>{7, 0, 0, 0, 0, 9}));
  EXPECT_EQ(p.At(-5, -5), 7);
  EXPECT_EQ(p.At(10, 10), 9);
  const Av1FramePlane klein(0, -3);
  EXPECT_EQ(klein.Width(), 1);
  EXPECT_EQ(klein.Height(), 1);
}

TEST(Av1TileGroup, SplitsAndStopsAtDamage) {
  // Four tiles, four size bytes, no start/end flag: one header byte.
  Bytes b = {0x00, 1, 0, 0, 0, 0xA, 0xB, 0, 0, 0, 0, 0xC, 2, 0, 0, 0, 1, 2, 3, 4, 5};
  auto t = Av1TileGroup::Split(b, 2, 2, 2, 4);
  ASSERT_EQ(t.size(), 4u);
  EXPECT_EQ(t[0], (Av1TileData{0, 0, 0, 5, 2}));
  EXPECT_EQ(t[1], (Av1TileData{1, 0, 1, 11, 1}));
  EXPECT_EQ(t[2], (Av1TileData{2, 1, 0, 16, 3}));
  EXPECT_EQ(t[3], (Av1TileData{3, 1, 1, 19, 2}));
  EXPECT_EQ(t[3].Text(), "Av1TileData { Index = 3, Row = 1, Column = 1, Offset = 19, Length = 2 }");

  b[12] = 0xFF;  // the third tile claims more than remains
  EXPECT_EQ(Av1TileGroup::Split(b, 2, 2, 2, 4).size(), 2u);

  // Tiles 1..2 of 4 with the start/end flag: 1 + 2 + 2 bits, header of one byte.
  const Bytes teil = {0b10110000, 0, 0xA, 0xB, 0xC};
  t = Av1TileGroup::Split(teil, 2, 2, 2, 1);
  ASSERT_EQ(t.size(), 2u);
  EXPECT_EQ(t[0], (Av1TileData{1, 0, 1, 2, 1}));
  EXPECT_EQ(t[1], (Av1TileData{2, 1, 0, 3, 2}));

  struct Fall {
    Bytes bytes;
    int spalten, zeilen, bits, groesse;
  };
  const Fall leer[] = {
      {{}, 1, 1, 0, 0},                  // no bytes
      {{1, 2}, 0, 4, 2, 1},              // no columns
      {{0b11101000, 1, 2}, 2, 2, 2, 1},  // tg_end below tg_start
      {{0x00, 0, 1}, 2, 1, 1, 5},        // five size bytes
      {{0x00}, 2, 1, 1, 1},              // a header only
  };
  for (const Fall& f : leer) EXPECT_TRUE(Av1TileGroup::Split(f.bytes, f.spalten, f.zeilen, f.bits, f.groesse).empty());
  // One tile takes every byte, without a header.
  t = Av1TileGroup::Split(Bytes{9, 9, 9}, 1, 1, 0, 0);
  ASSERT_EQ(t.size(), 1u);
  EXPECT_EQ(t[0], (Av1TileData{0, 0, 0, 0, 3}));
  ASSERT_EQ(ErwarteFehler<basis::ArgumentNullFehler>([&] { Av1TileGroup::Split(b, nullptr); }),
            "Der Wert darf nicht fehlen. (Parameter „header“)");
}

}  // namespace
}  // namespace varnek::imaging
