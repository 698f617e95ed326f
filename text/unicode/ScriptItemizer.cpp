/*
 * Splits code points into script runs for shaping and chooses the contextual form of joining
 * letters. Itemising keeps a stack of open brackets that outlives the single run, so a closing
 * bracket is judged by the script stored with its opener, even one from an earlier run. Joining
 * first walks backwards to note the next neighbour of each character that is not transparent, then
 * forwards with the previous one in hand. The pointer overloads reject null and pass on to the
 * span versions.
 */
#include "text/unicode/ScriptItemizer.h"

#include <algorithm>
#include <array>

#include "basis/Fehler.h"
#include "basis/Textform.h"
#include "text/unicode/Eigenschaftstabellen.h"
#include "text/unicode/UnicodeTabellen.inc"

namespace varnek::text {

namespace {

struct Klammercode {
  std::uint32_t punkt;
  std::int32_t code;  // 2i for the opener of pair i, 2i + 1 for its closer
};

// Built once on first use and sorted by code point for the binary search. Sorting tears the pairs
// apart, which is why each entry carries its own code.
const std::array<Klammercode, 128>& Klammercodes() {
  static const std::array<Klammercode, 128> codes = [] {
    std::array<std::uint32_t, 64> oeffner{}, schliesser{};
    for (std::size_t i = 0; i < 64; ++i) {
      oeffner[i] = tabellen::kKlammerpaare[i][0];
      schliesser[i] = tabellen::kKlammerpaare[i][1];
    }
    std::array<Klammercode, 128> c{};
    for (std::size_t i = 0; i < 64; ++i) {
      c[2 * i] = {oeffner[i], static_cast<std::int32_t>(2 * i)};
      c[2 * i + 1] = {schliesser[i], static_cast<std::int32_t>(2 * i + 1)};
    }
    std::sort(c.begin(), c.end(), [](auto x, auto y) { return x.punkt < y.punkt; });
    return c;
  }();
  return codes;
}

// Gives -1 for anything that is not a bracket in the table, so callers test the sign before they
// look at even or odd.
std::int32_t KlammercodeVon(char32_t cp) {
  const auto& c = Klammercodes();
  const auto it = std::lower_bound(c.begin(), c.end(), static_cast<std::uint32_t>(cp),
                                   [](const Klammercode& k, std::uint32_t p) { return k.punkt < p; });
  return it != c.end() && it->punkt == cp ? it->code : -1;
}

bool IstEcht(std::uint8_t schrift) { return schrift != Schrift::Common && schrift != Schrift::Inherited; }

}  // namespace

std::string ScriptRun::Text() const {
  return basis::Textform("ScriptRun")
      .Feld("Start", Start)
      .Feld("Length", Length)
      .Feld("Script", static_cast<int>(Script))
      .Ende();
}

std::vector<ScriptRun> ScriptItemizer::Itemize(const std::vector<char32_t>* codepoints) {
  if (!codepoints) throw basis::ArgumentNullFehler("codepoints");
  return Itemize(std::span<const char32_t>(*codepoints));
}

std::vector<ScriptRun> ScriptItemizer::Itemize(std::span<const char32_t> cp) {
  struct Offen {
    std::int32_t code;
    std::uint8_t schrift;
  };
  std::vector<Offen> stapel;  // kept across runs
  std::vector<ScriptRun> laeufe;
  const std::size_t n = cp.size();
  std::size_t start = 0;
  while (start < n) {
    // Starting as Common, a run cannot be ended by its first character, so the outer loop advances
    // by at least one each time.
    std::uint8_t lauf = Schrift::Common;
    std::size_t i = start;
    for (; i < n; ++i) {
      std::uint8_t sc = ScriptTable::Of(cp[i]);
      const std::int32_t code = KlammercodeVon(cp[i]);
      if (code >= 0 && code % 2 == 0) {
        stapel.push_back({code, lauf});
      } else if (code >= 0) {
        // Searches from the innermost opener outwards for the same pair. A match also drops
        // unclosed openers above it; without a match the stack and the bracket's own script stay
        // as they were.
        for (std::size_t s = stapel.size(); s-- > 0;) {
          if (stapel[s].code == code - 1) {
            sc = stapel[s].schrift;
            stapel.resize(s);
            break;
          }
        }
      }
      if (IstEcht(lauf)) {
        // The break leaves i on the character of the other script, which then opens the next run.
        if (IstEcht(sc) && sc != lauf) break;
      } else if (IstEcht(sc)) {
        // brackets opened before the first real script belong to it
        for (auto& o : stapel)
          if (!IstEcht(o.schrift)) o.schrift = sc;
        lauf = sc;
      }
    }
    laeufe.push_back({static_cast<std::int32_t>(start), static_cast<std::int32_t>(i - start), lauf});
    start = i;
  }
  return laeufe;
}

std::vector<JoiningForm> ArabicJoiner::Join(const std::vector<char32_t>* codepoints) {
  if (!codepoints) throw basis::ArgumentNullFehler("codepoints");
  return Join(std::span<const char32_t>(*codepoints));
}

std::vector<JoiningForm> ArabicJoiner::Join(std::span<const char32_t> cp) {
  const std::size_t n = cp.size();
  std::vector<JoiningType> art(n);
  for (std::size_t i = 0; i < n; ++i) art[i] = JoiningTypeTable::Of(cp[i]);
  // joining type of the nearest neighbour that is not transparent, U at the ends
  std::vector<JoiningType> danach(n, JoiningType::U);
  // In Beh Fatha Beh the mark is transparent, so the first Beh inherits the entry of the mark and
  // sees the last Beh as its neighbour.
  for (std::size_t i = n; i-- > 1;) danach[i - 1] = art[i] != JoiningType::T ? art[i] : danach[i];
  std::vector<JoiningForm> formen(n, JoiningForm::None);
  JoiningType davor = JoiningType::U;
  for (std::size_t i = 0; i < n; ++i) {
    const JoiningType a = art[i];
    if (a != JoiningType::T && a != JoiningType::C) {
      // Joining backwards needs both sides: this letter must connect to its predecessor, and the
      // predecessor must connect onwards or cause joining.
      const bool zurueck = (a == JoiningType::R || a == JoiningType::D) &&
                           (davor == JoiningType::L || davor == JoiningType::D || davor == JoiningType::C);
      const bool vor = (a == JoiningType::L || a == JoiningType::D) &&
                       (danach[i] == JoiningType::R || danach[i] == JoiningType::D || danach[i] == JoiningType::C);
      formen[i] = zurueck && vor ? JoiningForm::Medial
                  : zurueck      ? JoiningForm::Final
                  : vor          ? JoiningForm::Initial
                                 : JoiningForm::Isolated;
    }
    // Transparent marks do not replace davor, otherwise a vowel sign would cut the connection
    // between two letters.
    if (a != JoiningType::T) davor = a;
  }
  return formen;
}

}  // namespace varnek::text
