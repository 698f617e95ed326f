#include "text/unicode/BidiAlgorithm.h"

#include <algorithm>
#include <array>

#include "basis/Fadeneigen.h"
#include "basis/Fehler.h"
#include "basis/Textform.h"
#include "text/unicode/Eigenschaftstabellen.h"
#include "text/unicode/UnicodeTabellen.inc"

namespace varnek::text {

namespace {

constexpr std::int32_t kTiefe = 125;
constexpr std::size_t kKlammerstapel = 63;
constexpr std::uint8_t kKeine = 13;  // no override (the class code of ON)

static_assert(std::size(tabellen::kKlammerpaare) == 64);

struct Klammerpaar {
  std::uint32_t oeffnend, schliessend;
};

// Opener → closer, sorted by opener.
const std::array<Klammerpaar, 64>& BuildOpeners() {
  static const std::array<Klammerpaar, 64> paare = [] {
    std::array<Klammerpaar, 64> a{};
    for (std::size_t i = 0; i < 64; ++i) a[i] = {tabellen::kKlammerpaare[i][0], tabellen::kKlammerpaare[i][1]};
    std::sort(a.begin(), a.end(), [](auto x, auto y) { return x.oeffnend < y.oeffnend; });
    return a;
  }();
  return paare;
}

const std::array<std::uint32_t, 64>& BuildClosers() {
  static const std::array<std::uint32_t, 64> schliessende = [] {
    std::array<std::uint32_t, 64> a{};
    for (std::size_t i = 0; i < 64; ++i) a[i] = tabellen::kKlammerpaare[i][1];
    std::sort(a.begin(), a.end());
    return a;
  }();
  return schliessende;
}

// The closer of an opener, or 0.
std::uint32_t SchliesserVon(char32_t cp) {
  const auto& paare = BuildOpeners();
  const auto it = std::lower_bound(paare.begin(), paare.end(), static_cast<std::uint32_t>(cp),
                                   [](const Klammerpaar& p, std::uint32_t c) { return p.oeffnend < c; });
  return it != paare.end() && it->oeffnend == cp ? it->schliessend : 0;
}

bool IstSchliesser(char32_t cp) {
  const auto& s = BuildClosers();
  return std::binary_search(s.begin(), s.end(), static_cast<std::uint32_t>(cp));
}

// Below U+0100 from a table: most ON characters of a text are ASCII punctuation.
enum Klammerart : std::uint8_t { kKeineKlammer, kOeffnend, kSchliessend };
const std::array<std::uint8_t, 256>& LateinKlammern() {
  static const std::array<std::uint8_t, 256> t = [] {
    std::array<std::uint8_t, 256> a{};
    for (const auto& paar : tabellen::kKlammerpaare) {
      if (paar[0] < 256) a[paar[0]] = kOeffnend;
      if (paar[1] < 256) a[paar[1]] = kSchliessend;
    }
    return a;
  }();
  return t;
}

bool IstInitiator(std::uint8_t c) { return c == Bidi::LRI || c == Bidi::RLI || c == Bidi::FSI; }

// The six classes that rule X9 takes out.
bool IstEntfernt(std::uint8_t tabellenklasse) {
  return tabellenklasse == Bidi::BN || (tabellenklasse >= Bidi::LRE && tabellenklasse <= Bidi::PDF);
}

constexpr std::size_t kKlassen = Bidi::PDI + 1;

// The classes that L1 resets before a segment or line end: white space, isolate formatting
// characters and those taken out by X9.
constexpr std::array<bool, kKlassen> kVorZeilenende = [] {
  std::array<bool, kKlassen> t{};
  for (std::uint8_t c : {Bidi::WS, Bidi::BN, Bidi::LRE, Bidi::LRO, Bidi::RLE, Bidi::RLO, Bidi::PDF, Bidi::LRI,
                         Bidi::RLI, Bidi::FSI, Bidi::PDI})
    t[c] = true;
  return t;
}();

// The classes that neither change the embedding state nor are taken out by X9.
constexpr std::array<bool, kKlassen> kGewoehnlich = [] {
  std::array<bool, kKlassen> t{};
  for (std::uint8_t c : {Bidi::L, Bidi::R, Bidi::AL, Bidi::EN, Bidi::ES, Bidi::ET, Bidi::AN, Bidi::CS, Bidi::NSM,
                         Bidi::S, Bidi::WS, Bidi::ON})
    t[c] = true;
  return t;
}();

// Per class, so that the rules read one table entry instead of a chain of comparisons.
constexpr std::array<bool, kKlassen> kNeutralOderIsolat = [] {
  std::array<bool, kKlassen> t{};
  for (std::uint8_t c : {Bidi::B, Bidi::S, Bidi::WS, Bidi::ON, Bidi::LRI, Bidi::RLI, Bidi::FSI, Bidi::PDI}) t[c] = true;
  return t;
}();

// L, R (EN and AN count as R), or ON for no strong direction.
constexpr std::array<std::uint8_t, kKlassen> kRichtung = [] {
  std::array<std::uint8_t, kKlassen> t{};
  for (auto& r : t) r = Bidi::ON;
  t[Bidi::L] = Bidi::L;
  for (std::uint8_t c : {Bidi::R, Bidi::AL, Bidi::EN, Bidi::AN}) t[c] = Bidi::R;
  return t;
}();

bool IsNeutralOrIsolate(std::uint8_t c) { return kNeutralOderIsolat[c]; }

std::uint8_t DirectionClass(std::uint8_t c) { return kRichtung[c]; }

struct Folge {
  std::int32_t anfang, ende;  // its entries in Folgen::laeufe
  std::uint8_t sos, eos;
};

struct Folgen {
  std::vector<std::int32_t> laeufe;  // the runs of each sequence in order, as indices into Arbeit::laeufe
  std::vector<Folge> liste;
};

struct Sequenzpuffer {
  std::vector<std::int32_t> idx;  // the sequence's characters that are not BN, the first `laenge`
  std::vector<std::uint8_t> w;    // their working classes
  std::size_t laenge = 0;
  struct Paar {
    std::int32_t oeffner, schliesser;  // positions in idx
  };
  std::vector<Paar> paare;
};

struct Lauf {
  std::int32_t anfang, ende;
};

// Working arrays of one call, kept per thread so that their memory is reused.
struct Arbeit {
  std::span<const char32_t> cps;
  std::size_t n = 0;
  std::int32_t absatz = 0;
  std::vector<std::uint8_t> tabelle;  // table classes, never changed
  std::vector<std::uint8_t> klasse;   // working classes
  std::vector<std::int32_t> ebene;
  std::vector<std::int32_t> passendesPdi;  // set at initiators only: n when unmatched
  std::vector<std::int32_t> offen;
  std::vector<Lauf> laeufe;
  std::vector<std::uint8_t> vergeben;
  bool entfernte = false;  // whether any character was taken out by X9
  // the visual order by runs of one level
  struct Ebenenlauf {
    std::int32_t anfang, ende, ebene;
    bool gedreht;
  };
  std::vector<Ebenenlauf> ebenenlaeufe;
  std::vector<std::int32_t> laufordnung;
  Folgen folgen;
  Sequenzpuffer puffer;
};

// X2–X8 and X9 in one pass: every character's level and working class; removed characters
// become BN and take the level of the character before them.
void DetermineExplicitLevels(Arbeit& a) {
  struct Eintrag {
    std::int32_t ebene;
    std::uint8_t ueberschreibung;
    bool isolat;
  };
  // each entry raises the level by at least one, so at most 126 are ever held
  std::array<Eintrag, kTiefe + 2> stapel;
  std::size_t tiefe = 1;
  stapel[0] = {a.absatz, kKeine, false};
  int ueberlaufIsolate = 0, ueberlaufEinbettungen = 0, gueltigeIsolate = 0;

  bool entfernte = false;
  for (std::size_t i = 0; i < a.n; ++i) {
    const std::uint8_t c = a.tabelle[i];
    const Eintrag& oben = stapel[tiefe - 1];
    if (kGewoehnlich[c]) {  // the common case, without the switch's jump
      a.ebene[i] = oben.ebene;
      a.klasse[i] = oben.ueberschreibung != kKeine ? oben.ueberschreibung : c;
      continue;
    }
    a.klasse[i] = c;
    switch (c) {
      case Bidi::RLE:
      case Bidi::LRE:
      case Bidi::RLO:
      case Bidi::LRO: {
        const bool rtl = c == Bidi::RLE || c == Bidi::RLO;
        const std::int32_t neu = rtl ? (oben.ebene + 1) | 1 : (oben.ebene + 2) & ~1;
        if (neu <= kTiefe && ueberlaufIsolate == 0 && ueberlaufEinbettungen == 0) {
          const std::uint8_t u = c == Bidi::RLO   ? std::uint8_t{Bidi::R}
                                 : c == Bidi::LRO ? std::uint8_t{Bidi::L}
                                                  : kKeine;
          stapel[tiefe++] = {neu, u, false};
        } else if (ueberlaufIsolate == 0) {
          ++ueberlaufEinbettungen;
        }
        break;
      }
      case Bidi::PDF:
        if (ueberlaufIsolate == 0) {
          if (ueberlaufEinbettungen > 0)
            --ueberlaufEinbettungen;
          else if (!oben.isolat && tiefe >= 2)
            --tiefe;
        }
        break;
      case Bidi::RLI:
      case Bidi::LRI:
      case Bidi::FSI: {
        a.ebene[i] = oben.ebene;
        if (oben.ueberschreibung != kKeine) a.klasse[i] = oben.ueberschreibung;
        bool rtl = c == Bidi::RLI;
        if (c == Bidi::FSI)
          rtl = BidiAlgorithm::FirstStrongLevel(a.tabelle, i + 1, static_cast<std::size_t>(a.passendesPdi[i])) == 1;
        const std::int32_t neu = rtl ? (oben.ebene + 1) | 1 : (oben.ebene + 2) & ~1;
        if (neu <= kTiefe && ueberlaufIsolate == 0 && ueberlaufEinbettungen == 0) {
          ++gueltigeIsolate;
          stapel[tiefe++] = {neu, kKeine, true};
        } else {
          ++ueberlaufIsolate;
        }
        break;
      }
      case Bidi::PDI:
        if (ueberlaufIsolate > 0) {
          --ueberlaufIsolate;
        } else if (gueltigeIsolate > 0) {
          ueberlaufEinbettungen = 0;
          while (!stapel[tiefe - 1].isolat) --tiefe;
          --tiefe;
          --gueltigeIsolate;
        }
        a.ebene[i] = stapel[tiefe - 1].ebene;
        if (stapel[tiefe - 1].ueberschreibung != kKeine) a.klasse[i] = stapel[tiefe - 1].ueberschreibung;
        break;
      case Bidi::B:
        tiefe = 1;
        ueberlaufIsolate = ueberlaufEinbettungen = gueltigeIsolate = 0;
        a.ebene[i] = a.absatz;
        break;
      case Bidi::BN: break;
      default:
        a.ebene[i] = oben.ebene;
        if (oben.ueberschreibung != kKeine) a.klasse[i] = oben.ueberschreibung;
        break;
    }
    if (IstEntfernt(c)) {
      a.klasse[i] = Bidi::BN;
      a.ebene[i] = i == 0 ? a.absatz : a.ebene[i - 1];
      entfernte = true;
    }
  }
  a.entfernte = entfernte;
}

// Removed characters take the level of the character before them.
void EbenenDerEntfernten(Arbeit& a) {
  for (std::size_t i = 0; i < a.n; ++i)
    if (IstEntfernt(a.tabelle[i])) a.ebene[i] = i == 0 ? a.absatz : a.ebene[i - 1];
}

std::int32_t PreviousNonRemoved(const Arbeit& a, std::size_t i) {
  while (i-- > 0)
    if (!IstEntfernt(a.tabelle[i])) return static_cast<std::int32_t>(i);
  return -1;
}

std::int32_t NextNonRemoved(const Arbeit& a, std::size_t i) {
  for (++i; i < a.n; ++i)
    if (!IstEntfernt(a.tabelle[i])) return static_cast<std::int32_t>(i);
  return -1;
}

// All sequences with sos and eos, taken before any level is resolved.
void BuildIsolatingRunSequences(Arbeit& a) {
  auto& laeufe = a.laeufe;
  laeufe.clear();
  for (std::size_t i = 0; i < a.n;) {
    const std::int32_t ebene = a.ebene[i];
    std::size_t e = i + 1;
    while (e < a.n && a.ebene[e] == ebene) ++e;
    laeufe.push_back({static_cast<std::int32_t>(i), static_cast<std::int32_t>(e)});
    i = e;
  }
  // the run holding character i
  const auto laufVon = [&](std::int32_t i) {
    const auto it =
        std::upper_bound(laeufe.begin(), laeufe.end(), i, [](std::int32_t x, const Lauf& l) { return x < l.anfang; });
    return static_cast<std::size_t>(it - laeufe.begin() - 1);
  };
  const std::int32_t n = static_cast<std::int32_t>(a.n);
  auto& vergeben = a.vergeben;
  vergeben.assign(laeufe.size(), 0);
  auto& folgen = a.folgen;
  folgen.laeufe.clear();
  folgen.liste.clear();
  // removed characters sit in the runs with borrowed levels but do not count as first or last
  const auto ersterEcht = [&](const Lauf& l) {
    for (std::int32_t k = l.anfang; k < l.ende; ++k)
      if (!IstEntfernt(a.tabelle[k])) return k;
    return -1;
  };
  const auto letzterEcht = [&](const Lauf& l) {
    for (std::int32_t k = l.ende; k-- > l.anfang;)
      if (!IstEntfernt(a.tabelle[k])) return k;
    return -1;
  };
  for (std::size_t r = 0; r < laeufe.size(); ++r) {
    if (vergeben[r]) continue;
    const std::int32_t beginn = static_cast<std::int32_t>(folgen.laeufe.size());
    std::size_t lauf = r;
    std::int32_t letzter = -1;
    while (true) {
      vergeben[lauf] = 1;
      folgen.laeufe.push_back(static_cast<std::int32_t>(lauf));
      letzter = letzterEcht(laeufe[lauf]);
      if (letzter < 0 || !IstInitiator(a.tabelle[letzter]) || a.passendesPdi[letzter] == n) break;
      const std::int32_t pdi = a.passendesPdi[letzter];
      const std::size_t naechster = laufVon(pdi);
      // only a run that begins with the matching PDI continues the sequence
      if (ersterEcht(laeufe[naechster]) != pdi || vergeben[naechster]) break;
      lauf = naechster;
    }
    const std::int32_t erster = laeufe[r].anfang;
    if (letzter < 0) letzter = laeufe[lauf].ende - 1;
    const std::int32_t ebene = a.ebene[erster];
    const std::int32_t vor = PreviousNonRemoved(a, static_cast<std::size_t>(erster));
    const auto sos = static_cast<std::uint8_t>(std::max(ebene, vor < 0 ? a.absatz : a.ebene[vor]) & 1);
    std::int32_t danach;
    if (IstInitiator(a.tabelle[letzter]) && a.passendesPdi[letzter] == n) {
      danach = a.absatz;
    } else {
      const std::int32_t nach = NextNonRemoved(a, static_cast<std::size_t>(letzter));
      danach = nach < 0 ? a.absatz : a.ebene[nach];
    }
    const auto eos = static_cast<std::uint8_t>(std::max(ebene, danach) & 1);
    folgen.liste.push_back({beginn, static_cast<std::int32_t>(folgen.laeufe.size()), sos, eos});
  }
}

void ResolveBrackets(Arbeit& a, Sequenzpuffer& p, std::uint8_t sos, std::uint8_t einbettung) {
  const std::size_t m = p.laenge;
  struct Offen {
    std::uint32_t schliesser;
    std::int32_t position;
  };
  std::array<Offen, kKlammerstapel> stapel;
  std::size_t tiefe = 0;
  p.paare.clear();
  const auto& latein = LateinKlammern();
  for (std::size_t k = 0; k < m; ++k) {
    const std::int32_t i = p.idx[k];
    if (p.w[k] != Bidi::ON) continue;
    const char32_t cp = BidiAlgorithm::CanonicalBracket(a.cps[i]);
    if (cp < 256 && latein[cp] == kKeineKlammer) continue;
    if (const std::uint32_t schliesser = SchliesserVon(cp)) {
      if (tiefe == kKlammerstapel) break;  // no room: no further pairs in this sequence
      stapel[tiefe++] = {BidiAlgorithm::CanonicalBracket(schliesser), static_cast<std::int32_t>(k)};
    } else if (IstSchliesser(cp)) {
      for (std::size_t s = tiefe; s-- > 0;) {
        if (stapel[s].schliesser == cp) {
          p.paare.push_back({stapel[s].position, static_cast<std::int32_t>(k)});
          tiefe = s;
          break;
        }
      }
    }
  }
  std::sort(p.paare.begin(), p.paare.end(), [](auto x, auto y) { return x.oeffner < y.oeffner; });

  const auto setze = [&](std::int32_t position, std::uint8_t richtung) {
    p.w[static_cast<std::size_t>(position)] = richtung;
    for (std::size_t k = static_cast<std::size_t>(position) + 1; k < m && a.tabelle[p.idx[k]] == Bidi::NSM; ++k)
      p.w[k] = richtung;
  };
  for (const auto& paar : p.paare) {
    bool gleich = false, entgegen = false;
    for (std::int32_t k = paar.oeffner + 1; k < paar.schliesser && !gleich; ++k) {
      const std::uint8_t d = DirectionClass(p.w[k]);
      if (d == einbettung)
        gleich = true;
      else if (d != Bidi::ON)
        entgegen = true;
    }
    std::uint8_t richtung;
    if (gleich) {
      richtung = einbettung;
    } else if (entgegen) {
      std::uint8_t davor = sos;
      for (std::int32_t k = paar.oeffner; k-- > 0;) {
        const std::uint8_t d = DirectionClass(p.w[k]);
        if (d != Bidi::ON) {
          davor = d;
          break;
        }
      }
      richtung = davor != einbettung ? davor : einbettung;
    } else {
      continue;
    }
    setze(paar.oeffner, richtung);
    setze(paar.schliesser, richtung);
  }
}

void ResolveSequence(Arbeit& a, const Folge& folge, Sequenzpuffer& p) {
  // The rules run over a contiguous copy of the sequence's classes; the resolved classes go
  // straight into the levels at the end. Each pass carries what the rules before it would
  // have left at the previous position, so that the passes of the rules are fused.
  std::size_t hoechstens = 0;
  for (std::int32_t r = folge.anfang; r < folge.ende; ++r) {
    const Lauf& lauf = a.laeufe[static_cast<std::size_t>(a.folgen.laeufe[static_cast<std::size_t>(r)])];
    hoechstens += static_cast<std::size_t>(lauf.ende - lauf.anfang);
  }
  // grown only, never shrunk: the buffers are written by index below
  if (p.idx.size() < hoechstens) {
    p.idx.resize(hoechstens);
    p.w.resize(hoechstens);
  }
  std::int32_t* const idx = p.idx.data();
  std::uint8_t* const w = p.w.data();
  std::size_t m = 0;
  // W1, W2 and W3 while copying; W4 one position behind, since it looks at the next class.
  std::uint8_t vorW1 = folge.sos, stark = folge.sos;
  for (std::int32_t r = folge.anfang; r < folge.ende; ++r) {
    const Lauf& lauf = a.laeufe[static_cast<std::size_t>(a.folgen.laeufe[static_cast<std::size_t>(r)])];
    for (std::int32_t i = lauf.anfang; i < lauf.ende; ++i) {
      std::uint8_t c = a.klasse[i];
      if (c == Bidi::BN) continue;
      if (c == Bidi::NSM) {
        c = m == 0 ? folge.sos : IstInitiator(vorW1) || vorW1 == Bidi::PDI ? std::uint8_t{Bidi::ON} : vorW1;
      }
      vorW1 = c;
      if (c == Bidi::L || c == Bidi::R) {
        stark = c;
      } else if (c == Bidi::AL) {
        stark = c;
        c = Bidi::R;
      } else if (c == Bidi::EN && stark == Bidi::AL) {
        c = Bidi::AN;
      }
      idx[m] = i;
      w[m] = c;
      ++m;
      if (m >= 3) {  // W4 at the position before
        std::uint8_t& v = w[m - 2];
        const std::uint8_t vor = w[m - 3], nach = c;
        if ((v == Bidi::ES || v == Bidi::CS) && vor == Bidi::EN && nach == Bidi::EN)
          v = Bidi::EN;
        else if (v == Bidi::CS && vor == Bidi::AN && nach == Bidi::AN)
          v = Bidi::AN;
      }
    }
  }
  if (m == 0) return;
  p.laenge = m;
  const std::int32_t ebene = a.ebene[idx[0]];
  const std::uint8_t einbettung = static_cast<std::uint8_t>(ebene & 1);

  // W5, W6, W7
  stark = folge.sos;
  std::uint8_t vorW4 = Bidi::ON;  // the class before, as W4 left it
  for (std::size_t j = 0; j < m;) {
    std::uint8_t& c = w[j];
    if (c == Bidi::ET) {
      std::size_t e = j;
      while (e < m && w[e] == Bidi::ET) ++e;
      const bool zahl = (j > 0 && vorW4 == Bidi::EN) || (e < m && w[e] == Bidi::EN);
      const std::uint8_t neu = !zahl              ? std::uint8_t{Bidi::ON}
                               : stark == Bidi::L ? std::uint8_t{Bidi::L}
                                                  : std::uint8_t{Bidi::EN};
      for (std::size_t t = j; t < e; ++t) w[t] = neu;
      vorW4 = Bidi::ET;
      j = e;
      continue;
    }
    vorW4 = c;
    if (c == Bidi::ES || c == Bidi::CS)
      c = Bidi::ON;
    else if (c == Bidi::L || c == Bidi::R)
      stark = c;
    else if (c == Bidi::EN && stark == Bidi::L)
      c = Bidi::L;
    ++j;
  }
  // N0
  ResolveBrackets(a, p, folge.sos, einbettung);
  // N1 and N2, then I1 and I2 at once
  const auto setze = [&](std::size_t j, std::uint8_t c) {
    std::int32_t& l = a.ebene[idx[j]];
    if ((l & 1) == 0) {
      if (c == Bidi::R)
        l += 1;
      else if (c == Bidi::AN || c == Bidi::EN)
        l += 2;
    } else if (c == Bidi::L || c == Bidi::EN || c == Bidi::AN) {
      l += 1;
    }
  };
  for (std::size_t j = 0; j < m;) {
    if (!IsNeutralOrIsolate(w[j])) {
      setze(j, w[j]);
      ++j;
      continue;
    }
    std::size_t e = j;
    while (e < m && IsNeutralOrIsolate(w[e])) ++e;
    const std::uint8_t vor = j == 0 ? folge.sos : DirectionClass(w[j - 1]);
    const std::uint8_t nach = e == m ? folge.eos : DirectionClass(w[e]);
    const std::uint8_t richtung = vor == nach ? vor : einbettung;
    for (std::size_t t = j; t < e; ++t) setze(t, richtung);
    j = e;
  }
}

void ApplyL1(Arbeit& a) {
  bool amEnde = true;  // inside a stretch that runs up to S, B or the end of the text
  for (std::size_t i = a.n; i-- > 0;) {
    const std::uint8_t c = a.tabelle[i];
    if (c == Bidi::S || c == Bidi::B) {
      a.ebene[i] = a.absatz;
      amEnde = true;
    } else if (kVorZeilenende[c]) {
      if (amEnde) a.ebene[i] = a.absatz;
    } else {
      amEnde = false;
    }
  }
}

// L2 on runs of one level: reversing a stretch of runs reverses their order and turns each
// run, so the characters are written once at the end.
std::vector<std::int32_t> ComputeReorder(Arbeit& a) {
  const auto& ebenen = a.ebene;
  const std::size_t n = ebenen.size();
  auto& laeufe = a.ebenenlaeufe;
  laeufe.clear();
  std::int32_t hoechste = 0, niedrigsteUngerade = 127;
  for (std::size_t i = 0; i < n;) {
    const std::int32_t l = ebenen[i];
    std::size_t e = i + 1;
    while (e < n && ebenen[e] == l) ++e;
    laeufe.push_back({static_cast<std::int32_t>(i), static_cast<std::int32_t>(e), l, false});
    hoechste = std::max(hoechste, l);
    if (l & 1) niedrigsteUngerade = std::min(niedrigsteUngerade, l);
    i = e;
  }
  auto& ordnung = a.laufordnung;
  ordnung.resize(laeufe.size());
  for (std::size_t i = 0; i < laeufe.size(); ++i) ordnung[i] = static_cast<std::int32_t>(i);
  const std::size_t r = ordnung.size();
  for (std::int32_t stufe = hoechste; stufe >= niedrigsteUngerade; --stufe) {
    for (std::size_t i = 0; i < r;) {
      if (laeufe[ordnung[i]].ebene < stufe) {
        ++i;
        continue;
      }
      std::size_t e = i;
      while (e < r && laeufe[ordnung[e]].ebene >= stufe) ++e;
      std::reverse(ordnung.begin() + static_cast<std::ptrdiff_t>(i), ordnung.begin() + static_cast<std::ptrdiff_t>(e));
      for (std::size_t t = i; t < e; ++t) laeufe[ordnung[t]].gedreht = !laeufe[ordnung[t]].gedreht;
      i = e;
    }
  }
  std::vector<std::int32_t> ergebnis(n);
  std::int32_t* z = ergebnis.data();
  for (const std::int32_t k : ordnung) {
    const auto& lauf = laeufe[static_cast<std::size_t>(k)];
    if (lauf.gedreht)
      for (std::int32_t i = lauf.ende; i-- > lauf.anfang;) *z++ = i;
    else
      for (std::int32_t i = lauf.anfang; i < lauf.ende; ++i) *z++ = i;
  }
  return ergebnis;
}

}  // namespace

std::string BidiResult::Text() const {
  return basis::Textform("BidiResult")
      .Feld("ParagraphLevel", ParagraphLevel)
      .Feld("Levels", Levels)
      .Feld("VisualOrder", VisualOrder)
      .Ende();
}

char32_t BidiAlgorithm::CanonicalBracket(char32_t codepoint) noexcept {
  if (codepoint == 0x3008) return 0x2329;
  if (codepoint == 0x3009) return 0x232A;
  return codepoint;
}

namespace {

// Rules P2 and P3 over the classes that `klasse` gives for [from, to).
template <class Klassen>
std::int32_t ErsteStarke(std::size_t from, std::size_t to, const Klassen& klasse) {
  int tiefe = 0;
  for (std::size_t i = from; i < to; ++i) {
    const std::uint8_t c = klasse(i);
    if (IstInitiator(c)) {
      ++tiefe;
    } else if (c == Bidi::PDI) {
      if (tiefe > 0) --tiefe;
    } else if (tiefe == 0) {
      if (c == Bidi::L) return 0;
      if (c == Bidi::R || c == Bidi::AL) return 1;
    }
  }
  return 0;
}

}  // namespace

std::int32_t BidiAlgorithm::FirstStrongLevel(std::span<const std::uint8_t> classes, std::size_t from, std::size_t to) {
  return ErsteStarke(from, std::min(to, classes.size()), [&](std::size_t i) { return classes[i]; });
}

std::int32_t BidiAlgorithm::FirstStrongLevel(std::span<const char32_t> codepoints) noexcept {
  return ErsteStarke(0, codepoints.size(), [&](std::size_t i) { return BidiClassTable::Of(codepoints[i]); });
}

BidiResult BidiAlgorithm::Resolve(const std::vector<char32_t>* codepoints, std::int32_t direction) {
  if (!codepoints) throw basis::ArgumentNullFehler("codepoints");
  return Resolve(std::span<const char32_t>(*codepoints), direction);
}

namespace {

// The levels of one paragraph into a.ebene (and its level into a.absatz); what the calls
// below share.
void Loese(Arbeit& a, std::span<const char32_t> codepoints, std::int32_t direction) {
  a.cps = codepoints;
  a.n = codepoints.size();
  a.tabelle.resize(a.n);
  a.passendesPdi.resize(a.n);
  a.offen.clear();
  // the classes, and BD9's matching of isolate initiators and PDIs on the way
  for (std::size_t i = 0; i < a.n; ++i) {
    const std::uint8_t c = BidiClassTable::Of(codepoints[i]);
    a.tabelle[i] = c;
    if (c >= Bidi::LRI) {
      if (c != Bidi::PDI) {
        a.passendesPdi[i] = static_cast<std::int32_t>(a.n);
        a.offen.push_back(static_cast<std::int32_t>(i));
      } else if (!a.offen.empty()) {
        a.passendesPdi[static_cast<std::size_t>(a.offen.back())] = static_cast<std::int32_t>(i);
        a.offen.pop_back();
      }
    }
  }
  a.absatz = direction == 0 ? 0 : direction == 1 ? 1 : BidiAlgorithm::FirstStrongLevel(a.tabelle, 0, a.n);
  a.ebene.clear();
  if (a.n == 0) return;

  a.klasse.resize(a.n);
  a.ebene.resize(a.n);
  DetermineExplicitLevels(a);

  BuildIsolatingRunSequences(a);
  for (const Folge& folge : a.folgen.liste) ResolveSequence(a, folge, a.puffer);
  if (a.entfernte) EbenenDerEntfernten(a);
  ApplyL1(a);
}

// The working arrays of this thread, reused from call to call.
Arbeit& Werkbank() { return basis::Fadeneigen<Arbeit>(); }

// A very long paragraph does not keep its memory.
void Freigeben(Arbeit& a) {
  a.cps = {};
  if (a.n > (1u << 16)) a = Arbeit{};
}

}  // namespace

BidiResult BidiAlgorithm::Resolve(std::span<const char32_t> codepoints, std::int32_t direction) {
  Arbeit& a = Werkbank();
  Loese(a, codepoints, direction);
  BidiResult ergebnis;
  ergebnis.ParagraphLevel = a.absatz;
  if (a.n > 0) {
    ergebnis.VisualOrder = ComputeReorder(a);
    ergebnis.Levels = a.ebene;
  }
  Freigeben(a);
  return ergebnis;
}

std::int32_t BidiAlgorithm::ResolveLevels(std::span<const char32_t> codepoints, std::int32_t direction,
                                          std::span<std::int32_t> levels) {
  if (levels.size() < codepoints.size())
    throw basis::ArgumentFehler("Der Ergebnispuffer ist kürzer als der Text.", "levels");
  Arbeit& a = Werkbank();
  Loese(a, codepoints, direction);
  std::copy(a.ebene.begin(), a.ebene.end(), levels.begin());
  const std::int32_t absatz = a.absatz;
  Freigeben(a);
  return absatz;
}

}  // namespace varnek::text
