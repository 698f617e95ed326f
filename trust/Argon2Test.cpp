/*
 * Tests the Argon2 computation from the outside, through finished tags, and from the inside,
 * through its block function. Published vectors and libgcrypt are the outer yardstick; the scalar
 * way is the inner one, against which the vector ways are held. Those comparisons skip ways the
 * processor lacks, so a separate test checks that the skipping itself is justified. Random inputs
 * come from generators with constant seeds, so a failing case comes back on the next run.
 */
#include "trust/Argon2.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "archiv/testhilfe/TestProzessor.h"
#include "basis/Fehler.h"
#include "basis/Texthilfen.h"
#include "trust/Argon2Wege.h"
#include "trust/testhilfe/TestGcrypt.h"

namespace varnek::trust {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Runs one computation into a fresh vector whose size is the requested tag length. Argon2 hashes
// that length too, so a 32-byte tag is not the beginning of a 64-byte one.
Bytes Tag(Argon2Typ typ, const Bytes& p, const Bytes& s, const Bytes& k, const Bytes& x, std::uint32_t m,
          std::uint32_t t, std::uint32_t par, std::size_t laenge) {
  Bytes tag(laenge);
  Argon2::Berechne(typ, p, s, k, x, m, t, par, tag);
  return tag;
}

TEST(Argon2, Rfc9106Testvektoren) {
  // The parentheses matter: (32, 1) means 32 bytes of value 1, while braces would make a vector of
  // two bytes.
  const Bytes p(32, 1), s(16, 2), k(8, 3), x(12, 4);
  const std::pair<Argon2Typ, const char*> faelle[] = {
      {Argon2Typ::Argon2d, "512b391b6f1162975371d30919734294f868e3be3984f3c1a13a4db9fabe4acb"},
      {Argon2Typ::Argon2i, "c814d9d1dc7f37aa13f0d77f2494bda1c8de6b016dd388d29952a4c4672b6ce8"},
      {Argon2Typ::Argon2id, "0d640df58d78766c08c037a34a8b53c9d01ef0452d75b65eb52520e96b01e659"},
  };
  for (auto [typ, erwartet] : faelle) {
    // 32 KiB is exactly the least that 4 lanes allow, at 8 KiB for each lane.
    EXPECT_EQ(basis::Hex(Tag(typ, p, s, k, x, 32, 3, 4, 32)), erwartet) << static_cast<int>(typ);
  }
}

TEST(Argon2, Parameterpruefung) {
  struct Fall {
    std::uint32_t m, t, p;
    std::size_t tag;
    const char* parameter;  // nullptr: accepted
  };
  // The rows probe limits from both sides: at 8 KiB a lane, 31 is too little for 4 lanes and 32 is
  // enough; a tag of 3 bytes fails where 4 pass. The row with 16777216 lanes needs 8 * 16777216 =
  // 134217728 KiB and offers more, so only the lane limit can refuse it.
  const Fall faelle[] = {
      {64, 1, 0, 32, "parallelitaet"}, {0xFFFFFFFFu, 1, 16777216, 32, "parallelitaet"},
      {7, 1, 1, 32, "speicherKiB"},    {31, 1, 4, 32, "speicherKiB"},
      {8, 0, 1, 32, "durchlaeufe"},    {8, 1, 1, 3, "tag.Length"},
      {0, 0, 0, 0, "parallelitaet"},  // the order of the checks
      {0, 0, 1, 0, "speicherKiB"},     {8, 0, 1, 0, "durchlaeufe"},
      {8, 1, 1, 4, nullptr},           {32, 1, 4, 32, nullptr},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(testing::Message() << f.m << " " << f.t << " " << f.p << " " << f.tag);
    Bytes tag(f.tag);
    try {
      Argon2::Berechne(Argon2Typ::Argon2id, {}, {}, {}, {}, f.m, f.t, f.p, tag);
      // Reached only when nothing was thrown, so a row that names a parameter fails here.
      EXPECT_EQ(f.parameter, nullptr);
    } catch (const basis::BereichFehler& e) {
      // ASSERT leaves the test at once, so the comparison below never meets a null name.
      ASSERT_NE(f.parameter, nullptr) << e.what();
      EXPECT_EQ(e.Parameter(), f.parameter);
    }
  }
}

// 33 KiB over 4 lanes work on 32 blocks, but H0 carries the 33 given, as in the reference.
TEST(Argon2, SpeicherNichtVielfachesDerBahnen) {
  const Bytes p{'p'}, s(8, 's');
  // Each lane has 4 slices, so 4 lanes need a multiple of 16 blocks, and 33 rounds down to 32.
  const Bytes tag33 = Tag(Argon2Typ::Argon2id, p, s, {}, {}, 33, 1, 4, 32);
  EXPECT_EQ(tag33, test::GcryptArgon2(2, p, s, {}, {}, 33, 1, 4, 32));
  // Both runs fill the same 32 blocks, so only the memory size hashed into H0 can set the tags
  // apart.
  EXPECT_NE(tag33, Tag(Argon2Typ::Argon2id, p, s, {}, {}, 32, 1, 4, 32));
}

TEST(Argon2, LeereEingaben) {
  const Bytes leer1 = Tag(Argon2Typ::Argon2id, {}, {}, {}, {}, 8, 1, 1, 32);
  const Bytes leer2 = Tag(Argon2Typ::Argon2id, {}, {}, {}, {}, 8, 1, 1, 32);
  EXPECT_EQ(leer1, leer2);
  // {0} is one byte of value zero, not a length. Argon2 hashes the length of each input, which
  // keeps this apart from an empty one.
  EXPECT_NE(leer1, Tag(Argon2Typ::Argon2id, {0}, {}, {}, {}, 8, 1, 1, 32));
  EXPECT_NE(leer1, Tag(Argon2Typ::Argon2id, {}, {0}, {}, {}, 8, 1, 1, 32));
}

// Random parameters against libgcrypt, with tags on both sides of the long form of H'.
TEST(Argon2, ZufallGleichDerReferenz) {
  std::mt19937 zufall(17);
  auto zufallsBytes = [&](std::size_t n) {
    Bytes b(n);
    for (auto& x : b) x = static_cast<std::uint8_t>(zufall());
    return b;
  };
  // H' needs a single BLAKE2b call up to 64 bytes and chains several beyond that, hence 64 beside
  // 65. The 13 lengths share no factor with the 3 types, so 40 rounds bring each length together
  // with each type: length 4 comes in rounds 0, 13 and 26 as types 0, 1 and 2.
  const std::size_t taglaengen[] = {4, 5, 31, 32, 33, 63, 64, 65, 96, 97, 128, 129, 200};
  for (int runde = 0; runde < 40; ++runde) {
    const int typ = runde % 3;
    const std::uint32_t p = 1 + zufall() % 4;
    // Starts at the minimum of 8 KiB a lane. The random extra often leaves a remainder: 3 lanes
    // with 29 KiB work on 24 blocks.
    const std::uint32_t m = 8 * p + zufall() % 200;
    const std::uint32_t t = 1 + zufall() % 3;
    const std::size_t laenge = taglaengen[runde % std::size(taglaengen)];
    const Bytes kennwort = zufallsBytes(1 + zufall() % 40);
    const Bytes salz = zufallsBytes(8 + zufall() % 24);
    const Bytes geheimnis = zufallsBytes(runde % 2 ? zufall() % 33 : 0);
    // The two conditions have different periods, so four successive rounds offer associated data
    // alone, both, neither, and the secret alone.
    const Bytes zusatz = zufallsBytes(runde % 4 < 2 ? zufall() % 50 : 0);
    // Stops at the first mismatch; the message then holds the numeric parameters of the failing
    // round.
    ASSERT_EQ(basis::Hex(Tag(static_cast<Argon2Typ>(typ), kennwort, salz, geheimnis, zusatz, m, t, p, laenge)),
              basis::Hex(test::GcryptArgon2(typ, kennwort, salz, geheimnis, zusatz, m, t, p, laenge)))
        << "typ " << typ << " m " << m << " t " << t << " p " << p << " T " << laenge;
  }
}

// More than one address block per segment (128 references each) in the data-independent
// slices.
TEST(Argon2, GrosserSpeicherGleichDerReferenz) {
  // 2048 blocks over 2 lanes and 4 slices give segments of 256 blocks, which need two address
  // blocks each.
  const Bytes kennwort{'k', 'e', 'n', 'n', 'w', 'o', 'r', 't'}, salz(16, 0x5A);
  // Type 0, Argon2d, is left out because it takes its references from the data and has no address
  // blocks.
  for (int typ : {1, 2}) {
    EXPECT_EQ(basis::Hex(Tag(static_cast<Argon2Typ>(typ), kennwort, salz, {}, {}, 2048, 2, 2, 32)),
              basis::Hex(test::GcryptArgon2(typ, kennwort, salz, {}, {}, 2048, 2, 2, 32)));
  }
}

// Every way of the block function gives the scalar one's tags, over the standard's vectors
// and random parameters (both addressing modes, several lanes, the XOR of later passes).
TEST(Argon2, WegeGleichDemSkalaren) {
  using argon2_wege::Weg;
  std::mt19937 zufall(11);
  struct Fall {
    Argon2Typ typ;
    std::uint32_t m, t, p;
  };
  // More than one pass brings in the XOR onto old blocks. The last row gives 2048 / 12 = 170
  // blocks a segment, more than the 128 references of one address block.
  const Fall faelle[] = {{Argon2Typ::Argon2d, 32, 3, 4},
                         {Argon2Typ::Argon2i, 64, 2, 2},
                         {Argon2Typ::Argon2id, 256, 3, 1},
                         {Argon2Typ::Argon2id, 8, 1, 1},
                         {Argon2Typ::Argon2id, 2048, 1, 3}};
  for (const Weg weg : {Weg::Sse2, Weg::Avx2, Weg::Avx512}) {
    // An impossible way would run instructions the processor does not know, so it must be skipped
    // before the first call.
    if (!argon2_wege::Moeglich(weg)) continue;
    for (const Fall& f : faelle) {
      SCOPED_TRACE(::testing::Message() << "Weg " << static_cast<int>(weg) << ", m " << f.m << ", p " << f.p);
      Bytes p(1 + zufall() % 40), s(8 + zufall() % 16);
      for (auto& b : p) b = static_cast<std::uint8_t>(zufall());
      for (auto& b : s) b = static_cast<std::uint8_t>(zufall());
      Bytes erwartet(32), tag(32);
      // The scalar way gets the very same inputs, so a difference points to the block function of
      // the other way.
      argon2_wege::Berechne(Weg::Skalar, f.typ, p, s, {}, {}, f.m, f.t, f.p, erwartet);
      argon2_wege::Berechne(weg, f.typ, p, s, {}, {}, f.m, f.t, f.p, tag);
      EXPECT_EQ(basis::Hex(tag), basis::Hex(erwartet));
    }
  }
}

// The ways the processor offers and the system saves (read here straight from CPUID) are the
// possible ones, so the comparisons above run them, and the widest is the one taken.
TEST(Argon2, WaehltDenBreitestenWeg) {
  using argon2_wege::Weg;
  const auto p = archiv::test::Prozessor();
  EXPECT_TRUE(argon2_wege::Moeglich(Weg::Skalar));
  EXPECT_TRUE(argon2_wege::Moeglich(Weg::Sse2));
  EXPECT_EQ(argon2_wege::Moeglich(Weg::Avx2), p.avx2);
  // Both features are required because GAvx512 is compiled for avx512f and avx2 together.
  EXPECT_EQ(argon2_wege::Moeglich(Weg::Avx512), p.avx512f && p.avx2);
  EXPECT_EQ(argon2_wege::Schnellster(), p.avx512f && p.avx2 ? Weg::Avx512 : p.avx2 ? Weg::Avx2 : Weg::Sse2);
}

// The block function alone on random blocks, with and without the XOR, also in place.
TEST(Argon2, BlockfunktionGleichDerSkalaren) {
  using argon2_wege::Block;
  using argon2_wege::Weg;
  std::mt19937_64 zufall(13);
  for (const Weg weg : {Weg::Sse2, Weg::Avx2, Weg::Avx512}) {
    if (!argon2_wege::Moeglich(weg)) continue;
    for (int runde = 0; runde < 20; ++runde) {
      SCOPED_TRACE(::testing::Message() << "Weg " << static_cast<int>(weg) << ", Runde " << runde);
      Block x, y, z;
      for (auto& w : x.v) w = zufall();
      for (auto& w : y.v) w = zufall();
      for (auto& w : z.v) w = zufall();
      const bool mitXor = runde % 2;
      // Both targets start with the same random words. With the XOR the old content must enter the
      // result; without it, any word left unwritten or wrongly mixed in shows up.
      Block a = z, b = z, hilf;
      argon2_wege::GSkalar(x, y, a, mitXor, hilf);
      argon2_wege::Funktion(weg)(x, y, b, mitXor, hilf);
      EXPECT_EQ(std::memcmp(a.v, b.v, sizeof a.v), 0);
      // Here the target is also the second input, so a way that stored a result before its last
      // read of that position would differ. The working block still holds what the last call left,
      // so no way may expect zeros in it.
      Block c = y, d = y;
      argon2_wege::GSkalar(x, c, c, false, hilf);
      argon2_wege::Funktion(weg)(x, d, d, false, hilf);
      EXPECT_EQ(std::memcmp(c.v, d.v, sizeof c.v), 0);
    }
  }
}

}  // namespace
}  // namespace varnek::trust
