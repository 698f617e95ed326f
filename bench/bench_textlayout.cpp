// vergleich: -lharfbuzz
// TextFormatierer::Formatiere of a 10,000-code-point paragraph (Latin, Arabic, mixed bidi) at
// 300 px and without wrapping, with a fresh face (cold shaping cache) and warm, beside one
// hb_shape pass over the same text and font. Reports allocations per layout.
#include <benchmark/benchmark.h>
#include <harfbuzz/hb.h>

#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "basis/Allokationszaehler.h"
#include "basis/Bytespeicher.h"
#include "text/Schrift.h"
#include "text/TextFormatierer.h"

namespace {

using namespace varnek::text;

std::vector<std::uint8_t> Lies(const char* pfad) {
  std::ifstream ein(pfad, std::ios::binary);
  return {std::istreambuf_iterator<char>(ein), std::istreambuf_iterator<char>()};
}

const std::vector<std::uint8_t>& Bytes() {
  // DejaVu Sans draws Latin and Arabic, so one face shapes the whole paragraph.
  static const auto b = Lies("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
  return b;
}

std::u16string Absatz(int art) {
  const std::u16string latein = u"The quick brown fox jumps over the lazy dog. ";
  const std::u16string arabisch =
      u"\u0645\u0631\u062D\u0628\u0627 \u0628\u0627\u0644\u0639\u0627\u0644\u0645 \u0647\u0646\u0627 ";
  const std::u16string gemischt =
      u"Hello \u0645\u0631\u062D\u0628\u0627 2027 \u0628\u0627\u0644\u0639\u0627\u0644\u0645 end. ";
  const std::u16string& stueck = art == 0 ? latein : art == 1 ? arabisch : gemischt;
  std::u16string t;
  while (t.size() + stueck.size() <= 10000) t += stueck;
  while (t.size() < 10000) t += u'x';
  return t;
}

std::shared_ptr<const Schrift> Neu() { return Schrift::Laden(varnek::basis::Bytespeicher(Bytes()), 0); }

void Formatiere(benchmark::State& state) {
  const int art = static_cast<int>(state.range(0));
  const double breite = state.range(1) ? 300 : std::numeric_limits<double>::infinity();
  const bool kalt = state.range(2) != 0;
  const std::u16string text = Absatz(art);
  auto schrift = Neu();
  const TextFormatierer formatierer;
  if (!kalt) formatierer.Formatiere(text, schrift, 16, breite, TextAusrichtung::Links);
  long allokationen = 0, durchlaeufe = 0;
  for (auto _ : state) {
    if (kalt) {
      state.PauseTiming();
      schrift = Neu();
      state.ResumeTiming();
    }
    varnek::basis::allokationen::anforderungen = 0;
    varnek::basis::allokationen::zaehlen = true;
    auto layout = formatierer.Formatiere(text, schrift, 16, breite, TextAusrichtung::Links);
    varnek::basis::allokationen::zaehlen = false;
    allokationen += varnek::basis::allokationen::anforderungen;
    ++durchlaeufe;
    benchmark::DoNotOptimize(layout);
  }
  state.counters["Allokationen je Layout"] = double(allokationen) / double(std::max(durchlaeufe, 1L));
  state.SetLabel(std::string(art == 0   ? "Latein"
                             : art == 1 ? "Arabisch"
                                        : "gemischt") +
                 (state.range(1) ? " 300 px" : " ohne Umbruch") + (kalt ? " kalt" : " warm"));
}

void HarfBuzz(benchmark::State& state) {
  const int art = static_cast<int>(state.range(0));
  const std::u16string text = Absatz(art);
  const auto& bytes = Bytes();
  hb_blob_t* blob = hb_blob_create(reinterpret_cast<const char*>(bytes.data()), static_cast<unsigned>(bytes.size()),
                                   HB_MEMORY_MODE_READONLY, nullptr, nullptr);
  hb_face_t* face = hb_face_create(blob, 0);
  hb_font_t* font = hb_font_create(face);
  hb_buffer_t* puffer = hb_buffer_create();
  for (auto _ : state) {
    hb_buffer_clear_contents(puffer);
    hb_buffer_add_utf16(puffer, reinterpret_cast<const std::uint16_t*>(text.data()), static_cast<int>(text.size()), 0,
                        static_cast<int>(text.size()));
    hb_buffer_guess_segment_properties(puffer);
    hb_shape(font, puffer, nullptr, 0);
    benchmark::DoNotOptimize(hb_buffer_get_glyph_positions(puffer, nullptr));
  }
  state.SetLabel(art == 0 ? "Latein" : art == 1 ? "Arabisch" : "gemischt");
  hb_buffer_destroy(puffer);
  hb_font_destroy(font);
  hb_face_destroy(face);
  hb_blob_destroy(blob);
}

}  // namespace

BENCHMARK(Formatiere)->ArgsProduct({{0, 1, 2}, {1, 0}, {0, 1}})->Unit(benchmark::kMillisecond);
BENCHMARK(HarfBuzz)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
