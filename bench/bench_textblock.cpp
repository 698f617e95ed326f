// vergleich: ui_controls -lpangoft2-1.0 -lpango-1.0 -lgobject-2.0 -lglib-2.0
// Measure and arrange of 1,000 text blocks (short labels and hints wrapped at 300 px, DejaVu
// Sans at 16 px): fresh blocks (cold), the same blocks laid out again at the same width (the
// block's cache), and at alternating widths, beside Pango laying out the same strings in
// fresh layouts, asking extents again and after a width change. Then the cache hit alone for
// short and long texts: its cost per block should not depend on the text length, and it should
// allocate nothing (reported per block).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "PangoAufrufe.h"
#include "Vergleich.h"
#include "basis/Allokationszaehler.h"
#include "basis/Utf.h"
#include "bench/Schriftbibliothek.h"
#include "ui/controls/base/TextBlock.h"
#include "ui/controls/base/TextElement.h"

namespace {

using namespace varnek;
using namespace varnek::ui;

constexpr int kBloecke = 1000;
constexpr double kBreite = 300;

const char* const kBeschriftungen[] = {"Datei öffnen", "Frist: 17. April 2027",  "Weiter",
                                       "Abbrechen",    "Bescheid vom Finanzamt", "Einspruch einlegen"};
const char* const kHinweise[] = {
    "Der Bescheid ist innerhalb eines Monats nach Bekanntgabe anzufechten, sonst wird er bestandskräftig.",
    "Legen Sie die Unterlagen bis zum Ende der Frist vor; eine Verlängerung ist schriftlich zu beantragen.",
    "Die Zahlung wird fällig, auch wenn Sie Einspruch einlegen, es sei denn, die Vollziehung wird ausgesetzt."};

std::u16string Utf16(const std::string& s) { return basis::Utf16(s, basis::Schlecht::Ersetzen); }

// Every second block a label, the others wrapped hints; a number keeps the texts apart.
std::string Text(int i) {
  std::string t = i % 2 ? kBeschriftungen[(i / 2) % 6] : kHinweise[(i / 2) % 3];
  t += ' ';
  t += std::to_string(i);
  return t;
}

struct Bloecke {
  std::vector<std::shared_ptr<TextBlock>> bloecke;

  explicit Bloecke(const std::vector<std::string>& texte) {
    for (std::size_t i = 0; i < texte.size(); ++i) {
      auto t = FrameworkElement::Neu<TextBlock>();
      t->SetValue(TextElement::SchriftbibliothekProperty, vergleich::DejaVuBibliothek());
      t->SetValue(TextElement::FontFamilyProperty, std::u16string(u"DejaVu Sans"));
      t->SetValue(TextElement::FontSizeProperty, 16.0);
      t->SetText(Utf16(texte[i]));
      if (i % 2 == 0) t->SetValue(TextBlock::TextWrappingProperty, TextWrapping::Wrap);
      bloecke.push_back(std::move(t));
    }
  }
  // The layout pass of one frame: each block measured and arranged at the width.
  void Lege(double breite) {
    for (auto& t : bloecke) {
      t->Measure({breite, 1e6});
      t->Arrange({0, 0, breite, t->GemesseneGroesse().Height});
    }
  }
  // The same width again, with each block told to measure anew: its own cache answers.
  void Wieder(double breite) {
    for (auto& t : bloecke) t->InvalidateMeasure();
    Lege(breite);
  }
};

class PangoBloecke {
public:
  explicit PangoBloecke(const std::vector<std::string>& texte) : texte_(texte) {
    karte_ = pango_ft2_font_map_new();
    kontext_ = pango_font_map_create_context(karte_);
    schrift_ = pango_font_description_from_string("DejaVu Sans 16px");
  }
  ~PangoBloecke() {
    Leere();
    pango_font_description_free(schrift_);
    g_object_unref(kontext_);
    g_object_unref(karte_);
  }
  PangoBloecke(const PangoBloecke&) = delete;
  PangoBloecke& operator=(const PangoBloecke&) = delete;

  // Fresh layouts with their texts, not yet laid out.
  void Neu(int breite) {
    Leere();
    for (std::size_t i = 0; i < texte_.size(); ++i) {
      PangoLayout* l = pango_layout_new(kontext_);
      pango_layout_set_font_description(l, schrift_);
      pango_layout_set_width(l, i % 2 == 0 ? breite * 1024 : -1);
      pango_layout_set_text(l, texte_[i].data(), static_cast<int>(texte_[i].size()));
      layouts_.push_back(l);
    }
  }
  int Ausmasse() {
    int summe = 0;
    for (PangoLayout* l : layouts_) {
      PangoRectangle r;
      pango_layout_get_extents(l, nullptr, &r);
      summe += r.height;
    }
    return summe;
  }
  int Breite(int breite) {
    for (std::size_t i = 0; i < layouts_.size(); i += 2) pango_layout_set_width(layouts_[i], breite * 1024);
    return Ausmasse();
  }

private:
  void Leere() {
    for (PangoLayout* l : layouts_) g_object_unref(l);
    layouts_.clear();
  }
  std::vector<std::string> texte_;
  std::vector<PangoLayout*> layouts_;
  PangoFontMap* karte_;
  PangoContext* kontext_;
  PangoFontDescription* schrift_;
};

std::vector<std::string> Texte(int n, bool lang) {
  std::vector<std::string> t;
  for (int i = 0; i < n; ++i) t.push_back(lang ? Text(i) + " " + Text(i + 1) + " " + Text(i + 2) : Text(i));
  return t;
}

// The cache hit alone: short or three times longer texts.
void Cachetreffer(benchmark::State& state) {
  Bloecke b(Texte(kBloecke, state.range(0) != 0));
  b.Lege(kBreite);
  for (auto _ : state) b.Wieder(kBreite);
  state.SetItemsProcessed(state.iterations() * kBloecke);
  state.SetLabel(state.range(0) ? "lange Texte" : "kurze Texte");
}
BENCHMARK(Cachetreffer)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void Paare() {
  const auto texte = Texte(kBloecke, false);
  {
    std::unique_ptr<Bloecke> wir;
    PangoBloecke sie(texte);
    vergleich::Paar(
        "Textblöcke 1.000, neu gemessen", "Pango", [&] { wir->Lege(kBreite); },
        [&] { benchmark::DoNotOptimize(sie.Ausmasse()); }, 1,
        [&] {
          wir = std::make_unique<Bloecke>(texte);
          sie.Neu(static_cast<int>(kBreite));
        });
  }
  Bloecke wir(texte);
  wir.Lege(kBreite);
  PangoBloecke sie(texte);
  sie.Neu(static_cast<int>(kBreite));
  sie.Ausmasse();
  vergleich::Paar(
      "Textblöcke 1.000, wieder gemessen", "Pango", [&] { wir.Wieder(kBreite); },
      [&] { benchmark::DoNotOptimize(sie.Ausmasse()); }, 20);
  bool breit = false;
  int breitPango = 0;
  vergleich::Paar(
      "Textblöcke 1.000, andere Breite", "Pango",
      [&] {
        breit = !breit;
        wir.Lege(breit ? 400 : kBreite);
      },
      [&] {
        breitPango = breitPango == 400 ? 300 : 400;
        benchmark::DoNotOptimize(sie.Breite(breitPango));
      },
      5);

  namespace a = basis::allokationen;
  for (bool lang : {false, true}) {
    Bloecke b(Texte(kBloecke, lang));
    b.Lege(kBreite);
    b.Wieder(kBreite);
    a::anforderungen = 0;
    a::zaehlen = true;
    b.Wieder(kBreite);
    a::zaehlen = false;
    std::printf("Allokationen je Block beim Cachetreffer (%s): %.3f\n", lang ? "lange Texte" : "kurze Texte",
                static_cast<double>(a::anforderungen.load()) / kBloecke);
  }
  {
    a::anforderungen = 0;
    a::zaehlen = true;
    Bloecke b(texte);
    b.Lege(kBreite);
    a::zaehlen = false;
    std::printf("Allokationen je Block, neu angelegt und gemessen: %.1f\n",
                static_cast<double>(a::anforderungen.load()) / kBloecke);
  }
}

}  // namespace

int main(int argc, char** argv) { return vergleich::Hauptprogramm(argc, argv, &Paare); }
