// vergleich: ui_controls PkgConfig::VARNEK_GTK4
// Keystrokes into a multi-line TextBox as a person makes them: key and text records through the
// input manager of a window root, each followed by the frame's layout pass. Texts of 1 KiB,
// 1 MiB (UTF-16 code units, lines of 64) and 100,000 lines. Typing a character at the end (and
// Backspace, so that the size stays), typing in the middle, and caret moves: Left/Right,
// Ctrl+Left/Right, Home/End, Up/Down. Every text change writes `Text` once (a copy of the whole
// text) and lays the text out again, so a keystroke grows with the text: its cost is shown beside
// one warm `TextFormatierer::Formatiere` of the same text (goal: at most 1.5 times that) and
// beside GTK 4's GtkTextBuffer (insert and delete at the end, cursor moves by character, word,
// line end and line), which keeps its lines in a tree and lays nothing out. The allocations of one
// keystroke at the end and of one caret move are reported.
#include <benchmark/benchmark.h>
#include <gtk/gtk.h>

#include "basis/Allokationszaehler.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "bench/Schriftbibliothek.h"
#include "bench/Vergleich.h"
#include "text/TextFormatierer.h"
#include "ui/controls/base/TextElement.h"
#include "ui/controls/editing/TextBox.h"
#include "ui/core/EingabeEreignis.h"
#include "ui/core/EingabeVerwaltung.h"
#include "ui/core/Fensterwurzel.h"

namespace {

using namespace varnek;
using namespace varnek::ui;

constexpr Size kFenster{640, 480};

enum class Groesse : std::uint8_t { KiB, MiB, Zeilen };

const char* Name(Groesse g) {
  switch (g) {
    case Groesse::KiB: return "1 KiB";
    case Groesse::MiB: return "1 MiB";
    case Groesse::Zeilen: return "100.000 Zeilen";
  }
  return "";
}

// Lines of words with an umlaut now and then; each line ends with a line feed.
std::u16string Text(Groesse g) {
  static const char16_t* const woerter[] = {u"Frist", u"Bescheid", u"läuft", u"am",        u"Ende",
                                            u"des",   u"Monats",   u"ab",    u"Einspruch", u"möglich"};
  std::u16string t;
  auto zeile = [&](std::size_t laenge, int n) {
    std::u16string z;
    for (int w = n; z.size() + 1 < laenge; ++w) {
      if (!z.empty()) z += u' ';
      z += woerter[w % 10];
    }
    z.resize(laenge - 1, u'x');
    t += z;
    t += u'\n';
  };
  if (g == Groesse::Zeilen) {
    for (int i = 0; i < 100000; ++i) zeile(40, i);
  } else {
    const std::size_t ziel = g == Groesse::KiB ? 1024 : 1024 * 1024;
    for (int i = 0; t.size() < ziel; ++i) zeile(64, i);
    t.resize(ziel);
  }
  return t;
}

// A text box filling a window root with an input manager: what the window binding does with a
// host's records, without a host.
struct Feld {
  std::shared_ptr<TextBox> Box = FrameworkElement::Neu<TextBox>();
  std::shared_ptr<Fensterwurzel> Wurzel;
  std::unique_ptr<EingabeVerwaltung> Verwaltung;
  std::int64_t Zeit = 1000;

  explicit Feld(const std::u16string& text) {
    Box->SetValue(TextElement::SchriftbibliothekProperty, vergleich::DejaVuBibliothek());
    Box->SetValue(TextElement::FontFamilyProperty, std::u16string(u"DejaVu Sans"));
    Box->SetValue(TextElement::FontSizeProperty, 14.0);
    Box->SetAcceptsReturn(true);
    Box->SetText(text);
    Wurzel = std::make_shared<Fensterwurzel>(Box);
    Verwaltung = std::make_unique<EingabeVerwaltung>(Wurzel.get());
    Lege();
    Box->Focus();
    Lege();
  }
  void Lege() { LayoutManager::Aktualisiere(Wurzel.get(), kFenster); }
  void Taste(Key key, ModifierKeys m = ModifierKeys::None) {
    Zeit += 100;
    Verwaltung->Verarbeite(EingabeEreignis::Taste(true, key, m, false, Zeit, 0));
    Verwaltung->Verarbeite(EingabeEreignis::Taste(false, key, m, false, Zeit, 0));
    Lege();
  }
  void Zeichen(char32_t z) {
    Zeit += 100;
    Verwaltung->Verarbeite(EingabeEreignis::Taste(true, Key::X, ModifierKeys::None, false, Zeit, 0));
    Verwaltung->Verarbeite(EingabeEreignis::Text(static_cast<std::int32_t>(z), ModifierKeys::None, Zeit));
    Verwaltung->Verarbeite(EingabeEreignis::Taste(false, Key::X, ModifierKeys::None, false, Zeit, 0));
    Lege();
  }
  void Caret(std::int32_t i) {
    Box->Waehle(i, i);
    Lege();
  }
};

std::unique_ptr<Feld>& FeldFuer(Groesse g) {
  static std::unique_ptr<Feld> felder[3];
  auto& f = felder[static_cast<int>(g)];
  if (!f) f = std::make_unique<Feld>(Text(g));
  return f;
}

// Each iteration is two keystrokes that leave the text as it was.
void Tippen(benchmark::State& state) {
  const auto g = static_cast<Groesse>(state.range(0));
  const bool mitte = state.range(1) != 0;
  Feld& f = *FeldFuer(g);
  const auto laenge = static_cast<std::int32_t>(f.Box->Puffer().Laenge());
  f.Caret(mitte ? laenge / 2 : laenge);
  for (auto _ : state) {
    f.Zeichen(U'ä');
    f.Taste(Key::Back);
  }
  if (f.Box->Puffer().Laenge() != laenge) state.SkipWithError("Text geändert");
  state.SetItemsProcessed(state.iterations() * 2);
  state.SetLabel(std::string(Name(g)) + (mitte ? ", Mitte" : ", Ende") + ", Zeit je Zeichen und Rücktaste");
}
BENCHMARK(Tippen)->ArgsProduct({{0, 1, 2}, {0, 1}})->ArgNames({"Groesse", "Mitte"})->Unit(benchmark::kMicrosecond);

// Each iteration is a move there and back, in the middle of the text.
void Caretbewegung(benchmark::State& state) {
  const auto g = static_cast<Groesse>(state.range(0));
  const int art = static_cast<int>(state.range(1));
  Feld& f = *FeldFuer(g);
  const auto laenge = static_cast<std::int32_t>(f.Box->Puffer().Laenge());
  // A word's middle on a line of its own, half-way down.
  std::int32_t mitte = laenge / 2;
  const std::u16string_view t = f.Box->Puffer().Text();
  while (mitte < laenge && t[mitte] != u'\n') ++mitte;
  mitte += 10;
  f.Caret(mitte);
  static const struct {
    Key hin, her;
    ModifierKeys m;
    const char* name;
  } arten[] = {{Key::Right, Key::Left, ModifierKeys::None, "Zeichen"},
               {Key::Right, Key::Left, ModifierKeys::Control, "Wort"},
               {Key::End, Key::Home, ModifierKeys::None, "Zeilenrand"},
               {Key::Down, Key::Up, ModifierKeys::None, "Zeile"}};
  const auto& a = arten[art];
  for (auto _ : state) {
    f.Taste(a.hin, a.m);
    f.Taste(a.her, a.m);
  }
  state.SetItemsProcessed(state.iterations() * 2);
  state.SetLabel(std::string(Name(g)) + ", " + a.name + ", Zeit je Schritt hin und zurück");
}
BENCHMARK(Caretbewegung)
    ->ArgsProduct({{0, 1, 2}, {0, 1, 2, 3}})
    ->ArgNames({"Groesse", "Art"})
    ->Unit(benchmark::kMicrosecond);

// One warm layout of the whole text, as the view makes it after a change.
void Formatieren(benchmark::State& state) {
  const auto g = static_cast<Groesse>(state.range(0));
  Feld& f = *FeldFuer(g);
  const auto schrift = TextElement::LoeseSchrift(f.Box.get());
  const text::TextFormatierer formatierer(vergleich::DejaVuBibliothek());
  const auto text = std::make_shared<const std::u16string>(f.Box->Puffer().Text());
  for (auto _ : state)
    benchmark::DoNotOptimize(formatierer.Formatiere(text.get(), schrift, 14.0, std::numeric_limits<double>::infinity(),
                                                    text::TextAusrichtung::Links));
  state.SetLabel(Name(g));
}
BENCHMARK(Formatieren)->DenseRange(0, 2)->ArgName("Groesse")->Unit(benchmark::kMicrosecond);

// GTK's buffer with the same text; the cursor is the insert mark.
struct GtkPuffer {
  GtkTextBuffer* puffer = gtk_text_buffer_new(nullptr);
  explicit GtkPuffer(const std::u16string& text) {
    std::string utf8;
    for (char16_t z : text) {
      if (z < 0x80) {
        utf8 += static_cast<char>(z);
      } else if (z < 0x800) {
        utf8 += static_cast<char>(0xC0 | (z >> 6));
        utf8 += static_cast<char>(0x80 | (z & 0x3F));
      } else {
        utf8 += static_cast<char>(0xE0 | (z >> 12));
        utf8 += static_cast<char>(0x80 | ((z >> 6) & 0x3F));
        utf8 += static_cast<char>(0x80 | (z & 0x3F));
      }
    }
    gtk_text_buffer_set_text(puffer, utf8.data(), static_cast<int>(utf8.size()));
  }
  ~GtkPuffer() { g_object_unref(puffer); }
  GtkPuffer(const GtkPuffer&) = delete;
  GtkPuffer& operator=(const GtkPuffer&) = delete;
  GtkTextIter Cursor() {
    GtkTextIter i;
    gtk_text_buffer_get_iter_at_mark(puffer, &i, gtk_text_buffer_get_insert(puffer));
    return i;
  }
  void Setze(GtkTextIter& i) { gtk_text_buffer_place_cursor(puffer, &i); }
  // A typed ä at the cursor, then Backspace.
  void Tippen() {
    GtkTextIter i = Cursor();
    gtk_text_buffer_insert(puffer, &i, "\xC3\xA4", 2);
    GtkTextIter ende = Cursor(), anfang = ende;
    gtk_text_iter_backward_cursor_position(&anfang);
    gtk_text_buffer_delete(puffer, &anfang, &ende);
  }
  void Bewege(int art) {
    GtkTextIter i = Cursor();
    switch (art) {
      case 0:
        gtk_text_iter_forward_cursor_position(&i);
        Setze(i);
        gtk_text_iter_backward_cursor_position(&i);
        break;
      case 1:
        gtk_text_iter_forward_word_end(&i);
        Setze(i);
        gtk_text_iter_backward_word_start(&i);
        break;
      case 2: {
        const int zeile = gtk_text_iter_get_line(&i);
        gtk_text_iter_forward_to_line_end(&i);
        Setze(i);
        gtk_text_buffer_get_iter_at_line(puffer, &i, zeile);
        break;
      }
      default: {
        const int spalte = gtk_text_iter_get_line_offset(&i);
        gtk_text_iter_forward_line(&i);
        gtk_text_iter_set_line_offset(&i, std::min(spalte, gtk_text_iter_get_chars_in_line(&i) - 1));
        Setze(i);
        gtk_text_iter_backward_line(&i);
        gtk_text_iter_set_line_offset(&i, spalte);
        break;
      }
    }
    Setze(i);
  }
};

void Paare() {
  namespace a = basis::allokationen;
  for (Groesse g : {Groesse::KiB, Groesse::MiB, Groesse::Zeilen}) {
    Feld& f = *FeldFuer(g);
    const auto laenge = static_cast<std::int32_t>(f.Box->Puffer().Laenge());
    const std::u16string text(f.Box->Puffer().Text());
    GtkPuffer sie(text);
    const int n = g == Groesse::KiB ? 200 : 4;
    f.Caret(laenge);
    GtkTextIter ende;
    gtk_text_buffer_get_end_iter(sie.puffer, &ende);
    sie.Setze(ende);
    vergleich::Paar(
        std::string("TextBox ") + Name(g) + ", Zeichen und Rücktaste am Ende", "GtkTextBuffer einfügen, löschen",
        [&] {
          f.Zeichen(U'ä');
          f.Taste(Key::Back);
        },
        [&] { sie.Tippen(); }, n);
    // Beside one warm layout of the same text: the goal is at most 1.5 per keystroke.
    const auto schrift = TextElement::LoeseSchrift(f.Box.get());
    const text::TextFormatierer formatierer(vergleich::DejaVuBibliothek());
    const auto kopie = std::make_shared<const std::u16string>(text);
    vergleich::Paar(
        std::string("TextBox ") + Name(g) + ", eine Taste am Ende", "ein warmes Formatiere", [&] { f.Zeichen(U'ä'); },
        [&] {
          benchmark::DoNotOptimize(formatierer.Formatiere(
              kopie.get(), schrift, 14.0, std::numeric_limits<double>::infinity(), text::TextAusrichtung::Links));
        },
        1, [&] { f.Taste(Key::Back); });
    const std::int32_t mitte = [&] {
      std::int32_t m = laenge / 2;
      while (m < laenge && text[m] != u'\n') ++m;
      return m + 10;
    }();
    static const char* const namen[] = {"Zeichen", "Wort", "Zeilenrand", "Zeile"};
    static const Key hin[] = {Key::Right, Key::Right, Key::End, Key::Down};
    static const Key her[] = {Key::Left, Key::Left, Key::Home, Key::Up};
    for (int art = 0; art < 4; ++art) {
      f.Caret(mitte);
      GtkTextIter i;
      gtk_text_buffer_get_iter_at_offset(sie.puffer, &i, mitte);
      sie.Setze(i);
      const ModifierKeys m = art == 1 ? ModifierKeys::Control : ModifierKeys::None;
      vergleich::Paar(
          std::string("TextBox ") + Name(g) + ", Caret " + namen[art] + " hin und her", "GtkTextBuffer Cursor",
          [&] {
            for (int k = 0; k < 50; ++k) {
              f.Taste(hin[art], m);
              f.Taste(her[art], m);
            }
          },
          [&] {
            for (int k = 0; k < 50; ++k) sie.Bewege(art);
          },
          1);
    }
    // What one keystroke and one caret move allocate.
    f.Caret(laenge);
    f.Zeichen(U'ä');
    f.Taste(Key::Back);
    a::anforderungen = 0;
    a::bytes = 0;
    a::zaehlen = true;
    f.Zeichen(U'ä');
    a::zaehlen = false;
    const auto tippen = static_cast<long long>(a::anforderungen.load());
    const auto tippenBytes = static_cast<long long>(a::bytes.load());
    f.Taste(Key::Back);
    f.Caret(mitte);
    f.Taste(Key::Right);
    a::anforderungen = 0;
    a::bytes = 0;
    a::zaehlen = true;
    f.Taste(Key::Left);
    a::zaehlen = false;
    const auto schritt = static_cast<long long>(a::anforderungen.load());
    const auto schrittBytes = static_cast<long long>(a::bytes.load());
    a::anforderungen = 0;
    a::bytes = 0;
    a::zaehlen = true;
    benchmark::DoNotOptimize(formatierer.Formatiere(kopie.get(), schrift, 14.0, std::numeric_limits<double>::infinity(),
                                                    text::TextAusrichtung::Links));
    a::zaehlen = false;
    std::printf(
        "Allokationen %s: eine Taste am Ende %lld (%lld Bytes), ein warmes Formatiere %lld (%lld Bytes), "
        "ein Caretschritt %lld (%lld Bytes)\n",
        Name(g), tippen, tippenBytes, static_cast<long long>(a::anforderungen.load()),
        static_cast<long long>(a::bytes.load()), schritt, schrittBytes);
  }
}

}  // namespace

int main(int argc, char** argv) { return vergleich::Hauptprogramm(argc, argv, &Paare); }
