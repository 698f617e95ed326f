/*
 * Round-trip tests: a test encoder writes known bins with the same range and transition tables,
 * and the decoder has to return them. Encoder and decoder each get their own context set built at
 * the same QP, because both sides adapt their contexts as they go. The second test does the same
 * for the QP delta syntax read by HevcResidualCoding. Each stream is closed by a terminate bin of
 * 1, which shows whether the decoder consumed exactly the bins written.
 */
#include "imaging/av1/HevcCabacDecoder.h"

#include <gtest/gtest.h>

#include <vector>

#include "imaging/av1/HevcResidualCoding.h"
#include "imaging/av1/HevcTabellen.inc"
#include "imaging/av1/testhilfe/HevcCabacKodierer.h"

namespace varnek::imaging {
namespace {

TEST(HevcCabacDecoder, ReadsBackWhatTheEncoderWrote) {
  // Skewed and even bins through several contexts, bypass runs and terminate bins.
  std::uint32_t zufall = 7;
  const auto naechste = [&] { return zufall = zufall * 1664525u + 1013904223u; };
  struct Bin {
    int Art;  // 0 decision, 1 bypass, 2 terminate 0
    int Kontext;
    std::uint32_t Wert;
  };
  std::vector<Bin> bins;
  for (int i = 0; i < 5000; ++i) {
    // The low bits of a generator modulo 2^32 repeat with short periods, so they are dropped.
    const std::uint32_t r = naechste() >> 8;
    const int art = r % 10 < 6 ? 0 : r % 10 < 9 ? 1 : 2;
    const int kontext = static_cast<int>((r >> 4) % 4);
    // Context 0 gets a 1 in about one of 16 cases, driving it to skewed states; the others stay
    // near even. Terminate bins are 0 here because a 1 would end the stream.
    const std::uint32_t wert = art == 2 ? 0 : kontext == 0 ? ((r >> 8) % 16 == 0) : (r >> 8) & 1;
    bins.push_back({art, kontext, wert});
  }
  HevcContextModels kodierKontexte(30);
  test::HevcCabacKodierer k(kRangeTabLps, kTransIdxLps);
  for (const auto& b : bins) {
    if (b.Art == 0)
      k.Decision(kodierKontexte.SigCoeffFlag[static_cast<std::size_t>(b.Kontext)], b.Wert);
    else if (b.Art == 1)
      k.Bypass(b.Wert);
    else
      k.Terminate(0);
  }
  k.Terminate(1);
  const auto daten = k.Bytes();
  HevcContextModels ctx(30);
  HevcCabacDecoder d(daten);
  for (std::size_t i = 0; i < bins.size(); ++i) {
    const auto& b = bins[i];
    const std::uint32_t wert = b.Art == 0   ? d.DecodeDecision(ctx.SigCoeffFlag[static_cast<std::size_t>(b.Kontext)])
                               : b.Art == 1 ? d.DecodeBypass()
                                            : d.DecodeTerminate();
    ASSERT_EQ(wert, b.Wert) << i;
  }
  EXPECT_EQ(d.DecodeTerminate(), 1u);
  EXPECT_FALSE(d.PastEnd());
  // Equal contexts show that both sides went through the same state transitions, not just the same
  // bins.
  EXPECT_EQ(ctx, kodierKontexte);

  // Without its last byte the engine ends past the data.
  const std::vector<std::uint8_t> kurz(daten.begin(), daten.end() - 1);
  HevcContextModels ctx2(30);
  HevcCabacDecoder d2(kurz);
  // The returned bins are ignored, since zeros replace the lost byte; only the number of bits
  // consumed matters.
  for (const auto& b : bins) {
    if (b.Art == 0)
      d2.DecodeDecision(ctx2.SigCoeffFlag[static_cast<std::size_t>(b.Kontext)]);
    else if (b.Art == 1)
      d2.DecodeBypass();
    else
      d2.DecodeTerminate();
  }
  d2.DecodeTerminate();
  EXPECT_TRUE(d2.PastEnd());
}

// Covers zero, both signs, values inside the unary prefix and the switch to the suffix at 5. The
// decoded value is compared with its sign, although the function is named Abs.
TEST(HevcResidualCoding, QpDeltaPrefixAndExpGolombSuffix) {
  const struct { std::int32_t Wert; } faelle[] = {{0}, {1}, {-4}, {5}, {-5}, {6}, {-26}, {37}};
  for (const auto& f : faelle) {
    HevcContextModels kodier(26);
    test::HevcCabacKodierer k(kRangeTabLps, kTransIdxLps);
    const int betrag = f.Wert < 0 ? -f.Wert : f.Wert;
    // The unary prefix holds at most five ones; the first bin has its own context and the rest
    // share the second.
    for (int i = 0; i < std::min(betrag, 5); ++i) k.Decision(kodier.CuQpDeltaAbs[i == 0 ? 0 : 1], 1);
    // A prefix shorter than five ends in a 0. At five the maximum is reached, so no terminating
    // bin is written.
    if (betrag < 5) {
      k.Decision(kodier.CuQpDeltaAbs[betrag == 0 ? 0 : 1], 0);
    } else {
      // Exp-Golomb of order 0 for betrag − 5: 5 is the single bin 0.
      const std::uint32_t rest = static_cast<std::uint32_t>(betrag - 5) + 1;
      // n is the position of the highest set bit. For 37, rest is 33 and n is 5: five ones, a 0,
      // then the low bits 00001.
      int n = 0;
      while ((rest >> (n + 1)) != 0) ++n;
      for (int i = 0; i < n; ++i) k.Bypass(1);
      k.Bypass(0);
      for (int i = n - 1; i >= 0; --i) k.Bypass((rest >> i) & 1);
    }
    // Zero has no sign bin.
    if (betrag != 0) k.Bypass(f.Wert < 0 ? 1 : 0);
    k.Terminate(1);
    const auto daten = k.Bytes();
    HevcContextModels ctx(26);
    HevcCabacDecoder d(daten);
    EXPECT_EQ(HevcResidualCoding::DecodeCuQpDeltaAbs(d, ctx), f.Wert);
    EXPECT_EQ(d.DecodeTerminate(), 1u) << f.Wert;  // no bin more and no bin less
  }
}

}  // namespace
}  // namespace varnek::imaging
