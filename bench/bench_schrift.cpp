// vergleich: -lharfbuzz
// Schrift::Forme beside HarfBuzz's hb_shape on the same font bytes: a hit of the per-face shaping
// cache, a miss (more distinct words than the cache holds, so every call shapes), and hb_shape,
// which keeps no results. The counter is nanoseconds per code point. Only the miss is a pair
// with hb_shape; a hit shapes nothing and is the floor a repeated word costs.
#include <benchmark/benchmark.h>
#include <harfbuzz/hb.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "basis/Bytespeicher.h"
#include "text/Schrift.h"

namespace {

using namespace varnek;

const char* kDatei = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

std::vector<std::uint8_t> Bytes() {
  std::ifstream ein(kDatei, std::ios::binary);
  return {std::istreambuf_iterator<char>(ein), std::istreambuf_iterator<char>()};
}

// 400 distinct words of 4 to 11 letters: more than the cache's 256 entries.
const std::vector<std::u32string>& Woerter() {
  static const std::vector<std::u32string> w = [] {
    std::vector<std::u32string> alle;
    const std::u32string silben[] = {U"fi", U"Wa", U"ton", U"AV", U"ffl", U"ere", U"ing", U"Te", U"yo", U"st"};
    for (int i = 0; i < 400; ++i)
      alle.push_back(silben[i % 10] + silben[(i / 10) % 10] + silben[(i / 100 + i) % 10] + silben[(i * 7) % 10]);
    return alle;
  }();
  return w;
}

void Zaehle(benchmark::State& state, std::size_t codepunkte) {
  state.counters["ns/Codepunkt"] =
      benchmark::Counter(static_cast<double>(codepunkte), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void FormeTreffer(benchmark::State& state) {
  auto schrift = text::Schrift::Laden(basis::Bytespeicher(Bytes()), 0);
  const auto& w = Woerter();
  std::size_t n = 0, cps = 0;
  for (auto _ : state) {
    const auto& wort = w[n++ % 64];
    benchmark::DoNotOptimize(schrift->Forme(wort, 0));
    cps += wort.size();
  }
  Zaehle(state, cps);
  state.SetLabel("Untergrenze: Treffer, formt nicht");
}

void FormeFehlschlag(benchmark::State& state) {
  auto schrift = text::Schrift::Laden(basis::Bytespeicher(Bytes()), 0);
  const auto& w = Woerter();
  std::size_t n = 0, cps = 0;
  for (auto _ : state) {
    const auto& wort = w[n++ % w.size()];
    benchmark::DoNotOptimize(schrift->Forme(wort, 0));
    cps += wort.size();
  }
  Zaehle(state, cps);
  state.SetLabel("Vergleich mit hb_shape");
}

void HarfBuzz(benchmark::State& state) {
  auto bytes = Bytes();
  hb_blob_t* blob = hb_blob_create(reinterpret_cast<const char*>(bytes.data()), static_cast<unsigned>(bytes.size()),
                                   HB_MEMORY_MODE_READONLY, nullptr, nullptr);
  hb_face_t* face = hb_face_create(blob, 0);
  hb_font_t* font = hb_font_create(face);
  hb_buffer_t* puffer = hb_buffer_create();
  const auto& w = Woerter();
  std::size_t n = 0, cps = 0;
  for (auto _ : state) {
    const auto& wort = w[n++ % w.size()];
    hb_buffer_clear_contents(puffer);
    hb_buffer_add_utf32(puffer, reinterpret_cast<const std::uint32_t*>(wort.data()), static_cast<int>(wort.size()), 0,
                        -1);
    hb_buffer_set_direction(puffer, HB_DIRECTION_LTR);
    hb_buffer_set_script(puffer, HB_SCRIPT_LATIN);
    hb_shape(font, puffer, nullptr, 0);
    benchmark::DoNotOptimize(hb_buffer_get_glyph_positions(puffer, nullptr));
    cps += wort.size();
  }
  Zaehle(state, cps);
  hb_buffer_destroy(puffer);
  hb_font_destroy(font);
  hb_face_destroy(face);
  hb_blob_destroy(blob);
}

}  // namespace

BENCHMARK(FormeTreffer);
BENCHMARK(FormeFehlschlag);
BENCHMARK(HarfBuzz);
BENCHMARK_MAIN();
