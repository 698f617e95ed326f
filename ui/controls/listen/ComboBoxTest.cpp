/*
 * Tests the combo box through its public surface, with most cases driving a probe that feeds keys,
 * characters and pointer presses and runs the layout. The tables run each case on a fresh box, so
 * no prefix, highlight or selection carries over. Selection, text, highlight and drop-down state
 * are linked, so many tests change one of them and check that the others followed or stayed put.
 * Failing handlers and text forms are run with a reporting sink that either handles the error or
 * lets it through. The last test counts item reads to bound the cost on large sources.
 */
#include "ui/controls/listen/ComboBox.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "basis/Fehler.h"
#include "basis/testhilfe/ErwarteFehler.h"
#include "ui/controls/base/testhilfe/Meldesenke.h"
#include "ui/controls/editing/TextBox.h"
#include "ui/controls/listen/testhilfe/Klappprobe.h"
#include "ui/core/EingabeEreignis.h"

namespace varnek::ui {

// A value whose text form fails.
struct Kaputt {
  bool operator==(const Kaputt&) const = default;
};
// Throws on purpose, so that selecting or searching such an item reaches the error path of the
// text lookup.
std::u16string Textform(const Kaputt&) { throw std::runtime_error("Textform kaputt"); }

namespace {

using test::Klappprobe;
constexpr ModifierKeys Keine = ModifierKeys::None, Alt = ModifierKeys::Alt;

// Yields "Punkt 0" to "Punkt 9", so the digit in the text equals the index.
std::vector<std::u16string> Zehn() {
  std::vector<std::u16string> v;
  for (int i = 0; i < 10; ++i) v.push_back(u"Punkt " + std::u16string(1, static_cast<char16_t>(u'0' + i)));
  return v;
}

// Each row gives the state before one key and the state after it. Closed rows expect navigation
// keys to select at once, open rows expect them to move only the highlight.
TEST(ComboBox, TastenOffenUndGeschlossen) {
  struct Fall {
    const char* Name;
    bool Offen;
    int Gewaehlt;
    int Hebe;  // moved to before the key while open
    Key Taste;
    ModifierKeys Mod;
    bool Behandelt;
    bool OffenDanach;
    int GewaehltDanach;
    int HebeDanach;
  };
  // At the ends the key counts as handled although nothing moves: Up at 0 stays at 0 and Down at 9
  // stays at 9. With nothing selected, both Down and Up go to index 0. Escape, F4 and Alt+Up drop
  // a highlight at 7 and keep the selection at 5, while Enter takes over the 7. Tab closes too but
  // stays unhandled, so it can still move the focus.
  const Fall faelle[] = {
      {"zu, nichts gewählt, Unten", false, -1, -1, Key::Down, Keine, true, false, 0, -1},
      {"zu, nichts gewählt, Oben", false, -1, -1, Key::Up, Keine, true, false, 0, -1},
      {"zu, Unten", false, 3, -1, Key::Down, Keine, true, false, 4, -1},
      {"zu, Oben am Anfang", false, 0, -1, Key::Up, Keine, true, false, 0, -1},
      {"zu, Unten am Ende", false, 9, -1, Key::Down, Keine, true, false, 9, -1},
      {"zu, Pos1", false, 3, -1, Key::Home, Keine, true, false, 0, -1},
      {"zu, Ende", false, 3, -1, Key::End, Keine, true, false, 9, -1},
      {"zu, Bild ab bleibt", false, 3, -1, Key::PageDown, Keine, false, false, 3, -1},
      {"zu, Enter bleibt", false, 3, -1, Key::Enter, Keine, false, false, 3, -1},
      {"zu, F4 öffnet", false, 3, -1, Key::F4, Keine, true, true, 3, 3},
      {"zu, Alt+Unten öffnet", false, 3, -1, Key::Down, Alt, true, true, 3, 3},
      {"zu, Alt+Oben öffnet", false, -1, -1, Key::Up, Alt, true, true, -1, -1},
      {"offen, Unten hebt nur", true, 5, 5, Key::Down, Keine, true, true, 5, 6},
      {"offen, Ende hebt nur", true, 5, 5, Key::End, Keine, true, true, 5, 9},
      {"offen, Enter wählt", true, 5, 7, Key::Enter, Keine, true, false, 7, -1},
      {"offen, Escape schließt", true, 5, 7, Key::Escape, Keine, true, false, 5, -1},
      {"offen, Tab schließt unbehandelt", true, 5, 7, Key::Tab, Keine, false, false, 5, -1},
      {"offen, F4 schließt", true, 5, 7, Key::F4, Keine, true, false, 5, -1},
      {"offen, Alt+Oben schließt", true, 5, 7, Key::Up, Alt, true, false, 5, -1},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.Name);
    Klappprobe p(Zehn());
    p.Box->SetSelectedIndex(f.Gewaehlt);
    // The order matters: opening puts the highlight on the selected item, so the case's own
    // highlight can only be set afterwards.
    if (f.Offen) {
      p.Box->SetIsDropDownOpen(true);
      p.Lege();
      p.Box->Hebe(f.Hebe);
    }
    EXPECT_EQ(p.Taste(f.Taste, f.Mod), f.Behandelt);
    EXPECT_EQ(p.Box->IsDropDownOpen(), f.OffenDanach);
    EXPECT_EQ(p.Box->SelectedIndex(), f.GewaehltDanach);
    EXPECT_EQ(p.Box->Hervorgehoben(), f.HebeDanach);
  }
}

// With no items there is nowhere to go, so navigation and typing must stay unhandled and remain
// available to others. F4 still toggles the empty drop-down.
TEST(ComboBox, OhneEintraegeNurF4) {
  Klappprobe p({});
  for (Key k : {Key::Home, Key::End, Key::Up, Key::Down}) EXPECT_FALSE(p.Taste(k));
  EXPECT_FALSE(p.Tippe(u'a', 0));
  EXPECT_TRUE(p.Taste(Key::F4));
  EXPECT_TRUE(p.Box->IsDropDownOpen());
  EXPECT_FALSE(p.Taste(Key::Down));
  EXPECT_TRUE(p.Taste(Key::F4));
  EXPECT_FALSE(p.Box->IsDropDownOpen());
}

// Follows one opening through its effects: the event, the popup, the highlighted row, the
// automation state and the width. It then closes from the popup's side to check that the link
// works in both directions.
TEST(ComboBox, OeffnenHebtHervorUndMeldet) {
  Klappprobe p(Zehn());
  int auf = 0, zu = 0;
  auto a = p.Box->DropDownOpened().Abonniere([&](ComboBox& b) {
    EXPECT_EQ(&b, p.Box.get());
    ++auf;
  });
  auto z = p.Box->DropDownClosed().Abonniere([&](ComboBox&) { ++zu; });
  p.Box->SetSelectedIndex(5);
  p.Box->SetIsDropDownOpen(true);
  p.Lege();
  EXPECT_EQ(auf, 1);
  ASSERT_NE(p.Box->Klappfenster(), nullptr);
  EXPECT_TRUE(p.Box->Klappfenster()->IsOpen());
  EXPECT_EQ(p.Box->Hervorgehoben(), 5);
  ASSERT_NE(p.Zeile(5), nullptr);
  EXPECT_TRUE(p.Zeile(5)->IsHighlighted());
  // The neighbouring row is checked only if it has a container.
  if (p.Zeile(4)) {
    EXPECT_FALSE(p.Zeile(4)->IsHighlighted());
  }
  EXPECT_TRUE(static_cast<std::uint16_t>(p.Box->Automation().Zustand()) &
              static_cast<std::uint16_t>(AutomationZustand::Aufgeklappt));
  // The drop-down is at least as wide as the box.
  auto* liste = dynamic_cast<FrameworkElement*>(p.Box->Klappfenster()->Kind().get());
  // 120 is the width of the probe's box, which the list takes over as its minimum.
  ASSERT_NE(liste, nullptr);
  EXPECT_DOUBLE_EQ(liste->MinWidth(), 120);

  // Moves the highlight from 5 to 6. The old row must lose its mark, and the selection stays at 5
  // until it is confirmed.
  p.Taste(Key::Down);
  EXPECT_TRUE(p.Zeile(6)->IsHighlighted());
  EXPECT_FALSE(p.Zeile(5)->IsHighlighted());
  EXPECT_EQ(p.Box->SelectedIndex(), 5);

  // The popup closing itself (a press outside) closes the box.
  p.Box->Klappfenster()->SetIsOpen(false);
  p.Lege();
  EXPECT_FALSE(p.Box->IsDropDownOpen());
  EXPECT_EQ(zu, 1);
  EXPECT_EQ(p.Box->Hervorgehoben(), -1);
  EXPECT_FALSE(static_cast<std::uint16_t>(p.Box->Automation().Zustand()) &
               static_cast<std::uint16_t>(AutomationZustand::Aufgeklappt));
  EXPECT_EQ(p.Box->Automation().Rolle(), AutomationRolle::Kombinationsfeld);
}

// Runs the same throwing handler under both kinds of sink. A handling sink lets the setter return
// normally with the box open, and a refusing one lets the exception reach the caller after it was
// reported.
TEST(ComboBox, FehlerImKlappHandler) {
  Klappprobe p(Zehn());
  auto a = p.Box->DropDownOpened().Abonniere([](ComboBox&) { throw std::runtime_error("Handler kaputt"); });
  {
    test::Meldesenke senke(true);
    p.Box->SetIsDropDownOpen(true);
    ASSERT_EQ(senke.Meldungen.size(), 1u);
    EXPECT_EQ(senke.Meldungen[0], "Handler kaputt");
    EXPECT_TRUE(p.Box->IsDropDownOpen());
  }
  // Closing first is necessary, because setting an open box to open again is no change and would
  // not raise the event.
  p.Box->SetIsDropDownOpen(false);
  test::Meldesenke senke(false);
  EXPECT_THROW(p.Box->SetIsDropDownOpen(true), std::runtime_error);
  EXPECT_EQ(senke.Meldungen.size(), 1u);
}

// The positions carry the type-ahead tests: without regard to case, b matches 1, 2, 4 and 5, and
// "be" matches 2, 4 and 5. The non-ASCII entries at 6 and 7 check case mapping and surrogate
// pairs.
std::vector<std::u16string> Namen() {
  return {u"Anna", u"bach", u"Berg", u"Carl", u"Bett", u"berlin", u"Ägypten", u"\U0001F600 Lachen"};
}

// Times are passed in with each character, so the pause rule is tested without waiting. The
// expected number is the selected index after the step.
TEST(ComboBox, TypvorschauMitZeitstempeln) {
  struct Schritt {
    char32_t Zeichen;
    std::int64_t Zeit;
    int Erwartet;
    bool Behandelt;
  };
  struct Fall {
    const char* Name;
    std::vector<Schritt> Schritte;
  };
  // The two extreme times would overflow if they were simply subtracted.
  const std::int64_t klein = std::numeric_limits<std::int64_t>::min();
  const std::int64_t gross = std::numeric_limits<std::int64_t>::max();
  // Repeating b walks through 1, 2, 4 and 5 and wraps to 1. Typing "be" leaves bach for Berg at 2,
  // "ber" stays there because Berg still fits, and "berl" moves on to berlin at 5. A gap of
  // exactly 1000 ms still extends the prefix, while 1001 ms starts a new one with c. The a that
  // follows 499 ms later makes "ca", which keeps Carl at 3.
  const Fall faelle[] = {
      {"b b b wandert und läuft um",
       {{U'b', 0, 1, true}, {U'b', 100, 2, true}, {U'b', 200, 4, true}, {U'b', 300, 5, true}, {U'b', 400, 1, true}}},
      {"b e: weiter, dann bleiben oder weiter",
       {{U'b', 0, 1, true}, {U'e', 100, 2, true}, {U'r', 200, 2, true}, {U'l', 300, 5, true}}},
      {"Pause über 1000 ms beginnt neu",
       {{U'b', 0, 1, true}, {U'e', 1000, 2, true}, {U'c', 2001, 3, true}, {U'a', 2500, 3, true}}},
      {"Uhr läuft zurück: neu mit e, kein be", {{U'b', 5000, 1, true}, {U'e', 4000, 1, false}}},
      {"ohne Fall nach der einfachen Abbildung", {{U'ä', 0, 6, true}, {U'B', 3000, 1, true}}},
      {"astrales Zeichen als Paar", {{U'\U0001F600', 0, 7, true}}},
      {"Steuerzeichen zählen nicht", {{U'\b', 0, -1, false}, {U'\t', 1, -1, false}, {U'c', 2, 3, true}}},
      {"kein Treffer bleibt", {{U'z', 0, -1, false}}},
      {"kleinste und größte Zeit ohne Überlauf", {{U'b', gross, 1, true}, {U'b', klein, 2, true}}},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.Name);
    // One box serves all steps of a case, since prefix, last time and selection must carry from
    // step to step. In the case of the clock running back, e starts a new prefix that no name
    // begins with, so index 1 stays and the key is unhandled. In the umlaut case, B continues the
    // search after index 6 and wraps round to bach at 1.
    Klappprobe p(Namen());
    for (const Schritt& s : f.Schritte) {
      EXPECT_EQ(p.Tippe(static_cast<std::int32_t>(s.Zeichen), s.Zeit), s.Behandelt);
      EXPECT_EQ(p.Box->SelectedIndex(), s.Erwartet);
    }
  }
}

TEST(ComboBox, TypvorschauGrenzen) {
  Klappprobe p(Namen());
  // The smallest time marks a box that has received no input yet.
  EXPECT_EQ(p.Box->LetzteEingabe(), std::numeric_limits<std::int64_t>::min());
  // Two alternating characters are used because a repeated single one walks through the matches.
  // The inputs lie 1 ms apart, so no pause resets the prefix, and the last 6 of the 70 characters
  // must be dropped.
  for (int i = 0; i < 70; ++i) p.Tippe(i % 2 ? U'y' : U'x', i);
  EXPECT_EQ(p.Box->Praefix().size(), ComboBox::HoechsterPraefix);
  // An astral character does not fit into the last unit.
  const std::u16string vorher = p.Box->Praefix();
  p.Tippe(0x1F600, 71);
  EXPECT_EQ(p.Box->Praefix(), vorher);
  // This comes well over 1000 ms after the last character, so the full prefix gives way to a new
  // one. It also selects bach at 1, which the checks below rely on.
  p.Tippe(U'b', 5000);
  EXPECT_EQ(p.Box->Praefix(), u"b");

  // Open: type-ahead moves the highlight, not the selection. An editable box does not take it.
  p.Box->SetIsDropDownOpen(true);
  // Carl at 3 is only highlighted, and the selection keeps the 1 from before.
  EXPECT_TRUE(p.Tippe(U'c', 9000));
  EXPECT_EQ(p.Box->Hervorgehoben(), 3);
  EXPECT_EQ(p.Box->SelectedIndex(), 1);
  p.Box->SetIsDropDownOpen(false);
  p.Box->SetIsEditable(true);
  EXPECT_FALSE(p.Tippe(U'c', 20000));
}

// Text and selection each write the other, so the test changes them in turn and checks the
// opposite side every time.
TEST(ComboBox, TextUndAuswahlFolgenEinander) {
  Klappprobe p(Namen());
  p.Box->SetText(u"Berg");
  EXPECT_EQ(p.Box->SelectedIndex(), 2);
  p.Box->SetText(u"berg");  // exact and case-sensitive
  EXPECT_EQ(p.Box->SelectedIndex(), -1);
  p.Box->SetSelectedIndex(3);
  EXPECT_EQ(p.Box->Text(), u"Carl");
  EXPECT_EQ(p.Box->SelectionBoxItem(), Objekt(u"Carl"));
  // A null text is coerced to the shared empty text before it is stored, so readers never get a
  // null pointer here. No name is empty, hence nothing is selected.
  p.Box->SetValue(ComboBox::TextProperty, TextBlock::Textzeiger{});
  EXPECT_EQ(p.Box->Text(), u"");
  EXPECT_NE(p.Box->GetValue(ComboBox::TextProperty), nullptr);
  EXPECT_EQ(p.Box->SelectedIndex(), -1);

  // Without text search the text selects nothing.
  p.Box->SetIsTextSearchEnabled(false);
  p.Box->SetText(u"Anna");
  EXPECT_EQ(p.Box->SelectedIndex(), -1);
  p.Box->SetIsTextSearchEnabled(true);

  // A content control shows its content; an element as content shows nothing.
  auto zeile = FrameworkElement::Neu<ComboBoxItem>();
  zeile->SetContent(Objekt(u"Zeile"));
  auto leer = FrameworkElement::Neu<ComboBoxItem>();
  leer->SetContent(Objekt(FrameworkElement::Neu<Border>()));
  // Eight names are already there, so the two rows land at indexes 8 and 9.
  p.Box->Items().Add(Objekt(zeile));
  p.Box->Items().Add(Objekt(leer));
  p.Box->SetSelectedIndex(8);
  EXPECT_EQ(p.Box->SelectionBoxItem(), Objekt(u"Zeile"));
  EXPECT_EQ(p.Box->Text(), u"Zeile");
  p.Box->SetSelectedIndex(9);
  EXPECT_TRUE(p.Box->SelectionBoxItem().IstNull());

  // Editable with nothing selected keeps the typed text.
  p.Box->SetIsEditable(true);
  p.Box->SetText(u"frei");
  EXPECT_EQ(p.Box->SelectedIndex(), -1);
  EXPECT_EQ(p.Box->Text(), u"frei");
  ASSERT_NE(p.Box->Textfeld(), nullptr);
  EXPECT_EQ(*p.Box->Textfeld()->Text(), u"frei");
}

// Covers three outcomes of the text lookup: a reported and handled failure reads as no text, an
// unhandled one throws, and a null object gives no text without any failure.
TEST(ComboBox, TextformenDieScheitern) {
  Klappprobe p({u"a"});
  p.Box->Items().Add(Objekt::Von(Kaputt{}));
  {
    test::Meldesenke senke(true);
    EXPECT_EQ(Textergaenzung::TextVon(p.Box->Items()[1]), std::nullopt);
    EXPECT_EQ(senke.Meldungen.size(), 1u);
    // Selecting such an item must succeed all the same and leave the text empty.
    p.Box->SetSelectedIndex(1);
    EXPECT_EQ(p.Box->Text(), u"");
  }
  test::Meldesenke senke(false);
  EXPECT_THROW(Textergaenzung::TextVon(p.Box->Items()[1]), std::runtime_error);
  EXPECT_EQ(Textergaenzung::TextVon(Objekt{}), std::nullopt);
}

// Both searches run on the same five items, which include an empty one at index 1, so their
// different treatment of an empty text becomes visible.
TEST(ComboBox, SucheUndSucheGleich) {
  Klappprobe p({u"Mainz", u"", u"München", u"münchen", u"Mün"});
  const auto& items = p.Box->Items();
  const auto tv = &Textergaenzung::TextVon;
  struct Fall {
    std::u16string Text;
    bool Gross;
    std::int32_t Grenze;
    int Suche;
  };
  // With case, "Mün" finds München at 2 before the shorter exact entry at 4, since the first
  // prefix match wins. A limit of 2 looks only at indexes 0 and 1 and finds nothing. "Mainzer" is
  // longer than Mainz, so it cannot be a prefix of it.
  const Fall suche[] = {{u"", false, 100, -1},      {u"Mün", true, 100, 2}, {u"mün", true, 100, 3},
                        {u"MÜN", false, 100, 2},    {u"Mün", true, 2, -1},  {u"Mainzer", false, 100, -1},
                        {u"München", false, 100, 2}};
  for (const Fall& f : suche) EXPECT_EQ(Textergaenzung::Suche(items, f.Text, f.Gross, f.Grenze, tv), f.Suche);
  // An empty text equals the empty item at 1, unlike in the prefix search, where it finds nothing.
  // With a limit of 1 only index 0 is looked at, so the item is out of reach.
  EXPECT_EQ(Textergaenzung::SucheGleich(items, u"", 100, tv), 1);
  EXPECT_EQ(Textergaenzung::SucheGleich(items, u"", 1, tv), -1);
  EXPECT_EQ(Textergaenzung::SucheGleich(items, u"münchen", 100, tv), 3);
  EXPECT_EQ(Textergaenzung::SucheGleich(items, u"Mü", 100, tv), -1);
}

// Works on real input events sent to the focused field, because completion depends on whether a
// change was typed and where the caret was.
TEST(ComboBox, ErgaenzungNurBeimTippenAmEnde) {
  Klappprobe p({u"Berlin", u"München", u"Mainz"});
  p.Box->SetIsEditable(true);
  p.Lege();
  TextBox* feld = p.Box->Textfeld();
  ASSERT_NE(feld, nullptr);
  EXPECT_EQ(p.Box->EditierHost()->Child().get(), feld);
  // The field takes over the tab stop, so the box itself must give it up while editable.
  EXPECT_FALSE(p.Box->IsTabStop());
  ASSERT_TRUE(feld->Focus());
  std::int64_t zeit = 100;
  // The first M already completes to München, which comes before Mainz. Each further letter
  // replaces the selected tail, so in the end 3 typed units stand before the 4 selected ones of
  // "chen".
  for (char16_t c : std::u16string(u"Mün")) p.Verwaltung->Verarbeite(EingabeEreignis::Text(c, Keine, zeit++));
  p.Lege();
  EXPECT_EQ(*feld->Text(), u"München");
  EXPECT_EQ(feld->SelectionStart(), 3);
  EXPECT_EQ(feld->SelectionLength(), 4);
  EXPECT_EQ(p.Box->Text(), u"München");
  EXPECT_EQ(p.Box->SelectedIndex(), 1);

  // Backspace deletes the tail; the prefix still finds the item, and nothing completes.
  p.Verwaltung->Verarbeite(EingabeEreignis::Taste(true, Key::Back, Keine, false, zeit++, 0));
  p.Lege();
  EXPECT_EQ(*feld->Text(), u"Mün");
  EXPECT_EQ(p.Box->Text(), u"Mün");
  EXPECT_EQ(p.Box->SelectedIndex(), 1);

  // No item starts with the text: the selection goes, the text stays.
  p.Verwaltung->Verarbeite(EingabeEreignis::Text(u'x', Keine, zeit++));
  EXPECT_EQ(*feld->Text(), u"Münx");
  EXPECT_EQ(p.Box->SelectedIndex(), -1);

  // A value set from outside selects but does not complete; neither does typing in the middle.
  feld->SetText(u"Mai");
  EXPECT_EQ(*feld->Text(), u"Mai");
  EXPECT_EQ(p.Box->SelectedIndex(), 2);
  // Puts the caret behind the M, so the typed a gives "Maai", which no item starts with.
  feld->Select(1, 0);
  p.Verwaltung->Verarbeite(EingabeEreignis::Text(u'a', Keine, zeit++));
  EXPECT_EQ(*feld->Text(), u"Maai");
  EXPECT_EQ(p.Box->SelectedIndex(), -1);

  // Selecting writes the field and selects its text; leaving editable mode drops the field.
  p.Box->SetSelectedIndex(0);
  EXPECT_EQ(*feld->Text(), u"Berlin");
  EXPECT_EQ(feld->SelectionLength(), 6);
  p.Box->SetIsEditable(false);
  EXPECT_EQ(p.Box->Textfeld(), nullptr);
  EXPECT_NE(p.Box->EditierHost()->Child().get(), feld);
  EXPECT_TRUE(p.Box->IsTabStop());
}

// The press helper returns whether the press was handled. The steps share one box and build on
// each other, so their order must be kept.
TEST(ComboBox, ZeigerUndFokus) {
  Klappprobe p(Zehn());
  EXPECT_TRUE(p.Druck(*p.Box));
  EXPECT_TRUE(p.Box->IsDropDownOpen());
  EXPECT_EQ(p.Verwaltung->Fokus(), p.Box.get());
  // A right press does nothing; a press on a row selects it and closes.
  EXPECT_FALSE(p.Druck(*p.Box, ZeigerTasten::Rechts));
  ASSERT_NE(p.Zeile(2), nullptr);
  EXPECT_TRUE(p.Druck(*p.Zeile(2)));
  EXPECT_EQ(p.Box->SelectedIndex(), 2);
  EXPECT_FALSE(p.Box->IsDropDownOpen());
  EXPECT_EQ(p.Verwaltung->Fokus(), p.Box.get());
  // Two presses on the box itself toggle it open and closed again.
  EXPECT_TRUE(p.Druck(*p.Box));
  EXPECT_TRUE(p.Box->IsDropDownOpen());
  EXPECT_TRUE(p.Druck(*p.Box));
  EXPECT_FALSE(p.Box->IsDropDownOpen());

  // Losing the focus closes.
  p.Box->SetIsDropDownOpen(true);
  p.Verwaltung->Fokussiere(nullptr);
  EXPECT_FALSE(p.Box->IsDropDownOpen());

  // Editable: the press into the field closes unless the box stays open on edit; then the
  // field is the popup's pass-through.
  p.Box->SetIsEditable(true);
  p.Lege();
  // Focus given to an editable box is passed on to its field.
  p.Box->Focus();
  EXPECT_EQ(p.Verwaltung->Fokus(), p.Box->Textfeld());
  for (bool bleibt : {false, true}) {
    SCOPED_TRACE(bleibt);
    p.Box->SetStaysOpenOnEdit(bleibt);
    p.Box->SetIsDropDownOpen(true);
    p.Lege();
    const auto durchlass = p.Box->Klappfenster()->Eintrag()->Durchlass();
    EXPECT_EQ(durchlass.get(), bleibt ? p.Box->Textfeld() : nullptr);
    // The preview event is raised on the field directly. It may close the drop-down but must stay
    // unhandled, so that the field can still place its caret from the press.
    PointerEventArgs vor(UIElement::PreviewPointerPressedEvent);
    vor.SetGeaenderteTaste(ZeigerTasten::Links);
    p.Box->Textfeld()->RaiseEvent(vor);
    EXPECT_EQ(p.Box->IsDropDownOpen(), bleibt);
    EXPECT_FALSE(vor.Handled());
    // The second round needs a closed box, so that opening it applies the new stay-open setting.
    p.Box->SetIsDropDownOpen(false);
  }
}

// A custom template may leave out all named parts. The box must then keep its logical state, with
// open flag, event and highlight, although there is no popup or host to show it.
TEST(ComboBox, VorlageOhneTeile) {
  auto box = FrameworkElement::Neu<ComboBox>();
  box->SetValue(Control::TemplateProperty, ControlTemplate::Fuer<ComboBox>([](ComboBox&, VorlagenKontext&) {
                  return std::static_pointer_cast<FrameworkElement>(FrameworkElement::Neu<Border>());
                }));
  box->Items().Add(Objekt(u"a"));
  box->Items().Add(Objekt(u"b"));
  auto wurzel = std::make_shared<Fensterwurzel>(box);
  LayoutManager::Aktualisiere(wurzel.get(), {200, 100});
  int auf = 0;
  auto a = box->DropDownOpened().Abonniere([&](ComboBox&) { ++auf; });
  box->SetSelectedIndex(1);
  box->SetIsDropDownOpen(true);
  EXPECT_EQ(auf, 1);
  EXPECT_EQ(box->Hervorgehoben(), 1);
  EXPECT_EQ(box->Klappfenster(), nullptr);
  // The field is created even though no host can take it in.
  box->SetIsEditable(true);
  EXPECT_NE(box->Textfeld(), nullptr);
  EXPECT_EQ(box->EditierHost(), nullptr);
}

// A refused height must leave the default of 300 in place. Infinity passes, because the check
// rejects just NaN and negative values.
TEST(ComboBox, FalscheWerte) {
  ComboBox b;
  EXPECT_THROW(b.SetMaxDropDownHeight(std::nan("")), basis::ArgumentFehler);
  EXPECT_THROW(b.SetMaxDropDownHeight(-1), basis::ArgumentFehler);
  EXPECT_DOUBLE_EQ(b.MaxDropDownHeight(), 300);
  b.SetMaxDropDownHeight(std::numeric_limits<double>::infinity());
  EXPECT_TRUE(std::isinf(b.MaxDropDownHeight()));
  EXPECT_THROW(ComboBox::Box(nullptr), basis::ArgumentNullFehler);
  EXPECT_THROW(ComboBox::Klappe(nullptr, nullptr), basis::ArgumentNullFehler);
  EXPECT_EQ(b.Automation().Aktionen(), AutomationAktionen::AufZuklappen | AutomationAktionen::Auswaehlen);
}

// The text selects Carl, and the handler throws in the middle of that change. The internal flag
// that stops the two from writing each other must be cleared on this path too, or later selections
// would no longer reach the text.
TEST(ComboBox, WaechterNachFehlerZurueck) {
  Klappprobe p(Namen());
  bool werfen = true;
  p.Box->AddHandler(Selector::SelectionChangedEvent,
                    RoutedEventHandler<SelectionChangedEventArgs>::Neu([&](UIElement&, SelectionChangedEventArgs&) {
                      if (werfen) throw std::runtime_error("Auswahl kaputt");
                    }));
  {
    test::Meldesenke senke(false);
    // The catch is empty because only the state afterwards counts, whether or not the exception
    // gets out of the setter.
    try {
      p.Box->SetText(u"Carl");
    } catch (const std::runtime_error&) {
    }
  }
  werfen = false;
  // The guard of the text writing the selection is down again: a selection writes the text.
  p.Box->SetSelectedIndex(4);
  EXPECT_EQ(p.Box->Text(), u"Bett");
}

// Open, move, Enter and close read the same few items at any count; searches stop at their bound.
TEST(ComboBox, MillionEintraege) {
  // Runs the same steps for a given count and returns three read counts: for the drop-down round
  // trip, for a prefix search and for an exact search.
  auto laufe = [](std::int32_t anzahl, std::int64_t& schritte, std::int64_t& suche, std::int64_t& gleich) {
    Klappprobe p({});
    auto quelle = std::make_shared<test::Zaehlquelle>(anzahl);
    p.Box->SetItemsSource(quelle);
    p.Box->SetSelectedIndex(anzahl / 2);
    p.Lege();
    // Reset after the first layout, so that only the reads of the following steps are counted.
    quelle->Lesungen = 0;
    p.Box->SetIsDropDownOpen(true);
    p.Lege();
    p.Taste(Key::Down);
    p.Taste(Key::Enter);
    p.Lege();
    EXPECT_EQ(p.Box->SelectedIndex(), anzahl / 2 + 1);
    EXPECT_FALSE(p.Box->IsDropDownOpen());
    schritte = quelle->Lesungen;
    quelle->Lesungen = 0;
    // No item matches z or the text below, so both searches have to run up to their bound, which
    // is the costliest case.
    EXPECT_FALSE(p.Tippe(U'z', 0));
    suche = quelle->Lesungen;
    quelle->Lesungen = 0;
    p.Box->SetText(u"nichts");
    gleich = quelle->Lesungen;
  };
  std::int64_t s3, t3, g3, s6, t6, g6;
  laufe(1000, s3, t3, g3);
  laufe(1'000'000, s6, t6, g6);
  // Equal counts for a thousand and a million items show that opening, moving and choosing do not
  // depend on the number of items.
  EXPECT_EQ(s3, s6);
  EXPECT_LT(s6, 100);
  // A search reads each item once at most: all 1000 in the small source, and 100,000 of the
  // million in the large one, where the bound cuts it off.
  EXPECT_EQ(t3, 1000);
  EXPECT_EQ(t6, ComboBox::Suchgrenze);
  EXPECT_EQ(g3, 1000);
  EXPECT_EQ(g6, ComboBox::Suchgrenze);
}

}  // namespace
}  // namespace varnek::ui
