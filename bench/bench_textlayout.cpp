// vergleich: -lharfbuzz -lpangoft2-1.0 -lpango-1.0 -lgobject-2.0 -lglib-2.0
// TextFormatierer::Formatiere of a 10,000-code-point paragraph (Latin, Arabic, mixed bidi) at
// 300 px and without wrapping, with a fresh face (cold shaping cache) and warm, beside Pango
// laying out the same paragraph in the same face and size (itemising, shaping, breaking into
// lines): the peer that does the same work. One hb_shape pass over the text is shaping alone,
// a floor, not a peer. Reports allocations per layout.
#include <benchmark/benchmark.h>
#include <harfbuzz/hb.h>

#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "PangoAufrufe.h"
#include "Vergleich.h"
#include "basis/Allokationszaehler.h"
#include "basis/Bytespeicher.h"
#include "text/Schrift.h"
#include "text/TextFormatierer.h"

namespace {

using namespace varnek::text;

// Reads the file in binary mode so that no byte is translated. A path that cannot be opened yields
// an empty vector, not an exception.
std::vector<std::uint8_t> Lies(const char* pfad) {
  std::ifstream ein(pfad, std::ios::binary);
  return {std::istreambuf_iterator<char>(ein), std::istreambuf_iterator<char>()};
}

// The function-local static is filled on the first call and lives until the program ends, so a
// caller may keep the reference or a pointer into the bytes.
const std::vector<std::uint8_t>& Bytes() {
  // DejaVu Sans draws Latin and Arabic, so one face shapes the whole paragraph.
  static const auto b = Lies("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
  return b;
}

// Repeats whole pieces while they fit and fills the rest with x, so the length is exactly 10,000
// and no word is cut. The Latin piece has 45 units: 222 copies make 9,990, then ten x follow. The
// Arabic piece (18 units, 555 copies) and the mixed one (30 units, 333 copies) also end in ten x.
// No character needs a surrogate pair, so code units equal code points.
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

// Each call makes a new face from the bytes already in memory; after the first call no disk access
// is part of it.
std::shared_ptr<const Schrift> Neu() { return Schrift::Laden(varnek::basis::Bytespeicher(Bytes()), 0); }

// Arguments: the text (0 Latin, 1 Arabic, otherwise mixed), wrapping at 300 px if nonzero, and a
// cold run if nonzero.
void Formatiere(benchmark::State& state) {
  const int art = static_cast<int>(state.range(0));
  const double breite = state.range(1) ? 300 : std::numeric_limits<double>::infinity();
  const bool kalt = state.range(2) != 0;
  const std::u16string text = Absatz(art);
  auto schrift = Neu();
  const TextFormatierer formatierer;
  // This untimed layout fills the face's cache, so that the first measured iteration is as warm as
  // the later ones.
  if (!kalt) formatierer.Formatiere(text, schrift, 16, breite, TextAusrichtung::Links);
  long allokationen = 0, durchlaeufe = 0;
  for (auto _ : state) {
    if (kalt) {
      // A face that has laid out the text once is no longer cold, so each iteration gets a new
      // one; the pause keeps its loading out of the time.
      state.PauseTiming();
      schrift = Neu();
      state.ResumeTiming();
    }
    // Counting is on just around the layout call, and the counter restarts each time, so making
    // the face is not counted. The result is destroyed at the end of the loop body, after counting
    // has stopped.
    varnek::basis::allokationen::anforderungen = 0;
    varnek::basis::allokationen::zaehlen = true;
    auto layout = formatierer.Formatiere(text, schrift, 16, breite, TextAusrichtung::Links);
    varnek::basis::allokationen::zaehlen = false;
    allokationen += varnek::basis::allokationen::anforderungen;
    ++durchlaeufe;
    benchmark::DoNotOptimize(layout);
  }
  // The mean over the iterations; the lower bound of 1 prevents a division by zero if the loop did
  // not run.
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
  // The blob borrows the bytes: read-only mode without a destroy callback means HarfBuzz neither
  // copies nor frees them. This relies on the static lifetime of the vector in Bytes().
  hb_blob_t* blob = hb_blob_create(reinterpret_cast<const char*>(bytes.data()), static_cast<unsigned>(bytes.size()),
                                   HB_MEMORY_MODE_READONLY, nullptr, nullptr);
  hb_face_t* face = hb_face_create(blob, 0);
  hb_font_t* font = hb_font_create(face);
  hb_buffer_t* puffer = hb_buffer_create();
  for (auto _ : state) {
    // Clearing also resets direction, script and language, so they must be guessed again below
    // before shaping.
    hb_buffer_clear_contents(puffer);
    hb_buffer_add_utf16(puffer, reinterpret_cast<const std::uint16_t*>(text.data()), static_cast<int>(text.size()), 0,
                        static_cast<int>(text.size()));
    // The guess gives the whole buffer one script and direction, taken from the first character
    // with a script of its own. The mixed paragraph starts with "Hello" and is therefore shaped as
    // a single left-to-right Latin run, without bidi splitting.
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

// Expects a high surrogate to be followed by its low one. Example: D83D DE00 becomes 0x10000 +
// (0x3D << 10) + 0x200 = 0x1F600, four bytes.
std::string Utf8(const std::u16string& t) {
  std::string aus;
  for (std::size_t i = 0; i < t.size(); ++i) {
    char32_t c = t[i];
    if (c >= 0xD800 && c < 0xDC00 && i + 1 < t.size()) c = 0x10000 + ((c - 0xD800) << 10) + (t[++i] - 0xDC00);
    if (c < 0x80) {
      aus += static_cast<char>(c);
    } else if (c < 0x800) {
      // The shift binds tighter than the OR. U+0645 gives 0xC0 | 0x19 = D9, then 0x80 | 0x05 = 85.
      aus += static_cast<char>(0xC0 | c >> 6);
      aus += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      aus += static_cast<char>(0xE0 | c >> 12);
      aus += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      aus += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      aus += static_cast<char>(0xF0 | c >> 18);
      aus += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      aus += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      aus += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return aus;
}

// Pango's layout of one paragraph in DejaVu Sans at 16 px (found through fontconfig), at a
// width in pixels or unwrapped (< 0); its font map is warm after the first layout.
class PangoAbsatz {
public:
  // The conversion to UTF-8 happens once here, so Lege() does not pay for it.
  PangoAbsatz(int art, int breite) : text_(Utf8(Absatz(art))) {
    karte_ = pango_ft2_font_map_new();
    kontext_ = pango_font_map_create_context(karte_);
    layout_ = pango_layout_new(kontext_);
    PangoFontDescription* f = pango_font_description_from_string("DejaVu Sans 16px");
    pango_layout_set_font_description(layout_, f);
    // The layout keeps its own copy of the description, so this one can be freed at once.
    pango_font_description_free(f);
    // Pango measures in 1/1024 of a pixel: 300 px become 307,200 units. The value -1 turns
    // wrapping off and must not be scaled.
    pango_layout_set_width(layout_, breite < 0 ? -1 : breite * 1024);
  }
  ~PangoAbsatz() {
    g_object_unref(layout_);
    g_object_unref(kontext_);
    g_object_unref(karte_);
  }
  PangoAbsatz(const PangoAbsatz&) = delete;
  PangoAbsatz& operator=(const PangoAbsatz&) = delete;
  // Setting the text drops the last layout; the extents lay it out again.
  int Lege() {
    pango_layout_set_text(layout_, text_.data(), static_cast<int>(text_.size()));
    PangoRectangle r;
    pango_layout_get_extents(layout_, nullptr, &r);
    // The sum has no meaning as a measure; it gives the caller a value that depends on the
    // finished layout.
    return r.height + pango_layout_get_line_count(layout_);
  }

private:
  std::string text_;
  PangoFontMap* karte_;
  PangoContext* kontext_;
  PangoLayout* layout_;
};

void Pango(benchmark::State& state) {
  const int art = static_cast<int>(state.range(0));
  PangoAbsatz absatz(art, state.range(1) ? 300 : -1);
  // One untimed layout loads the font, so the loop does not measure that first access.
  absatz.Lege();
  for (auto _ : state) benchmark::DoNotOptimize(absatz.Lege());
  state.SetLabel(std::string(art == 0   ? "Latein"
                             : art == 1 ? "Arabisch"
                                        : "gemischt") +
                 (state.range(1) ? " 300 px" : " ohne Umbruch"));
}

}  // namespace

// Twelve runs: three texts, each wrapped and unwrapped, each warm (0) and cold (1).
BENCHMARK(Formatiere)->ArgsProduct({{0, 1, 2}, {1, 0}, {0, 1}})->Unit(benchmark::kMillisecond);
BENCHMARK(Pango)->ArgsProduct({{0, 1, 2}, {1, 0}})->Unit(benchmark::kMillisecond);
BENCHMARK(HarfBuzz)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // Warm on both sides: our face with its shaping cache, Pango's font map.
  const TextFormatierer formatierer;
  for (int art = 0; art < 3; ++art) {
    for (const int breite : {300, -1}) {
      const std::u16string text = Absatz(art);
      const auto schrift = Neu();
      // Unwrapped is -1 for Pango but an infinite width for the formatter, so the same case needs
      // two values.
      const double b = breite < 0 ? std::numeric_limits<double>::infinity() : breite;
      PangoAbsatz absatz(art, breite);
      vergleich::Paar(
          std::string("Formatiere, ") +
              (art == 0   ? "Latein"
               : art == 1 ? "Arabisch"
                          : "gemischt") +
              (breite < 0 ? " ohne Umbruch" : " 300 px") + ", warm",
          "Pango",
          [&] { benchmark::DoNotOptimize(formatierer.Formatiere(text, schrift, 16, b, TextAusrichtung::Links)); },
          [&] { benchmark::DoNotOptimize(absatz.Lege()); }, 5);
    }
  }
  return 0;
}
