#include "imaging/jpegxl/JpegXlNoise.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <span>
#include <vector>

#include "basis/Fehler.h"
#include "basis/testhilfe/ErwarteFehler.h"
#include "imaging/jpegxl/testhilfe/Bits.h"

namespace varnek::imaging {
namespace {

using JpegXlNoise::Parameter;

TEST(JpegXlNoise, ReadsTenBitStrengths) {
  test::Bits b;
  for (std::uint32_t v : {0u, 1u, 512u, 1023u, 7u, 0u, 256u, 768u}) b.Put(v, 10);
  const auto daten = b.Get();
  JpegXlBitReader r(daten);
  const Parameter p = JpegXlNoise::Read(r);
  EXPECT_EQ(p, (Parameter{0, 1 / 1024.0f, 0.5f, 1023 / 1024.0f, 7 / 1024.0f, 0, 0.25f, 0.75f}));
  EXPECT_EQ(r.Position(), 80u);
  JpegXlBitReader kurz(std::span<const std::uint8_t>(daten.data(), 9));
  EXPECT_EQ(basis::test::ErwarteFehler<basis::DatenFehler>([&] { JpegXlNoise::Read(kurz); }),
            "JPEG XL: Lesen ueber das Ende des Bitstroms hinaus.");
}

TEST(JpegXlNoise, StrengthBetweenTheKnots) {
  // Not monotonic, so that a wrong knot shows.
  const Parameter p = {0.0f, 0.5f, 0.25f, 1.0f, 0.125f, 0.75f, 0.375f, 0.875f};
  struct Fall {
    float Leuchtdichte, Erwartet;
  };
  const Fall faelle[] = {
      {-1.0f, 0.0f},          // below 0: the first knot
      {std::nanf(""), 0.0f},  // not a number as 0
      {0.0f, 0.0f},
      {1 / 12.0f, 0.25f},  // halfway between knots 0 and 1
      {0.5f, 1.0f},        // on knot 3
      {0.5f + 1 / 24.0f, 0.78125f},
      {1.0f, 0.375f},        // knot 6
      {13 / 12.0f, 0.625f},  // between the last two
      {7 / 6.0f, 0.875f},    // the last knot
      {2.0f, 0.875f},        // beyond it
      {1e30f, 0.875f},       // far beyond, no overflow of the index
  };
  for (const auto& f : faelle)
    EXPECT_NEAR(JpegXlNoise::Staerke(p, f.Leuchtdichte), f.Erwartet, 1e-6f) << f.Leuchtdichte;
}

TEST(JpegXlNoise, MirrorAtBothEnds) {
  struct Fall {
    std::int32_t I, N, Erwartet;
  };
  for (const Fall f : {Fall{0, 5, 0}, Fall{4, 5, 4}, Fall{-1, 5, 0}, Fall{-2, 5, 1}, Fall{5, 5, 4}, Fall{6, 5, 3},
                       Fall{7, 3, 1}, Fall{-6, 2, 1}, Fall{-2, 1, 0}, Fall{3, 1, 0}})
    EXPECT_EQ(JpegXlNoise::Spiegel(f.I, f.N), f.Erwartet) << f.I << " in " << f.N;
}

// The published algorithms, written apart from the decoder's: SplitMix64 as the generator
// (state advanced by the golden gamma, then mixed), xorshift128+ one word at a time.
struct SplitMix {
  std::uint64_t x;
  std::uint64_t Mische(std::uint64_t z) const {
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
  }
  std::uint64_t Naechstes() { return Mische(x += 0x9e3779b97f4a7c15ull); }
};

struct Xorshift {
  std::uint64_t s[2];
  std::uint64_t Naechstes() {
    std::uint64_t s1 = s[0];
    const std::uint64_t s0 = s[1];
    const std::uint64_t ergebnis = s0 + s1;
    s[0] = s0;
    s1 ^= s1 << 23;
    s[1] = s1 ^ s0 ^ (s1 >> 18) ^ (s0 >> 5);
    return ergebnis;
  }
};

TEST(JpegXlNoise, GeneratorAgainstThePublishedAlgorithms) {
  // SplitMix64 seeded with 0 starts with this published word.
  EXPECT_EQ(JpegXlNoise::SplitMix64(0x9e3779b97f4a7c15ull), 0xe220a8397b1dcdafull);
  SplitMix sm{12345};
  EXPECT_EQ(JpegXlNoise::SplitMix64(12345 + 0x9e3779b97f4a7c15ull), sm.Naechstes());
  struct Saat {
    std::uint32_t A, B, C, D;
  };
  for (const Saat s : {Saat{1, 0, 0, 0}, Saat{0, 2, 256, 512}, Saat{7, 3, 0xFFFFFFFFu, 1024}}) {
    // Lane 0 starts from the seeds, each further lane from the one before, mixed again.
    std::vector<Xorshift> spuren(8);
    SplitMix a{static_cast<std::uint64_t>(s.A) << 32 | s.B}, c{static_cast<std::uint64_t>(s.C) << 32 | s.D};
    spuren[0].s[0] = a.Naechstes();
    spuren[0].s[1] = c.Naechstes();
    for (std::size_t i = 1; i < 8; ++i)
      for (int k = 0; k < 2; ++k) spuren[i].s[k] = a.Mische(spuren[i - 1].s[k]);
    JpegXlNoise::Xorshift128Plus rng(s.A, s.B, s.C, s.D);
    JpegXlNoise::Woerter w;
    for (int runde = 0; runde < 3; ++runde) {
      rng.Fill(w);
      for (std::size_t i = 0; i < 8; ++i)
        ASSERT_EQ(w[i], spuren[i].Naechstes()) << s.A << " Runde " << runde << " " << i;
    }
  }
}

TEST(JpegXlNoise, BitsToFloatTakesTheHalvesInOrder) {
  JpegXlNoise::Woerter w{};
  w[0] = 0x00000000FFFFFFFFull;
  w[1] = 0x8000000000000200ull;
  EXPECT_EQ(JpegXlNoise::BitsNachFloat(w, 0), std::nextafter(2.0f, 0.0f));
  EXPECT_EQ(JpegXlNoise::BitsNachFloat(w, 1), 1.0f);
  EXPECT_EQ(JpegXlNoise::BitsNachFloat(w, 2), 1.0f + std::numeric_limits<float>::epsilon());
  EXPECT_EQ(JpegXlNoise::BitsNachFloat(w, 3), 1.5f);
  for (std::int32_t i = 4; i < 16; ++i) EXPECT_EQ(JpegXlNoise::BitsNachFloat(w, i), 1.0f);
}

std::vector<JpegXlEbene> Flach(std::int32_t w, std::int32_t h) {
  const auto n = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
  return {std::make_shared<std::vector<float>>(n, 0.01f), std::make_shared<std::vector<float>>(n, 0.5f),
          std::make_shared<std::vector<float>>(n, 0.4f)};
}

TEST(JpegXlNoise, ApplySeedsByFrameCountsAndPosition) {
  const Parameter stark = {0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f};
  const std::int32_t w = 40, h = 9;
  auto einmal = Flach(w, h), nochmal = Flach(w, h), anders = Flach(w, h), verborgen = Flach(w, h);
  JpegXlNoise::Apply(einmal, w, h, stark, 16, 0, 1, 1, 0);
  JpegXlNoise::Apply(nochmal, w, h, stark, 16, 0, 1, 1, 0);
  JpegXlNoise::Apply(anders, w, h, stark, 16, 0, 1, 2, 0);
  JpegXlNoise::Apply(verborgen, w, h, stark, 16, 0, 1, 1, 1);
  for (std::size_t c = 0; c < 3; ++c) {
    EXPECT_EQ(*einmal[c], *nochmal[c]) << c;
    EXPECT_NE(*einmal[c], *anders[c]) << c;
    EXPECT_NE(*einmal[c], *verborgen[c]) << c;
  }
  // Y gains red + green; with the factors 0 and 1, B gains the same and X only red − green.
  double summe = 0, quadrate = 0;
  for (std::size_t i = 0; i < einmal[1]->size(); ++i) {
    const float dy = (*einmal[1])[i] - 0.5f;
    EXPECT_NEAR((*einmal[2])[i] - 0.4f, dy, 1e-6f) << i;
    summe += dy;
    quadrate += static_cast<double>(dy) * dy;
  }
  // Zero-mean grain of a visible size (the high pass sums to 0).
  const double n = static_cast<double>(einmal[1]->size());
  EXPECT_LT(std::abs(summe / n), 0.01);
  EXPECT_GT(std::sqrt(quadrate / n), 0.01);
  // Groups are seeded by their position: the second group of 16 columns is not the first again.
  bool gleich = true;
  for (std::int32_t y = 2; y < 7; ++y)
    for (std::int32_t x = 2; x < 14; ++x)
      gleich &=
          (*einmal[1])[static_cast<std::size_t>(y * w + x)] == (*einmal[1])[static_cast<std::size_t>(y * w + x + 16)];
  EXPECT_FALSE(gleich);
}

TEST(JpegXlNoise, ZeroStrengthAndSharedPlanes) {
  const Parameter null{};
  auto e = Flach(5, 3);
  const auto vorher = *e[0];
  JpegXlNoise::Apply(e, 5, 3, null, 256, 0.5f, 1, 1, 0);
  EXPECT_EQ(*e[0], vorher);
  // A grey frame's three planes are one; noise on X, Y and B must not add up in it.
  auto grau = std::make_shared<std::vector<float>>(25, 0.5f);
  std::vector<JpegXlEbene> geteilt = {grau, grau, grau};
  JpegXlNoise::Apply(geteilt, 5, 5, {1, 1, 1, 1, 1, 1, 1, 1}, 256, 0, 1, 1, 0);
  EXPECT_EQ(*grau, std::vector<float>(25, 0.5f));
  EXPECT_NE(geteilt[0], geteilt[1]);
  EXPECT_NE(*geteilt[1], *grau);
  std::vector<JpegXlEbene> klein = {grau, grau};
  EXPECT_EQ(
      basis::test::ErwarteFehler<basis::DatenFehler>([&] { JpegXlNoise::Apply(klein, 5, 5, null, 256, 0, 1, 1, 0); }),
      "JPEG XL: es fehlen Kanaele nach dem Dekodieren.");
  std::vector<JpegXlEbene> kurz = {grau, grau, grau};
  EXPECT_EQ(
      basis::test::ErwarteFehler<basis::DatenFehler>([&] { JpegXlNoise::Apply(kurz, 6, 5, null, 256, 0, 1, 1, 0); }),
      "JPEG XL: ein Kanal ist kleiner als das Bild.");
}

}  // namespace
}  // namespace varnek::imaging
