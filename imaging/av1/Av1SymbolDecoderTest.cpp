/*
 * Checks the tile decoder in two ways: against hand-worked states for tiny tiles, and by a round
 * trip in which an encoder writes random symbols that the decoder must return. Writer and reader
 * hold separate CDF tables, which stay equal only while both sides adapt them in the same order.
 * The later tests need no decoder: they look into the default tables, walking nested CDF arrays
 * with the two Pruefe overloads and comparing single entries of the included constant tables with
 * known values.
 */
#include "imaging/av1/Av1SymbolDecoder.h"

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <vector>

#include "basis/Fehler.h"
#include "basis/testhilfe/ErwarteFehler.h"
#include "imaging/av1/Av1CdfContext.h"
#include "imaging/av1/testhilfe/Av1SymbolKodierer.h"

namespace varnek::imaging {
namespace {

using basis::test::ErwarteFehler;
#include "imaging/av1/Av1Tabellen.inc"

using Bytes = std::vector<std::uint8_t>;

TEST(Av1SymbolDecoder, InitialisesFromShortTiles) {
  const Bytes ein = {0xA5};
  const Av1SymbolDecoder d(ein, false);
  EXPECT_EQ(d.BitPosition(), 8);
  // The budget is 8 bits per byte less 15: one byte gives 8 - 15 = -7, the empty tile below gives
  // -15.
  EXPECT_EQ(d.SymbolMaxBits(), -7);
  EXPECT_EQ(d.SymbolRange(), 32768);
  // The start value is 15 bits wide. The eight bits of 0xA5 fill its top, the seven missing ones
  // count as zeros, and the result is inverted: 32767 ^ 21120 = 11647.
  EXPECT_EQ(d.SymbolValue(), 32767 ^ (0xA5 << 7));

  Av1SymbolDecoder leer(std::span<const std::uint8_t>{}, false);
  EXPECT_EQ(leer.SymbolValue(), 32767);
  EXPECT_EQ(leer.SymbolMaxBits(), -15);
  // Asking for zero bits yields 0 and leaves the position where it was.
  EXPECT_EQ(leer.ReadLiteral(0), 0u);
  EXPECT_EQ(leer.BitPosition(), 0);
  // All-zero input: every bool is 0, decoding goes on without data.
  EXPECT_EQ(leer.ReadLiteral(32), 0u);
  // The position counts real tile bits, so bits made up after the end do not move it.
  EXPECT_EQ(leer.BitPosition(), 0);
}

TEST(Av1SymbolDecoder, MisuseErrors) {
  const Bytes b = {1, 2, 3};
  Av1SymbolDecoder d(b, false);
  // Two entries hold one symbol and its counter. The smallest table the decoder accepts has three:
  // two symbols and the counter.
  std::uint16_t kurz[2] = {32768, 0};
  ASSERT_EQ(ErwarteFehler<basis::ArgumentFehler>([&] { d.ReadSymbol(kurz); }),
            "AV1: Eine Wahrscheinlichkeitstabelle braucht mindestens zwei Symbole und den Zaehler. (Parameter „cdf“)");
  // 33 is the first count beyond the limit, since the result has to fit 32 bits.
  ASSERT_EQ(ErwarteFehler<basis::BereichFehler>([&] { d.ReadLiteral(33); }),
            "AV1: 0 bis 32 Bit sind erlaubt. (Parameter „bits“)");
}

TEST(Av1SymbolDecoder, AdaptationRatesFollowTheCounter) {
  // Two symbols: rate 4 up to counter 15, 5 up to 31, 6 from 32 on; symbol 1 pulls entry 0 down.
  std::vector<std::uint16_t> zwei = {16384, 32768, 0};
  // One entry per update: the adaptation rate that this call used.
  std::vector<int> raten;
  for (int i = 0; i < 40; ++i) {
    const std::uint16_t vorher = zwei[0];
    Av1SymbolDecoder::UpdateCdf(zwei, 1, 2);
    const int abzug = vorher - zwei[0];
    // The rate is recovered from how far entry 0 fell; the first call takes 16384 >> 4 = 1024.
    // Over 40 rounds the entry stays above 3000, so the three shifts give different drops, and a 0
    // marks a rate outside 4 to 6.
    raten.push_back(abzug == (vorher >> 4) ? 4 : abzug == (vorher >> 5) ? 5 : abzug == (vorher >> 6) ? 6 : 0);
  }
  EXPECT_EQ(raten[0], 4);
  // Call i meets a counter of i, so index 15 is the last call at rate 4 and index 16 the first at
  // rate 5.
  EXPECT_EQ(raten[15], 4);
  EXPECT_EQ(raten[16], 5);
  EXPECT_EQ(raten[31], 5);
  EXPECT_EQ(raten[32], 6);
  EXPECT_EQ(raten[39], 6);
  // The counter stops at 32 although 40 updates ran.
  EXPECT_EQ(zwei[2], 32);
  // The last probability entry stays at full scale; adaptation leaves it alone.
  EXPECT_EQ(zwei[1], 32768);

  // Sixteen symbols: rate 5 at first, 7 once the counter passed 31; symbol 0 raises every entry.
  std::vector<std::uint16_t> sechzehn(17, 0);
  // Sixteen equally likely symbols: entry i is 2048 * (i + 1), so entry 15 lands on 32768.
  for (int i = 0; i < 16; ++i) sechzehn[static_cast<std::size_t>(i)] = static_cast<std::uint16_t>(2048 * (i + 1));
  Av1SymbolDecoder::UpdateCdf(sechzehn, 0, 16);
  // Entry 0 moves towards 32768 by 30720 >> 5 = 960 and becomes 3008.
  EXPECT_EQ(sechzehn[0], 2048 + ((32768 - 2048) >> 5));
  // Setting the counter by hand reaches the slowest rate without running 32 updates first.
  sechzehn[16] = 32;
  const std::uint16_t vorher = sechzehn[3];
  Av1SymbolDecoder::UpdateCdf(sechzehn, 5, 16);
  // Entry 3 lies below symbol 5 and so falls. It stood at 8192 + 768 = 8960 after the first update
  // and loses 8960 >> 7 = 70.
  EXPECT_EQ(sechzehn[3], vorher - (vorher >> 7));
  EXPECT_EQ(sechzehn[15], 32768);
  EXPECT_EQ(sechzehn[16], 32);
}

TEST(Av1SymbolDecoder, DisabledAdaptationKeepsTheDefaults) {
  const Bytes b = {0x3C, 0x99, 0x10, 0xF0, 0x00};
  Av1CdfContext an;
  Av1CdfContext aus;
  Av1SymbolDecoder mit(b, false);
  Av1SymbolDecoder ohne(b, true);
  // The first symbol depends on the default table alone, so both decoders have to agree on it.
  // From the second on they may differ, as one table has adapted.
  const int erstes = mit.ReadSymbol(an.IntraFrameYModeCdf[0][0]);
  EXPECT_EQ(ohne.ReadSymbol(aus.IntraFrameYModeCdf[0][0]), erstes);
  EXPECT_NE(an.IntraFrameYModeCdf[0][0], Av1CdfContext().IntraFrameYModeCdf[0][0]);
  EXPECT_EQ(aus.IntraFrameYModeCdf[0][0], Av1CdfContext().IntraFrameYModeCdf[0][0]);
  // Thirteen modes fill entries 0 to 12, which puts the counter at index 13.
  EXPECT_EQ(an.IntraFrameYModeCdf[0][0][13], 1);
}

TEST(Av1SymbolDecoder, EndChecksTheTrailingBits) {
  struct Fall {
    Bytes tile;
    // Whether End() has to accept the tile.
    bool ganz;
  };
  const Fall faelle[] = {
      {{0x80, 0x00}, true},   // the trailing one bit, zeros after it
      {{0x80}, true},         // budget -7: the one bit still inside the tile
      {{}, false},            // budget -15
      {{0x00, 0x00}, false},  // no trailing one bit
      {{0x80, 0x01}, false},  // a one after the trailing bit
  };
  for (const Fall& f : faelle) {
    // No symbol is read before the check, so the trailing one bit is expected at the very start of
    // the tile, as the top bit of 0x80.
    const Av1SymbolDecoder d(f.tile, false);
    if (f.ganz) {
      EXPECT_NO_THROW(d.End());
    } else {
      EXPECT_EQ(ErwarteFehler<basis::DatenFehler>([&] { d.End(); }), "AV1: die Kacheldaten sind abgeschnitten.");
    }
  }
}

TEST(Av1SymbolDecoder, DecodesWhatTheExactEncoderWrote) {
  // The fixed seed gives the same sequence on each run, so a failure can be repeated.
  std::mt19937 zufall(11);
  for (const bool aus : {false, true}) {
    // The reader needs its own tables in their default state. Sharing one set would hand it tables
    // that the writer has already adapted.
    Av1CdfContext schreib;
    Av1CdfContext lies;
    test::Kodierer k;
    struct Schritt {
      // art selects the kind of step: 0 a symbol of 13 values, 1 a symbol of 16, 2 a bool, 3 a
      // ten-bit literal. kontext matters for kinds 0 and 1.
      int art, kontext, wert;
    };
    std::vector<Schritt> folge;
    for (int i = 0; i < 3000; ++i) {
      const int art = static_cast<int>(zufall() % 4);
      const int kontext = static_cast<int>(zufall() % 5);
      // Skewed choices make long and short intervals alike.
      const int wert = art == 0   ? static_cast<int>(zufall() % 3 == 0 ? zufall() % 13 : 0)
                       : art == 1 ? static_cast<int>(zufall() % 16)
                       : art == 2 ? static_cast<int>(zufall() % 2)
                                  : static_cast<int>(zufall() % 1024);
      folge.push_back({art, kontext, wert});
      if (art == 0) k.Symbol(schreib.IntraFrameYModeCdf[static_cast<std::size_t>(kontext)][0], wert, !aus);
      if (art == 1) k.Symbol(schreib.CflAlphaCdf[static_cast<std::size_t>(kontext)], wert, !aus);
      if (art == 2) k.Bool(wert != 0);
      if (art == 3) {
        // The highest bit goes first, because ReadLiteral puts the number together in that order:
        // 512 is sent as a one and nine zeros.
        for (int b = 9; b >= 0; --b) k.Bool(((wert >> b) & 1) != 0);
      }
    }
    const Bytes kachel = k.Ende();
    Av1SymbolDecoder d(kachel, aus);
    // Reads must follow the written order exactly, since a step changes the interval, and with
    // adaptation the table, that later steps use.
    for (const Schritt& s : folge) {
      int gelesen = 0;
      if (s.art == 0) gelesen = d.ReadSymbol(lies.IntraFrameYModeCdf[static_cast<std::size_t>(s.kontext)][0]);
      if (s.art == 1) gelesen = d.ReadSymbol(lies.CflAlphaCdf[static_cast<std::size_t>(s.kontext)]);
      if (s.art == 2) gelesen = d.ReadBool() ? 1 : 0;
      if (s.art == 3) gelesen = static_cast<int>(d.ReadLiteral(10));
      ASSERT_EQ(gelesen, s.wert);
    }
    EXPECT_NO_THROW(d.End());
    // The same tile cut short: the symbols may still come out, the end check does not pass.
    for (const std::size_t weg : {std::size_t{1}, std::size_t{2}, kachel.size() / 2}) {
      const Bytes kurz(kachel.begin(), kachel.end() - static_cast<std::ptrdiff_t>(weg));
      // Fresh tables again, as those in lies were adapted by the full run.
      Av1CdfContext wieder;
      Av1SymbolDecoder c(kurz, aus);
      for (const Schritt& s : folge) {
        if (s.art == 0) c.ReadSymbol(wieder.IntraFrameYModeCdf[static_cast<std::size_t>(s.kontext)][0]);
        if (s.art == 1) c.ReadSymbol(wieder.CflAlphaCdf[static_cast<std::size_t>(s.kontext)]);
        if (s.art == 2) c.ReadBool();
        if (s.art == 3) c.ReadLiteral(10);
      }
      // The values read from the cut tile are ignored, but those reads must not throw; the error
      // may come from End() alone.
      EXPECT_THROW(c.End(), basis::DatenFehler) << weg;
    }
  }
}

TEST(Av1CoefficientCdfs, QuantizerSetsAndStoredLayout) {
  // The pairs sit on both sides of the borders 20/21, 60/61 and 120/121, and at the two ends of
  // the range.
  const std::pair<int, int> grenzen[] = {{0, 0}, {20, 0}, {21, 1}, {60, 1}, {61, 2}, {120, 2}, {121, 3}, {255, 3}};
  for (const auto& [q, satz] : grenzen) EXPECT_EQ(Av1CoefficientCdfs::QuantizerSet(q), satz) << q;

  const std::uint16_t alleNull[] = {31849, 5892, 12112, 21935};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(Default_Txb_Skip_Cdf[i], alleNull[i]);
  const std::uint16_t eob[] = {16961, 17223, 7621, 16384};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(Default_Eob_Extra_Cdf[i], eob[i]);
  const std::uint16_t vorzeichen[] = {16000, 13056, 18816, 15232, 12928, 17280};
  for (int q = 0; q < 4; ++q) {
    const Av1CoefficientCdfs c(q);
    for (int i = 0; i < 6; ++i) {
      EXPECT_EQ(Default_Dc_Sign_Cdf[6 * q + i], vorzeichen[i]);
      // The flat index i maps to a two by three array: i = 4 is [1][1].
      EXPECT_EQ(c.DcSignCdf[static_cast<std::size_t>(i / 3)][static_cast<std::size_t>(i % 3)][0], vorzeichen[i]);
    }
  }
  const Av1CoefficientCdfs drei(3);
  // Quantiser context 3 starts at a quarter of each array times 3.
  EXPECT_EQ(drei.TxbSkipCdf[0][0][0], Default_Txb_Skip_Cdf[3 * 65]);
  // The last entry of the array: 5 * 2 * 21 * 3 = 630 values per set, so set 3 ends at 3 * 630 +
  // 629.
  EXPECT_EQ(drei.CoeffBrCdf[4][1][20][2], Default_Coeff_Br_Cdf[3 * 630 + 629]);
  EXPECT_EQ(drei.CoeffBaseCdf[4][1][41][2], Default_Coeff_Base_Cdf[3 * 1260 + 1259]);
  // Two rows of ten values make 20 per set, so the last value of set 3 has index 3 * 20 + 19 = 79.
  EXPECT_EQ(drei.EobPt1024Cdf[1][9], Default_Eob_Pt_1024_Cdf[79]);
  EXPECT_THROW(Av1CoefficientCdfs(4), basis::BereichFehler);
}

// Every CDF of a nested array ends in 32768 and a zero counter.
template <std::size_t L>
void Pruefe(const std::array<std::uint16_t, L>& cdf, int& anzahl) {
  ++anzahl;
  EXPECT_EQ(cdf[L - 2], 32768);
  EXPECT_EQ(cdf[L - 1], 0);
  // Neighbours may be equal. The loop ends before the counter, whose zero would break the rising
  // order.
  for (std::size_t i = 1; i + 1 < L; ++i) EXPECT_LE(cdf[i - 1], cdf[i]);
}
// Unpacks one array level per call until the overload above, being more specialised, takes over.
// That one has to be declared first: the arguments bring in just namespace std for later lookup.
template <typename T, std::size_t K>
void Pruefe(const std::array<T, K>& a, int& anzahl) {
  for (const T& e : a) Pruefe(e, anzahl);
}

TEST(Av1CdfContext, EveryCdfEndsWithFullProbabilityAndCounterZero) {
  const Av1CdfContext k;
  int anzahl = 0;
  Pruefe(k.PartitionW8Cdf, anzahl);
  Pruefe(k.PartitionW16Cdf, anzahl);
  Pruefe(k.PartitionW32Cdf, anzahl);
  Pruefe(k.PartitionW64Cdf, anzahl);
  Pruefe(k.PartitionW128Cdf, anzahl);
  Pruefe(k.IntraFrameYModeCdf, anzahl);
  Pruefe(k.UvModeCflNotAllowedCdf, anzahl);
  Pruefe(k.UvModeCflAllowedCdf, anzahl);
  Pruefe(k.AngleDeltaCdf, anzahl);
  Pruefe(k.IntraTxTypeSet1Cdf, anzahl);
  Pruefe(k.IntraTxTypeSet2Cdf, anzahl);
  Pruefe(k.Tx8x8Cdf, anzahl);
  Pruefe(k.Tx16x16Cdf, anzahl);
  Pruefe(k.Tx32x32Cdf, anzahl);
  Pruefe(k.Tx64x64Cdf, anzahl);
  Pruefe(k.SkipCdf, anzahl);
  Pruefe(k.FilterIntraModeCdf, anzahl);
  Pruefe(k.FilterIntraCdf, anzahl);
  Pruefe(k.CflSignCdf, anzahl);
  Pruefe(k.CflAlphaCdf, anzahl);
  Pruefe(k.UseWienerCdf, anzahl);
  Pruefe(k.UseSgrprojCdf, anzahl);
  Pruefe(k.RestorationTypeCdf, anzahl);
  // The total of 192 catches an array dimension that changed, which the checks on single CDFs
  // would not notice.
  EXPECT_EQ(anzahl, 20 + 25 + 26 + 8 + 26 + 39 + 12 + 3 + 1 + 22 + 1 + 6 + 3);
  for (int q = 0; q < 4; ++q) {
    const Av1CoefficientCdfs c(q);
    int n = 0;
    Pruefe(c.TxbSkipCdf, n);
    Pruefe(c.EobExtraCdf, n);
    Pruefe(c.EobPt16Cdf, n);
    Pruefe(c.EobPt32Cdf, n);
    Pruefe(c.EobPt64Cdf, n);
    Pruefe(c.EobPt128Cdf, n);
    Pruefe(c.EobPt256Cdf, n);
    Pruefe(c.EobPt512Cdf, n);
    Pruefe(c.EobPt1024Cdf, n);
    Pruefe(c.CoeffBaseEobCdf, n);
    Pruefe(c.CoeffBaseCdf, n);
    Pruefe(c.DcSignCdf, n);
    Pruefe(c.CoeffBrCdf, n);
    // Array shapes do not depend on q, so the count is the same for the four sets. CoeffBaseCdf
    // with 5 * 2 * 42 = 420 and CoeffBrCdf with 210 make up most of it.
    EXPECT_EQ(n, 855);
  }
  // Transform set 2: uniform rows for 4 x 4 and 8 x 8, trained ones for 16 x 16.
  for (std::size_t groesse = 0; groesse < 2; ++groesse) {
    for (const auto& cdf : k.IntraTxTypeSet2Cdf[groesse]) {
      // Fifths of 32768, rounded: 6553.6 becomes 6554 and 13107.2 becomes 13107.
      EXPECT_EQ(cdf, (Av1Cdf<5>{6554, 13107, 19661, 26214, 32768, 0}));
    }
  }
  EXPECT_EQ(k.IntraTxTypeSet2Cdf[2][0], (Av1Cdf<5>{1127, 12814, 22772, 27483, 32768, 0}));
}

TEST(Av1Tabellen, QuotedValues) {
  EXPECT_EQ(Dc_Qlookup[0], 4);
  EXPECT_EQ(Dc_Qlookup[255], 1336);
  // The table is flat with 256 entries per block, so this is the last entry of the third block.
  EXPECT_EQ(Ac_Qlookup[2 * 256 + 255], 29247);
  EXPECT_EQ(Ac_Qlookup[0], 4);
  EXPECT_EQ(Sgr_Params[0], 2);
  EXPECT_EQ(Sgr_Params[1], 12);
  EXPECT_EQ(Sgr_Params[2], 1);
  EXPECT_EQ(Sgr_Params[3], 4);
  EXPECT_EQ(Div_Table[1], 840);
  // Both entries fit 840 / k: 840 / 8 = 105.
  EXPECT_EQ(Div_Table[8], 105);
  EXPECT_EQ(Cos128_Lookup[0], 4096);
  // Index 64 stands for a right angle, where the cosine is zero; 4096 above is 1.0.
  EXPECT_EQ(Cos128_Lookup[64], 0);
  EXPECT_EQ(Remap_Lr_Type[1], 3);
  EXPECT_EQ(Segmentation_Feature_Max[1], 63);
  // BLOCK_4X8 halved across only is invalid; BLOCK_16X16 in 4:2:0 becomes BLOCK_8X8.
  EXPECT_EQ(Subsampled_Size[1 * 4 + 2], 22);
  // Four entries per block size, indexed by 2 * across + down: offset 3 halves both sides.
  EXPECT_EQ(Subsampled_Size[1 * 4 + 3], 0);
  EXPECT_EQ(Subsampled_Size[6 * 4 + 3], 3);
  // The filter tables of the later stages.
  EXPECT_EQ((std::array<int, 4>{Cdef_Pri_Taps[0], Cdef_Pri_Taps[1], Cdef_Pri_Taps[2], Cdef_Pri_Taps[3]}),
            (std::array<int, 4>{4, 2, 3, 3}));
  EXPECT_EQ(Cdef_Directions[0], -1);
  EXPECT_EQ(Cdef_Uv_Dir[1 * 16 + 0 * 8 + 2], 2);
  EXPECT_EQ(Wiener_Taps_Min[1], -23);
  EXPECT_EQ(Wiener_Taps_Max[2], 46);
  EXPECT_EQ(Sgrproj_Xqd_Min[0], -96);
  EXPECT_EQ(Sgrproj_Xqd_Max[1], 95);
}

}  // namespace
}  // namespace varnek::imaging
