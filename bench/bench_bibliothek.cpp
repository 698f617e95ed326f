// vergleich: -lfontconfig
// Schriftbibliothek::FuerZeichen per code point over a mixed text (Latin, Cyrillic, Greek,
// Hebrew, Arabic, Devanagari, Thai, CJK, emoji) with Debian's fonts and the freedesktop
// chain, beside fontconfig answering the same question from its sorted fallback set (the
// first font whose character set holds the code point). Counter: nanoseconds per code point.
#include <benchmark/benchmark.h>
#include <fontconfig/fontconfig.h>

#include <cstdio>
#include <string>
#include <vector>

#include "Vergleich.h"
#include "basis/Utf.h"
#include "text/Schrift.h"
#include "text/library/Schriftbibliothek.h"

namespace {

using namespace varnek;

// Built on the first call and then shared, so both sides walk the same code points and no timed
// round pays for the 16-fold concatenation.
const std::u32string& Text() {
  static const std::u32string t = [] {
    const std::u32string stueck =
        U"Der Wolf und die Zwerge. \u0421\u044A\u0435\u0448\u044C \u0436\u0435 \u0435\u0449\u0451 "
        U"\u039E\u03B5\u03C3\u03BA\u03B5\u03C0\u03AC\u03B6\u03C9 \u05E9\u05DC\u05D5\u05DD "
        U"\u0645\u0631\u062D\u0628\u0627 "
        U"\u0928\u092E\u0938\u094D\u0924\u0947 \u0E2A\u0E27\u0E31\u0E2A\u0E14\u0E35 \u4E2D\u6587\u5B57 "
        U"\U0001F600\U0001F44D\u2705 fertig.";
    std::u32string lang;
    for (int i = 0; i < 16; ++i) lang += stueck;
    return lang;
  }();
  return t;
}

// gewaehlt is the font every lookup starts from. It can be null, which FuerZeichen and main check
// before they measure. The report goes to stderr, apart from the results on stdout.
struct Bibliothek {
  text::Schriftbibliothek b;
  std::shared_ptr<const text::Schrift> gewaehlt;
  Bibliothek() {
    const auto anzahl = b.DurchsucheSystemschriften();
    gewaehlt = b.Rueckfall(400, 5, false);
    std::fprintf(stderr, "%d Schriften, gewählt: %s\n", anzahl,
                 gewaehlt ? basis::Utf8(gewaehlt->Familie(), basis::Schlecht::Ersetzen).c_str() : "keine");
  }
};

// The scan of the system fonts happens on the first call. FuerZeichen makes that call in its null
// check, ahead of the timed loop.
Bibliothek& Eigene() {
  static Bibliothek b;
  return b;
}

// mengen keeps fontconfig's order of preference, so a lower index is a better match. The character
// sets belong to the patterns in satz, which therefore has to live as long as they are used.
struct Fontconfig {
  std::vector<FcCharSet*> mengen;
  FcFontSet* satz = nullptr;
  Fontconfig() {
    FcInit();
    FcPattern* muster = FcNameParse(reinterpret_cast<const FcChar8*>("Noto Sans"));
    // FcFontSort expects a pattern that has been through both substitutions, first the
    // configuration's rules and then the defaults.
    FcConfigSubstitute(nullptr, muster, FcMatchPattern);
    FcDefaultSubstitute(muster);
    FcResult ergebnis;
    // FcTrue trims fonts that add no characters beyond those before them, which shortens the list
    // that Fuer walks.
    satz = FcFontSort(nullptr, muster, FcTrue, nullptr, &ergebnis);
    FcPatternDestroy(muster);
    for (int i = 0; satz && i < satz->nfont; ++i) {
      FcCharSet* menge = nullptr;
      // The set is returned without a copy, so it is not destroyed here. Fonts without one are
      // left out, so an index into mengen need not match one into satz->fonts.
      if (FcPatternGetCharSet(satz->fonts[i], FC_CHARSET, 0, &menge) == FcResultMatch) mengen.push_back(menge);
    }
  }
  // Linear search, so a character found late in the list costs more. The result 0 stands for the
  // first font as well as for no font; the callers only consume the value.
  int Fuer(char32_t c) const {
    for (std::size_t i = 0; i < mengen.size(); ++i)
      if (FcCharSetHasChar(mengen[i], c)) return static_cast<int>(i);
    return 0;
  }
};

Fontconfig& Fremde() {
  static Fontconfig f;
  return f;
}

void EigeneRunde() {
  auto& e = Eigene();
  for (char32_t c : Text()) benchmark::DoNotOptimize(e.b.FuerZeichen(c, e.gewaehlt));
}

void FremdeRunde() {
  const auto& f = Fremde();
  for (char32_t c : Text()) benchmark::DoNotOptimize(f.Fuer(c));
}

void Zaehle(benchmark::State& state) {
  // The inverted rate is elapsed time divided by code points: 2 ms for 100,000 code points shows
  // as 20n, that is 20 ns.
  state.counters["ns/Codepunkt"] = benchmark::Counter(static_cast<double>(state.iterations() * Text().size()),
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void FuerZeichen(benchmark::State& state) {
  if (!Eigene().gewaehlt) {
    state.SkipWithError("keine Schrift");
    return;
  }
  for (auto _ : state) EigeneRunde();
  Zaehle(state);
}

void FontconfigZeichensatz(benchmark::State& state) {
  for (auto _ : state) FremdeRunde();
  Zaehle(state);
}

BENCHMARK(FuerZeichen);
BENCHMARK(FontconfigZeichensatz);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (Eigene().gewaehlt)
    vergleich::Paar("FuerZeichen je Codepunkt, gemischter Text, Debian-Kette", "fontconfig", EigeneRunde, FremdeRunde,
                    50);
  return 0;
}
