/*
 * Checks the bit reader, the OBU walk, the av1C box and the sequence and frame header parsers
 * against byte strings put together bit by bit. Bits writes the fields, Sequenz arranges them into
 * a reduced sequence header, and Kopf parses that into the context the frame header tests hand on
 * by pointer. The switches given to Kopf decide which fields a frame header contains, so a test's
 * bit list must change together with them. Meldung turns a thrown error into its text, which lets
 * the tests compare the exact wording.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "basis/Fehler.h"
#include "basis/testhilfe/ErwarteFehler.h"
#include "imaging/av1/Av1BitReader.h"
#include "imaging/av1/Av1Configuration.h"
#include "imaging/av1/Av1FrameHeader.h"
#include "imaging/av1/Av1Obu.h"
#include "imaging/av1/Av1SequenceHeader.h"

namespace varnek::imaging {
namespace {

using basis::test::ErwarteFehler;

using Bytes = std::vector<std::uint8_t>;

// Test-only: writes fields most significant bit first, as the headers store them.
class Bits {
public:
  // Appends the low n bits of wert and ignores higher ones; n = 0 writes nothing. F(0b1101, 4) on
  // an empty writer gives the byte 0xD0.
  Bits& F(std::uint64_t wert, int n) {
    for (int i = n - 1; i >= 0; --i) {
      // A fresh zero byte is added only at a byte boundary, so back() below is always the byte
      // being filled.
      if (laenge_ % 8 == 0) bytes_.push_back(0);
      if ((wert >> i) & 1u) bytes_.back() |= static_cast<std::uint8_t>(0x80 >> (laenge_ % 8));
      ++laenge_;
    }
    return *this;
  }
  // Counts bits, not bytes, so that it can be compared directly with HeaderBits.
  int Laenge() const { return laenge_; }
  // Returns a copy, which outlives a temporary Bits; unused bits of the last byte are zero.
  Bytes Fertig() const { return bytes_; }

private:
  Bytes bytes_;
  int laenge_ = 0;
};

// Gives an empty string when nothing is thrown, so a missing error fails the comparison with the
// expected text. Exceptions not derived from basis::Fehler pass through and fail the test.
template <typename F>
std::string Meldung(F&& f) {
  try {
    f();
  } catch (const basis::Fehler& e) {
    return e.what();
  }
  return "";
}

TEST(Av1BitReader, DescriptorsAndErrors) {
  // su(4) of 1101, uvlc 00101 (4), ns(5) 11 + 1 (w = 3, m = 3: 2 * 3 - 3 + 1 = 4), 0 bits.
  const Bytes b = Bits().F(0b1101, 4).F(0b00101, 5).F(0b111, 3).Fertig();
  Av1BitReader r(b);
  // 1101 is 13 and its top bit is the sign: 13 - 16 = -3.
  EXPECT_EQ(r.ReadSigned(4), -3);
  // Two leading zeros announce two bits after the marker bit: 01 + 2^2 - 1 = 4.
  EXPECT_EQ(r.ReadUvlc(), 4u);
  EXPECT_EQ(r.ReadNonSymmetric(5), 4u);
  EXPECT_EQ(r.Read(0), 0u);
  // ns(1) has a single possible value and therefore takes no bits, so the position below is still
  // 4 + 5 + 3 = 12.
  EXPECT_EQ(r.ReadNonSymmetric(1), 0u);
  EXPECT_EQ(r.Position(), 12);
  // Only 4 bits are left here, yet the message is about the request itself: the width is checked
  // before the remaining length.
  EXPECT_EQ(Meldung([&] { r.Read(33); }), "AV1: 33 Bits sind keine gueltige Leseanforderung.");
  EXPECT_EQ(Meldung([&] { r.Read(5); }), "AV1: Lesen ueber das Ende des Bitstroms hinaus.");
  // A refused read must not move the position, or the skips below would count from the wrong
  // place.
  EXPECT_EQ(r.Position(), 12);
  EXPECT_EQ(Meldung([&] { r.Skip(-1); }), "AV1: Ueberspringen ueber das Ende des Bitstroms hinaus.");
  EXPECT_EQ(Meldung([&] { r.Skip(5); }), "AV1: Ueberspringen ueber das Ende des Bitstroms hinaus.");
  // Skipping exactly to the end is allowed.
  r.Skip(4);
  EXPECT_EQ(r.Position(), 16);

  const Bytes nullen(5, 0);
  Av1BitReader u(nullen);
  // After 32 zeros the reader returns the largest value and does not look for a marker bit, so 32
  // of the 40 bits are consumed.
  EXPECT_EQ(u.ReadUvlc(), 0xFFFFFFFFu);
  EXPECT_EQ(u.Position(), 32);
}

TEST(Av1Obu, WalkStopsQuietlyAtDamage) {
  // Sequence header (size 2), padding with extension (temporal 5, spatial 2), then a tile
  // group without size field that takes the rest.
  const Bytes b = {0x0A, 0x02, 0xAA, 0xBB, 0x7E, 0xB0, 0x01, 0xCC, 0x20, 1, 2, 3};
  const auto liste = Av1Obu::Enumerate(b);
  ASSERT_EQ(liste.size(), 3u);
  // 0x0A is type 1 with a size field and no extension. The fields of Av1ObuInfo are type, temporal
  // id, spatial id, payload offset and payload length.
  EXPECT_EQ(liste[0], (Av1ObuInfo{Av1ObuType::SequenceHeader, 0, 0, 2, 2}));
  // 0x7E is type 15 with extension and size field; 0xB0 splits into 101 (5) and 10 (2). Header,
  // extension and size occupy bytes 4 to 6, so the payload starts at 7.
  EXPECT_EQ(liste[1], (Av1ObuInfo{Av1ObuType::Padding, 5, 2, 7, 1}));
  // 0x20 has no size field, so the payload runs from byte 9 to the end of the 12 bytes.
  EXPECT_EQ(liste[2], (Av1ObuInfo{Av1ObuType::TileGroup, 0, 0, 9, 3}));
  EXPECT_EQ(liste[1].Text(),
            "Av1ObuInfo { Type = Padding, TemporalId = 5, SpatialId = 2, PayloadOffset = 7, PayloadLength = 1 }");
  Av1ObuInfo gefunden;
  EXPECT_TRUE(Av1Obu::TryFind(b, Av1ObuType::TileGroup, gefunden));
  EXPECT_EQ(gefunden.PayloadOffset, 9);
  EXPECT_FALSE(Av1Obu::TryFind(b, Av1ObuType::Frame, gefunden));

  struct Fall {
    Bytes bytes;
    std::size_t obus;
  };
  // The first three rows open with an intact empty temporal delimiter (0x12, 0x00), which remains
  // in the list; the last breaks within its first OBU and yields none.
  const Fall faelle[] = {
      {{0x12, 0x00, 0x32, 0x05, 1, 2}, 1},  // a size beyond the end ends the list before it
      {{0x12, 0x00, 0x92, 0x00}, 1},        // forbidden bit
      {{0x12, 0x00, 0x16}, 1},              // extension byte missing
      {{0x12, 0x80}, 0},                    // leb128 cut
  };
  for (const Fall& f : faelle) EXPECT_EQ(Av1Obu::Enumerate(f.bytes).size(), f.obus);

  Bytes viele;
  // 0x7A, 0x00 is an empty padding OBU. One more than the limit of 4096 is supplied, and the
  // surplus is dropped without an error.
  for (int i = 0; i < 4097; ++i) viele.insert(viele.end(), {0x7A, 0x00});
  EXPECT_EQ(Av1Obu::Enumerate(viele).size(), 4096u);
}

TEST(Av1Obu, Leb128TakesAtMostEightBytes) {
  std::size_t p = 0;
  std::uint64_t wert = 0;
  const Bytes acht = {0x81, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x01};
  EXPECT_TRUE(Av1Obu::TryReadLeb128(acht, p, wert));
  EXPECT_EQ(p, 8u);
  // Each byte carries 7 bits, lowest group first: 0x81 gives 1, and the eighth byte gives 1
  // shifted by 7 * 7 = 49.
  EXPECT_EQ(wert, (std::uint64_t{1} << 49) + 1);
  const Bytes neun = {0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x01};
  // The successful call moved p to 8, so it is set back before the next attempt.
  p = 0;
  EXPECT_FALSE(Av1Obu::TryReadLeb128(neun, p, wert));
  // On failure the position stays where it was.
  EXPECT_EQ(p, 0u);
  // A payload of 2^49 bytes is no OBU here.
  Bytes gross = {0x32};
  // 0x32 is a Frame OBU with a size field; the eight bytes of acht become that size.
  gross.insert(gross.end(), acht.begin(), acht.end());
  EXPECT_TRUE(Av1Obu::Enumerate(gross).empty());
}

TEST(Av1Configuration, FieldsAndErrors) {
  const Bytes b = {0x81, 0x4D, 0xAE, 0x00};
  const Av1Configuration c = Av1Configuration::Parse(b);
  // 0x4D splits into 010 (profile 2) and 01101 (level 13); 0xAE holds tier, the two depth bits,
  // monochrome, the two subsampling bits and the 2-bit chroma position.
  EXPECT_EQ(c.Profile, 2);
  EXPECT_EQ(c.LevelIndex, 13);
  EXPECT_EQ(c.Tier, 1);
  EXPECT_EQ(c.BitDepth, 12);  // twelve_bit without high_bitdepth
  EXPECT_FALSE(c.Monochrome);
  EXPECT_EQ(c.SubsamplingX, 1);
  EXPECT_EQ(c.SubsamplingY, 1);
  EXPECT_EQ(c.ChromaSamplePosition, 2);
  EXPECT_TRUE(c.ConfigObus.empty());
  const Bytes mitObus = {0x81, 0x00, 0x50, 0x00, 0x0A, 0x01};
  // Whatever follows the four fixed bytes is kept as it stands in ConfigObus.
  EXPECT_EQ(Av1Configuration::Parse(mitObus).ConfigObus, (Bytes{0x0A, 0x01}));
  EXPECT_EQ(Av1Configuration::Parse(mitObus).BitDepth, 10);
  EXPECT_TRUE(Av1Configuration::Parse(mitObus).Monochrome);

  EXPECT_EQ(Meldung([] { Av1Configuration::Parse(Bytes{0x81, 0, 0}); }), "AV1: die av1C-Box ist zu kurz.");
  EXPECT_EQ(Meldung([] {
              Av1Configuration::Parse(Bytes{0x02, 0, 0, 0});
            }),
            "AV1: unbekannte av1C-Fassung (Marke 0, Version 2).");
}

// A reduced still-picture sequence header with the given colour part.
Bytes Sequenz(int profil, const std::vector<std::pair<std::uint32_t, int>>& farbe, bool filmkorn = false,
              bool sb128 = false, bool superres = false, bool cdef = false, bool wiederherstellung = false) {
  Bits b;
  b.F(static_cast<std::uint32_t>(profil), 3).F(1, 1).F(1, 1).F(0, 5);
  // The bit counts and sizes are stored less one: 9 means 10 bits, 999 and 599 mean 1000 x 600.
  b.F(9, 4).F(9, 4).F(999, 10).F(599, 10);
  b.F(sb128, 1).F(1, 1).F(1, 1);
  b.F(superres, 1).F(cdef, 1).F(wiederherstellung, 1);
  // farbe must hold the complete colour part as pairs of value and bit count, because its length
  // depends on profile, depth and monochrome.
  for (const auto& [wert, n] : farbe) b.F(wert, n);
  b.F(filmkorn, 1);
  // The trailing one bit that closes the OBU payload.
  b.F(1, 1);
  return b.Fertig();
}

TEST(Av1SequenceHeader, ColourConfigCases) {
  struct Fall {
    const char* name;
    int profil;
    std::vector<std::pair<std::uint32_t, int>> farbe;
    int tiefe;
    const char* format;
    int primaer, matrix, lage;
    bool voll;
  };
  // Without a colour description, primaries and matrix take the value 2. Both profile 2 rows carry
  // a twelve_bit flag; at 10 bits 4:2:2 is implied, and only at 12 bits are the two subsampling
  // bits written. Monochrome has neither chroma position nor separate_uv_delta_q.
  const Fall faelle[] = {
      // high_bitdepth 0, mono 0, no description, range 1, chroma position 2, separate 0
      {"8 Bit 4:2:0", 0, {{0, 1}, {0, 1}, {0, 1}, {1, 1}, {2, 2}, {0, 1}}, 8, "4:2:0", 2, 2, 2, true},
      // sRGB identity: no range bit, 4:4:4
      {"sRGB", 1, {{0, 1}, {1, 1}, {1, 8}, {13, 8}, {0, 8}, {0, 1}}, 8, "4:4:4", 1, 0, 0, true},
      {"Profil 2, 10 Bit", 2, {{1, 1}, {0, 1}, {0, 1}, {0, 1}, {0, 1}, {0, 1}}, 10, "4:2:2", 2, 2, 0, false},
      {"Profil 2, 12 Bit 4:2:0",
       2,
       {{1, 1}, {1, 1}, {0, 1}, {0, 1}, {0, 1}, {1, 1}, {1, 1}, {1, 2}, {0, 1}},
       12,
       "4:2:0",
       2,
       2,
       1,
       false},
      {"monochrom", 0, {{1, 1}, {1, 1}, {1, 1}, {9, 8}, {16, 8}, {9, 8}, {1, 1}}, 10, "monochrom", 9, 9, 0, true},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    const Av1SequenceHeader s = Av1SequenceHeader::Parse(Sequenz(f.profil, f.farbe));
    EXPECT_EQ(s.Profile, f.profil);
    EXPECT_TRUE(s.StillPicture);
    EXPECT_TRUE(s.ReducedStillPictureHeader);
    EXPECT_EQ(s.MaxFrameWidth, 1000);
    EXPECT_EQ(s.MaxFrameHeight, 600);
    EXPECT_EQ(s.FrameWidthBits, 10);
    // Sequenz writes none of these three fields; a reduced header implies them. The value 2 leaves
    // the choice to the frame header.
    EXPECT_EQ(s.ForceScreenContentTools, 2);
    EXPECT_EQ(s.ForceIntegerMv, 2);
    EXPECT_EQ(s.OrderHintBits, 0);
    EXPECT_EQ(s.BitDepth, f.tiefe);
    EXPECT_EQ(s.ChromaFormatName(), f.format);
    EXPECT_EQ(s.ColorPrimaries, f.primaer);
    EXPECT_EQ(s.MatrixCoefficients, f.matrix);
    EXPECT_EQ(s.ChromaSamplePosition, f.lage);
    EXPECT_EQ(s.FullRangeColor, f.voll);
    EXPECT_FALSE(s.FilmGrainParamsPresent);
  }
  EXPECT_EQ(Meldung([] { Av1SequenceHeader::Parse(Bytes{0xE0}); }), "AV1: Profil 7 ist nicht vorgesehen.");
  // 0x18 holds the profile and both flags, which leaves 3 of the 5 level bits.
  EXPECT_EQ(Meldung([] { Av1SequenceHeader::Parse(Bytes{0x18}); }),
            "AV1: Ueberspringen ueber das Ende des Bitstroms hinaus.");
  // The second byte completes the level and gives the width's bit count, then only 2 of the 4 bits
  // for the height's count are left.
  EXPECT_EQ(Meldung([] {
              Av1SequenceHeader::Parse(Bytes{0x18, 0x12});
            }),
            "AV1: Lesen ueber das Ende des Bitstroms hinaus.");
}

TEST(Av1SequenceHeader, FullHeaderWithOperatingPoints) {
  Bits b;
  b.F(0, 3).F(0, 1).F(0, 1);
  b.F(1, 1).F(0, 32).F(0, 32).F(1, 1).F(0b011, 3);  // timing info, num_ticks uvlc 2
  b.F(1, 1).F(3, 5).F(0, 42);                       // decoder model, 4-bit delays
  b.F(1, 1).F(1, 5);                                // display delay, two operating points
  // Level 9 is above 7 and so is followed by a tier bit. The 9 bits are two delays of 4 bits, as
  // announced in the decoder model, and one flag.
  b.F(0, 12).F(9, 5).F(1, 1).F(1, 1).F(0, 9).F(1, 1).F(0, 4);
  // Level 3 has no tier bit, and this point carries neither a decoder model nor a display delay.
  b.F(0, 12).F(3, 5).F(0, 1).F(0, 1);
  // 7 stands for 8 bits, and the sizes are again stored less one: 128 x 64.
  b.F(7, 4).F(7, 4).F(127, 8).F(63, 8);
  b.F(1, 1).F(0, 7);          // frame ids
  b.F(0, 1).F(0, 1).F(1, 1);  // 64 superblocks, no filter intra, edge filter
  b.F(0, 4).F(1, 1).F(0, 2);  // order hints on
  b.F(0, 1).F(1, 1);          // screen content forced on
  b.F(0, 1).F(0, 1);          // integer mv forced off
  b.F(6, 3);                  // 7 order hint bits
  b.F(0, 1).F(1, 1).F(0, 1);
  b.F(0, 1).F(0, 1).F(0, 1).F(0, 1).F(1, 2).F(0, 1).F(1, 1);
  const Av1SequenceHeader s = Av1SequenceHeader::Parse(b.Fertig());
  EXPECT_FALSE(s.ReducedStillPictureHeader);
  EXPECT_EQ(s.MaxFrameWidth, 128);
  EXPECT_EQ(s.MaxFrameHeight, 64);
  EXPECT_TRUE(s.EnableIntraEdgeFilter);
  EXPECT_TRUE(s.EnableOrderHint);
  EXPECT_EQ(s.OrderHintBits, 7);
  EXPECT_EQ(s.ForceScreenContentTools, 1);
  EXPECT_EQ(s.ForceIntegerMv, 0);
  EXPECT_TRUE(s.EnableCdef);
  EXPECT_EQ(s.ChromaSamplePosition, 1);
  EXPECT_TRUE(s.FilmGrainParamsPresent);
  EXPECT_EQ(s.Text().substr(0, 56), "Av1SequenceHeader { Profile = 0, StillPicture = False, R");
}

// Takes its switches in another order than Sequenz: superres comes before sb128 and filmkorn, and
// monochrome is first. Since they are all bool, a swapped pair still compiles. CDEF and
// restoration are on by default here.
Av1SequenceHeader Kopf(bool mono = false, bool superres = false, bool sb128 = false, bool filmkorn = false,
                       bool cdef = true, bool wiederherstellung = true) {
  std::vector<std::pair<std::uint32_t, int>> farbe = {{0, 1}, {mono, 1}, {0, 1}, {0, 1}};
  // Monochrome ends the colour part after the range bit; otherwise chroma position and
  // separate_uv_delta_q follow.
  if (!mono) farbe.insert(farbe.end(), {{0, 2}, {0, 1}});
  return Av1SequenceHeader::Parse(Sequenz(0, farbe, filmkorn, sb128, superres, cdef, wiederherstellung));
}

TEST(Av1FrameHeader, RefusesFullSequenceHeaderBeforeReading) {
  Av1SequenceHeader s = Kopf();
  s.ReducedStillPictureHeader = false;
  // The empty input proves the order: had a bit been read first, the error would be about the end
  // of the bit stream.
  ASSERT_EQ(ErwarteFehler<basis::NichtUnterstuetztFehler>([&] { Av1FrameHeader::Parse({}, &s); }),
            "AV1: Nur der Einzelbild-Rahmenkopf (reduced_still_picture_header) ist umgesetzt; ein Bewegtbild "
            "braucht die Bezugsbild-Verwaltung, die hier fehlt.");
  ASSERT_EQ(ErwarteFehler<basis::ArgumentNullFehler>([&] { Av1FrameHeader::Parse({}, nullptr); }),
            "Der Wert darf nicht fehlen. (Parameter „sequence“)");
}

TEST(Av1FrameHeader, LossyFrameWithFilters) {
  const Av1SequenceHeader s = Kopf(false, true, false, false);
  Bits b;
  b.F(1, 1).F(0, 1);  // disable_cdf_update, no screen content
  // The denominator is 7 + 9 = 16, so the coded width is (1000 * 8 + 8) / 16 = 500, while
  // UpscaledWidth stays 1000.
  b.F(1, 1).F(7, 3);  // superres with denominator 16
  b.F(1, 1).F(499, 16).F(299, 16);
  b.F(1, 1).F(0, 1).F(0, 1);  // uniform tiles, no increments (63 x 38 MI in 4 x 3 superblocks)
  // 0x7C in 7 signed bits is 124 - 128 = -4.
  b.F(100, 8).F(1, 1).F(0x7C, 7).F(0, 1).F(0, 1).F(0, 1);  // base_q_idx 100, DeltaQYDc -4
  b.F(0, 1);                                               // no segmentation
  b.F(1, 1).F(2, 2).F(1, 1).F(3, 2).F(1, 1);               // delta q res 2, delta lf res 3, multi
  b.F(10, 6).F(0, 6).F(5, 6).F(6, 6).F(3, 3);
  b.F(1, 1).F(1, 1);  // deltas enabled and updated
  // Only entry 2 is updated, to 0x7D = 125 - 128 = -3. The others write a zero flag and no value,
  // so they keep the defaults expected below.
  for (int i = 0; i < 8; ++i) b.F(i == 2, 1).F(i == 2 ? 0x7D : 0, i == 2 ? 7 : 0);
  b.F(1, 1).F(0x10, 7).F(0, 1);
  b.F(2, 2).F(1, 2);  // CDEF damping 5, two entries
  // The order per entry is luma primary, luma secondary, chroma primary, chroma secondary. A
  // secondary strength of 3 is stored as 4.
  b.F(9, 4).F(3, 2).F(1, 4).F(2, 2).F(15, 4).F(0, 2).F(0, 4).F(3, 2);
  b.F(2, 2).F(0, 2).F(3, 2);  // lr types Wiener, none, self-guided
  b.F(1, 1).F(0, 1);          // lr_unit_shift 1, no extra
  b.F(1, 1);                  // lr_uv_shift
  b.F(1, 1).F(1, 1);          // tx_mode_select, reduced_tx_set
  // Measured before the closing bits are added, since HeaderBits must end with the last header
  // field.
  const int laenge = b.Laenge();
  b.F(1, 1).F(0, 7);
  const Av1FrameHeader h = Av1FrameHeader::Parse(b.Fertig(), &s);
  EXPECT_TRUE(h.disable_cdf_update);
  EXPECT_EQ(h.UpscaledWidth, 1000);
  EXPECT_EQ(h.FrameWidth, 500);
  EXPECT_EQ(h.MiCols, 126);
  EXPECT_EQ(h.MiRows, 150);
  EXPECT_EQ(h.RenderWidth, 500);
  EXPECT_EQ(h.RenderHeight, 300);
  EXPECT_EQ(h.TileCols, 1);
  // A single tile needs no size field, so the count of size bytes stays 0.
  EXPECT_EQ(h.TileSizeBytes, 0);
  EXPECT_EQ(h.MiColStarts, (std::vector<std::int32_t>{0, 126}));
  EXPECT_EQ(h.base_q_idx, 100);
  EXPECT_EQ(h.DeltaQYDc, -4);
  EXPECT_TRUE(h.delta_q_present);
  EXPECT_EQ(h.delta_q_res, 2);
  EXPECT_TRUE(h.delta_lf_present);
  EXPECT_EQ(h.delta_lf_res, 3);
  EXPECT_TRUE(h.delta_lf_multi);
  EXPECT_FALSE(h.CodedLossless);
  EXPECT_EQ(h.loop_filter_level, (std::array<std::int32_t, 4>{10, 0, 5, 6}));
  EXPECT_EQ(h.loop_filter_sharpness, 3);
  EXPECT_EQ(h.loop_filter_ref_deltas, (std::array<std::int32_t, 8>{1, 0, -3, 0, -1, 0, -1, -1}));
  EXPECT_EQ(h.CdefDamping, 5);
  EXPECT_EQ(h.cdef_y_pri_strength, (std::vector<std::int32_t>{9, 15}));
  EXPECT_EQ(h.cdef_y_sec_strength, (std::vector<std::int32_t>{4, 0}));
  EXPECT_EQ(h.cdef_uv_pri_strength, (std::vector<std::int32_t>{1, 0}));
  EXPECT_EQ(h.cdef_uv_sec_strength, (std::vector<std::int32_t>{2, 4}));
  EXPECT_EQ(h.FrameRestorationType, (std::array<std::int32_t, 3>{1, 0, 2}));
  // Shift 1 doubles the smallest unit of 64 to 128, and lr_uv_shift halves that for both chroma
  // planes.
  EXPECT_EQ(h.LoopRestorationSize, (std::array<std::int32_t, 3>{128, 64, 64}));
  EXPECT_EQ(h.TxMode, 2);
  EXPECT_TRUE(h.reduced_tx_set);
  EXPECT_EQ(h.HeaderBits, laenge);
}

TEST(Av1FrameHeader, LosslessMonochromeSkipsFilterSyntax) {
  // CDEF and restoration are enabled in this sequence header, so it is the lossless frame alone
  // that removes their fields.
  const Av1SequenceHeader s = Kopf(true);
  Bits b;
  b.F(0, 1).F(0, 1).F(0, 1).F(1, 1).F(0, 1).F(0, 1);
  b.F(0, 8).F(0, 1).F(0, 1).F(0, 1);  // base_q_idx 0, one delta, no qmatrix, no segmentation
  b.F(1, 1);                          // reduced_tx_set; no lr_params when lossless
  const int laenge = b.Laenge();
  // The header has 6 + 8 + 3 + 1 = 18 bits; reading a filter field by mistake would make
  // HeaderBits larger.
  const Av1FrameHeader h = Av1FrameHeader::Parse(b.Fertig(), &s);
  EXPECT_TRUE(h.CodedLossless);
  EXPECT_TRUE(h.AllLossless);
  EXPECT_FALSE(h.delta_q_present);
  EXPECT_EQ(h.TxMode, 0);
  EXPECT_EQ(h.cdef_bits, 0);
  // Without CDEF syntax there is still one entry of strength 0, in keeping with cdef_bits 0.
  EXPECT_EQ(h.cdef_y_pri_strength, (std::vector<std::int32_t>{0}));
  EXPECT_EQ(h.DeltaQUDc, 0);
  EXPECT_TRUE(h.reduced_tx_set);
  EXPECT_EQ(h.HeaderBits, laenge);
}

TEST(Av1FrameHeader, SegmentationQuantiserAndClamps) {
  const Av1SequenceHeader s = Kopf(true, false, false, false, false, false);
  Bits b;
  b.F(0, 1).F(0, 1).F(0, 1).F(1, 1).F(0, 1).F(0, 1);
  b.F(0, 8).F(0, 1).F(0, 1);
  b.F(1, 1);  // segmentation
  for (int i = 0; i < 8; ++i) {
    for (int j = 0; j < 8; ++j) {
      // An enable bit is written for each of the 8 features of the 8 segments, and a value follows
      // only where the bit is set. Feature 0 takes 9 signed bits, feature 1 takes 7 signed bits
      // and feature 5 takes 3 unsigned bits.
      const bool an = (i == 3 && (j == 0 || j == 1 || j == 5)) || (i == 4 && j == 0);
      b.F(an, 1);
      if (!an) continue;
      if (j == 0) b.F(i == 3 ? 0x1FF : 0, 9);  // -1 for segment 3, 0 for segment 4
      if (j == 1) b.F(0x40, 7);                // -64 clamps to -63
      if (j == 5) b.F(7, 3);
    }
  }
  b.F(1, 1);  // tx_mode_select: lossless only when every segment has qindex 0
  b.F(0, 1);
  const Av1FrameHeader h = Av1FrameHeader::Parse(b.Fertig(), &s);
  EXPECT_TRUE(h.segmentation.segmentation_enabled);
  EXPECT_EQ(h.segmentation.FeatureData[3][0], -1);
  EXPECT_EQ(h.segmentation.FeatureData[3][1], -63);
  EXPECT_EQ(h.segmentation.FeatureData[3][5], 7);
  // Segment 4 enables feature 0 with the value 0, so only the flag tells it apart from a feature
  // that is absent.
  EXPECT_TRUE(h.segmentation.FeatureEnabled[4][0]);
  EXPECT_FALSE(h.segmentation.FeatureEnabled[4][1]);
  // base 0 - 1 clamps to 0: still lossless.
  EXPECT_TRUE(h.CodedLossless);
  EXPECT_EQ(h.TxMode, 0);
}

TEST(Av1FrameHeader, TilesOf128Superblocks) {
  // 1000 x 600 with 128 superblocks: 8 x 5 superblocks, up to 8 columns and 8 rows.
  const Av1SequenceHeader s = Kopf(false, false, true, false, false, true);
  Bits b;
  b.F(0, 1).F(0, 1).F(0, 1);
  b.F(1, 1).F(1, 1).F(1, 1).F(0, 1);  // uniform: 4 columns
  b.F(1, 1).F(0, 1);                  // 2 rows
  // The tile id takes as many bits as both logarithms together, 2 + 1 = 3; the size bytes are
  // stored less one.
  b.F(3, 3).F(2, 2);                  // context_update_tile_id, 3 size bytes
  b.F(1, 8).F(0, 1).F(0, 1).F(0, 1).F(0, 1).F(0, 1).F(0, 1);
  // With both luma levels 0 the chroma levels are not coded, so sharpness follows at once.
  b.F(0, 6).F(0, 6).F(0, 3).F(0, 1);  // loop filter off
  b.F(1, 2).F(0, 2).F(0, 2).F(0, 1);  // switchable luma restoration: unit at least 128
  b.F(0, 1).F(0, 1);
  const Av1FrameHeader h = Av1FrameHeader::Parse(b.Fertig(), &s);
  EXPECT_EQ(h.TileCols, 4);
  EXPECT_EQ(h.TileRows, 2);
  EXPECT_EQ(h.TileColsLog2, 2);
  EXPECT_EQ(h.TileRowsLog2, 1);
  // A 128 superblock spans 32 MI units. Four columns over 8 superblocks are 2 wide, or 64 units;
  // the last one ends at the frame edge, 250.
  EXPECT_EQ(h.MiColStarts, (std::vector<std::int32_t>{0, 64, 128, 192, 250}));
  // Two rows over 5 superblocks are rounded up to 3 each, or 96 units, and the second stops at
  // 150.
  EXPECT_EQ(h.MiRowStarts, (std::vector<std::int32_t>{0, 96, 150}));
  EXPECT_EQ(h.context_update_tile_id, 3);
  EXPECT_EQ(h.TileSizeBytes, 3);
  EXPECT_EQ(h.FrameRestorationType[0], 3);
  EXPECT_EQ(h.LoopRestorationSize[0], 128);
  EXPECT_EQ(h.LoopRestorationSize[1], 128);

  // Non-uniform: columns of 3 and 5 superblocks, rows of 2 and 3.
  Bits n;
  n.F(0, 1).F(0, 1).F(0, 1);
  n.F(0, 1).F(2, 3).F(7, 3);  // ns(8) 010 -> width 3; ns(5) 11 1 -> width 5
  n.F(1, 2).F(3, 2);          // ns(5) 01 -> height 2; ns(3) 1 1 -> height 3
  n.F(0, 2).F(0, 2);
  n.F(0, 8).F(0, 1).F(0, 1).F(0, 1).F(0, 1).F(0, 1);
  n.F(0, 2).F(0, 2).F(0, 2).F(0, 1);
  const Av1FrameHeader g = Av1FrameHeader::Parse(n.Fertig(), &s);
  // The first column is 3 * 32 = 96 units wide, and the first row below is 2 * 32 = 64 high.
  EXPECT_EQ(g.MiColStarts, (std::vector<std::int32_t>{0, 96, 250}));
  EXPECT_EQ(g.MiRowStarts, (std::vector<std::int32_t>{0, 64, 150}));
  EXPECT_EQ(g.TileColsLog2, 1);
  EXPECT_EQ(g.TileRowsLog2, 1);
}

TEST(Av1FrameHeader, FilmGrainIsMeasuredToItsEnd) {
  const Av1SequenceHeader s = Kopf(false, false, false, true, false, false);
  Bits b;
  b.F(0, 1).F(0, 1).F(0, 1).F(1, 1).F(0, 1).F(0, 1);
  b.F(50, 8).F(0, 1).F(0, 1).F(0, 1).F(0, 1).F(0, 1).F(0, 1);
  b.F(0, 6).F(0, 6).F(0, 3).F(0, 1);   // loop filter off
  b.F(0, 1).F(0, 1);                   // tx mode, reduced set
  b.F(1, 1).F(0x1234, 16);             // apply_grain, seed
  // A scaling point takes 16 bits, so two luma points take 32 and the one cb point below takes 16.
  b.F(2, 4).F(0, 32);                  // two luma points
  b.F(0, 1).F(1, 4).F(0, 16).F(0, 4);  // one cb point, no cr point
  b.F(0, 2).F(1, 2);                   // lag 1: 4 luma positions, 5 chroma positions
  // Four luma coefficients and five for cb, 8 bits each. With no cr points there are none for cr.
  b.F(0, 32).F(0, 40);
  // The 25 bits are the cb multipliers and offset (8 + 8 + 9), present because cb has a point; cr
  // has none.
  b.F(0, 2).F(0, 2).F(0, 25).F(0, 1).F(0, 1);
  const int laenge = b.Laenge();
  b.F(1, 1);
  const Av1FrameHeader h = Av1FrameHeader::Parse(b.Fertig(), &s);
  EXPECT_TRUE(h.apply_grain);
  EXPECT_EQ(h.HeaderBits, laenge);
  // The fourth zero bit selects non-uniform tiles, and the zeros after it give columns one
  // superblock wide. The 24 bits run out before the 16 superblocks are covered.
  EXPECT_EQ(Meldung([&] {
              Av1FrameHeader::Parse(Bytes{0, 0, 0}, &s);
            }),
            "AV1: Lesen ueber das Ende des Bitstroms hinaus.");
}

}  // namespace
}  // namespace varnek::imaging
