// vergleich: text_shaping -lharfbuzz
// TextShaper::ShapeVisual beside HarfBuzz's hb_shape on the same font bytes and features, per
// script corpus; the counter is nanoseconds per code point.
#include <benchmark/benchmark.h>
#include <harfbuzz/hb.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "text/shaping/TextShaper.h"

namespace {

using namespace varnek;

struct Korpus {
  const char* datei;
  std::u32string text;
  bool rtl;
  hb_script_t script;
};

const Korpus& Hole(int i) {
  static const Korpus k[] = {
      {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
       U"The office staff waved at AVATAR Type fluff; affine effects in final fields, Wolf and Tom. ", false,
       HB_SCRIPT_LATIN},
      {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
       U"\u0421\u044A\u0435\u0448\u044C \u0436\u0435 \u0435\u0449\u0451 \u044D\u0442\u0438\u0445 \u043C\u044F\u0433\u043A\u0438\u0445 "
       U"\u0444\u0440\u0430\u043D\u0446\u0443\u0437\u0441\u043A\u0438\u0445 \u0431\u0443\u043B\u043E\u043A. ",
       false, HB_SCRIPT_CYRILLIC},
      {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
       U"\u039E\u03B5\u03C3\u03BA\u03B5\u03C0\u03AC\u03B6\u03C9 \u03C4\u1F74\u03BD \u03C8\u03C5\u03C7\u03BF\u03C6\u03B8\u03CC\u03C1\u03B1 "
       U"\u03B2\u03B4\u03B5\u03BB\u03C5\u03B3\u03BC\u03AF\u03B1. ",
       false, HB_SCRIPT_GREEK},
      {"/usr/share/fonts/truetype/noto/NotoSansHebrew-Regular.ttf",
       U"\u05E9\u05C1\u05B8\u05DC\u05D5\u05B9\u05DD \u05E2\u05D5\u05B9\u05DC\u05B8\u05DD \u05D3\u05B8\u05BC\u05D2 \u05E1\u05B7\u05E7\u05B0\u05E8\u05B8\u05DF ",
       true, HB_SCRIPT_HEBREW},
  };
  return k[i];
}

std::vector<char> Bytes(const char* datei) {
  std::ifstream ein(datei, std::ios::binary);
  return {std::istreambuf_iterator<char>(ein), std::istreambuf_iterator<char>()};
}

std::u32string Lang(const Korpus& k) {
  std::u32string t;
  for (int i = 0; i < 8; ++i) t += k.text;
  return t;
}

void Unsere(benchmark::State& state) {
  const Korpus& k = Hole(static_cast<int>(state.range(0)));
  auto bytes = Bytes(k.datei);
  auto font = fonts::TrueTypeFont::Parse(fonts::ByteSpan(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
  auto text = Lang(k);
  std::vector<char32_t> cps(text.begin(), text.end());
  for (auto _ : state) benchmark::DoNotOptimize(text::TextShaper::ShapeVisual(cps, font, k.rtl ? 1 : 0, true));
  state.counters["ns/Codepunkt"] = benchmark::Counter(static_cast<double>(state.iterations() * cps.size()),
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void HarfBuzz(benchmark::State& state) {
  const Korpus& k = Hole(static_cast<int>(state.range(0)));
  auto bytes = Bytes(k.datei);
  hb_blob_t* blob = hb_blob_create(bytes.data(), static_cast<unsigned>(bytes.size()), HB_MEMORY_MODE_READONLY, nullptr, nullptr);
  hb_face_t* face = hb_face_create(blob, 0);
  hb_font_t* font = hb_font_create(face);
  // only the features the shaper applies: HarfBuzz's other defaults off
  const char* aus = k.rtl ? "-liga,-clig,-mkmk,-curs,-rclt,-abvm,-blwm,-locl,-rvrn,-rtla,-rtlm,-frac,-numr,-dnom"
                          : "-calt,-curs,-dist,-rclt,-abvm,-blwm,-locl,-rlig,-rvrn,-ltra,-ltrm,-frac,-numr,-dnom";
  std::vector<hb_feature_t> features;
  std::string liste = aus;
  for (std::size_t von = 0; von <= liste.size();) {
    std::size_t bis = liste.find(',', von);
    if (bis == std::string::npos) bis = liste.size();
    hb_feature_t f;
    if (hb_feature_from_string(liste.c_str() + von, static_cast<int>(bis - von), &f)) features.push_back(f);
    von = bis + 1;
  }
  auto text = Lang(k);
  hb_buffer_t* puffer = hb_buffer_create();
  for (auto _ : state) {
    hb_buffer_clear_contents(puffer);
    hb_buffer_add_utf32(puffer, reinterpret_cast<const std::uint32_t*>(text.data()), static_cast<int>(text.size()), 0, -1);
    hb_buffer_set_direction(puffer, k.rtl ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
    hb_buffer_set_script(puffer, k.script);
    hb_shape(font, puffer, features.data(), static_cast<unsigned>(features.size()));
    benchmark::DoNotOptimize(hb_buffer_get_glyph_positions(puffer, nullptr));
  }
  state.counters["ns/Codepunkt"] = benchmark::Counter(static_cast<double>(state.iterations() * text.size()),
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  hb_buffer_destroy(puffer);
  hb_font_destroy(font);
  hb_face_destroy(face);
  hb_blob_destroy(blob);
}

}  // namespace

// 0 Latin, 1 Cyrillic, 2 Greek, 3 Hebrew
BENCHMARK(Unsere)->DenseRange(0, 3);
BENCHMARK(HarfBuzz)->DenseRange(0, 3);
BENCHMARK_MAIN();
