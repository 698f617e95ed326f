// vergleich: ui_controls -lharfbuzz
// Cell texts (DejaVu Sans at 14 px): one cell taking a new text of 8, 16 and 40 characters and
// being measured, arranged and drawn, beside one hb_shape of the same text and face; a text with
// a combining mark (the full path) beside a bare text formatter call; and a frame of unchanged
// cells at 100 and at 10,000 cells, whose cost per cell should not depend on the count and
// which should allocate nothing.
#include <benchmark/benchmark.h>
#include <harfbuzz/hb.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "Vergleich.h"
#include "basis/Allokationszaehler.h"
#include "text/TextFormatierer.h"
#include "text/library/Schriftbibliothek.h"
#include "ui/controls/base/TextElement.h"
#include "ui/controls/base/Zelltext.h"
#include "ui/graphics/DrawingContext.h"
#include "ui/graphics/DrawingList.h"

namespace {

using namespace varnek;
using namespace varnek::ui;

const char* const kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr double kGroesse = 14;
constexpr double kUnbegrenzt = std::numeric_limits<double>::infinity();

std::shared_ptr<text::Schriftbibliothek> Bibliothek() {
  static const auto b = [] {
    auto neu = std::make_shared<text::Schriftbibliothek>();
    neu->HinzufuegenDatei(kDejaVu, 1);
    return neu;
  }();
  return b;
}

// The drawing hook is the renderer's; the bench calls it as the renderer would.
class Zelle : public Zelltext {
public:
  using Zelltext::OnRender;
};

std::shared_ptr<Zelle> NeueZelle() {
  auto z = FrameworkElement::Neu<Zelle>();
  z->SetValue(TextElement::SchriftbibliothekProperty, Bibliothek());
  z->SetValue(TextElement::FontFamilyProperty, std::u16string(u"DejaVu Sans"));
  z->SetValue(TextElement::FontSizeProperty, kGroesse);
  return z;
}

// `n` distinct texts of `laenge` characters, plain Latin (the fast path) or with a combining
// acute after the first letter (the full path).
std::vector<std::u16string> Texte(int n, std::size_t laenge, bool voll) {
  const std::u16string grund = u"Frist bis 17. April 2027, Einspruch beim Finanzamt einlegen ";
  std::vector<std::u16string> t;
  for (int i = 0; i < n; ++i) {
    std::u16string s;
    for (char c : std::to_string(i)) s += static_cast<char16_t>(c);
    s += u' ';
    for (std::size_t k = 0; s.size() < laenge; ++k) s += grund[k % grund.size()];
    s.resize(laenge);
    if (voll) s.insert(1, 1, u'\u0301');
    t.push_back(std::move(s));
  }
  return t;
}

struct Zeichner {
  std::shared_ptr<DrawingList> liste = DrawingList::CreateReusable();
  DrawingContext dc;
  void Zeichne(Zelle& z) {
    dc.Open(liste);
    z.OnRender(dc);
    dc.Close();
  }
};

// One cell: new text, measure, arrange at the measured size, draw.
void Zelltakt(Zelle& z, Zeichner& zeichner, const std::u16string& text) {
  z.SetzeText(text);
  z.Measure({kUnbegrenzt, kUnbegrenzt});
  const Size g = z.GemesseneGroesse();
  z.Arrange({0, 0, g.Width, g.Height});
  zeichner.Zeichne(z);
}

class Formung {
public:
  Formung() {
    std::ifstream f(kDejaVu, std::ios::binary);
    bytes_.assign(std::istreambuf_iterator<char>(f), {});
    blob_ =
        hb_blob_create(bytes_.data(), static_cast<unsigned>(bytes_.size()), HB_MEMORY_MODE_READONLY, nullptr, nullptr);
    face_ = hb_face_create(blob_, 0);
    font_ = hb_font_create(face_);
    hb_font_set_scale(font_, static_cast<int>(kGroesse * 64), static_cast<int>(kGroesse * 64));
    puffer_ = hb_buffer_create();
  }
  ~Formung() {
    hb_buffer_destroy(puffer_);
    hb_font_destroy(font_);
    hb_face_destroy(face_);
    hb_blob_destroy(blob_);
  }
  Formung(const Formung&) = delete;
  Formung& operator=(const Formung&) = delete;

  unsigned Forme(const std::u16string& text) {
    hb_buffer_clear_contents(puffer_);
    hb_buffer_add_utf16(puffer_, reinterpret_cast<const std::uint16_t*>(text.data()), static_cast<int>(text.size()), 0,
                        static_cast<int>(text.size()));
    hb_buffer_guess_segment_properties(puffer_);
    hb_shape(font_, puffer_, nullptr, 0);
    unsigned n = 0;
    benchmark::DoNotOptimize(hb_buffer_get_glyph_positions(puffer_, &n));
    return n;
  }

private:
  std::vector<char> bytes_;
  hb_blob_t* blob_;
  hb_face_t* face_;
  hb_font_t* font_;
  hb_buffer_t* puffer_;
};

constexpr int kTexte = 1000;

void NeuerText(benchmark::State& state) {
  const auto texte = Texte(kTexte, static_cast<std::size_t>(state.range(0)), state.range(1) != 0);
  auto z = NeueZelle();
  Zeichner zeichner;
  std::size_t i = 0;
  for (auto _ : state) Zelltakt(*z, zeichner, texte[i++ % texte.size()]);
  state.SetLabel(std::to_string(state.range(0)) + (state.range(1) ? " Zeichen, voller Weg" : " Zeichen"));
}
BENCHMARK(NeuerText)->Args({8, 0})->Args({16, 0})->Args({40, 0})->Args({16, 1})->Unit(benchmark::kNanosecond);

void HbShape(benchmark::State& state) {
  const auto texte = Texte(kTexte, static_cast<std::size_t>(state.range(0)), false);
  Formung h;
  std::size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(h.Forme(texte[i++ % texte.size()]));
  state.SetLabel(std::to_string(state.range(0)) + " Zeichen");
}
BENCHMARK(HbShape)->Arg(8)->Arg(16)->Arg(40)->Unit(benchmark::kNanosecond);

// A frame over unchanged cells: each takes its own text again and is drawn into its own list,
// as every visual keeps its recording.
struct Bild {
  std::vector<std::shared_ptr<Zelle>> zellen;
  std::vector<std::u16string> texte;
  std::vector<Zeichner> zeichner;
  explicit Bild(int n) : texte(Texte(n, 16, false)), zeichner(static_cast<std::size_t>(n)) {
    for (std::size_t i = 0; i < texte.size(); ++i) {
      zellen.push_back(NeueZelle());
      Zelltakt(*zellen.back(), zeichner[i], texte[i]);
    }
  }
  void Takt() {
    for (std::size_t i = 0; i < zellen.size(); ++i) {
      zellen[i]->SetzeText(texte[i]);
      zeichner[i].Zeichne(*zellen[i]);
    }
  }
};

void Bildtakt(benchmark::State& state) {
  Bild b(static_cast<int>(state.range(0)));
  for (auto _ : state) b.Takt();
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(Bildtakt)->Arg(100)->Arg(10000)->Unit(benchmark::kMicrosecond);

void Paare() {
  for (std::size_t laenge : {8, 16, 40}) {
    const auto texte = Texte(kTexte, laenge, false);
    auto z = NeueZelle();
    Zeichner zeichner;
    Formung h;
    vergleich::Paar(
        "Zelle, neuer Text mit " + std::to_string(laenge) + " Zeichen, schneller Weg (Ziel ≤ 0,5)", "hb_shape",
        [&] {
          for (const auto& t : texte) Zelltakt(*z, zeichner, t);
        },
        [&] {
          for (const auto& t : texte) benchmark::DoNotOptimize(h.Forme(t));
        },
        20);
  }
  {
    const auto texte = Texte(kTexte, 16, true);
    auto z = NeueZelle();
    Zeichner zeichner;
    Zelltakt(*z, zeichner, texte[0]);
    const auto schrift = z->Schrift();
    text::TextFormatierer formatierer(Bibliothek(), false);
    vergleich::Paar(
        "Zelle, neuer Text mit 16 Zeichen, voller Weg (Ziel ≤ 1,2)", "Textformatierer allein",
        [&] {
          for (const auto& t : texte) Zelltakt(*z, zeichner, t);
        },
        [&] {
          for (const auto& t : texte)
            benchmark::DoNotOptimize(
                formatierer.Formatiere(t, schrift, kGroesse, kUnbegrenzt, text::TextAusrichtung::Anfang));
        },
        5);
  }
  for (int n : {100, 10000}) {
    Bild b(n);
    b.Takt();
    const auto z = basis::allokationen::Zaehle([&] { b.Takt(); });
    std::printf("Allokationen je Bild aus %d unveränderten Zellen: %lld\n", n, static_cast<long long>(z.Anforderungen));
  }
}

}  // namespace

int main(int argc, char** argv) { return vergleich::Hauptprogramm(argc, argv, &Paare); }
