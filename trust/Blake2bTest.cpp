#include "trust/Blake2b.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "archiv/testhilfe/TestProzessor.h"
#include "basis/Fehler.h"
#include "basis/Texthilfen.h"
#include "basis/Zahlen.h"
#include "basis/testhilfe/ErwarteFehler.h"
#include "trust/Blake2bWege.h"
#include "trust/testhilfe/TestGcrypt.h"

namespace varnek::trust {
namespace {

using basis::test::ErwarteFehler;

std::vector<std::uint8_t> Digest(const std::vector<std::uint8_t>& daten, int n) {
  std::vector<std::uint8_t> aus(static_cast<std::size_t>(n));
  Blake2b::Hash(daten, aus);
  return aus;
}

TEST(Blake2b, BekannteWerte) {
  EXPECT_EQ(basis::Hex(Digest({'a', 'b', 'c'}, 64)),
            "ba80a53f981c4d0d6a2797b69f12f6e94c212f14685ac4b74b12bb6fdbffa2d1"
            "7d87c5392aab792dc252d5de4533cc9518d38aa8dbf1925ab92386edd4009923");
  EXPECT_EQ(basis::Hex(Digest({}, 64)),
            "786a02f742015903c6c6fd852552d272912f4740e15847618a86e217f71f5419"
            "d25e1031afee585313896444934eb04b903a685b1448b755d56f701afe9be2ce");
  // The length is part of the parameter block: n = 32 is no prefix of n = 64.
  EXPECT_EQ(basis::Hex(Digest({}, 32)), "0e5751c026e543b2e8ab2eb06099daa1d1e5df47778f7787faab45cdf12fe3a8");
}

// Around the block boundary (the last full block must be compressed as the final one) and
// for the digest lengths libgcrypt offers.
TEST(Blake2b, GleichDerReferenz) {
  const std::pair<int, int> laengen[] = {
      {GCRY_MD_BLAKE2B_512, 64}, {GCRY_MD_BLAKE2B_384, 48}, {GCRY_MD_BLAKE2B_256, 32}, {GCRY_MD_BLAKE2B_160, 20}};
  std::mt19937 zufall(11);
  for (std::size_t n : {0u, 1u, 127u, 128u, 129u, 255u, 256u, 257u, 1000u, 100000u}) {
    std::vector<std::uint8_t> daten(n);
    for (auto& b : daten) b = static_cast<std::uint8_t>(zufall());
    for (auto [algo, laenge] : laengen) {
      ASSERT_EQ(basis::Hex(Digest(daten, laenge)), basis::Hex(test::GcryptHash(algo, daten)))
          << n << " Bytes, " << laenge;
    }
  }
}

TEST(Blake2b, StueckeGleichGanz) {
  std::mt19937 zufall(13);
  std::vector<std::uint8_t> daten(1500);
  for (auto& b : daten) b = static_cast<std::uint8_t>(zufall());
  for (int n : {1, 17, 63, 64}) {
    const auto ganz = Digest(daten, n);
    for (int runde = 0; runde < 20; ++runde) {
      Blake2b b(n);
      std::size_t pos = 0;
      while (pos < daten.size()) {
        const std::size_t stueck = std::min<std::size_t>(zufall() % 300, daten.size() - pos);
        b.Fuege(std::span<const std::uint8_t>(daten).subspan(pos, stueck));
        pos += stueck;
      }
      std::vector<std::uint8_t> aus(static_cast<std::size_t>(n));
      b.Beende(aus);
      ASSERT_EQ(aus, ganz);
    }
  }
}

TEST(Blake2b, Fehler) {
  for (int n : {0, 65, -1}) {
    EXPECT_EQ(ErwarteFehler<basis::BereichFehler>([&] { Blake2b b(n); }),
              "Der Wert liegt außerhalb des erlaubten Bereichs. (Parameter „ausgabeLaenge“)")
        << n;
  }
  std::vector<std::uint8_t> leer, lang(65);
  EXPECT_THROW(Blake2b::Hash({}, leer), basis::BereichFehler);
  EXPECT_THROW(Blake2b::Hash({}, lang), basis::BereichFehler);

  Blake2b b(32);
  std::vector<std::uint8_t> kurz(31);
  EXPECT_EQ(ErwarteFehler<basis::ArgumentFehler>([&] { b.Beende(kurz); }),
            "Ziel hat nicht die beim Start angegebene Länge. (Parameter „ziel“)");
  std::vector<std::uint8_t> richtig(32);
  b.Beende(richtig);  // the refused call left the state intact
  EXPECT_EQ(basis::Hex(richtig), basis::Hex(Digest({}, 32)));
  EXPECT_THROW(b.Fuege(richtig), basis::OperationFehler);
  EXPECT_THROW(b.Beende(richtig), basis::OperationFehler);
}

// The vector form gives the scalar one's chaining words on random chaining words, blocks
// (unaligned too), counters with and without a high word, and both kinds of block; and the
// same digests over every length up to four blocks and longer inputs, at every digest length.
TEST(Blake2b, WegeGleichDemSkalaren) {
  using blake2b_wege::Weg;
  // The ways the processor offers (read here straight from CPUID) are run, none skipped.
  EXPECT_EQ(blake2b_wege::Moeglich(Weg::Avx2), archiv::test::Prozessor().avx2);
  EXPECT_EQ(blake2b_wege::Schnellster(), archiv::test::Prozessor().avx2 ? Weg::Avx2 : Weg::Skalar);
  if (!blake2b_wege::Moeglich(Weg::Avx2)) {
    EXPECT_THROW(blake2b_wege::Hash(Weg::Avx2, {}, std::span<std::uint8_t>()), basis::NichtUnterstuetztFehler);
    GTEST_SKIP() << "ohne AVX2";
  }
  std::mt19937_64 zufall(17);
  for (int runde = 0; runde < 500; ++runde) {
    SCOPED_TRACE(::testing::Message() << "Runde " << runde);
    std::uint64_t h[8], g[8];
    for (auto& w : h) w = zufall();
    std::memcpy(g, h, sizeof h);
    alignas(64) std::uint8_t roh[136];
    for (auto& b : roh) b = static_cast<std::uint8_t>(zufall());
    const std::uint8_t* block = roh + runde % 8;
    const std::uint64_t zaehler[2] = {zufall(), runde % 3 ? 0 : zufall()};
    blake2b_wege::VerdichteSkalar(h, block, zaehler, runde % 4 == 0);
    blake2b_wege::VerdichteAvx2(g, block, zaehler, runde % 4 == 0);
    ASSERT_EQ(std::memcmp(h, g, sizeof h), 0);
  }
  std::vector<std::uint8_t> daten(70000);
  for (auto& b : daten) b = static_cast<std::uint8_t>(zufall());
  std::vector<std::size_t> laengen;
  for (std::size_t n = 0; n <= 4 * 128 + 1; ++n) laengen.push_back(n);
  for (std::size_t n : {1023u, 1024u, 1025u, 65535u, 65536u, 70000u}) laengen.push_back(n);
  for (std::size_t i = 0; i < laengen.size(); ++i) {
    const std::size_t n = laengen[i];
    const std::size_t laenge = 1 + i % 64;
    const auto stueck = std::span<const std::uint8_t>(daten).subspan(daten.size() - n);
    std::vector<std::uint8_t> skalar(laenge), vektor(laenge);
    blake2b_wege::Hash(Weg::Skalar, stueck, skalar);
    blake2b_wege::Hash(Weg::Avx2, stueck, vektor);
    ASSERT_EQ(basis::Hex(vektor), basis::Hex(skalar)) << n << " Bytes, " << laenge;
  }
}

}  // namespace
}  // namespace varnek::trust
