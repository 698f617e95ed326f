// vergleich: -licuuc
// Zeilenumbruch::Bestimme beside ICU's line iterator on mixed text (Latin, CJK, Arabic,
// Cyrillic, digits and punctuation): both find every break opportunity of a 10,000-code-point
// paragraph, each from its own text form made outside the time. ICU applies the whole UAX #14,
// ours a smaller rule set, so ours does no more work. Goal: at most 1.0x ICU.
#include <benchmark/benchmark.h>
#include <unicode/ubrk.h>

#include <random>
#include <string>
#include <vector>

#include "Vergleich.h"
#include "text/unicode/Zeilenumbruch.h"

namespace {

using varnek::text::Umbruch;
using varnek::text::Zeilenumbruch;

std::vector<char32_t> Absatz() {
  std::mt19937 zufall(11);
  std::vector<char32_t> text;
  while (text.size() < 10000) {
    const int art = static_cast<int>(zufall() % 6);
    const std::size_t wort = 2 + zufall() % 7;
    for (std::size_t i = 0; i < wort; ++i) {
      switch (art) {
        case 0:
        case 1: text.push_back('a' + zufall() % 26); break;
        case 2: text.push_back(0x4E00 + zufall() % 2000); break;
        case 3: text.push_back(0x627 + zufall() % 20); break;
        case 4: text.push_back(0x430 + zufall() % 32); break;
        default: text.push_back(i == 0 ? '(' : i + 1 == wort ? ')' : '0' + zufall() % 10); break;
      }
    }
    text.push_back(art == 2 ? 0x3002 : zufall() % 5 == 0 ? ',' : ' ');
  }
  text.resize(10000);
  return text;
}

struct Unsere {
  std::vector<char32_t> text = Absatz();
  std::vector<Umbruch> nach = std::vector<Umbruch>(text.size());
  std::size_t Bestimme() {
    Zeilenumbruch::Bestimme(text, nach);
    std::size_t n = 0;
    for (const Umbruch u : nach) n += u != Umbruch::Keiner;
    return n;
  }
};

struct Icu {
  std::u16string text;
  UBreakIterator* iter = nullptr;
  Icu() {
    const auto t = Absatz();
    text.assign(t.begin(), t.end());  // all in the BMP
    UErrorCode status = U_ZERO_ERROR;
    iter = ubrk_open(UBRK_LINE, "en", reinterpret_cast<const UChar*>(text.data()), static_cast<int32_t>(text.size()),
                     &status);
    if (U_FAILURE(status)) std::abort();
  }
  ~Icu() { ubrk_close(iter); }
  Icu(const Icu&) = delete;
  Icu& operator=(const Icu&) = delete;
  std::size_t Bestimme() {
    std::size_t n = 0;
    for (int32_t p = ubrk_first(iter); p != UBRK_DONE; p = ubrk_next(iter)) ++n;
    return n;
  }
};

void Eigen(benchmark::State& state) {
  Unsere u;
  for (auto _ : state) benchmark::DoNotOptimize(u.Bestimme());
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(u.text.size()));
}

void IcuZeilen(benchmark::State& state) {
  Icu i;
  for (auto _ : state) benchmark::DoNotOptimize(i.Bestimme());
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(i.text.size()));
}

BENCHMARK(Eigen)->Name("Unsere");
BENCHMARK(IcuZeilen)->Name("ICU");

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  Unsere u;
  Icu i;
  vergleich::Paar(
      "Zeilenumbruch, gemischt, 10000 Codepunkte (Ziel <= 1,0)", "ICU-Zeileniterator",
      [&] { benchmark::DoNotOptimize(u.Bestimme()); }, [&] { benchmark::DoNotOptimize(i.Bestimme()); }, 20);
  return 0;
}
