// vergleich: text_shaping -lharfbuzz
// TextShaper::ShapeVisual beside HarfBuzz's hb_shape on the same font bytes and features, per
// script corpus; the counter is nanoseconds per code point. The table at the end takes turns
// between both sides.
#include <benchmark/benchmark.h>
#include <harfbuzz/hb.h>

#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "bench/Vergleich.h"
#include "text/shaping/TextShaper.h"

namespace {

using namespace varnek;

// HarfBuzz's defaults that each path does not apply.
const char* kAusGenerisch = "-calt,-curs,-dist,-rclt,-abvm,-blwm,-locl,-rlig,-rvrn,-ltra,-ltrm,-frac,-numr,-dnom";
// A leading minus switches a feature off. This list names the right-to-left pair rtla and rtlm
// where the generic one names ltra and ltrm, since HarfBuzz applies only the pair that fits the
// direction.
const char* kAusHebraeisch = "-liga,-clig,-mkmk,-curs,-rclt,-abvm,-blwm,-locl,-rvrn,-rtla,-rtlm,-frac,-numr,-dnom";
// The compiler joins the two literals with nothing between them, so the first must end in a comma.
// The joining forms isol, init, medi and fina are not listed and stay on.
const char* kAusArabisch =
    "-rvrn,-rtla,-rtlm,-frac,-numr,-dnom,-kern,-curs,-rclt,-liga,-ccmp,-locl,-calt,-clig,-mkmk,-dist,-abvm,-blwm,"
    "-med2,-fin2,-fin3,-stch,-mset";
const char* kAusDevanagari = "-rvrn,-ltra,-ltrm,-frac,-numr,-dnom,-kern,-curs,-rclt,-liga,-pref,-init";
// The Devanagari list with abvf added. A feature that our path starts to apply must leave its
// list, or the two sides no longer do the same work.
const char* kAusBengalisch = "-rvrn,-ltra,-ltrm,-frac,-numr,-dnom,-kern,-curs,-rclt,-liga,-pref,-init,-abvf";
const char* kAusThai =
    "-rvrn,-ltra,-ltrm,-frac,-numr,-dnom,-kern,-curs,-rclt,-liga,-ccmp,-locl,-clig,-calt,-rlig,-dist,-abvm,-blwm";

// One row of the comparison: a font file, a sample text and what HarfBuzz must be told about it.
// The text is stored in logical order, also for the right-to-left scripts.
struct Korpus {
  const char* name;
  const char* datei;
  std::u32string text;
  bool rtl;
  hb_script_t script;
  const char* aus;
  int index = 0;  // in a font collection
};

// Must match the number of rows in Hole. A larger number would leave rows with null names, and a
// smaller one does not compile. The benchmark ranges and the table in main also run up to it.
constexpr int kKorpora = 9;

// The table is built on the first call and lives until the program ends, so references to its rows
// can be kept, as HarfBuzz below does. The index is not checked and must lie between 0 and
// kKorpora - 1.
const Korpus& Hole(int i) {
  static const Korpus k[kKorpora] = {
      {"Latein", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
       U"The office staff waved at AVATAR Type fluff; affine effects in final fields, Wolf and Tom. ", false,
       HB_SCRIPT_LATIN, kAusGenerisch},
      {"Kyrillisch", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
       U"\u0421\u044A\u0435\u0448\u044C \u0436\u0435 \u0435\u0449\u0451 \u044D\u0442\u0438\u0445 "
       U"\u043C\u044F\u0433\u043A\u0438\u0445 "
       U"\u0444\u0440\u0430\u043D\u0446\u0443\u0437\u0441\u043A\u0438\u0445 \u0431\u0443\u043B\u043E\u043A. ",
       false, HB_SCRIPT_CYRILLIC, kAusGenerisch},
      {"Griechisch", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
       U"\u039E\u03B5\u03C3\u03BA\u03B5\u03C0\u03AC\u03B6\u03C9 \u03C4\u1F74\u03BD "
       U"\u03C8\u03C5\u03C7\u03BF\u03C6\u03B8\u03CC\u03C1\u03B1 "
       U"\u03B2\u03B4\u03B5\u03BB\u03C5\u03B3\u03BC\u03AF\u03B1. ",
       false, HB_SCRIPT_GREEK, kAusGenerisch},
      {"Hebraeisch", "/usr/share/fonts/truetype/noto/NotoSansHebrew-Regular.ttf",
       U"\u05E9\u05C1\u05B8\u05DC\u05D5\u05B9\u05DD \u05E2\u05D5\u05B9\u05DC\u05B8\u05DD \u05D3\u05B8\u05BC\u05D2 "
       U"\u05E1\u05B7\u05E7\u05B0\u05E8\u05B8\u05DF ",
       true, HB_SCRIPT_HEBREW, kAusHebraeisch},
      {"Arabisch", "/usr/share/fonts/truetype/noto/NotoSansArabic-Regular.ttf",
       U"\u0628\u0633\u0645 \u0627\u0644\u0644\u0647 \u0627\u0644\u0631\u062D\u0645\u0646 "
       U"\u0627\u0644\u0631\u062D\u064A\u0645. "
       U"\u0627\u0644\u0639\u0631\u0628\u064A\u0629 \u0644\u063A\u0629 \u062C\u0645\u064A\u0644\u0629\u060C "
       U"\u0648\u064E\u0627\u0644\u0643\u0650\u062A\u0627\u0628\u064F \u0645\u064F\u0641\u064A\u062F\u064C "
       U"\u062C\u062F\u0627\u064B. ",
       true, HB_SCRIPT_ARABIC, kAusArabisch},
      {"Devanagari", "/usr/share/fonts/truetype/noto/NotoSansDevanagari-Regular.ttf",
       U"\u0928\u092E\u0938\u094D\u0924\u0947 \u0926\u0941\u0928\u093F\u092F\u093E\u0964 "
       U"\u0939\u093F\u0928\u094D\u0926\u0940 "
       U"\u092D\u093E\u0937\u093E \u092C\u0939\u0941\u0924 \u0938\u0941\u0928\u094D\u0926\u0930 \u0939\u0948 "
       U"\u0914\u0930 "
       U"\u0915\u0930\u094D\u092E \u0939\u0940 \u0927\u0930\u094D\u092E \u0939\u0948\u0964 "
       U"\u0915\u094D\u0937\u0924\u094D\u0930\u093F\u092F ",
       false, HB_SCRIPT_DEVANAGARI, kAusDevanagari},
      {"Bengalisch", "/usr/share/fonts/truetype/noto/NotoSansBengali-Regular.ttf",
       U"\u09AC\u09BE\u0982\u09B2\u09BE \u09AD\u09BE\u09B7\u09BE \u0986\u09AE\u09BE\u09B0 "
       U"\u09AE\u09BE\u09A4\u09C3\u09AD\u09BE\u09B7\u09BE\u0964 "
       U"\u0995\u09CB\u09A5\u09BE\u09AF\u09BC \u09AF\u09BE\u099A\u09CD\u099B? \u0995\u09B0\u09CD\u09AE "
       U"\u0995\u09CC\u09A4\u09C1\u0995 ",
       false, HB_SCRIPT_BENGALI, kAusBengalisch},
      {"Thai", "/usr/share/fonts/truetype/noto/NotoSansThai-Regular.ttf",
       U"\u0E2A\u0E27\u0E31\u0E2A\u0E14\u0E35\u0E04\u0E23\u0E31\u0E1A "
       U"\u0E20\u0E32\u0E29\u0E32\u0E44\u0E17\u0E22\u0E40\u0E1B\u0E47\u0E19"
       U"\u0E20\u0E32\u0E29\u0E32\u0E17\u0E35\u0E48\u0E2A\u0E27\u0E22\u0E07\u0E32\u0E21 \u0E19\u0E49\u0E33\u0E43\u0E08 "
       U"\u0E01\u0E34\u0E48\u0E07\u0E44\u0E21\u0E49 \u0E1B\u0E31\u0E49\u0E19\u0E2B\u0E21\u0E49\u0E2D ",
       false, HB_SCRIPT_THAI, kAusThai},
      {"Han", "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
       U"\u6587\u5B57\u7684\u6392\u7248\u662F\u4E00\u95E8\u5B66\u95EE\uFF0C\u6BCF\u4E2A\u5B57\u90FD"
       U"\u6709\u81EA\u5DF1\u7684\u4F4D\u7F6E\u3002\u6C49\u5B57\u6587\u672C\u5F88\u5C11\u8FDE\u5B57"
       U"\uFF0C\u4F46\u67E5\u8868\u5F88\u591A\u3002",
       false, HB_SCRIPT_HAN, kAusGenerisch, 0},
  };
  return k[i];
}

// Reads the whole file. One that can't be opened gives an empty vector, without an error at this
// point.
std::vector<char> Bytes(const char* datei) {
  std::ifstream ein(datei, std::ios::binary);
  return {std::istreambuf_iterator<char>(ein), std::istreambuf_iterator<char>()};
}

// Eight copies of the sample make one run long enough that the fixed cost of a call weighs less.
// Both sides shape this same text, so their counts of code points agree.
std::u32string Lang(const Korpus& k) {
  std::u32string t;
  for (int i = 0; i < 8; ++i) t += k.text;
  return t;
}

// One side each, set up once per corpus.
struct Unsere {
  // The font is parsed from a view of these bytes. They stay beside it as a member and are
  // declared first, so they are destroyed after it.
  std::vector<char> bytes;
  std::shared_ptr<const fonts::TrueTypeFont> font;
  std::vector<char32_t> cps;
  std::int32_t richtung;

  explicit Unsere(const Korpus& k) : bytes(Bytes(k.datei)), richtung(k.rtl ? 1 : 0) {
    const fonts::ByteSpan d(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    // A .ttc file holds several fonts, and the corpus index picks one; any other file is parsed as
    // a single font.
    font = std::string_view(k.datei).ends_with(".ttc") ? fonts::TrueTypeFont::ParseCollectionMember(d, k.index)
                                                       : fonts::TrueTypeFont::Parse(d);
    auto t = Lang(k);
    cps.assign(t.begin(), t.end());
  }
  // Shapes the whole text anew on each call. The returned size gives the benchmark a result to
  // hold on to.
  std::size_t Formen() const { return text::TextShaper::ShapeVisual(cps, font, richtung, true).size(); }
};

// Owns the four HarfBuzz handles and must not be copied, as both copies would release them. It
// keeps a reference to its corpus, which must outlive it.
struct HarfBuzz {
  std::vector<char> bytes;
  hb_blob_t* blob;
  hb_face_t* face;
  hb_font_t* font;
  hb_buffer_t* puffer;
  std::vector<hb_feature_t> features;
  std::u32string text;
  const Korpus& k;

  explicit HarfBuzz(const Korpus& korpus) : bytes(Bytes(korpus.datei)), text(Lang(korpus)), k(korpus) {
    // The blob only points at `bytes`, without a copy, so the vector must not change while the
    // face is in use. No release callback is given because the vector frees its own memory.
    blob = hb_blob_create(bytes.data(), static_cast<unsigned>(bytes.size()), HB_MEMORY_MODE_READONLY, nullptr, nullptr);
    face = hb_face_create(blob, static_cast<unsigned>(k.index));
    font = hb_font_create(face);
    puffer = hb_buffer_create();
    std::string liste = k.aus;
    // Splits the list at its commas: for "-calt,-curs" the first piece runs from 0 to 5 and the
    // next starts at 6. The last piece ends at the end of the string, which moves `von` one past
    // it and stops the loop. Pieces that can't be parsed are skipped.
    for (std::size_t von = 0; von <= liste.size();) {
      std::size_t bis = liste.find(',', von);
      if (bis == std::string::npos) bis = liste.size();
      hb_feature_t f;
      if (hb_feature_from_string(liste.c_str() + von, static_cast<int>(bis - von), &f)) features.push_back(f);
      von = bis + 1;
    }
  }
  ~HarfBuzz() {
    // Released in reverse order of creation, as the font refers to the face and the face to the
    // blob.
    hb_buffer_destroy(puffer);
    hb_font_destroy(font);
    hb_face_destroy(face);
    hb_blob_destroy(blob);
  }
  // Returns the number of glyphs. hb_shape replaces the code points in the buffer with glyphs, so
  // the text has to be filled in again for every run.
  unsigned Formen() {
    // Clearing empties the buffer but leaves the object in use, so a run does not pay for creating
    // one. It also resets direction and script, which is why both are set again below.
    hb_buffer_clear_contents(puffer);
    hb_buffer_add_utf32(puffer, reinterpret_cast<const std::uint32_t*>(text.data()), static_cast<int>(text.size()), 0,
                        -1);
    hb_buffer_set_direction(puffer, k.rtl ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
    hb_buffer_set_script(puffer, k.script);
    hb_shape(font, puffer, features.data(), static_cast<unsigned>(features.size()));
    unsigned n = 0;
    benchmark::DoNotOptimize(hb_buffer_get_glyph_positions(puffer, &n));
    return n;
  }
};

// The rate is code points per second, and the inversion turns it into seconds per code point: 1000
// iterations over 800 code points in 0.04 s give 50 billionths of a second, shown as 50n.
void ZaehleJeCodepunkt(benchmark::State& state, std::size_t codepunkte) {
  state.counters["ns/Codepunkt"] = benchmark::Counter(static_cast<double>(state.iterations() * codepunkte),
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void Eigen(benchmark::State& state) {
  // Reading and parsing the font happen before the loop and are not timed. The benchmark argument
  // is the index of the corpus.
  Unsere u(Hole(static_cast<int>(state.range(0))));
  for (auto _ : state) benchmark::DoNotOptimize(u.Formen());
  ZaehleJeCodepunkt(state, u.cps.size());
}

void Fremd(benchmark::State& state) {
  HarfBuzz h(Hole(static_cast<int>(state.range(0))));
  for (auto _ : state) benchmark::DoNotOptimize(h.Formen());
  ZaehleJeCodepunkt(state, h.text.size());
}

}  // namespace

// 0 Latin, 1 Cyrillic, 2 Greek, 3 Hebrew, 4 Arabic, 5 Devanagari, 6 Bengali, 7 Thai, 8 Han
BENCHMARK(Eigen)->Name("Unsere")->DenseRange(0, kKorpora - 1);
// Runs over the same indices as our side, so results with the same number belong to the same
// corpus.
BENCHMARK(Fremd)->Name("HarfBuzz")->DenseRange(0, kKorpora - 1);

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  for (int i = 0; i < kKorpora; ++i) {
    const Korpus& k = Hole(i);
    // Both sides are set up before the comparison starts, so the two lambdas time shaping alone.
    Unsere u(k);
    HarfBuzz h(k);
    // The label carries the number of code points after repetition. The last corpus, Han, also
    // gets the target ratio in its label; that is text only, and nothing here enforces it.
    vergleich::Paar(
        std::string("ShapeVisual, ") + k.name + " (" + std::to_string(u.cps.size()) + " Codepunkte" +
            (i == kKorpora - 1 ? ", Ziel <= 1,1)" : ")"),
        "hb_shape", [&] { benchmark::DoNotOptimize(u.Formen()); }, [&] { benchmark::DoNotOptimize(h.Formen()); }, 200);
  }
  return 0;
}
