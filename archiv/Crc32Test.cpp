#include "archiv/Crc32.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <random>
#include <utility>
#include <vector>

#include "archiv/Crc32Wege.h"
#include "archiv/testhilfe/TestProzessor.h"

namespace varnek::archiv {
namespace {

std::uint32_t Bitweise(std::span<const std::uint8_t> d) {
  std::uint32_t r = 0xFFFFFFFFu;
  for (std::uint8_t b : d) {
    r ^= b;
    for (int k = 0; k < 8; ++k) r = (r >> 1) ^ ((r & 1) ? 0xEDB88320u : 0u);
  }
  return ~r;
}

std::uint32_t Zlib(std::span<const std::uint8_t> d) {
  return static_cast<std::uint32_t>(crc32(0, d.data(), static_cast<uInt>(d.size())));
}

TEST(Crc32, Pruefwert) {
  const std::uint8_t ziffern[] = {'1', '2', '3', '4', '5', '6', '7', '8', '9'};
  EXPECT_EQ(Crc32::Compute(ziffern), 0xCBF43926u);
  EXPECT_EQ(Crc32::Compute({}), 0u);
  EXPECT_EQ(Crc32::Update(0x12345678u, {}), 0x12345678u);
}

// Every length around the 8-byte step, at every alignment, against a bitwise CRC and zlib.
TEST(Crc32, LaengenUndVersatz) {
  std::mt19937 zufall(3);
  std::vector<std::uint8_t> daten(300);
  for (auto& b : daten) b = static_cast<std::uint8_t>(zufall());
  for (std::size_t versatz = 0; versatz < 8; ++versatz) {
    for (std::size_t n = 0; n <= 40; ++n) {
      const std::span<const std::uint8_t> s(daten.data() + versatz, n);
      ASSERT_EQ(Crc32::Compute(s), Bitweise(s)) << versatz << " " << n;
    }
  }
  std::vector<std::uint8_t> gross(1 << 20);
  for (auto& b : gross) b = static_cast<std::uint8_t>(zufall());
  EXPECT_EQ(Crc32::Compute(gross), Zlib(gross));
}

TEST(Crc32, StueckweiseGleichGanz) {
  std::mt19937 zufall(5);
  std::vector<std::uint8_t> daten(1000);
  for (auto& b : daten) b = static_cast<std::uint8_t>(zufall());
  const std::uint32_t ganz = Crc32::Compute(daten);
  for (std::size_t schnitt : {0u, 1u, 7u, 8u, 9u, 500u, 999u, 1000u}) {
    const std::span<const std::uint8_t> s(daten);
    const std::uint32_t r = Crc32::Update(Crc32::Update(0xFFFFFFFFu, s.first(schnitt)), s.subspan(schnitt));
    EXPECT_EQ(~r, ganz) << schnitt;
  }
}

// Every folding agrees with the tables on random data of every length up to 1,100 bytes and
// every alignment, from random registers, and on a large buffer.
TEST(Crc32, FaltenGleichDerTafel) {
  using crc32_wege::Weg;
  const std::pair<const char*, Weg> wege[] = {
      {"Falten", crc32_wege::Falten}, {"FaltenAvx2", crc32_wege::FaltenAvx2}, {"FaltenBreit", crc32_wege::FaltenBreit}};
  const bool moeglich[] = {crc32_wege::FaltenMoeglich(), crc32_wege::Avx2Moeglich(), crc32_wege::BreitMoeglich()};
  std::mt19937 zufall(7);
  std::vector<std::uint8_t> daten(1200);
  for (auto& b : daten) b = static_cast<std::uint8_t>(zufall());
  std::vector<std::uint8_t> gross((1 << 20) + 13);
  for (auto& b : gross) b = static_cast<std::uint8_t>(zufall());
  for (std::size_t w = 0; w < std::size(wege); ++w) {
    if (!moeglich[w]) continue;
    SCOPED_TRACE(wege[w].first);
    const Weg weg = wege[w].second;
    for (std::size_t versatz = 0; versatz < 16; ++versatz) {
      for (std::size_t n = 0; n <= 1100; ++n) {
        const std::span<const std::uint8_t> s(daten.data() + versatz, n);
        const std::uint32_t start = zufall();
        ASSERT_EQ(weg(start, s), crc32_wege::Tafel(start, s)) << versatz << " " << n;
      }
    }
    EXPECT_EQ(~weg(0xFFFFFFFFu, gross), Zlib(gross));
  }
}

// From a few blocks on, the run-time choice takes the widest folding that the processor offers
// and the system saves (read here straight from CPUID), in both builds; short ranges stay on
// the tables.
TEST(Crc32, WaehltDieBreitesteFaltung) {
  const auto p = test::Prozessor();
  const bool falten = p.pclmul && p.sse41;
  const bool avx2 = falten && p.avx2 && p.vpclmulqdq;
  const bool breit = falten && p.avx512f && p.avx512vl && p.vpclmulqdq;
  EXPECT_EQ(crc32_wege::FaltenMoeglich(), falten);
  EXPECT_EQ(crc32_wege::Avx2Moeglich(), avx2);
  EXPECT_EQ(crc32_wege::BreitMoeglich(), breit);
  const crc32_wege::Weg erwartet = breit    ? &crc32_wege::FaltenBreit
                                   : avx2   ? &crc32_wege::FaltenAvx2
                                   : falten ? &crc32_wege::Falten
                                            : &crc32_wege::Tafel;
  EXPECT_EQ(crc32_wege::Gewaehlt(256), erwartet);
  EXPECT_EQ(crc32_wege::Gewaehlt(64 << 20), erwartet);
  EXPECT_EQ(crc32_wege::Gewaehlt(255), &crc32_wege::Tafel);
}

}  // namespace
}  // namespace varnek::archiv
