/*
 * Computes Argon2 tags by filling a large area of blocks, each mixed from its predecessor and a
 * block chosen from those already written. The parameters and inputs are hashed into H0, which
 * HStrich expands into the first two blocks of each lane; FuelleAbschnitt fills the rest, and the
 * XOR of the lanes' last blocks goes through HStrich to give the tag. Segments are filled by pass,
 * then slice, then lane, because references rely on finished slices. The block function is picked
 * at run time and called through Arbeit, which also holds the scratch blocks of one computation.
 */
#include "trust/Argon2.h"

#include "trust/Argon2Wege.h"

#include <cstring>
#include <limits>
#include <memory>

#include "basis/Fehler.h"
#include "basis/Nullen.h"
#include "trust/Argon2Speicher.h"
#include "trust/Blake2b.h"

namespace varnek::trust {

using argon2_wege::Block;
using argon2_wege::Worte;

namespace {

constexpr std::uint32_t Version = 0x13;
constexpr std::uint32_t Scheiben = 4;

void Le32(std::uint8_t* p, std::uint32_t w) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(w >> (8 * i));
}

std::uint64_t Le64(const std::uint8_t* p) {
  std::uint64_t w = 0;
  for (int i = 7; i >= 0; --i) w = (w << 8) | p[i];
  return w;
}

void Fuege32(Blake2b& b, std::uint32_t w) {
  std::uint8_t p[4];
  Le32(p, w);
  b.Fuege(p);
}

// The length prefix keeps field boundaries in the hash: "ab" then "c" differs from "a" then "bc".
// PruefeLaenge has to run first, as the cast would cut a longer size.
void FuegeMitLaenge(Blake2b& b, std::span<const std::uint8_t> d) {
  Fuege32(b, static_cast<std::uint32_t>(d.size()));
  b.Fuege(d);
}

inline std::uint64_t Rotr(std::uint64_t x, int n) { return (x >> n) | (x << (64 - n)); }

// Adds twice the product of the low halves, modulo 2^64: x = 3, y = 5 gives 8 + 30 = 38.
inline std::uint64_t BlaMka(std::uint64_t x, std::uint64_t y) {
  return x + y + 2 * (x & 0xFFFFFFFFu) * (y & 0xFFFFFFFFu);
}

inline void GB(std::uint64_t& a, std::uint64_t& b, std::uint64_t& c, std::uint64_t& d) {
  a = BlaMka(a, b);
  d = Rotr(d ^ a, 32);
  c = BlaMka(c, d);
  b = Rotr(b ^ c, 24);
  a = BlaMka(a, b);
  d = Rotr(d ^ a, 16);
  c = BlaMka(c, d);
  b = Rotr(b ^ c, 63);
}

// The permutation P over sixteen words, given by their positions in the block.
inline void P(std::uint64_t* v, const std::size_t (&i)[16]) {
  GB(v[i[0]], v[i[4]], v[i[8]], v[i[12]]);
  GB(v[i[1]], v[i[5]], v[i[9]], v[i[13]]);
  GB(v[i[2]], v[i[6]], v[i[10]], v[i[14]]);
  GB(v[i[3]], v[i[7]], v[i[11]], v[i[15]]);
  GB(v[i[0]], v[i[5]], v[i[10]], v[i[15]]);
  GB(v[i[1]], v[i[6]], v[i[11]], v[i[12]]);
  GB(v[i[2]], v[i[7]], v[i[8]], v[i[13]]);
  GB(v[i[3]], v[i[4]], v[i[9]], v[i[14]]);
}

}  // namespace

// ziel = G(x, y), or ziel ^= G(x, y).
void argon2_wege::GSkalar(const Block& x, const Block& y, Block& ziel, bool mitXor, Block& hilf) {
  // x and y are needed again at the end, so the permutation works in hilf, which must be none of
  // the other three blocks.
  std::uint64_t* r = hilf.v;
  for (std::size_t i = 0; i < Worte; ++i) r[i] = x.v[i] ^ y.v[i];
  for (std::size_t z = 0; z < 8; ++z) {
    const std::size_t b = 16 * z;
    P(r, {b, b + 1, b + 2, b + 3, b + 4, b + 5, b + 6, b + 7, b + 8, b + 9, b + 10, b + 11, b + 12, b + 13, b + 14,
          b + 15});
  }
  for (std::size_t s = 0; s < 8; ++s) {
    const std::size_t b = 2 * s;
    P(r, {b, b + 1, b + 16, b + 17, b + 32, b + 33, b + 48, b + 49, b + 64, b + 65, b + 80, b + 81, b + 96, b + 97,
          b + 112, b + 113});
  }
  // Read before written at each position: `ziel` may be `x` or `y`.
  for (std::size_t i = 0; i < Worte; ++i) {
    const std::uint64_t w = r[i] ^ x.v[i] ^ y.v[i];
    ziel.v[i] = mitXor ? ziel.v[i] ^ w : w;
  }
}

namespace {

struct Arbeit {
  Block r;
  Block null{};
  Block eingabe;
  Block adressen;
  std::uint64_t durchlaeufe = 0;
  argon2_wege::Blockfunktion g = nullptr;
};

void G(const Block& x, const Block& y, Block& ziel, bool mitXor, Arbeit& a) { a.g(x, y, ziel, mitXor, a.r); }

void BlockAusBytes(Block& b, const std::uint8_t* p) {
  for (std::size_t i = 0; i < Worte; ++i) b.v[i] = Le64(p + 8 * i);
}

void BytesAusBlock(std::uint8_t* p, const Block& b) {
  for (std::size_t i = 0; i < Worte; ++i) {
    for (int k = 0; k < 8; ++k) p[8 * i + k] = static_cast<std::uint8_t>(b.v[i] >> (8 * k));
  }
}

struct Lauf {
  Block* speicher;
  std::uint64_t bahnen;
  std::uint64_t bahnLaenge;  // q
  std::uint64_t abschnitt;   // q / 4
  Argon2Typ typ;
};

// The counter in word 6 goes up first, so the first address block is made with 1. The second call
// passes the same block as y and ziel, which the function behind g must allow.
void NaechsteAdressen(Arbeit& a) {
  ++a.eingabe.v[6];
  G(a.null, a.eingabe, a.adressen, false, a);
  G(a.null, a.adressen, a.adressen, false, a);
}

void FuelleAbschnitt(const Lauf& l, std::uint32_t durchlauf, std::uint32_t bahn, std::uint32_t scheibe, Arbeit& a) {
  const bool unabhaengig =
      l.typ == Argon2Typ::Argon2i || (l.typ == Argon2Typ::Argon2id && durchlauf == 0 && scheibe < 2);
  const bool anfang = durchlauf == 0 && scheibe == 0;
  const std::uint64_t q = l.bahnLaenge;
  const std::uint64_t abschnitt = l.abschnitt;
  const std::uint64_t erster = anfang ? 2 : 0;
  if (unabhaengig) {
    std::memset(a.eingabe.v, 0, sizeof(Block));
    a.eingabe.v[0] = durchlauf;
    a.eingabe.v[1] = bahn;
    a.eingabe.v[2] = scheibe;
    a.eingabe.v[3] = l.bahnen * q;
    a.eingabe.v[4] = a.durchlaeufe;
    a.eingabe.v[5] = static_cast<std::uint32_t>(l.typ);
    // The loop starts at i = 2 here and misses the refill at i = 0, so the first addresses are
    // made now.
    if (anfang) NaechsteAdressen(a);
  }
  // Start of the blocks a reference may reach: the segment after this one, from pass 1 on.
  const std::uint64_t startPos = durchlauf == 0 || scheibe == 3 ? 0 : (scheibe + 1) * abschnitt;
  for (std::uint64_t i = erster; i < abschnitt; ++i) {
    const std::uint64_t jetzt = bahn * q + scheibe * abschnitt + i;
    // The first block of a lane follows its last: with q = 8, jetzt = 8 gives vorher = 15.
    const std::uint64_t vorher = jetzt % q == 0 ? jetzt + q - 1 : jetzt - 1;
    std::uint64_t zufall;
    if (unabhaengig) {
      if (i % Worte == 0) NaechsteAdressen(a);
      zufall = a.adressen.v[i % Worte];
    } else {
      zufall = l.speicher[vorher].v[0];
    }
    // In the very first slice no other lane has a finished slice, so the reference stays in its
    // own lane.
    const std::uint64_t refBahn = anfang ? bahn : (zufall >> 32) % l.bahnen;
    const bool gleicheBahn = refBahn == bahn;
    std::uint64_t flaeche;
    // flaeche counts the blocks that may be referenced. Finished slices count in full; the own
    // lane adds the blocks of this segment except vorher, and another lane loses its last block at
    // i = 0. With abschnitt = 4, scheibe = 1 and i = 2 that is 5 in the own lane and 4 in another;
    // at i = 0 both give 3, the unsigned i - 1 wrapping back in the sum.
    if (durchlauf == 0) {
      flaeche = scheibe * abschnitt;
      if (gleicheBahn) {
        flaeche += i - 1;
      } else if (i == 0) {
        flaeche -= 1;
      }
    } else {
      flaeche = q - abschnitt;
      if (gleicheBahn) {
        flaeche += i - 1;
      } else if (i == 0) {
        flaeche -= 1;
      }
    }
    std::uint64_t x = zufall & 0xFFFFFFFFu;
    // Squaring favours small values, and the subtraction turns them into recent blocks: flaeche =
    // 8 and a low half of 0x80000000 give x = 0x40000000 and relativ = 8 - 1 - 2 = 5.
    x = (x * x) >> 32;
    const std::uint64_t relativ = flaeche - 1 - ((flaeche * x) >> 32);
    const std::uint64_t refIndex = (startPos + relativ) % q;
    G(l.speicher[vorher], l.speicher[refBahn * q + refIndex], l.speicher[jetzt], durchlauf != 0, a);
  }
}

void PruefeLaenge(std::span<const std::uint8_t> d, const char* name) {
  if (d.size() > std::numeric_limits<std::uint32_t>::max()) throw basis::BereichFehler(name);
}

}  // namespace

// Up to 64 bytes come from one BLAKE2b hash of that size. Longer targets take the first 32 bytes
// of each link in a chain of 64-byte hashes, and a last hash fills the rest.
void Argon2::HStrich(std::span<const std::uint8_t> eingabe, std::span<std::uint8_t> ziel) {
  if (ziel.empty() || ziel.size() > std::numeric_limits<std::uint32_t>::max()) {
    throw basis::BereichFehler("ziel");
  }
  PruefeLaenge(eingabe, "eingabe");
  const auto laenge = static_cast<std::uint32_t>(ziel.size());
  if (laenge <= 64) {
    Blake2b b(static_cast<int>(laenge));
    Fuege32(b, laenge);
    b.Fuege(eingabe);
    b.Beende(ziel);
    return;
  }
  std::uint8_t v[64];
  {
    Blake2b b(64);
    Fuege32(b, laenge);
    b.Fuege(eingabe);
    b.Beende(v);
  }
  std::size_t pos = 0;
  std::memcpy(ziel.data(), v, 32);
  pos += 32;
  // Leaves 33 to 64 bytes for the last hash: 100 bytes are 32 + 32 + 36.
  while (ziel.size() - pos > 64) {
    Blake2b::Hash(std::span<const std::uint8_t>(v), v);
    std::memcpy(ziel.data() + pos, v, 32);
    pos += 32;
  }
  Blake2b::Hash(std::span<const std::uint8_t>(v), ziel.subspan(pos));
  basis::Nullen(v, sizeof v);
}

bool argon2_wege::Moeglich(Weg weg) {
#if defined(__x86_64__) || defined(_M_X64)
  switch (weg) {
    case Weg::Skalar:
    case Weg::Sse2: return true;
    case Weg::Avx2: {
      static const bool avx2 = __builtin_cpu_supports("avx2");
      return avx2;
    }
    case Weg::Avx512: {
      static const bool avx512 = __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx2");
      return avx512;
    }
  }
  return false;
#else
  return weg == Weg::Skalar;
#endif
}

argon2_wege::Weg argon2_wege::Schnellster() {
  if (Moeglich(Weg::Avx512)) return Weg::Avx512;
  if (Moeglich(Weg::Avx2)) return Weg::Avx2;
  if (Moeglich(Weg::Sse2)) return Weg::Sse2;
  return Weg::Skalar;
}

// Does not ask the processor itself; Moeglich has to approve weg before the result is called.
argon2_wege::Blockfunktion argon2_wege::Funktion(Weg weg) {
  switch (weg) {
    case Weg::Sse2: return &GSse2;
    case Weg::Avx2: return &GAvx2;
    case Weg::Avx512: return &GAvx512;
    case Weg::Skalar: break;
  }
  return &GSkalar;
}

void Argon2::Berechne(Argon2Typ typ, std::span<const std::uint8_t> kennwort, std::span<const std::uint8_t> salz,
                      std::span<const std::uint8_t> geheimnis, std::span<const std::uint8_t> zusatzdaten,
                      std::uint32_t speicherKiB, std::uint32_t durchlaeufe, std::uint32_t parallelitaet,
                      std::span<std::uint8_t> tag) {
  argon2_wege::Berechne(argon2_wege::Schnellster(), typ, kennwort, salz, geheimnis, zusatzdaten, speicherKiB,
                        durchlaeufe, parallelitaet, tag);
}

void argon2_wege::Berechne(Weg weg, Argon2Typ typ, std::span<const std::uint8_t> kennwort,
                           std::span<const std::uint8_t> salz, std::span<const std::uint8_t> geheimnis,
                           std::span<const std::uint8_t> zusatzdaten, std::uint32_t speicherKiB,
                           std::uint32_t durchlaeufe, std::uint32_t parallelitaet, std::span<std::uint8_t> tag) {
  if (!Moeglich(weg))
    throw basis::NichtUnterstuetztFehler("Argon2: Dieser Prozessor kann den gewählten Weg nicht rechnen.");
  if (parallelitaet < 1 || parallelitaet > 16777215) throw basis::BereichFehler("parallelitaet");
  // Gives each lane at least 8 blocks, so a segment has at least 2 and the two starting blocks fit
  // in the first.
  if (speicherKiB < 8ull * parallelitaet) throw basis::BereichFehler("speicherKiB");
  if (durchlaeufe < 1) throw basis::BereichFehler("durchlaeufe");
  if (tag.size() < 4 || tag.size() > std::numeric_limits<std::uint32_t>::max()) {
    throw basis::BereichFehler("tag.Length");
  }
  PruefeLaenge(kennwort, "kennwort");
  PruefeLaenge(salz, "salz");
  PruefeLaenge(geheimnis, "geheimnis");
  PruefeLaenge(zusatzdaten, "zusatzdaten");

  const std::uint64_t bahnen = parallelitaet;
  // Rounds down to whole segments in each lane: 100 KiB and 3 lanes give 12 * 8 = 96 blocks, q =
  // 32. H0 still takes the 100, so 96 and 100 give different tags.
  const std::uint64_t bloecke = 4 * bahnen * (speicherKiB / (4 * bahnen));
  const std::uint64_t q = bloecke / bahnen;

  // H0, followed by room for the two numbers of the first blocks.
  std::uint8_t h0[72];
  std::uint8_t bytes[sizeof(Block)];
  // zeroed by its own destructor
  const Argon2Speicher flaeche(static_cast<std::size_t>(bloecke) * sizeof(Block));
  Block* const speicher = static_cast<Block*>(flaeche.Daten());
  std::uninitialized_default_construct_n(speicher, bloecke);
  auto arbeit = std::make_unique<Arbeit>();
  // Clears on exceptions too. Declared after arbeit, the guard is destroyed first and so clears
  // memory that is still owned.
  struct Aufraeumen {
    Arbeit* arbeit;
    std::uint8_t* h0;
    std::uint8_t* bytes;
    ~Aufraeumen() {
      basis::Nullen(arbeit, sizeof(Arbeit));
      basis::Nullen(h0, 72);
      basis::Nullen(bytes, sizeof(Block));
    }
  } aufraeumen{arbeit.get(), h0, bytes};
  arbeit->durchlaeufe = durchlaeufe;
  arbeit->g = Funktion(weg);

  {
    Blake2b b(64);
    Fuege32(b, parallelitaet);
    Fuege32(b, static_cast<std::uint32_t>(tag.size()));
    Fuege32(b, speicherKiB);
    Fuege32(b, durchlaeufe);
    Fuege32(b, Version);
    Fuege32(b, static_cast<std::uint32_t>(typ));
    FuegeMitLaenge(b, kennwort);
    FuegeMitLaenge(b, salz);
    FuegeMitLaenge(b, geheimnis);
    FuegeMitLaenge(b, zusatzdaten);
    b.Beende(std::span<std::uint8_t>(h0, 64));
  }
  for (std::uint32_t bahn = 0; bahn < parallelitaet; ++bahn) {
    for (std::uint32_t k = 0; k < 2; ++k) {
      // Only the last 8 bytes of h0 change; the 64 bytes of H0 are shared by all starting blocks.
      Le32(h0 + 64, k);
      Le32(h0 + 68, bahn);
      Argon2::HStrich(h0, bytes);
      BlockAusBytes(speicher[bahn * q + k], bytes);
    }
  }

  const Lauf lauf{speicher, bahnen, q, q / Scheiben, typ};
  for (std::uint32_t d = 0; d < durchlaeufe; ++d) {
    for (std::uint32_t s = 0; s < Scheiben; ++s) {
      // Lanes of one slice do not read each other's current segment, so their order is free; the
      // slice must be complete before the next begins.
      for (std::uint32_t bahn = 0; bahn < parallelitaet; ++bahn) {
        FuelleAbschnitt(lauf, d, bahn, s, *arbeit);
      }
    }
  }

  Block& ende = arbeit->r;
  ende = speicher[q - 1];
  for (std::uint64_t bahn = 1; bahn < bahnen; ++bahn) {
    for (std::size_t i = 0; i < Worte; ++i) ende.v[i] ^= speicher[bahn * q + q - 1].v[i];
  }
  BytesAusBlock(bytes, ende);
  Argon2::HStrich(bytes, tag);
}

}  // namespace varnek::trust
