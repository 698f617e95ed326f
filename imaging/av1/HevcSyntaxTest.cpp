/*
 * Checks the HEVC byte and bit parsing against results worked out by hand. The inputs are built in
 * the tests themselves, so each expected value can be traced from the bytes beside it. Where
 * damaged input must be refused, the check goes through Meldung and compares the whole message
 * text, which makes the wording of those errors part of the tested behaviour. The tests share no
 * state and can run in any order.
 */
#include <gtest/gtest.h>

#include <vector>

#include "basis/Fehler.h"
#include "imaging/av1/HevcBitReader.h"
#include "imaging/av1/HevcConfiguration.h"
#include "imaging/av1/HevcSliceHeader.h"

namespace varnek::imaging {
namespace {

using Bytes = std::vector<std::uint8_t>;

// An empty result means that f threw nothing, so comparing with a non-empty text also proves the
// throw. Exceptions of other types pass through and fail the test.
template <typename F>
std::string Meldung(F&& f) {
  try {
    f();
  } catch (const basis::DatenFehler& e) {
    return e.what();
  }
  return "";
}

TEST(HevcNal, RemovesPreventionBytesOnlyBeforeLowBytes) {
  // Entfernt holds indexes into the stored input, not the shortened output: the fifth case expects
  // 2 and 5, although the second 3 would stand at 4 once the first is gone. A 3 at the very end
  // stays, as no low byte follows it.
  const struct {
    Bytes Ein, Aus;
    std::vector<std::int64_t> Entfernt;
  } faelle[] = {
      {{0, 0, 3, 1}, {0, 0, 1}, {2}},
      {{0, 0, 3, 4}, {0, 0, 3, 4}, {}},
      {{0, 0, 3}, {0, 0, 3}, {}},
      {{0, 0, 0, 3, 2}, {0, 0, 0, 2}, {3}},
      {{0, 0, 3, 0, 0, 3, 0}, {0, 0, 0, 0, 0}, {2, 5}},
      {{0, 3, 1}, {0, 3, 1}, {}},
  };
  for (const auto& f : faelle) {
    std::vector<std::int64_t> entfernt;
    EXPECT_EQ(HevcNal::RemoveEmulationPrevention(f.Ein, entfernt), f.Aus);
    EXPECT_EQ(entfernt, f.Entfernt);
  }
}

TEST(HevcBitReader, ReadsExpGolombAndStopsAtTheEnd) {
  // ue code numbers 0 … 4 as 1, 010, 011, 00100, 00101.
  const Bytes b = {0b10100110, 0b01000010, 0b10000000};
  HevcBitReader r(b);
  std::vector<std::int32_t> se;
  for (int i = 0; i < 5; ++i) se.push_back(r.ReadSe());
  // Odd code numbers k become (k + 1) / 2 and even ones -k / 2, so 3 gives 2 and 4 gives -2.
  EXPECT_EQ(se, (std::vector<std::int32_t>{0, 1, -1, 2, -2}));
  EXPECT_EQ(r.ReadBits(0), 0u);
  EXPECT_EQ(Meldung([&] { r.ReadBits(33); }), "HEVC-Bitleser: ungueltige Bitzahl.");
  // The five codes took 1 + 3 + 3 + 5 + 5 = 17 of the 24 bits, which leaves 7.
  EXPECT_EQ(Meldung([&] { r.ReadBits(10); }), "HEVC-Bitleser: ueber das Ende hinaus gelesen.");

  // 32 zero bits, the one bit and 32 zero suffix bits give 2^32 - 1 + 0, the largest value that
  // fits.
  Bytes zweiunddreissig(4, 0);
  zweiunddreissig.push_back(0x80);
  zweiunddreissig.resize(9, 0);
  HevcBitReader a(zweiunddreissig);
  EXPECT_EQ(a.ReadUe(), 0xFFFFFFFFu);
  Bytes dreiunddreissig(5, 0);
  dreiunddreissig.push_back(0x40);
  dreiunddreissig.resize(10, 0);
  HevcBitReader z(dreiunddreissig);
  EXPECT_EQ(Meldung([&] { z.ReadUe(); }), "HEVC-Bitleser: ue(v) ausser Reichweite.");
}

TEST(HevcConfiguration, KeepsParameterSetsAndSkipsOtherArrays) {
  Bytes b(21, 0);
  b.push_back(0xFC | 1);  // lengthSizeMinusOne 1
  b.push_back(3);
  b.insert(b.end(), {0x20 | 0x80, 0, 1, 0, 2, 0x40, 0x01});     // VPS
  // The length fields of an unwanted array must still be followed, or the SPS array behind it
  // would be read from the wrong place.
  b.insert(b.end(), {39, 0, 1, 0, 1, 0x4E});                    // SEI, read past
  b.insert(b.end(), {33, 0, 2, 0, 3, 0x42, 0x01, 0x03, 0, 0});  // SPS, an empty one too
  const auto c = HevcConfiguration::Parse(b);
  EXPECT_EQ(c.NalLengthSize, 2);
  ASSERT_EQ(c.VideoParameterSets.size(), 1u);
  EXPECT_EQ(c.VideoParameterSets[0], (Bytes{0x40, 0x01}));
  ASSERT_EQ(c.SequenceParameterSets.size(), 2u);
  EXPECT_EQ(c.SequenceParameterSets[0], (Bytes{0x42, 0x01, 0x03}));
  EXPECT_TRUE(c.SequenceParameterSets[1].empty());
  EXPECT_TRUE(c.PictureParameterSets.empty());

  // 23 bytes with an array count of 0 in byte 22 are the shortest record accepted here; one byte
  // less is the first failing case below.
  Bytes leer(23, 0);
  leer[21] = 3;
  EXPECT_EQ(HevcConfiguration::Parse(leer).NalLengthSize, 4);
  const struct {
    Bytes Daten;
    const char* Text;
  } fehler[] = {
      {Bytes(22, 0), "hvcC: zu kurz."},
      {[] {
         Bytes d(23, 0);
         d[22] = 1;
         d.push_back(33);
         return d;
       }(),
       "hvcC: NAL-Array-Kopf abgeschnitten."},
      {[] {
         Bytes d(23, 0);
         d[22] = 1;
         d.insert(d.end(), {33, 0, 1, 0});
         return d;
       }(),
       "hvcC: NAL-Laenge abgeschnitten."},
      {[] {
         Bytes d(23, 0);
         d[22] = 1;
         d.insert(d.end(), {33, 0, 1, 0, 5, 1});
         return d;
       }(),
       "hvcC: NAL-Einheit abgeschnitten."},
  };
  for (const auto& f : fehler) EXPECT_EQ(Meldung([&] { HevcConfiguration::Parse(f.Daten); }), f.Text);
}

TEST(HevcSliceHeader, CeilLog2) {
  // The smallest l with 2^l >= n, so 1024 gives 10 and 1025 already 11; 0 is defined as 0.
  const std::pair<std::int64_t, std::int32_t> faelle[] = {{0, 0}, {1, 0}, {2, 1},     {3, 2},
                                                          {4, 2}, {5, 3}, {1024, 10}, {1025, 11}};
  for (const auto& [n, l] : faelle) EXPECT_EQ(HevcSliceHeader::CeilLog2(n), l) << n;
}

TEST(HevcSliceHeader, EntryPointsCountThePreventionBytesOfTheStoredData) {
  // Slice data from byte 5 of the payload; prevention bytes stored at 3 (header), 9 and 20.
  HevcSliceHeader h;
  h.CabacDataByteOffset = 5;
  h.EmulationPreventionPositions = {3, 9, 20};
  h.EntryPointOffsets = {10, 8};
  // Stored slice data starts at 6; entry points at 16 and 24 stored, less the 1 and 2 dropped after 6.
  EXPECT_EQ(h.SubstreamStarts(100), (std::vector<std::int64_t>{9, 16}));
  // The argument caps the starts: 16 becomes 12, while 9 is left as it is.
  EXPECT_EQ(h.SubstreamStarts(12), (std::vector<std::int64_t>{9, 12}));
  h.EmulationPreventionPositions.clear();
  EXPECT_EQ(h.SubstreamStarts(100), (std::vector<std::int64_t>{10, 18}));
}

}  // namespace
}  // namespace varnek::imaging
