// vergleich: fonts varnek_freetype
// glyf outlines of every glyph of a Debian font into a counting sink, beside FreeType's
// unscaled load and decompose; and opening one face and looking up every character its cmap
// maps, beside FreeType doing the same (our parse reads the whole cmap at once, FreeType's
// open reads it lazily: the look-ups make it the same work).
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>

#include "fonts/GlyphBoundsReader.h"

namespace {

namespace fs = std::filesystem;
using namespace varnek::fonts;

// The benchmark argument is an index into this list, so the order fixes which font each row
// measures. An added font is reached only when the DenseRange bounds at the end grow with it, and
// an index past the end throws from at().
const std::vector<fs::path> kSchriften = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSerif-Bold.ttf",
    "/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf",
    "/usr/share/fonts/truetype/noto/NotoSansDevanagari-Regular.ttf",
    "/usr/share/fonts/truetype/inter-vf/Inter.var.ttf",
};

// Reads a font on first use and keeps it for the process, so file access stays out of the timed
// loops. Map nodes do not move, so a reference handed out for one font stays valid while others
// are added. A file that cannot be opened leaves an empty vector, which the benchmarks test for
// before they parse.
const std::vector<std::uint8_t>& Daten(std::size_t i) {
  static std::map<std::size_t, std::vector<std::uint8_t>> cache;
  auto& d = cache[i];
  if (d.empty()) {
    std::ifstream ein(kSchriften.at(i), std::ios::binary);
    d.assign(std::istreambuf_iterator<char>(ein), {});
  }
  return d;
}

// Counts path commands without storing them, so the time goes to producing the outline. Close is
// left out of the count because FreeType's outline callbacks have no counterpart for it.
struct Zaehler : IQuadraticGlyphOutlineSink {
  std::int64_t n = 0;
  void MoveTo(double, double) override { ++n; }
  void LineTo(double, double) override { ++n; }
  void QuadraticTo(double, double, double, double) override { ++n; }
  void CubicTo(double, double, double, double, double, double) override { ++n; }
  void Close() override {}
};

void Name(benchmark::State& state) {
  state.SetLabel(kSchriften.at(static_cast<std::size_t>(state.range(0))).filename().string());
}

void BM_Umrisse_Varnek(benchmark::State& state) {
  const auto& d = Daten(static_cast<std::size_t>(state.range(0)));
  if (d.empty()) return state.SkipWithError("Schrift fehlt");
  // Parsing and building the reader come before the loop, so only outline extraction is timed.
  auto leser = GlyphBoundsReader::Create(TrueTypeFont::Parse(d));
  Zaehler z;
  for (auto _ : state)
    for (int g = 0; g < leser->Font().NumGlyphs(); ++g) leser->TryGetOutline(g, z);
  benchmark::DoNotOptimize(z.n);
  // An item is one glyph, not one pass over the font, so fonts with different glyph counts can be
  // compared by rate.
  state.SetItemsProcessed(state.iterations() * leser->Font().NumGlyphs());
  Name(state);
}

void BM_Umrisse_FreeType(benchmark::State& state) {
  const auto& d = Daten(static_cast<std::size_t>(state.range(0)));
  if (d.empty()) return state.SkipWithError("Schrift fehlt");
  FT_Library lib;
  FT_Init_FreeType(&lib);
  FT_Face face;
  // FreeType reads straight from this buffer and does not copy it. The bytes must outlive the
  // face, which the static cache in Daten ensures.
  FT_New_Memory_Face(lib, d.data(), static_cast<FT_Long>(d.size()), 0, &face);
  // Zero initialisation also sets shift and delta to 0, so coordinates reach the callbacks
  // unchanged.
  FT_Outline_Funcs f{};
  // The comma expression bumps the counter behind the user pointer and then yields 0. A nonzero
  // result would make FT_Outline_Decompose stop in the middle of the glyph.
  f.move_to = [](const FT_Vector*, void* n) { return ++*static_cast<std::int64_t*>(n), 0; };
  f.line_to = [](const FT_Vector*, void* n) { return ++*static_cast<std::int64_t*>(n), 0; };
  f.conic_to = [](const FT_Vector*, const FT_Vector*, void* n) { return ++*static_cast<std::int64_t*>(n), 0; };
  f.cubic_to = [](const FT_Vector*, const FT_Vector*, const FT_Vector*, void* n) {
    return ++*static_cast<std::int64_t*>(n), 0;
  };
  std::int64_t n = 0;
  // Each load replaces the contents of the face's one glyph slot, so an outline is decomposed
  // before the next glyph is loaded. A glyph that fails to load is skipped.
  for (auto _ : state)
    for (FT_Long g = 0; g < face->num_glyphs; ++g)
      if (FT_Load_Glyph(face, static_cast<FT_UInt>(g), FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING) == 0)
        FT_Outline_Decompose(&face->glyph->outline, &f, &n);
  benchmark::DoNotOptimize(n);
  state.SetItemsProcessed(state.iterations() * face->num_glyphs);
  FT_Done_Face(face);
  FT_Done_FreeType(lib);
  Name(state);
}

// The characters the face maps, in order, found once outside the time.
const std::vector<char32_t>& Zeichen(std::size_t i) {
  static std::map<std::size_t, std::vector<char32_t>> cache;
  auto& z = cache[i];
  if (z.empty()) {
    // Entries mapped to glyph 0, the missing glyph, are dropped.
    for (const auto& [c, g] : TrueTypeFont::Parse(Daten(i))->Cmap())
      if (g != 0) z.push_back(c);
    // Sorting gives both sides the same ascending sequence, whatever order the cmap container
    // iterates in.
    std::sort(z.begin(), z.end());
  }
  return z;
}

void BM_Parse_Varnek(benchmark::State& state) {
  const auto& d = Daten(static_cast<std::size_t>(state.range(0)));
  if (d.empty()) return state.SkipWithError("Schrift fehlt");
  // Fetched before the loop because the first call for a font parses it once itself, and only
  // after the empty check because that parse needs real bytes.
  const auto& zeichen = Zeichen(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    const auto font = TrueTypeFont::Parse(d);
    // Summing the glyph ids gives every look-up a used result, so the compiler cannot drop the
    // calls.
    std::int64_t summe = 0;
    for (const char32_t c : zeichen) summe += font->GidForCodepoint(c);
    benchmark::DoNotOptimize(summe);
  }
  Name(state);
}

void BM_Parse_FreeType(benchmark::State& state) {
  const auto& d = Daten(static_cast<std::size_t>(state.range(0)));
  if (d.empty()) return state.SkipWithError("Schrift fehlt");
  const auto& zeichen = Zeichen(static_cast<std::size_t>(state.range(0)));
  FT_Library lib;
  FT_Init_FreeType(&lib);
  // The face is opened and closed in each iteration to match the fresh parse on our side, while
  // the library is set up once outside. FreeType selects a Unicode charmap on opening, so the
  // look-ups need no further setup.
  for (auto _ : state) {
    FT_Face face;
    FT_New_Memory_Face(lib, d.data(), static_cast<FT_Long>(d.size()), 0, &face);
    std::int64_t summe = 0;
    for (const char32_t c : zeichen) summe += FT_Get_Char_Index(face, c);
    benchmark::DoNotOptimize(summe);
    FT_Done_Face(face);
  }
  FT_Done_FreeType(lib);
  Name(state);
}

// DenseRange includes both ends: 0 to 4 gives five rows, one per entry of kSchriften.
BENCHMARK(BM_Umrisse_Varnek)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Umrisse_FreeType)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Parse_Varnek)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Parse_FreeType)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
