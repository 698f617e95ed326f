// vergleich: -licuuc
// BidiAlgorithm::Resolve beside ICU's ubidi on mixed paragraphs: both give levels and the
// visual order of one paragraph.
#include <benchmark/benchmark.h>
#include <unicode/ubidi.h>

#include <random>
#include <string>
#include <vector>

#include "Vergleich.h"
#include "text/unicode/BidiAlgorithm.h"

namespace {

// Latin, Hebrew and Arabic words with digits, punctuation, brackets and now and then an isolate.
std::vector<char32_t> Absatz(std::size_t laenge) {
  // The fixed seed gives the same paragraph for the same length on every call, so Eigen and Icu
  // work on equal text.
  std::mt19937 zufall(7);
  std::vector<char32_t> text;
  while (text.size() < laenge) {
    // Drawn once per word, so a word keeps to one kind: of ten values three give Latin, two
    // Hebrew, two Arabic, and one each digits, a bracketed word and an isolate.
    const int art = static_cast<int>(zufall() % 10);
    // Gives 2 to 8 characters. With at least two, the first and last differ, so a bracket or
    // isolate opened at i = 0 is also closed.
    const std::size_t wort = 2 + zufall() % 7;
    for (std::size_t i = 0; i < wort; ++i) {
      switch (art) {
        case 0:
        case 1:
        case 2: text.push_back('a' + zufall() % 26); break;
        case 3:
        case 4: text.push_back(0x5D0 + zufall() % 27); break;
        case 5:
        case 6: text.push_back(0x627 + zufall() % 20); break;
        case 7: text.push_back('0' + zufall() % 10); break;
        case 8: text.push_back(i == 0 ? '(' : i + 1 == wort ? ')' : 'x'); break;
        // U+2067 opens a right-to-left isolate and U+2069 closes it; a word of 4 is the opener,
        // two Hebrew letters and the closer.
        default: text.push_back(i == 0 ? 0x2067 : i + 1 == wort ? 0x2069 : 0x5D0 + zufall() % 27); break;
      }
    }
    text.push_back(zufall() % 5 == 0 ? ',' : ' ');
  }
  // The last word may overshoot: from 98 characters, a word of 5 and its separator give 104, cut
  // back to 100. The cut can leave a bracket or isolate open at the end.
  text.resize(laenge);
  return text;
}

struct IcuAbsatz {
  std::u16string utf16;
  UBiDi* bidi = ubidi_open();
  std::vector<int32_t> karte;
  // Copies one code point to one UTF-16 unit, which holds only within the BMP. utf16 is declared
  // before karte, so its size is known when karte is built.
  explicit IcuAbsatz(const std::vector<char32_t>& text) : utf16(text.begin(), text.end()), karte(utf16.size()) {}
  ~IcuAbsatz() { ubidi_close(bidi); }
  IcuAbsatz(const IcuAbsatz&) = delete;
  IcuAbsatz& operator=(const IcuAbsatz&) = delete;
  // Reuses one UBiDi object and one map across calls, so ICU can keep its memory. A failure in
  // status makes the later ICU calls return without doing anything.
  void Loese() {
    UErrorCode status = U_ZERO_ERROR;
    // The paragraph level comes from the first strong character and is left-to-right if there is
    // none.
    ubidi_setPara(bidi, reinterpret_cast<const UChar*>(utf16.data()), static_cast<int32_t>(utf16.size()),
                  UBIDI_DEFAULT_LTR, nullptr, &status);
    const UBiDiLevel* ebenen = ubidi_getLevels(bidi, &status);
    ubidi_getVisualMap(bidi, karte.data(), &status);
    benchmark::DoNotOptimize(ebenen);
    benchmark::DoNotOptimize(karte.data());
  }
};

void Eigen(benchmark::State& state) {
  const auto text = Absatz(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    auto r = varnek::text::BidiAlgorithm::Resolve(text, -1);
    benchmark::DoNotOptimize(r.VisualOrder.data());
  }
  // Counts code points, so the reported rates of the two lengths can be compared directly.
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void Icu(benchmark::State& state) {
  IcuAbsatz icu(Absatz(static_cast<std::size_t>(state.range(0))));  // all in the BMP
  for (auto _ : state) icu.Loese();
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

BENCHMARK(Eigen)->Arg(100)->Arg(10000);
BENCHMARK(Icu)->Arg(100)->Arg(10000);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  for (const std::size_t laenge : {std::size_t{100}, std::size_t{10000}}) {
    const auto text = Absatz(laenge);
    IcuAbsatz icu(text);
    vergleich::Paar(
        "BidiAlgorithm::Resolve, " + std::to_string(laenge) + " Codepunkte (Ziel <= 1,0)", "ICU ubidi",
        [&] { benchmark::DoNotOptimize(varnek::text::BidiAlgorithm::Resolve(text, -1).VisualOrder.data()); },
        [&] { icu.Loese(); }, laenge < 1000 ? 2000 : 50);
  }
  return 0;
}
