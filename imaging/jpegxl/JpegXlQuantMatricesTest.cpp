/*
 * Builds bit streams by hand, reads them with Read and compares the 17 resulting tables, entry by
 * entry or against closed-form values, or else checks the text of the DatenFehler. Vorspann writes
 * the start of a stream, a test appends the encoding of one table, and Lies fills in the tables
 * after it, so the encoding under test stands at its proper place. Lies also checks that exactly
 * the written bits were consumed. Raw samples come from a callback instead of a modular stream.
 */
#include "imaging/jpegxl/JpegXlQuantMatrices.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "basis/Fehler.h"
#include "imaging/jpegxl/testhilfe/Bits.h"

namespace varnek::imaging {
namespace {

using test::Bits;
namespace Q = JpegXlQuantMatrices;

// Sample i of every channel is i + 1, so a value reveals the position it was read from, and none
// is 0, which Read refuses.
std::array<std::vector<std::int32_t>, 3> Aufsteigend(std::int32_t w, std::int32_t h, std::int32_t) {
  std::array<std::vector<std::int32_t>, 3> k;
  for (auto& c : k)
    for (std::int32_t i = 0; i < w * h; ++i) c.push_back(i + 1);
  return k;
}

// Tables before `tabelle` as defaults (mode 0), then the given encoding.
Bits Vorspann(std::int32_t tabelle) {
  // The leading 0 bit announces separate encodings; a 1 there would make all tables defaults and
  // end the reading.
  Bits b;
  b.Put(0, 1);
  for (std::int32_t t = 0; t < tabelle; ++t) b.Put(0, 3);
  return b;
}

Q::Matrizen Lies(Bits& b, std::int32_t tabelle) {
  // Appends to the caller's b, so a test must have written exactly one encoding for `tabelle`
  // before, or the modes shift and the position check fails.
  for (std::int32_t t = tabelle + 1; t < Q::Tabellen; ++t) b.Put(0, 3);
  const auto bytes = b.Get();
  JpegXlBitReader r(bytes);
  auto m = Q::Read(r, Aufsteigend);
  EXPECT_EQ(r.Position(), b.Position());
  return m;
}

// Takes the bits by value, so the modes Lies appends stay out of the caller's copy. Only
// DatenFehler is caught; another exception fails the test by itself.
std::string Fehler(Bits b, std::int32_t tabelle) {
  try {
    Lies(b, tabelle);
  } catch (const basis::DatenFehler& e) {
    return e.what();
  }
  return "(kein Fehler)";
}

TEST(JpegXlQuantMatrices, DefaultsFromOneBitOrFromModeZero) {
  Bits eins;
  eins.Put(1, 1);
  const auto bytes = eins.Get();
  JpegXlBitReader r(bytes);
  const auto vorgabe = Q::Read(r, Aufsteigend);
  EXPECT_EQ(r.Position(), 1u);
  auto b = Vorspann(0);
  b.Put(0, 3);
  const auto einzeln = Lies(b, 0);  // 1 + 17 x 3 bits
  for (std::size_t t = 0; t < 17; ++t)
    for (std::size_t c = 0; c < 3; ++c) {
      const auto g = Q::Groesse(static_cast<std::int32_t>(t));
      ASSERT_EQ(vorgabe.Tabelle[t][c].size(), static_cast<std::size_t>(64 * g[0] * g[1]));
      ASSERT_EQ(vorgabe.Tabelle[t][c], einzeln.Tabelle[t][c]) << t;
      for (float v : vorgabe.Tabelle[t][c]) ASSERT_TRUE(v > 0 && std::isfinite(v)) << t;
    }
  // The lowest frequency takes the first band; large tables scale their base.
  EXPECT_FLOAT_EQ(vorgabe.Tabelle[0][0][0], 1 / 3150.0f);
  // The product is formed in double and narrowed once; multiplying floats could differ in the last
  // bits.
  EXPECT_FLOAT_EQ(vorgabe.Tabelle[11][0][0], 1 / static_cast<float>(0.9 * 26629.073922049845));
  EXPECT_FLOAT_EQ(vorgabe.Tabelle[16][2][0], 1 / static_cast<float>(2.6 * 4492.2486445538634));
  EXPECT_FLOAT_EQ(vorgabe.Tabelle[1][0][0], 1 / 280.0f);
  EXPECT_FLOAT_EQ(vorgabe.Tabelle[1][0][8], 1 / 3160.0f);
  // The highest frequency of an 8 x 8 table: the bands' product.
  float hoch = 3150;
  // A band p multiplies by 1 + p if positive, otherwise by 1 / (1 - p): 3150 / (1.4 x 1.4 x 1.4 x
  // 3) is about 382.7, and entry 63 holds its reciprocal.
  for (float p : {0.0f, -0.4f, -0.4f, -0.4f, -2.0f}) hoch *= p > 0 ? 1 + p : 1 / (1 - p);
  EXPECT_NEAR(vorgabe.Tabelle[0][0][63] * hoch, 1, 1e-5);
}

// Deferred defaults read the same one bit and, once fetched, equal the tables computed at once.
TEST(JpegXlQuantMatrices, DeferredDefaultsEqualEagerOnes) {
  Bits eins;
  eins.Put(1, 1);
  const auto bytes = eins.Get();
  JpegXlBitReader sofort(bytes), spaeter(bytes);
  const auto vorgabe = Q::Read(sofort, Aufsteigend);
  auto verzoegert = Q::Read(spaeter, Aufsteigend, true);
  EXPECT_EQ(spaeter.Position(), 1u);
  // Goes from the last table to the first, so that fetching may not depend on ascending order. The
  // second Hole must return the same table after Offen has been cleared.
  for (std::int32_t t = Q::Tabellen - 1; t >= 0; --t) {
    const auto i = static_cast<std::size_t>(t);
    ASSERT_TRUE(verzoegert.Offen[i]) << t;
    ASSERT_EQ(verzoegert.Hole(t), vorgabe.Tabelle[i]) << t;
    ASSERT_FALSE(verzoegert.Offen[i]) << t;
    ASSERT_EQ(verzoegert.Hole(t), vorgabe.Tabelle[i]) << t;
  }
  // Among encoded tables, mode 0 (the default) waits; a parametric table is computed at once.
  auto b = Vorspann(0);
  b.Put(1, 3);                                             // mode 1: three weights per channel
  for (std::int32_t i = 0; i < 9; ++i) b.Put(0x3C00, 16);  // 1.0 as half float
  for (std::int32_t t = 1; t < Q::Tabellen; ++t) b.Put(0, 3);
  const auto kodiert = b.Get();
  JpegXlBitReader r(kodiert);
  auto m = Q::Read(r, Aufsteigend, true);
  EXPECT_EQ(r.Position(), b.Position());
  EXPECT_FALSE(m.Offen[0]);
  // The written weight 1.0 is scaled by 64, and the table stores the reciprocal.
  EXPECT_EQ(m.Tabelle[0][1], std::vector<float>(64, 1 / 64.0f));
  for (std::int32_t t = 1; t < Q::Tabellen; ++t) {
    EXPECT_TRUE(m.Offen[static_cast<std::size_t>(t)]) << t;
    EXPECT_EQ(m.Hole(t), vorgabe.Tabelle[static_cast<std::size_t>(t)]) << t;
  }
}
TEST(JpegXlQuantMatrices, IdentityAndConstantBands) {
  auto b = Vorspann(1);
  b.Put(1, 3);
  for (int c = 0; c < 3; ++c) b.F16(2).F16(4).F16(8);
  const auto m = Lies(b, 1);
  for (std::size_t i = 0; i < 64; ++i) {
    // The weights 2, 4 and 8 become 128, 256 and 512: the second applies to entries 1 and 8, the
    // third to entry 9, the first to the rest.
    const float erwartet = i == 1 || i == 8 ? 1 / 256.0f : i == 9 ? 1 / 512.0f : 1 / 128.0f;
    ASSERT_EQ(m.Tabelle[1][2][i], erwartet) << i;
  }
  auto d = Vorspann(5);  // a 32 x 32 table with one band
  // The 4-bit field holds the number of bands less one, so 0 means one band. Its 0.5 becomes 32,
  // and with nothing to interpolate the whole table is 1 / 32.
  d.Put(6, 3).Put(0, 4);
  for (int c = 0; c < 3; ++c) d.F16(0.5f);
  const auto k = Lies(d, 5);
  for (float v : k.Tabelle[5][1]) ASSERT_EQ(v, 1 / 32.0f);
}

TEST(JpegXlQuantMatrices, Dct2WeightsFollowTheRounds) {
  auto b = Vorspann(2);
  b.Put(2, 3);
  for (int c = 0; c < 3; ++c)
    for (float v : {1.0f, 2.0f, 4.0f, 8.0f, 16.0f, 32.0f}) b.F16(v);
  const auto m = Lies(b, 2);
  const auto& x = m.Tabelle[2][0];
  struct Fall {
    std::size_t Eintrag;
    float Gewicht;
  };
  // The six weights times 64 are 64 to 2048, and larger ones belong to higher frequencies. Entry 0
  // has weight 1 rather than a scaled parameter.
  for (const Fall f : {Fall{0, 1}, Fall{1, 64}, Fall{8, 64}, Fall{9, 128}, Fall{2, 256}, Fall{3 * 8 + 1, 256},
                       Fall{2 * 8 + 3, 512}, Fall{4, 1024}, Fall{7 * 8 + 3, 1024}, Fall{63, 2048}})
    EXPECT_EQ(x[f.Eintrag], 1 / f.Gewicht) << f.Eintrag;
}

TEST(JpegXlQuantMatrices, RawTablesSquareAndOblong) {
  auto b = Vorspann(6);  // 8 x 16
  b.Put(7, 3).F16(0.5f);
  const auto m = Lies(b, 6);
  // Entry (row r, column c) from the channel's column r, row c: sample c * 8 + r + 1.
  EXPECT_EQ(m.Tabelle[6][0][0 * 16 + 1], 0.5f * (1 * 8 + 0 + 1));
  EXPECT_EQ(m.Tabelle[6][0][3 * 16 + 5], 0.5f * (5 * 8 + 3 + 1));
  auto q = Vorspann(4);  // 16 x 16
  q.Put(7, 3).F16(1);
  const auto n = Lies(q, 4);
  // A square table keeps the sample order: row 3, column 5 is sample 3 * 16 + 5, whose value is
  // 54.
  EXPECT_EQ(n.Tabelle[4][2][3 * 16 + 5], 3.0f * 16 + 5 + 1);
}

TEST(JpegXlQuantMatrices, DamagedEncodingsAreRefused) {
  struct Fall {
    std::int32_t Tabelle;
    std::function<void(Bits&)> Schreibe;
    const char* Meldung;
  };
  const Fall faelle[] = {
      {4, [](Bits& b) { b.Put(1, 3); }, "JPEG XL: diese Tabellenform passt nur zu 8x8-Bloecken."},
      {1,
       [](Bits& b) {
         b.Put(1, 3);
         for (int i = 0; i < 9; ++i) b.F16(i == 4 ? 0 : 1);
       },
       "JPEG XL: ein Tabellengewicht ist zu klein."},
      {0, [](Bits& b) { b.Put(6, 3).Put(0, 4).F16(1).F16(0).F16(1); }, "JPEG XL: das erste Abstandsband ist zu klein."},
      {0,
       [](Bits& b) {
         // Four bands, the last three at the lowest finite half float. Each divides by 65505, so
         // 64 falls to about 2.3e-13, positive but below the limit.
         b.Put(6, 3).Put(3, 4);
         for (int c = 0; c < 3; ++c) b.F16(1).F16(-65504).F16(-65504).F16(-65504);
       },
       "JPEG XL: ein Abstandsband ist zu klein."},
      {10,
       [](Bits& b) {
         b.Put(5, 3);
         for (int c = 0; c < 3; ++c)
           for (int i = 0; i < 9; ++i) b.F16(i == 5 ? 0 : 1);
         // AFV carries two band sets after its nine weights per channel; both are valid here, so
         // only the zero at index 5 can be refused.
         for (int s = 0; s < 2; ++s) {
           b.Put(0, 4);
           for (int c = 0; c < 3; ++c) b.F16(1);
         }
       },
       "JPEG XL: ein AFV-Band ist zu klein."},
      {3,
       [](Bits& b) {
         b.Put(3, 3);
         for (int c = 0; c < 3; ++c) b.F16(-1).F16(1);
         b.Put(0, 4);
         for (int c = 0; c < 3; ++c) b.F16(1);
       },
       "JPEG XL: eine Quantisierungstabelle ist ungueltig."},
      {0, [](Bits& b) { b.Put(7, 3).F16(0); }, "JPEG XL: der Nenner einer Rohtabelle ist zu klein."},
  };
  for (const auto& f : faelle) {
    auto b = Vorspann(f.Tabelle);
    f.Schreibe(b);
    EXPECT_EQ(Fehler(b, f.Tabelle), f.Meldung);
  }
  // A raw sample of 0.
  auto b = Vorspann(0);
  // Lies cannot serve here, because it passes Aufsteigend, which has no zero sample.
  b.Put(7, 3).F16(1);
  for (int t = 1; t < Q::Tabellen; ++t) b.Put(0, 3);
  const auto bytes = b.Get();
  JpegXlBitReader r(bytes);
  try {
    Q::Read(r, [](std::int32_t w, std::int32_t h, std::int32_t) {
      std::array<std::vector<std::int32_t>, 3> k;
      for (auto& c : k) c.assign(static_cast<std::size_t>(w * h), 1);
      k[1][5] = 0;
      return k;
    });
    // Without this, a Read that accepts the zero would let the test pass.
    FAIL();
  } catch (const basis::DatenFehler& e) {
    EXPECT_STREQ(e.what(), "JPEG XL: eine Rohtabelle enthaelt einen Wert <= 0.");
  }
}

}  // namespace
}  // namespace varnek::imaging
