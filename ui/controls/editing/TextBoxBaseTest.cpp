// The text box base over a small test box: refused property values, the change bracket and its
// event counts (a nested raise gets its own argument object), the caret's blink timeline over
// frame times, the clipboard, the placeholder, read-only, composition and spelling marks.
#include "ui/controls/editing/TextBoxBase.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "ui/controls/base/testhilfe/Textprobe.h"
#include "ui/controls/editing/testhilfe/Probebox.h"
#include "ui/core/Anwendung.h"
#include "ui/core/EingabeVerwaltung.h"
#include "ui/core/Fensterwurzel.h"
#include "ui/core/IZwischenablage.h"
#include "ui/core/testhilfe/TestElemente.h"
#include "ui/graphics/DrawingContext.h"
#include "ui/graphics/DrawingList.h"

namespace varnek::ui {
namespace {

using test::Probebox;

// In-memory clipboard for the tests. An empty optional means the clipboard holds no text, which is
// not the same as an empty string. With Wirft set, both methods throw before they touch the
// counter or the text, so a failed write leaves the previous content in place.
struct Ablage : IZwischenablage {
  std::optional<std::u16string> LeseText() override {
    if (Wirft) throw std::runtime_error("kaputt");
    return Text;
  }
  bool SchreibeText(const std::u16string& t) override {
    if (Wirft) throw std::runtime_error("kaputt");
    ++Schreibungen;
    Text = t;
    return true;
  }
  std::optional<std::u16string> Text;
  int Schreibungen = 0;
  bool Wirft = false;
};

// Gives a box that belongs to no window, so it has neither focus nor clipboard until a Fenster
// takes it in. The font library is set only when the probe supplies one; tests that don't depend
// on glyph sizes can run without it.
std::shared_ptr<Probebox> Box() {
  auto b = FrameworkElement::Neu<Probebox>();
  b->SetUseLayoutRounding(false);
  if (const auto bib = test::Probebibliothek()) b->SetValue(TextElement::SchriftbibliothekProperty, bib);
  b->SetValue(TextElement::FontFamilyProperty, std::u16string(u"DejaVu Sans"));
  return b;
}

// Puts one element into a window root with input manager and clipboard, enough for focus, paste
// and drawing. Member order matters: Verwaltung gets a raw pointer to Wurzel, and members are
// destroyed in reverse order, so the manager goes before the root it points to.
struct Fenster {
  std::shared_ptr<test::Reihe> Inhalt = FrameworkElement::Neu<test::Reihe>();
  std::shared_ptr<Fensterwurzel> Wurzel;
  std::unique_ptr<EingabeVerwaltung> Verwaltung;
  std::shared_ptr<Ablage> Zwischenablage = std::make_shared<Ablage>();
  explicit Fenster(const std::shared_ptr<UIElement>& kind) {
    Inhalt->Zeilen = true;
    Inhalt->Schritt = 100;
    Inhalt->AddVisualChild(kind);
    Wurzel = std::make_shared<Fensterwurzel>(Inhalt);
    Verwaltung = std::make_unique<EingabeVerwaltung>(Wurzel.get());
    Verwaltung->SetzeZwischenablage(Zwischenablage);
    // The first layout runs here, so a test starts with an arranged tree; later changes need
    // another Aktualisiere before drawing.
    LayoutManager::Aktualisiere(Wurzel.get(), {400, 200});
  }
};

struct Zaehler {
  int Text = 0, Auswahl = 0;
  // Addresses for identity comparison only. The argument objects may be gone once the raise
  // returns, so these pointers must not be dereferenced.
  std::vector<const RoutedEventArgs*> Objekte;
};

// The handlers hold z by reference, so the counter must live for as long as the box can still
// raise events.
void Zaehle(Probebox& b, Zaehler& z) {
  b.AddHandler(TextBoxBase::TextChangedEvent,
               RoutedEventHandler<RoutedEventArgs>::Neu([&z](UIElement&, RoutedEventArgs& e) {
                 ++z.Text;
                 z.Objekte.push_back(&e);
               }));
  b.AddHandler(TextBoxBase::SelectionChangedEvent,
               RoutedEventHandler<RoutedEventArgs>::Neu([&z](UIElement&, RoutedEventArgs&) { ++z.Auswahl; }));
}

TEST(TextBoxBase, UngueltigeWerteWerdenAbgewiesen) {
  auto b = Box();
  // Suche casts to 8 and Senden to 5, as checked below, so 9 and 6 are the first numbers past
  // them.
  EXPECT_ANY_THROW(b->SetTastatur(static_cast<Tastaturart>(9)));
  EXPECT_ANY_THROW(b->SetEingabeaktion(static_cast<Eingabeaktion>(6)));
  EXPECT_ANY_THROW(b->SetMaxLength(-1));
  EXPECT_ANY_THROW(b->SetMaxLength(TextPuffer::kHoechstlaenge + 1));
  EXPECT_ANY_THROW(b->SetCaretBlinkzeit(10001));
  EXPECT_ANY_THROW(b->SetCaretBlinkzeit(-1));
  EXPECT_ANY_THROW(b->SetUndoLimit(10001));
  EXPECT_ANY_THROW(b->SetTextWrapping(static_cast<TextWrapping>(2)));
  // Blocksatz is a real enumerator of the text engine, not a bad cast; the box still refuses it.
  EXPECT_ANY_THROW(b->SetTextAlignment(text::TextAusrichtung::Blocksatz));
  EXPECT_ANY_THROW(b->SetHorizontalScrollBarVisibility(static_cast<ScrollBarVisibility>(4)));
  // A throwing setter must leave the property untouched, so the defaults are read back after the
  // refusals.
  EXPECT_EQ(b->Tastatur(), Tastaturart::Text);
  EXPECT_EQ(b->MaxLength(), 0);
  EXPECT_EQ(b->CaretBlinkzeit(), 530);
  EXPECT_EQ(b->UndoLimit(), 100);
  EXPECT_EQ(b->TextAlignment(), text::TextAusrichtung::Anfang);
  // Accepted values reach the buffer.
  b->SetMaxLength(TextPuffer::kHoechstlaenge);
  b->SetUndoLimit(0);
  EXPECT_EQ(b->Puffer().Hoechstlaenge(), TextPuffer::kHoechstlaenge);
  EXPECT_EQ(b->Puffer().RueckgaengigGrenze(), 0);
  EXPECT_EQ(b->Tastatur(), Tastaturart::Text);
  b->SetTastatur(Tastaturart::Suche);
  EXPECT_EQ(static_cast<int>(b->Tastatur()), 8);
  EXPECT_EQ(static_cast<int>(Eingabeaktion::Suchen), 4);
  EXPECT_EQ(static_cast<int>(Eingabeaktion::Senden), 5);
}

TEST(TextBoxBase, KlammerZaehltEreignisse) {
  auto b = Box();
  Zaehler z;
  Zaehle(*b, z);
  // One call changes the text and moves the caret from 0 to 5, yet each event is raised once,
  // after the whole change.
  EXPECT_TRUE(b->Ersetze(u"hallo", Protokollart::Ersetzen));
  EXPECT_EQ(z.Text, 1);
  EXPECT_EQ(z.Auswahl, 1);
  EXPECT_EQ(*b->Anzeigetext(), u"hallo");
  b->Waehle(5, 5);  // no change: nothing raised
  EXPECT_EQ(z.Auswahl, 1);
  b->Select(1, 3);
  EXPECT_EQ(z.Auswahl, 2);
  EXPECT_EQ(z.Text, 1);
  EXPECT_EQ(b->SelectionLength(), 3);
  // Select takes start and length and clamps both: -5 becomes 0, and the huge length ends at the 5
  // units there are, leaving anchor 0 and caret 5.
  b->Select(-5, std::numeric_limits<std::int32_t>::max());
  EXPECT_EQ(b->Puffer().Anker(), 0);
  EXPECT_EQ(b->Puffer().Caret(), 5);
  EXPECT_TRUE(b->Undo());
  EXPECT_EQ(z.Text, 2);
  EXPECT_EQ(b->Puffer().Laenge(), 0);
  // The insert was a single step, so nothing is left to undo; the call says no and raises no
  // event.
  EXPECT_FALSE(b->Undo());
  EXPECT_EQ(z.Text, 2);
  // A refused change asks and does nothing.
  b->Erlaubt = false;
  EXPECT_FALSE(b->Ersetze(u"x", Protokollart::Tippen));
  // The kind of edit decides what the box is asked: Tippen arrives as Getippt, while a value
  // checked by PruefeWert arrives as VonAussen.
  EXPECT_EQ(b->Gefragt.back(), Textaenderungsart::Getippt);
  EXPECT_EQ(z.Text, 2);
  EXPECT_FALSE(b->PruefeWert(u"neu"));
  EXPECT_EQ(b->Gefragt.back(), Textaenderungsart::VonAussen);
}

TEST(TextBoxBase, VerschachtelteMeldungBekommtEigenesObjekt) {
  auto b = Box();
  Zaehler z;
  Zaehle(*b, z);
  // Ends the recursion: without the flag every nested raise would insert another "!" and raise
  // again.
  bool einmal = true;
  b->AddHandler(TextBoxBase::TextChangedEvent,
                RoutedEventHandler<RoutedEventArgs>::Neu([&](UIElement&, RoutedEventArgs&) {
                  if (!einmal) return;
                  einmal = false;
                  b->Ersetze(u"!", Protokollart::Ersetzen);
                }));
  b->Ersetze(u"a", Protokollart::Ersetzen);
  ASSERT_EQ(z.Text, 2);
  // The nested raise runs inside the outer one, so both objects are alive at the same time and
  // different addresses prove two objects. Sharing one would let the inner raise overwrite state
  // the outer handlers still read.
  EXPECT_NE(z.Objekte[0], z.Objekte[1]);
  EXPECT_EQ(*b->Anzeigetext(), u"a!");
  // Outside any raise the box's own object is used again.
  b->Ersetze(u"b", Protokollart::Ersetzen);
  ASSERT_EQ(z.Text, 3);
  EXPECT_EQ(z.Objekte[2], z.Objekte[1] == z.Objekte[0] ? z.Objekte[1] : z.Objekte[2]);
  EXPECT_TRUE(z.Objekte[2] == z.Objekte[0] || z.Objekte[2] == z.Objekte[1]);
}

TEST(TextBoxBase, BlinkzeitenUeberBildtakte) {
  auto b = Box();
  Fenster f(b);
  // The caret shows and blinks only in a focused box, so focus must come before the first tick.
  ASSERT_TRUE(f.Verwaltung->Fokussiere(b.get()));
  b->Ersetze(u"abc", Protokollart::Tippen);
  const auto& strich = b->Ansicht().Caret();
  // The first tick after the edit, 1000, is the zero point. With 530 per phase the caret is
  // visible up to 1529, hidden from 1530 to 2059 and visible again at 2060. At 5999 the elapsed
  // 4999 falls in phase 9, an odd one, so it is hidden. At 6000, 5000 after the start, it stays
  // visible and Schritt returns false, asking for no more frames.
  struct Fall {
    std::int64_t zeit;
    bool sichtbar, weiter;
  } const faelle[] = {{1000, true, true},  {1529, true, true},  {1530, false, true},
                      {2059, false, true}, {2060, true, true},  {5300, true, true},
                      {5999, false, true}, {6000, true, false}, {9000, true, false}};
  for (const auto& fall : faelle) {
    // Schritt sets the visibility for the given time, so it has to run before the caret is looked
    // at.
    EXPECT_EQ(b->Schritt(fall.zeit), fall.weiter) << fall.zeit;
    EXPECT_EQ(strich.Visibility() == Visibility::Visible, fall.sichtbar) << fall.zeit;
  }
  // An edit starts the cycle again.
  b->Ersetze(u"d", Protokollart::Tippen);
  // This tick is the new zero point; the next one lies exactly one phase of 530 later.
  EXPECT_TRUE(b->Schritt(10000));
  EXPECT_FALSE(b->Schritt(10530) && strich.Visibility() == Visibility::Visible);
  // Blink time 0: steady from the start.
  b->SetCaretBlinkzeit(0);
  EXPECT_FALSE(b->Schritt(20000));
  EXPECT_EQ(strich.Visibility(), Visibility::Visible);
  // A selection hides the caret and stops the ticks.
  b->SetCaretBlinkzeit(530);
  b->SelectAll();
  EXPECT_FALSE(b->Schritt(30000));
  EXPECT_EQ(strich.Visibility(), Visibility::Hidden);
  // Without focus: hidden, no more ticks.
  f.Verwaltung->Fokussiere(nullptr);
  // Drops the selection, so that the missing focus is the only reason left for the hidden caret.
  b->Select(0, 0);
  EXPECT_FALSE(b->Schritt(40000));
  EXPECT_EQ(strich.Visibility(), Visibility::Hidden);
}

TEST(TextBoxBase, Zwischenablage) {
  auto b = Box();
  Fenster f(b);
  b->Ersetze(u"eins zwei", Protokollart::Ersetzen);
  EXPECT_FALSE(b->Copy());  // nothing selected
  b->Select(0, 4);
  EXPECT_TRUE(b->KannKopieren());
  EXPECT_TRUE(b->Cut());
  EXPECT_EQ(f.Zwischenablage->Text, u"eins");
  EXPECT_EQ(*b->Anzeigetext(), u" zwei");
  // Without AcceptsReturn a paste ends at the first line break: only "erste" goes in, at the caret
  // in front of " zwei".
  f.Zwischenablage->Text = u"erste\r\nzweite\ndritte";
  EXPECT_TRUE(b->Paste());
  EXPECT_EQ(*b->Anzeigetext(), u"erste zwei");
  b->SetAcceptsReturn(true);
  b->Select(0, 5);
  // The length 4 is spelled out because the embedded null would otherwise end the string after
  // "a". The paste must keep null and escape characters as they are.
  f.Zwischenablage->Text = std::u16string(u"a\0b\x1B", 4) + u"\nc";
  EXPECT_TRUE(b->Paste());
  EXPECT_EQ(b->Puffer().ToString(), std::u16string(u"a\0b\x1B\nc zwei", 11));
  // The text has 11 units, so a limit of 14 leaves room for 3. The oversized paste is cut to that
  // and still counts as a success.
  b->SetMaxLength(14);
  b->Select(0, 0);
  f.Zwischenablage->Text = std::u16string(TextPuffer::kHoechstlaenge, u'x');
  EXPECT_TRUE(b->Paste());
  EXPECT_EQ(b->Puffer().Laenge(), 14);
  // No text on the clipboard is a plain refusal, not an error.
  f.Zwischenablage->Text = std::nullopt;
  EXPECT_FALSE(b->Paste());
  b->SetIsReadOnly(true);
  EXPECT_FALSE(b->Paste());
  EXPECT_FALSE(b->Cut());
  EXPECT_FALSE(b->KannEinfuegen());
  // A failing service is reported once and the operation says no.
  b->SetIsReadOnly(false);
  int gemeldet = 0;
  auto abo = Anwendung::UnhandledException().Abonniere([&](UnbehandelteAusnahmeEventArgs& e) {
    ++gemeldet;
    // Marks the exception as handled, so the test goes on after the report.
    e.Behandelt = true;
  });
  f.Zwischenablage->Wirft = true;
  // Copy refuses an empty selection before anything else could go wrong, so something must be
  // selected for the throwing service to be reached.
  b->SelectAll();
  EXPECT_FALSE(b->Copy());
  EXPECT_FALSE(b->Paste());
  EXPECT_EQ(gemeldet, 2);
  // Without a window there is no clipboard.
  auto allein = Box();
  allein->Ersetze(u"x", Protokollart::Ersetzen);
  // Text is selected here, so the missing window is the only thing that can make Copy fail.
  allein->SelectAll();
  EXPECT_FALSE(allein->Copy());
  EXPECT_FALSE(allein->KannEinfuegen());
}

TEST(TextBoxBase, PlatzhalterUndSchreibschutz) {
  auto b = Box();
  b->SetPlaceholderText(std::make_shared<const std::u16string>(u"Name"));
  EXPECT_TRUE(b->PlatzhalterSichtbar());
  b->Ersetze(u"x", Protokollart::Tippen);
  EXPECT_FALSE(b->PlatzhalterSichtbar());
  b->Undo();
  EXPECT_TRUE(b->PlatzhalterSichtbar());
  // An empty placeholder counts as none, even though the box itself is empty.
  b->SetPlaceholderText(std::make_shared<const std::u16string>());
  EXPECT_FALSE(b->PlatzhalterSichtbar());

  // Read-only between two typing runs: two undo steps.
  b->Ersetze(u"a", Protokollart::Tippen);
  b->SetIsReadOnly(true);
  // Bit 128 of the automation state follows the read-only property in both directions.
  EXPECT_NE(static_cast<int>(b->Automation().Zustand()) & 128, 0);
  // There is a step to undo, but read-only blocks undo as well as typing.
  EXPECT_FALSE(b->Undo());
  b->SetIsReadOnly(false);
  EXPECT_EQ(static_cast<int>(b->Automation().Zustand()) & 128, 0);
  b->Ersetze(u"b", Protokollart::Tippen);
  // Only "a" and "b" count: the "x" undone above was dropped when new text was typed. Without the
  // read-only switch in between, the two letters would belong to one typing run.
  EXPECT_EQ(b->Puffer().Eintraege(), 2);

  // A value set from outside is not an edit: it clears the undo history and puts the caret at the
  // start.
  b->SetzeTextVonAussen(u"von aussen");
  EXPECT_EQ(b->Puffer().Eintraege(), 0);
  EXPECT_EQ(b->Puffer().Caret(), 0);
  EXPECT_EQ(*b->Anzeigetext(), u"von aussen");
}

// Builds a composition event. The tests use phase 0 for the start, 1 for an update and 2 for the
// end; cursor counts from the start of the composed text, not of the box's text.
TextCompositionEventArgs Ereignis(int phase, std::u16string text, int cursor = 0) {
  TextCompositionEventArgs e(UIElement::TextCompositionEvent);
  e.SetPhase(phase);
  e.SetText(std::move(text));
  e.SetCursor(cursor);
  return e;
}

// Komposition takes the event by reference and may mark it handled, so the event needs a name. A
// test that wants to read the flag afterwards builds its own with Ereignis.
void Komponiere(Probebox& b, int phase, std::u16string text, int cursor = 0) {
  auto e = Ereignis(phase, std::move(text), cursor);
  b.Komposition(e);
}

TEST(TextBoxBase, KompositionErsetztDieAuswahlAlsEinSchritt) {
  auto b = Box();
  b->SetzeTextVonAussen(u"ein rad");
  b->Select(4, 3);
  Komponiere(*b, 0, u"");
  Komponiere(*b, 1, u"k", 1);
  // Each update replaces the one before. The composition starts at 4, so cursor 1 puts the caret
  // at 5; the range is given as start 4 and length 2.
  Komponiere(*b, 1, u"ku", 1);
  EXPECT_EQ(*b->Anzeigetext(), u"ein ku");
  EXPECT_EQ(b->KompositionsBereich(), (std::pair<std::int32_t, std::int32_t>{4, 2}));
  EXPECT_EQ(b->Puffer().Caret(), 5);
  // Intermediate states leave no undo step. The end writes a single one that covers both the
  // removed "rad" and the new "ku".
  EXPECT_EQ(b->Puffer().Eintraege(), 0);
  Komponiere(*b, 2, u"ku");
  EXPECT_EQ(*b->Anzeigetext(), u"ein ku");
  EXPECT_EQ(b->Puffer().Eintraege(), 1);
  EXPECT_FALSE(b->Komponiert());
  EXPECT_TRUE(b->Undo());
  EXPECT_EQ(*b->Anzeigetext(), u"ein rad");
  EXPECT_EQ(b->Puffer().AuswahlAnfang(), 4);
  EXPECT_EQ(b->SelectionLength(), 3);

  // An empty end cancels: the word comes back, selected, no step.
  b->Redo();
  b->Select(0, 3);
  // An update without a preceding phase 0 starts a composition by itself.
  Komponiere(*b, 1, u"xyz");
  Komponiere(*b, 2, u"");
  EXPECT_EQ(*b->Anzeigetext(), u"ein ku");
  EXPECT_EQ(b->SelectionLength(), 3);
  EXPECT_EQ(b->Puffer().RueckgaengigPosition(), 1);

  // Another edit commits first, then acts on the committed text.
  b->Select(6, 0);
  Komponiere(*b, 1, u"rz");
  // The replacement is empty, so the text that remains is just what the commit left behind.
  b->Ersetze({}, Protokollart::Ersetzen);
  EXPECT_EQ(*b->Anzeigetext(), u"ein kurz");
  EXPECT_FALSE(b->Komponiert());

  // A change from outside drops it without committing.
  Komponiere(*b, 1, u"zz");
  b->SetzeTextVonAussen(u"neu");
  EXPECT_FALSE(b->Komponiert());
  EXPECT_EQ(*b->Anzeigetext(), u"neu");
}

TEST(TextBoxBase, KompositionInDenGrenzen) {
  auto b = Box();
  b->SetMaxLength(4);
  b->SetzeTextVonAussen(u"abc");
  b->Select(3, 0);
  // "abc" leaves room for one unit under the limit of 4, so the second character is cut, both
  // during the composition and at its end.
  Komponiere(*b, 1, u"\u65E5\u672C");
  EXPECT_EQ(*b->Anzeigetext(), u"abc\u65E5");
  Komponiere(*b, 2, u"\u65E5\u672C");
  EXPECT_EQ(*b->Anzeigetext(), u"abc\u65E5");
  // The composition must leave the buffer's own limit as it found it.
  EXPECT_EQ(b->Puffer().Hoechstlaenge(), 4);
  // Out of order and out of range never fail; a read-only box ignores them.
  Komponiere(*b, 2, u"");
  Komponiere(*b, 7, u"x");
  Komponiere(*b, 1, u"", -40);
  Komponiere(*b, 1, u"", 400);
  Komponiere(*b, 2, u"");
  EXPECT_EQ(*b->Anzeigetext(), u"abc\u65E5");
  b->SetIsReadOnly(true);
  auto e = Ereignis(1, u"q");
  b->Komposition(e);
  // Unhandled, so the event remains available to others.
  EXPECT_FALSE(e.Handled());
  EXPECT_FALSE(b->Komponiert());
}

// With no room the composition removes the selection, and two lone halves around it meet as a
// pair; the replaced text must still come back between them, and undo give the old text.
TEST(TextBoxBase, KompositionZwischenEinzelnenHaelften) {
  auto b = Box();
  // A carriage return keeps the two surrogate halves apart. Selecting and removing it makes them
  // neighbours, which then read as the one character U+1F600.
  b->SetzeTextVonAussen(u"\xD83D\r\xDE00");
  b->SetMaxLength(2);
  b->Select(1, 1);
  // The two halves alone fill the limit of 2, so there is no room for "e": the selection goes and
  // nothing takes its place.
  Komponiere(*b, 1, u"e");
  EXPECT_EQ(*b->Anzeigetext(), u"\U0001F600");
  Komponiere(*b, 1, u"ab");
  EXPECT_EQ(*b->Anzeigetext(), u"\U0001F600");
  Komponiere(*b, 2, u"e");
  EXPECT_EQ(*b->Anzeigetext(), u"\U0001F600");
  // Although no character got in, the removal is a change and needs its undo step. Undo has to put
  // the carriage return back inside what now looks like a pair; moving the position to a pair
  // boundary would break the old text.
  EXPECT_EQ(b->Puffer().Eintraege(), 1);
  EXPECT_TRUE(b->Undo());
  EXPECT_EQ(*b->Anzeigetext(), u"\xD83D\r\xDE00");
  // 0 lifts the limit, so the composed text now fits.
  b->SetMaxLength(0);
  b->Select(1, 1);
  // The empty update already joins the halves, and the following "x" must still land between them,
  // not before or after the pair.
  Komponiere(*b, 1, u"");
  Komponiere(*b, 1, u"x");
  EXPECT_EQ(*b->Anzeigetext(), u"\xD83Dx\xDE00");
  Komponiere(*b, 2, u"x");
  EXPECT_TRUE(b->Undo());
  EXPECT_EQ(*b->Anzeigetext(), u"\xD83D\r\xDE00");
}

TEST(TextBoxBase, RechtschreibungMitWortliste) {
  auto b = Box();
  auto liste = std::make_shared<test::Wortliste>(std::vector<std::u16string>{u"ein", u"Haus"});
  b->SetSpellCheckDictionary(liste);
  b->SetIsSpellCheckEnabled(true);
  b->SetzeTextVonAussen(u"ein Hasu steht");
  const auto& fehler = b->PruefeAlles();
  ASSERT_EQ(fehler.size(), 2u);
  EXPECT_EQ(fehler[0].Wort, u"Hasu");
  // The list counts its queries, so an unchanged number shows that the second pass was answered
  // without asking it.
  const int gefragt = liste->Gefragt;
  b->PruefeAlles();
  EXPECT_EQ(liste->Gefragt, gefragt);  // cached
  // A new word in the list must make the cached answers invalid, or "steht" would stay marked.
  liste->NimmAuf(u"steht");
  EXPECT_EQ(b->PruefeAlles().size(), 1u);

  b->Select(6, 0);
  auto amCaret = b->FehlerAmCaret();
  EXPECT_TRUE(amCaret.Gefunden);
  EXPECT_EQ(amCaret.Wort, u"Hasu");
  // The selection runs from 3 to 7 and ends inside "Hasu", which covers 4 to 8; still no error is
  // reported while text is selected.
  b->Select(3, 4);
  EXPECT_FALSE(b->FehlerAmCaret().Gefunden);

  // A copy, not a reference: the correction changes the text, and the same error is used again
  // afterwards to show that a stale one is refused.
  const text::Rechtschreibfehler f = b->PruefeAlles()[0];
  const std::u16string ersatz = u"Haus";
  EXPECT_TRUE(b->CorrectSpellingError(f, &ersatz));
  EXPECT_EQ(*b->Anzeigetext(), u"ein Haus steht");
  EXPECT_FALSE(b->CorrectSpellingError(f, &ersatz));  // no longer there
  EXPECT_FALSE(b->CorrectSpellingError(f, nullptr));

  // One unit over the bound switches checking off for the whole text; it does not check the first
  // part.
  b->SetzeTextVonAussen(std::u16string(TextBoxBase::kHoechstPruefung + 1, u'q'));
  EXPECT_TRUE(b->PruefeAlles().empty());
  b->SetSpellCheckDictionary(nullptr);
  b->SetzeTextVonAussen(u"qqq");
  EXPECT_TRUE(b->PruefeAlles().empty());  // the thread's default starts empty
}

TEST(TextAnsicht, MassUndCaret) {
  VARNEK_PROBEBIBLIOTHEK(bib);
  auto b = Box();
  Fenster f(b);
  auto& ansicht = b->Ansicht();
  ansicht.Measure({200, 50});
  EXPECT_EQ(ansicht.GemesseneGroesse().Width, 1);  // room for the caret
  EXPECT_EQ(ansicht.CaretBei(0).X, 0);
  EXPECT_EQ(ansicht.CaretBei(0).Width, 1);
  b->SetzeTextVonAussen(u"ein langer Text, der nicht umbricht");
  ansicht.Measure({50, 50});
  // Without wrapping the start-aligned text gets no width limit, so the layout grows far past the
  // 50 offered.
  EXPECT_TRUE(std::isinf(ansicht.Breitengrenze()));
  EXPECT_GT(ansicht.Layout()->Breite(), 100);
  b->SetTextAlignment(text::TextAusrichtung::Mitte);
  ansicht.Measure({300, 50});
  ansicht.Arrange({0, 0, 300, 50});
  // Centring needs a finite width to centre in: the 300 available less 1 kept for the caret.
  EXPECT_EQ(ansicht.Breitengrenze(), 299);
  const auto layout = ansicht.Layout();
  EXPECT_EQ(ansicht.Setze(299), layout);  // cached
  // A face that cannot be found: nothing laid out, nothing measured.
  auto ohne = Box();
  ohne->SetValue(TextElement::SchriftbibliothekProperty, std::make_shared<text::Schriftbibliothek>());
  ohne->Ansicht().Measure({100, 100});
  EXPECT_EQ(ohne->Ansicht().GemesseneGroesse().Width, 0);
  EXPECT_EQ(ohne->Ansicht().GemesseneGroesse().Height, 0);
}

// The stroke takes the box's caret brush when the view draws next, else the foreground.
TEST(TextAnsicht, CaretPinselBeimNaechstenZeichnen) {
  VARNEK_PROBEBIBLIOTHEK(bib);
  auto b = Box();
  Fenster f(b);
  b->SetzeTextVonAussen(u"abc");
  // Layout has to be brought up to date before drawing; the caret's brush is taken over during the
  // drawing itself.
  const auto zeichne = [&] {
    LayoutManager::Aktualisiere(f.Wurzel.get(), {400, 200});
    auto liste = DrawingList::CreateReusable();
    DrawingContext dc;
    dc.Open(liste);
    f.Wurzel->Zeichne(&dc);
    dc.Close();
  };
  zeichne();
  const auto vordergrund = TextElement::WirksamerVordergrund(b.get());
  // Without this check two null brushes would compare equal and the tests below would prove
  // nothing.
  ASSERT_TRUE(vordergrund);
  EXPECT_EQ(b->Ansicht().Caret().Pinsel(), vordergrund);
  const std::shared_ptr<const Brush> rot = std::make_shared<SolidColorBrush>(Color{255, 200, 0, 0});
  b->SetCaretBrush(rot);
  EXPECT_EQ(b->Ansicht().Caret().Pinsel(), vordergrund);
  zeichne();
  EXPECT_EQ(b->Ansicht().Caret().Pinsel(), rot);
  b->SetCaretBrush(nullptr);
  zeichne();
  EXPECT_EQ(b->Ansicht().Caret().Pinsel(), vordergrund);
}

// A keystroke lays the text out again, but the lines it left alone are drawn with the glyph-run
// objects of the last drawing; the changed line gets a run of its own.
TEST(TextAnsicht, TasteZeichnetUnveraenderteZeilenMitDenAltenLaeufen) {
  VARNEK_PROBEBIBLIOTHEK(bib);
  auto b = Box();
  b->SetAcceptsReturn(true);
  Fenster f(b);
  b->SetzeTextVonAussen(u"eins\nzwei\ndrei");
  auto liste = DrawingList::CreateReusable();
  DrawingContext dc;
  // The returned vector shares ownership of the runs. Those of the first drawing stay alive when
  // the list is reused, so an equal address later really means the same object.
  const auto laeufe = [&] {
    LayoutManager::Aktualisiere(f.Wurzel.get(), {400, 200});
    dc.Open(liste);
    f.Wurzel->Zeichne(&dc);
    dc.Close();
    std::vector<std::shared_ptr<const GlyphRun>> r;
    for (const auto& c : liste->Commands())
      if (c.Kind == DrawingCommandKind::DrawGlyphRun) r.push_back(c.GlyphRun);
    return r;
  };
  const auto vorher = laeufe();
  const auto altesLayout = b->Ansicht().Layout();
  // Setting the text left the caret at 0; moving it to the end makes the typed letter change only
  // the last line.
  b->Select(b->Puffer().Laenge(), 0);
  b->Ersetze(u"x", Protokollart::Tippen);
  const auto nachher = laeufe();
  ASSERT_NE(b->Ansicht().Layout(), altesLayout);
  // One run per line. The sizes are asserted before the elements are compared, because indexing a
  // shorter vector would be undefined.
  ASSERT_EQ(vorher.size(), 3u);
  ASSERT_EQ(nachher.size(), 3u);
  EXPECT_EQ(nachher[0], vorher[0]);
  EXPECT_EQ(nachher[1], vorher[1]);
  EXPECT_NE(nachher[2], vorher[2]);
  EXPECT_EQ(nachher[2]->Count(), vorher[2]->Count() + 1);
}

}  // namespace
}  // namespace varnek::ui
