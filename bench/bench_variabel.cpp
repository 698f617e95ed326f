// vergleich: fonts varnek_freetype
// A static instance of Inter at one coordinate, beside FreeType setting the same variation
// coordinates and loading every glyph there unscaled. Not the same work: ours writes a whole
// static font (every table), FreeType only varies outlines, so its row is a floor, not a peer.
// No goal: callers cache instances.
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_MULTIPLE_MASTERS_H
#include <benchmark/benchmark.h>

#include <fstream>

#include "fonts/variable/VariableFont.h"

namespace {

using namespace varnek::fonts;

const std::vector<std::uint8_t>& Inter() {
  static const std::vector<std::uint8_t> d = [] {
    std::ifstream ein("/usr/share/fonts/truetype/inter-vf/Inter.var.ttf", std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(ein), {});
  }();
  return d;
}

void BM_Instanz_Varnek(benchmark::State& state) {
  const auto& d = Inter();
  if (d.empty()) return state.SkipWithError("Inter fehlt");
  auto font = TrueTypeFont::Parse(d);
  for (auto _ : state) benchmark::DoNotOptimize(VariableFont::Instantiate(font, {{"wght", 650}, {"slnt", -3.5}}));
  state.SetItemsProcessed(state.iterations() * font->NumGlyphs());
  state.SetLabel("ganze statische Schrift");
}

void BM_Instanz_FreeType(benchmark::State& state) {
  const auto& d = Inter();
  if (d.empty()) return state.SkipWithError("Inter fehlt");
  FT_Library lib;
  FT_Init_FreeType(&lib);
  FT_Face face;
  FT_New_Memory_Face(lib, d.data(), static_cast<FT_Long>(d.size()), 0, &face);
  FT_Fixed koord[2] = {650 * 65536, -229376};
  std::int64_t punkte = 0;
  for (auto _ : state) {
    FT_Set_Var_Design_Coordinates(face, 2, koord);
    for (FT_Long g = 0; g < face->num_glyphs; ++g)
      if (FT_Load_Glyph(face, static_cast<FT_UInt>(g), FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING) == 0)
        punkte += face->glyph->outline.n_points;
  }
  benchmark::DoNotOptimize(punkte);
  state.SetItemsProcessed(state.iterations() * face->num_glyphs);
  state.SetLabel("Untergrenze: nur Umrisse variiert");
  FT_Done_Face(face);
  FT_Done_FreeType(lib);
}

BENCHMARK(BM_Instanz_Varnek)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Instanz_FreeType)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
