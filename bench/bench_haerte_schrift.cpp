// vergleich: text_shaping -lharfbuzz
// Hostile sizes for the font and text stack: a whole-face pass over the slow glyf font
// (65,535 glyphs of 980,000 points) and the CFF fan-out font, both ending at the face's
// budget; the same pass over the largest fonts Debian ships, with the share of the budget
// they use; one base with 1,000,000 combining marks shaped in four scripts, through
// Schrift::Forme and TextFormatierer::Formatiere; 10,000 marks beside hb_shape.
#include <benchmark/benchmark.h>
#include <harfbuzz/hb.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "bench/Vergleich.h"
#include "fonts/GlyphBoundsReader.h"
#include "fonts/cff/testhilfe/CffTestTable.h"
#include "fonts/testhilfe/TestHilfen.h"
#include "text/Schrift.h"
#include "text/TextFormatierer.h"
#include "text/shaping/TextShaper.h"

namespace {

using namespace varnek;
using Bytes = std::vector<std::uint8_t>;

// A file that can't be opened yields an empty vector rather than an error, so a caller has to test
// `empty()` to notice a missing font.
Bytes Lies(const char* pfad) {
  std::ifstream ein(pfad, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(ein), {});
}

// The four bytes "ttcf" mark a font collection, of which member 0 is taken; everything else is
// parsed as a single font. The size test comes first so that the four reads stay inside the data,
// even for an empty vector.
fonts::TrueTypeFont::Zeiger Schrift(const Bytes& d) {
  if (d.size() > 4 && d[0] == 't' && d[1] == 't' && d[2] == 'c' && d[3] == 'f')
    return fonts::TrueTypeFont::ParseCollectionMember(d, 0);
  return fonts::TrueTypeFont::Parse(d);
}

// Every glyph: outline, box and (glyf) points, on a new reader each time.
void GanzeSchrift(benchmark::State& state, const Bytes& daten) {
  // Parsing happens before the timed loop, so the figures cover only creating the reader and the
  // walk over the glyphs.
  auto font = Schrift(daten);
  // Declared outside the loop because the counters below query the reader of the last pass.
  std::shared_ptr<const fonts::GlyphBoundsReader> leser;
  std::int64_t gezeichnet = 0;
  for (auto _ : state) {
    // Consumption is read from the reader, so each pass starts with one that has spent nothing; a
    // reader kept across passes would mix their figures.
    leser = fonts::GlyphBoundsReader::Create(font);
    // Reset per pass, so the counter reports the glyphs of one pass and doesn't grow with the
    // number of iterations.
    gezeichnet = 0;
    fonts::test::Zaehler z;
    fonts::GlyphBox box;
    for (std::int32_t g = 0; g < font->NumGlyphs(); ++g) {
      gezeichnet += leser->TryGetOutline(g, z);
      leser->TryGetBounds(g, box);
      if (!leser->IstCff()) benchmark::DoNotOptimize(leser->GlyphPoints(g));
    }
  }
  state.counters["Glyphen"] = font->NumGlyphs();
  state.counters["gezeichnet"] = static_cast<double>(gezeichnet);
  // A share of 0.25 means a quarter of the allowed points was used. Numerator and denominator are
  // both converted to double first, since an integer division would cut such shares to 0.
  state.counters["Punkte_Anteil"] = static_cast<double>(leser->VerbrauchtePunkte()) /
                                    static_cast<double>(fonts::GlyphBoundsReader::kMaxPunkteJeSchrift);
  state.counters["Operationen_Anteil"] = static_cast<double>(leser->VerbrauchteOperationen()) /
                                         static_cast<double>(fonts::GlyphBoundsReader::kMaxOperationenJeSchrift);
  state.counters["erschoepft"] = leser->Erschoepft();
}

void BM_GanzeSchrift_Punkte(benchmark::State& state) {
  // Static, so the font is built once and before the timed loop starts.
  static const Bytes d = fonts::test::PunkteSchrift();
  GanzeSchrift(state, d);
}
// The fixed count of one keeps the library from repeating a pass until it reaches its minimum
// time.
BENCHMARK(BM_GanzeSchrift_Punkte)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_GanzeSchrift_Faecher(benchmark::State& state) {
  static const Bytes d = fonts::test::FaecherSchrift();
  GanzeSchrift(state, d);
}
BENCHMARK(BM_GanzeSchrift_Faecher)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_GanzeSchrift_Echt(benchmark::State& state, const char* pfad) {
  // Not static like the fonts above: the captures share this function, and a static would hand the
  // first file's bytes to every later path.
  const Bytes d = Lies(pfad);
  // Only this capture is reported as failed; the remaining benchmarks still run.
  if (d.empty()) return state.SkipWithError("Schrift fehlt");
  GanzeSchrift(state, d);
}
BENCHMARK_CAPTURE(BM_GanzeSchrift_Echt, NotoSerifCJK, "/usr/share/fonts/opentype/noto/NotoSerifCJK-Regular.ttc")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(BM_GanzeSchrift_Echt, NotoSansSignWriting,
                  "/usr/share/fonts/truetype/noto/NotoSansSignWriting-Regular.ttf")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(BM_GanzeSchrift_Echt, Unifont, "/usr/share/fonts/opentype/unifont/unifont.otf")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// One base and a million marks.
struct Marken {
  const char* name;
  const char* datei;
  // The text is `basis` once, followed by nothing but `marke`.
  char32_t basis, marke;
  bool rtl;
  // Used only for the hb_shape buffer; our own shaping calls receive the text and a direction but
  // no script.
  hb_script_t skript;
};
// The benchmarks pick a row by index through DenseRange(0, 3), whose end is inclusive. A fifth row
// needs both ranges raised to 4, whereas the loop in main picks it up by itself.
constexpr Marken kMarken[] = {
    {"Latein", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", U'a', 0x0301, false, HB_SCRIPT_LATIN},
    {"Arabisch", "/usr/share/fonts/truetype/noto/NotoSansArabic-Regular.ttf", 0x0628, 0x064E, true, HB_SCRIPT_ARABIC},
    {"Thai", "/usr/share/fonts/truetype/noto/NotoSansThai-Regular.ttf", 0x0E01, 0x0E48, false, HB_SCRIPT_THAI},
    {"Devanagari", "/usr/share/fonts/truetype/noto/NotoSansDevanagari-Regular.ttf", 0x0915, 0x0901, false,
     HB_SCRIPT_DEVANAGARI},
};
constexpr std::size_t kAnzahlMarken = 1000000;

// Fills the string with marks and then overwrites the first one. With `anzahl` = 3 the Latin row
// gives U+0061 and three U+0301, four characters in all.
std::u32string MarkenText(const Marken& m, std::size_t anzahl = kAnzahlMarken) {
  std::u32string t(anzahl + 1, m.marke);
  t[0] = m.basis;
  return t;
}

void BM_Marken_Formen(benchmark::State& state) {
  const Marken& m = kMarken[state.range(0)];
  const Bytes d = Lies(m.datei);
  if (d.empty()) return state.SkipWithError("Schrift fehlt");
  auto font = fonts::TrueTypeFont::Parse(d);
  const std::u32string t = MarkenText(m);
  for (auto _ : state)
    benchmark::DoNotOptimize(text::TextShaper::ShapeVisual(std::span<const char32_t>(t), font, m.rtl ? 1 : 0, true));
  // The benchmark's name carries only the row index, so the label tells which script it was.
  state.SetLabel(m.name);
}
BENCHMARK(BM_Marken_Formen)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_Marken_Forme(benchmark::State& state) {
  const Marken& m = kMarken[state.range(0)];
  auto schrift = text::Schrift::Laden(basis::Bytespeicher(Lies(m.datei)), 0);
  const std::u32string t = MarkenText(m);
  // Same rows and text as BM_Marken_Formen, so the difference between the two is what
  // Schrift::Forme adds or saves around the shaping.
  for (auto _ : state) benchmark::DoNotOptimize(schrift->Forme(std::span<const char32_t>(t), m.rtl ? 1 : 0));
  state.SetLabel(m.name);
}
BENCHMARK(BM_Marken_Forme)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_Marken_Formatiere(benchmark::State& state) {
  const Marken& m = kMarken[0];
  auto schrift = text::Schrift::Laden(basis::Bytespeicher(Lies(m.datei)), 0);
  // One UTF-16 unit per character is enough because U+0061 and U+0301 both lie below U+10000; a
  // row with characters above that would be truncated by the casts and need surrogate pairs.
  std::u16string t(kAnzahlMarken + 1, static_cast<char16_t>(m.marke));
  t[0] = static_cast<char16_t>(m.basis);
  text::TextFormatierer formatierer;
  for (auto _ : state) benchmark::DoNotOptimize(formatierer.Formatiere(std::u16string_view(t), schrift, 16, 400, {}));
}
BENCHMARK(BM_Marken_Formatiere)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  // Marks beside hb_shape on the same font and text: 10,000, since hb_shape takes 42 s for
  // 100,000 marks on DejaVu Sans here.
  for (const Marken& m : kMarken) {
    const Bytes d = Lies(m.datei);
    if (d.empty()) continue;
    auto font = fonts::TrueTypeFont::Parse(d);
    const std::u32string t = MarkenText(m, 10000);
    // READONLY mode without a destroy callback makes the blob point into `d` instead of copying
    // it, so `d` has to outlive the blob, face and font. It does, as all are released before this
    // loop body ends.
    hb_blob_t* blob = hb_blob_create(reinterpret_cast<const char*>(d.data()), static_cast<unsigned>(d.size()),
                                     HB_MEMORY_MODE_READONLY, nullptr, nullptr);
    hb_face_t* face = hb_face_create(blob, 0);
    hb_font_t* hb = hb_font_create(face);
    hb_buffer_t* puffer = hb_buffer_create();
    vergleich::Paar(
        std::string("10000 Marken ") + m.name, "hb_shape",
        [&] {
          benchmark::DoNotOptimize(text::TextShaper::ShapeVisual(std::span<const char32_t>(t), font, m.rtl, true));
        },
        [&] {
          // After a run the buffer holds glyphs instead of text, so it is emptied before being
          // filled again. Clearing also resets direction and script, which is why both are set on
          // every run and not once at the start.
          hb_buffer_clear_contents(puffer);
          // The item starts at offset 0, and the length -1 extends it to the end of the text.
          hb_buffer_add_utf32(puffer, reinterpret_cast<const std::uint32_t*>(t.data()), static_cast<int>(t.size()), 0,
                              -1);
          hb_buffer_set_direction(puffer, m.rtl ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
          hb_buffer_set_script(puffer, m.skript);
          hb_shape(hb, puffer, nullptr, 0);
        });
    hb_buffer_destroy(puffer);
    hb_font_destroy(hb);
    hb_face_destroy(face);
    hb_blob_destroy(blob);
  }
  benchmark::Shutdown();
}
