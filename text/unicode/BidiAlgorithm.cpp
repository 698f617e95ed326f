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

bool IstInitiator(std::uint8_t c) { return c == Bidi::LRI || c == Bidi::RLI || c == Bidi::FSI; }

// The six classes that rule X9 takes out.
bool IstEntfernt(std::uint8_t tabellenklasse) {
  return tabellenklasse == Bidi::BN || (tabellenklasse >= Bidi::LRE && tabellenklasse <= Bidi::PDF);
}

bool IsNeutralOrIsolate(std::uint8_t c) {
  return c == Bidi::B || c == Bidi::S || c == Bidi::WS || c == Bidi::ON || (c >= Bidi::LRI && c <= Bidi::PDI);
}

// L, R (EN and AN count as R), or ON for no strong direction.
std::uint8_t DirectionClass(std::uint8_t c) {
  if (c == Bidi::L) return Bidi::L;
  if (c == Bidi::R || c == Bidi::AL || c == Bidi::EN || c == Bidi::AN) return Bidi::R;
  return Bidi::ON;
}

struct Folge {
  std::int32_t anfang, ende;  // its indices in Folgen::indizes
  std::uint8_t sos, eos;
};

struct Folgen {
  std::vector<std::int32_t> indizes;  // every index of each sequence's runs, removed ones included
  std::vector<Folge> liste;
};

struct Sequenzpuffer {
  std::vector<std::int32_t> idx;  // the sequence's characters that are not BN
  std::vector<std::uint8_t> w;    // their working classes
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
  std::vector<std::int32_t> passendesPdi;        // per initiator, n when unmatched
  std::vector<std::int32_t> passenderInitiator;  // per PDI, -1 when unmatched
  std::vector<std::int32_t> offen;
  std::vector<Lauf> laeufe;
  std::vector<std::int32_t> laufVon;
  std::vector<std::uint8_t> vergeben;
  Folgen folgen;
  Sequenzpuffer puffer;
};

void ComputeMatchingIsolates(Arbeit& a) {
  a.passendesPdi.assign(a.n, static_cast<std::int32_t>(a.n));
  a.passenderInitiator.assign(a.n, -1);
  auto& offen = a.offen;
  offen.clear();
  for (std::size_t i = 0; i < a.n; ++i) {
    const std::uint8_t c = a.tabelle[i];
    if (IstInitiator(c)) {
      offen.push_back(static_cast<std::int32_t>(i));
    } else if (c == Bidi::PDI && !offen.empty()) {
      a.passendesPdi[offen.back()] = static_cast<std::int32_t>(i);
      a.passenderInitiator[i] = offen.back();
      offen.pop_back();
    }
  }
}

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

  for (std::size_t i = 0; i < a.n; ++i) {
    const std::uint8_t c = a.tabelle[i];
    const Eintrag& oben = stapel[tiefe - 1];
    switch (c) {
      case Bidi::RLE:
      case Bidi::LRE:
      case Bidi::RLO:
      case Bidi::LRO: {
        a.ebene[i] = oben.ebene;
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
        a.ebene[i] = stapel[tiefe - 1].ebene;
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
      case Bidi::BN: a.ebene[i] = oben.ebene; break;
      default:
        a.ebene[i] = oben.ebene;
        if (oben.ueberschreibung != kKeine) a.klasse[i] = oben.ueberschreibung;
        break;
    }
  }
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
  auto& laufVon = a.laufVon;
  laeufe.clear();
  laufVon.resize(a.n);
  for (std::size_t i = 0; i < a.n;) {
    std::size_t e = i + 1;
    while (e < a.n && a.ebene[e] == a.ebene[i]) ++e;
    for (std::size_t k = i; k < e; ++k) laufVon[k] = static_cast<std::int32_t>(laeufe.size());
    laeufe.push_back({static_cast<std::int32_t>(i), static_cast<std::int32_t>(e)});
    i = e;
  }
  const std::int32_t n = static_cast<std::int32_t>(a.n);
  auto& vergeben = a.vergeben;
  vergeben.assign(laeufe.size(), 0);
  auto& folgen = a.folgen;
  folgen.indizes.clear();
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
    const std::int32_t beginn = static_cast<std::int32_t>(folgen.indizes.size());
    std::size_t lauf = r;
    std::int32_t letzter = -1;
    while (true) {
      vergeben[lauf] = 1;
      for (std::int32_t k = laeufe[lauf].anfang; k < laeufe[lauf].ende; ++k) folgen.indizes.push_back(k);
      letzter = letzterEcht(laeufe[lauf]);
      if (letzter < 0 || !IstInitiator(a.tabelle[letzter]) || a.passendesPdi[letzter] == n) break;
      const std::int32_t pdi = a.passendesPdi[letzter];
      const std::size_t naechster = static_cast<std::size_t>(laufVon[pdi]);
      // only a run that begins with the matching PDI continues the sequence
      if (ersterEcht(laeufe[naechster]) != pdi || vergeben[naechster]) break;
      lauf = naechster;
    }
    const std::int32_t erster = folgen.indizes[beginn];
    if (letzter < 0) letzter = folgen.indizes.back();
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
    folgen.liste.push_back({beginn, static_cast<std::int32_t>(folgen.indizes.size()), sos, eos});
  }
}

void ResolveBrackets(Arbeit& a, Sequenzpuffer& p, std::uint8_t sos, std::uint8_t einbettung) {
  const std::size_t m = p.idx.size();
  struct Offen {
    std::uint32_t schliesser;
    std::int32_t position;
  };
  std::array<Offen, kKlammerstapel> stapel;
  std::size_t tiefe = 0;
  p.paare.clear();
  for (std::size_t k = 0; k < m; ++k) {
    const std::int32_t i = p.idx[k];
    if (p.w[k] != Bidi::ON) continue;
    const char32_t cp = BidiAlgorithm::CanonicalBracket(a.cps[i]);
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

void ResolveSequence(Arbeit& a, const Folgen& folgen, const Folge& folge, Sequenzpuffer& p) {
  // The rules run over a contiguous copy of the sequence's classes, written back at the end.
  p.idx.clear();
  p.w.clear();
  for (std::int32_t j = folge.anfang; j < folge.ende; ++j) {
    const std::int32_t i = folgen.indizes[j];
    if (a.klasse[i] == Bidi::BN) continue;
    p.idx.push_back(i);
    p.w.push_back(a.klasse[i]);
  }
  const std::size_t m = p.idx.size();
  if (m == 0) return;
  std::uint8_t* const w = p.w.data();
  const auto& idx = p.idx;
  const std::int32_t ebene = a.ebene[folgen.indizes[folge.anfang]];
  const std::uint8_t einbettung = static_cast<std::uint8_t>(ebene & 1);

  // W1
  for (std::size_t j = 0; j < m; ++j) {
    if (w[j] != Bidi::NSM) continue;
    if (j == 0) {
      w[j] = folge.sos;
    } else {
      const std::uint8_t vor = w[j - 1];
      w[j] = IstInitiator(vor) || vor == Bidi::PDI ? std::uint8_t{Bidi::ON} : vor;
    }
  }
  // W2, W3
  std::uint8_t stark = folge.sos;
  for (std::size_t j = 0; j < m; ++j) {
    std::uint8_t& c = w[j];
    if (c == Bidi::L || c == Bidi::R) {
      stark = c;
    } else if (c == Bidi::AL) {
      stark = c;
      c = Bidi::R;
    } else if (c == Bidi::EN && stark == Bidi::AL) {
      c = Bidi::AN;
    }
  }
  // W4
  for (std::size_t j = 1; j + 1 < m; ++j) {
    std::uint8_t& c = w[j];
    const std::uint8_t vor = w[j - 1], nach = w[j + 1];
    if (c == Bidi::ES && vor == Bidi::EN && nach == Bidi::EN)
      c = Bidi::EN;
    else if (c == Bidi::CS && vor == Bidi::EN && nach == Bidi::EN)
      c = Bidi::EN;
    else if (c == Bidi::CS && vor == Bidi::AN && nach == Bidi::AN)
      c = Bidi::AN;
  }
  // W5
  for (std::size_t j = 0; j < m;) {
    if (w[j] != Bidi::ET) {
      ++j;
      continue;
    }
    std::size_t e = j;
    while (e < m && w[e] == Bidi::ET) ++e;
    if ((j > 0 && w[j - 1] == Bidi::EN) || (e < m && w[e] == Bidi::EN))
      for (std::size_t t = j; t < e; ++t) w[t] = Bidi::EN;
    j = e;
  }
  // W6, W7
  stark = folge.sos;
  for (std::size_t j = 0; j < m; ++j) {
    std::uint8_t& c = w[j];
    if (c == Bidi::ES || c == Bidi::ET || c == Bidi::CS)
      c = Bidi::ON;
    else if (c == Bidi::L || c == Bidi::R)
      stark = c;
    else if (c == Bidi::EN && stark == Bidi::L)
      c = Bidi::L;
  }
  // N0
  ResolveBrackets(a, p, folge.sos, einbettung);
  // N1, N2
  for (std::size_t j = 0; j < m;) {
    if (!IsNeutralOrIsolate(w[j])) {
      ++j;
      continue;
    }
    std::size_t e = j;
    while (e < m && IsNeutralOrIsolate(w[e])) ++e;
    const std::uint8_t vor = j == 0 ? folge.sos : DirectionClass(w[j - 1]);
    const std::uint8_t nach = e == m ? folge.eos : DirectionClass(w[e]);
    const std::uint8_t richtung = vor == nach ? vor : einbettung;
    for (std::size_t t = j; t < e; ++t) w[t] = richtung;
    j = e;
  }
  // I1, I2
  for (std::size_t j = 0; j < m; ++j) {
    const std::uint8_t c = w[j];
    a.klasse[idx[j]] = c;
    std::int32_t& l = a.ebene[idx[j]];
    if ((l & 1) == 0) {
      if (c == Bidi::R)
        l += 1;
      else if (c == Bidi::AN || c == Bidi::EN)
        l += 2;
    } else if (c == Bidi::L || c == Bidi::EN || c == Bidi::AN) {
      l += 1;
    }
  }
}

void ApplyL1(Arbeit& a) {
  bool amEnde = true;  // inside a stretch that runs up to S, B or the end of the text
  for (std::size_t i = a.n; i-- > 0;) {
    const std::uint8_t c = a.tabelle[i];
    if (c == Bidi::S || c == Bidi::B) {
      a.ebene[i] = a.absatz;
      amEnde = true;
    } else if (c == Bidi::WS || IstEntfernt(c) || (c >= Bidi::LRI && c <= Bidi::PDI)) {
      if (amEnde) a.ebene[i] = a.absatz;
    } else {
      amEnde = false;
    }
  }
}

std::vector<std::int32_t> ComputeReorder(const std::vector<std::int32_t>& ebenen) {
  const std::size_t n = ebenen.size();
  std::vector<std::int32_t> ordnung(n);
  for (std::size_t i = 0; i < n; ++i) ordnung[i] = static_cast<std::int32_t>(i);
  std::int32_t hoechste = 0, niedrigsteUngerade = 127;
  for (const std::int32_t l : ebenen) {
    hoechste = std::max(hoechste, l);
    if (l & 1) niedrigsteUngerade = std::min(niedrigsteUngerade, l);
  }
  for (std::int32_t stufe = hoechste; stufe >= niedrigsteUngerade; --stufe) {
    for (std::size_t i = 0; i < n;) {
      if (ebenen[ordnung[i]] < stufe) {
        ++i;
        continue;
      }
      std::size_t e = i;
      while (e < n && ebenen[ordnung[e]] >= stufe) ++e;
      std::reverse(ordnung.begin() + static_cast<std::ptrdiff_t>(i), ordnung.begin() + static_cast<std::ptrdiff_t>(e));
      i = e;
    }
  }
  return ordnung;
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
  for (std::size_t i = 0; i < a.n; ++i) a.tabelle[i] = BidiClassTable::Of(codepoints[i]);
  a.absatz = direction == 0 ? 0 : direction == 1 ? 1 : BidiAlgorithm::FirstStrongLevel(a.tabelle, 0, a.n);
  a.ebene.clear();
  if (a.n == 0) return;

  a.klasse = a.tabelle;
  a.ebene.assign(a.n, a.absatz);
  ComputeMatchingIsolates(a);
  DetermineExplicitLevels(a);
  // X9
  for (std::size_t i = 0; i < a.n; ++i)
    if (IstEntfernt(a.tabelle[i])) a.klasse[i] = Bidi::BN;
  EbenenDerEntfernten(a);

  BuildIsolatingRunSequences(a);
  for (const Folge& folge : a.folgen.liste) ResolveSequence(a, a.folgen, folge, a.puffer);
  EbenenDerEntfernten(a);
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
    ergebnis.VisualOrder = ComputeReorder(a.ebene);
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
