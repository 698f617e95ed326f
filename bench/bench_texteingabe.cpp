// vergleich: ui_controls PkgConfig::VARNEK_GTK4
// Typing and caret moves in texts of 1 KiB, 1 MiB and 100,000 lines (lines of 63 units and a
// break; the last of 15 and a break). The layers one by one: the buffer (a keystroke at the end,
// one in the middle beside a memmove of the same tail bytes, with allocations per keystroke),
// the word boundaries (a cluster step, a word step), the buffer's line ends and the layout's
// Up/Down (`TextLayout.Caret`, then `IndexBei` one line higher). Goal: at the end and for the
// moves the same cost at every size; in the middle only the tail move grows. Then the whole path
// of a text box (change bracket, layout, drawing list) per keystroke, with its allocations, beside
// one warm `Formatiere` of the same text (goal: at most 1.5×), also as an interleaved pair. GTK 4's GtkTextBuffer
// (no display needed) inserts at the end and moves its cursor as the peer rows.
#include <benchmark/benchmark.h>
#include <gtk/gtk.h>

#include "basis/Allokationszaehler.h"
#include "bench/Allokationen.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "bench/Vergleich.h"
#include "text/TextFormatierer.h"
#include "text/library/Schriftbibliothek.h"
#include "ui/controls/base/TextElement.h"
#include "ui/controls/editing/TextPuffer.h"
#include "ui/controls/editing/Wortgrenzen.h"
#include "ui/controls/editing/testhilfe/Probebox.h"
#include "ui/core/Fensterwurzel.h"
#include "ui/graphics/DrawingContext.h"
#include "ui/graphics/DrawingList.h"

namespace {
using varnek::basis::allokationen::anforderungen;
}  // namespace

namespace {

using namespace varnek;
using namespace varnek::ui;

constexpr const char* kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// 0: 1 KiB, 1: 1 MiB, 2: 100,000 lines.
std::u16string Text(int art) {
  const std::u16string zeile = u"Ein Wort nach dem anderen, und so fort bis ans Ende der Zeile.\n";  // 64
  std::u16string t;
  if (art == 2) {
    for (int i = 0; i < 100000; ++i) t += u"Zeile mit Text\n";
    return t;
  }
  const std::size_t n = art == 0 ? 1024 : 1048576;
  while (t.size() < n) t += zeile;
  t.resize(n);
  return t;
}

const char* Name(int art) { return art == 0 ? "1 KiB" : art == 1 ? "1 MiB" : "100000 Zeilen"; }

void Beschrifte(benchmark::State& s, int art) { s.SetLabel(Name(art)); }

// --- the buffer -------------------------------------------------------------------------

void BM_TippenAmEnde(benchmark::State& s) {
  const int art = static_cast<int>(s.range(0));
  TextPuffer p;
  p.SetzeText(Text(art));
  p.Waehle(p.Laenge(), p.Laenge());
  const long vorher = anforderungen;
  int getippt = 0;
  for (auto _ : s) {
    p.Ersetze(u"x", Protokollart::Tippen);
    // Keep the length: every 4,096th key takes the typed run back out, unlogged.
    if (++getippt == 4096) {
      getippt = 0;
      const std::int32_t n = p.Laenge();
      p.ErsetzeOhneProtokoll(n - 4096, n, {});
    }
  }
  s.counters["allok/Taste"] = benchmark::Counter(static_cast<double>(anforderungen - vorher) / s.iterations());
  Beschrifte(s, art);
}
BENCHMARK(BM_TippenAmEnde)->DenseRange(0, 2);

void BM_TippenInDerMitte(benchmark::State& s) {
  const int art = static_cast<int>(s.range(0));
  TextPuffer p;
  p.SetzeText(Text(art));
  const std::int32_t mitte = p.Laenge() / 2;
  const long vorher = anforderungen;
  for (auto _ : s) {
    p.Waehle(mitte, mitte);
    p.Ersetze(u"x", Protokollart::Tippen);
    p.LoescheRueckwaerts(false);
  }
  s.counters["allok/Taste"] = benchmark::Counter(static_cast<double>(anforderungen - vorher) / s.iterations());
  Beschrifte(s, art);
}
BENCHMARK(BM_TippenInDerMitte)->DenseRange(0, 2);

// The same bytes as the tail moves of one keystroke and its deletion in the middle.
void BM_MemmoveDerHaelfte(benchmark::State& s) {
  const int art = static_cast<int>(s.range(0));
  std::u16string t = Text(art) + u"x";
  const std::size_t mitte = t.size() / 2;
  const std::size_t bytes = (t.size() - 1 - mitte) * sizeof(char16_t);
  for (auto _ : s) {
    std::memmove(t.data() + mitte + 1, t.data() + mitte, bytes);
    std::memmove(t.data() + mitte, t.data() + mitte + 1, bytes);
    benchmark::DoNotOptimize(t.data());
  }
  Beschrifte(s, art);
}
BENCHMARK(BM_MemmoveDerHaelfte)->DenseRange(0, 2);

// --- word boundaries and line ends ------------------------------------------------------

void BM_Clusterschritt(benchmark::State& s) {
  const int art = static_cast<int>(s.range(0));
  const std::u16string t = Text(art);
  const auto mitte = static_cast<std::int32_t>(t.size() / 2);
  for (auto _ : s) benchmark::DoNotOptimize(Wortgrenzen::VorigeGrenze(t, Wortgrenzen::NaechsteGrenze(t, mitte)));
  Beschrifte(s, art);
}
BENCHMARK(BM_Clusterschritt)->DenseRange(0, 2);

void BM_Wortschritt(benchmark::State& s) {
  const int art = static_cast<int>(s.range(0));
  const std::u16string t = Text(art);
  const auto mitte = static_cast<std::int32_t>(t.size() / 2);
  for (auto _ : s) benchmark::DoNotOptimize(Wortgrenzen::VorigesWort(t, Wortgrenzen::NaechstesWort(t, mitte)));
  Beschrifte(s, art);
}
BENCHMARK(BM_Wortschritt)->DenseRange(0, 2);

void BM_Zeilenenden(benchmark::State& s) {
  const int art = static_cast<int>(s.range(0));
  TextPuffer p;
  p.SetzeText(Text(art));
  const std::int32_t mitte = p.Laenge() / 2;
  for (auto _ : s) {
    benchmark::DoNotOptimize(p.ZeilenAnfang(mitte));
    benchmark::DoNotOptimize(p.ZeilenEnde(mitte));
  }
  Beschrifte(s, art);
}
BENCHMARK(BM_Zeilenenden)->DenseRange(0, 2);

// --- the layout -------------------------------------------------------------------------

struct Schriften {
  std::shared_ptr<text::Schriftbibliothek> Bibliothek = std::make_shared<text::Schriftbibliothek>();
  std::shared_ptr<const text::Schrift> Schrift;
  Schriften() {
    Bibliothek->HinzufuegenDatei(kDejaVu, 1);
    Schrift = Bibliothek->Finde(u"DejaVu Sans", 400, 5, false);
  }
};

const Schriften& Probe() {
  static const Schriften s;
  return s;
}

std::shared_ptr<const text::TextLayout> Lege(const std::u16string& t) {
  const text::TextFormatierer f(Probe().Bibliothek, false);
  return f.Formatiere(&t, Probe().Schrift, 16, std::numeric_limits<double>::infinity(), text::TextAusrichtung::Anfang);
}

// Up and Down from the middle line: the caret's rectangle, then the index one line away.
void BM_HochRunter(benchmark::State& s) {
  const int art = static_cast<int>(s.range(0));
  const std::u16string t = Text(art);
  const auto layout = Lege(t);
  const auto mitte = static_cast<std::int32_t>(t.size() / 2);
  for (auto _ : s) {
    const Rect c = layout->Caret(mitte);
    const std::int32_t hoch = layout->IndexBei({c.X, c.Y - c.Height / 2});
    const Rect d = layout->Caret(hoch);
    benchmark::DoNotOptimize(layout->IndexBei({d.X, d.Y + d.Height * 1.5}));
  }
  s.counters["Zeilen"] = static_cast<double>(layout->Zeilen().size());
  Beschrifte(s, art);
}
BENCHMARK(BM_HochRunter)->DenseRange(0, 2);

// As the box sees it: a new text object after every change, alternately with and without the
// typed character; the shaping caches warm.
void BM_FormatiereWarm(benchmark::State& s) {
  const int art = static_cast<int>(s.range(0));
  const std::u16string t = Text(art);
  Lege(t);
  bool mit = false;
  long allokationen = 0;
  for (auto _ : s) {
    s.PauseTiming();
    const std::u16string neu = mit ? t + u"x" : t;
    mit = !mit;
    s.ResumeTiming();
    const long vorher = anforderungen;
    benchmark::DoNotOptimize(Lege(neu));
    allokationen += anforderungen - vorher;
  }
  s.counters["allok"] = benchmark::Counter(static_cast<double>(allokationen) / static_cast<double>(s.iterations()));
  Beschrifte(s, art);
}
BENCHMARK(BM_FormatiereWarm)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

// --- the whole path ---------------------------------------------------------------------

struct Feld {
  std::shared_ptr<test::Probebox> Box = FrameworkElement::Neu<test::Probebox>();
  std::shared_ptr<Fensterwurzel> Wurzel;
  explicit Feld(const std::u16string& t) {
    Box->SetValue(TextElement::SchriftbibliothekProperty, Probe().Bibliothek);
    Box->SetValue(TextElement::FontFamilyProperty, std::u16string(u"DejaVu Sans"));
    Box->SetValue(TextElement::FontSizeProperty, 16.0);
    Box->SetAcceptsReturn(true);
    Box->SetzeTextVonAussen(t);
    Wurzel = std::make_shared<Fensterwurzel>(Box);
    Schritt();
  }
  void Schritt() {
    LayoutManager::Aktualisiere(Wurzel.get(), {800, 600});
    auto liste = DrawingList::CreateReusable();
    DrawingContext dc;
    dc.Open(liste);
    Wurzel->Zeichne(&dc);
    dc.Close();
  }
  // One key at the end: the bracket, the new layout, the drawing list.
  void Taste() {
    Box->Ersetze(u"x", Protokollart::Tippen);
    Schritt();
    Box->Loesche(true, false);
    Schritt();
  }
};

void BM_GanzerWeg(benchmark::State& s) {
  const int art = static_cast<int>(s.range(0));
  Feld f(Text(art));
  f.Box->Select(f.Box->Puffer().Laenge(), 0);
  const long vorher = anforderungen;
  for (auto _ : s) f.Taste();
  s.counters["allok/Taste"] =
      benchmark::Counter(static_cast<double>(anforderungen - vorher) / (2.0 * static_cast<double>(s.iterations())));
  s.counters["je Taste"] =
      benchmark::Counter(2, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  Beschrifte(s, art);
}
BENCHMARK(BM_GanzerWeg)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

// --- GTK 4 ------------------------------------------------------------------------------

std::string Utf8(const std::u16string& t) {
  std::string u;
  u.reserve(t.size());
  for (char16_t c : t) u.push_back(static_cast<char>(c));  // the texts are ASCII
  return u;
}

struct GtkPuffer {
  GtkTextBuffer* puffer = gtk_text_buffer_new(nullptr);
  explicit GtkPuffer(const std::u16string& t) {
    const std::string u = Utf8(t);
    gtk_text_buffer_set_text(puffer, u.data(), static_cast<int>(u.size()));
  }
  ~GtkPuffer() { g_object_unref(puffer); }
  GtkPuffer(const GtkPuffer&) = delete;
  GtkPuffer& operator=(const GtkPuffer&) = delete;
};

void BM_GtkTippenAmEnde(benchmark::State& s) {
  const int art = static_cast<int>(s.range(0));
  GtkPuffer g(Text(art));
  for (auto _ : s) gtk_text_buffer_insert_at_cursor(g.puffer, "x", 1);
  Beschrifte(s, art);
}
BENCHMARK(BM_GtkTippenAmEnde)->DenseRange(0, 2);

void BM_GtkTippenInDerMitte(benchmark::State& s) {
  const int art = static_cast<int>(s.range(0));
  GtkPuffer g(Text(art));
  const int mitte = gtk_text_buffer_get_char_count(g.puffer) / 2;
  for (auto _ : s) {
    GtkTextIter i;
    gtk_text_buffer_get_iter_at_offset(g.puffer, &i, mitte);
    gtk_text_buffer_insert(g.puffer, &i, "x", 1);
    GtkTextIter a = i;
    gtk_text_iter_backward_char(&a);
    gtk_text_buffer_delete(g.puffer, &a, &i);
  }
  Beschrifte(s, art);
}
BENCHMARK(BM_GtkTippenInDerMitte)->DenseRange(0, 2);

void BM_GtkCursorschritte(benchmark::State& s) {
  const int art = static_cast<int>(s.range(0));
  GtkPuffer g(Text(art));
  GtkTextIter start;
  gtk_text_buffer_get_iter_at_offset(g.puffer, &start, gtk_text_buffer_get_char_count(g.puffer) / 2);
  for (auto _ : s) {
    GtkTextIter i = start;
    gtk_text_iter_forward_cursor_position(&i);
    gtk_text_iter_backward_cursor_position(&i);
    gtk_text_iter_forward_word_end(&i);
    gtk_text_iter_backward_word_start(&i);
    gtk_text_iter_forward_to_line_end(&i);
    gtk_text_iter_set_line_offset(&i, 0);
    benchmark::DoNotOptimize(i);
  }
  Beschrifte(s, art);
}
BENCHMARK(BM_GtkCursorschritte)->DenseRange(0, 2);

void Paare() {
  // The whole path per keystroke against one warm layout of the text, interleaved: the ratio the
  // goal is stated in, free of the load's drift between two separate cases.
  for (int art : {0, 1, 2}) {
    const std::u16string t = Text(art), mit = t + u"x";
    Feld f(t);
    f.Box->Select(f.Box->Puffer().Laenge(), 0);
    vergleich::Paar(
        std::string("Ganzer Weg je Taste, ") + Name(art), "Formatiere warm", [&] { f.Taste(); },
        [&] {
          benchmark::DoNotOptimize(Lege(mit));
          benchmark::DoNotOptimize(Lege(t));
        },
        art == 0 ? 400 : 1);
  }
  for (int art : {0, 1, 2}) {
    const std::u16string t = Text(art);
    TextPuffer p;
    p.SetzeText(t);
    GtkPuffer g(t);
    const std::int32_t mitte = p.Laenge() / 2;
    const int gmitte = gtk_text_buffer_get_char_count(g.puffer) / 2;
    constexpr int kTasten = 4096;
    vergleich::Paar(
        std::string("Taste in der Mitte, ") + Name(art), "GtkTextBuffer insert/delete",
        [&] {
          for (int i = 0; i < kTasten; ++i) {
            p.Waehle(mitte, mitte);
            p.Ersetze(u"x", Protokollart::Tippen);
            p.LoescheRueckwaerts(false);
          }
        },
        [&] {
          for (int i = 0; i < kTasten; ++i) {
            GtkTextIter it;
            gtk_text_buffer_get_iter_at_offset(g.puffer, &it, gmitte);
            gtk_text_buffer_insert(g.puffer, &it, "x", 1);
            GtkTextIter a = it;
            gtk_text_iter_backward_char(&a);
            gtk_text_buffer_delete(g.puffer, &a, &it);
          }
        });
    vergleich::Paar(
        std::string("Cluster, Wort, Zeilenenden, ") + Name(art), "GtkTextIter",
        [&] {
          for (int i = 0; i < kTasten; ++i) {
            std::int32_t c = Wortgrenzen::NaechsteGrenze(t, mitte);
            c = Wortgrenzen::VorigeGrenze(t, c);
            c = Wortgrenzen::NaechstesWort(t, c);
            c = Wortgrenzen::VorigesWort(t, c);
            c = p.ZeilenEnde(c);
            benchmark::DoNotOptimize(p.ZeilenAnfang(c));
          }
        },
        [&] {
          GtkTextIter start;
          gtk_text_buffer_get_iter_at_offset(g.puffer, &start, gmitte);
          for (int i = 0; i < kTasten; ++i) {
            GtkTextIter it = start;
            gtk_text_iter_forward_cursor_position(&it);
            gtk_text_iter_backward_cursor_position(&it);
            gtk_text_iter_forward_word_end(&it);
            gtk_text_iter_backward_word_start(&it);
            gtk_text_iter_forward_to_line_end(&it);
            gtk_text_iter_set_line_offset(&it, 0);
            benchmark::DoNotOptimize(it);
          }
        });
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (!std::filesystem::exists(kDejaVu)) {
    std::fprintf(stderr, "DejaVu Sans fehlt (fonts-dejavu-core)\n");
    return 1;
  }
  return vergleich::Hauptprogramm(argc, argv, &Paare);
}
