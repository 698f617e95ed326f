// Keys, characters and pointer presses through the input manager into text and password boxes:
// the key table row by row, click counting, word and line drags, the wanted column, visual line
// ends, the Enter action and pages.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "ui/controls/editing/PasswordBox.h"
#include "ui/controls/editing/TextBox.h"
#include "ui/controls/editing/testhilfe/Textfenster.h"

namespace varnek::ui {
namespace {

using test::Probefeld;
using test::Textfenster;

constexpr auto kStrg = ModifierKeys::Control;
constexpr auto kUm = ModifierKeys::Shift;
constexpr auto kOhne = ModifierKeys::None;

// Bit flags tested with & below. The values must stay distinct powers of two, and Kein = 0 gives a
// writable single-line TextBox without tabs.
enum Feld : std::uint8_t { Kein = 0, Nur = 1, Tab = 2, Zeilen = 4, Kennwort = 8 };

// One row of the key table: the state before the key, the key itself, then the expected state.
// Rows are brace-initialised by position, so reordering these members changes what the rows mean.
struct Fall {
  const char* name;
  std::uint8_t feld;
  // UTF-16 offsets into the starting text. Equal values mean no selection, and the caret may lie
  // before the anchor: 4 and 1 select the same characters as 1 and 4, but with the caret on the
  // left.
  std::int32_t anker, caret;
  Key taste;
  ModifierKeys m;
  // Whether the box claims the key. False goes with an unchanged text and selection in these rows,
  // but true does not promise a change: Left at offset 0 and Ctrl+C without a selection are both
  // claimed and move nothing.
  bool behandelt;
  // A view that owns nothing. Rows point it at a literal or at anfang, which therefore has to
  // outlive the table.
  std::u16string_view text;
  std::int32_t ankerDanach, caretDanach;
};

TEST(TextBoxEingabe, TastenTabelle) {
  // Offsets used by the rows: "ab" is 0 to 2, "cd" 3 to 5, "ef" 6 to 8, so words start at 0, 3 and
  // 6 and the length is 8.
  const std::u16string anfang = u"ab cd ef";
  // Word keys run to the start of a word: Ctrl+Back at 5 removes 3 to 5 and leaves both spaces,
  // while Ctrl+Delete at 0 removes 0 to 3, including the space. In the password rows the same keys
  // run to the end of the text instead, so Ctrl+Left from 7 lands on 0, not 6, and the word
  // boundaries stay hidden.
  const Fall faelle[] = {
      {"keine Taste", Kein, 5, 5, Key::None, kOhne, false, u"ab cd ef", 5, 5},
      {"Back", Kein, 5, 5, Key::Back, kOhne, true, u"ab c ef", 4, 4},
      {"Strg+Back", Kein, 5, 5, Key::Back, kStrg, true, u"ab  ef", 3, 3},
      {"Back mit Auswahl", Kein, 1, 4, Key::Back, kOhne, true, u"ad ef", 1, 1},
      {"Back schreibgeschuetzt", Nur, 5, 5, Key::Back, kOhne, false, anfang, 5, 5},
      {"Alt+Back", Kein, 5, 5, Key::Back, ModifierKeys::Alt, false, anfang, 5, 5},
      {"Delete", Kein, 0, 0, Key::Delete, kOhne, true, u"b cd ef", 0, 0},
      {"Strg+Delete", Kein, 0, 0, Key::Delete, kStrg, true, u"cd ef", 0, 0},
      {"Delete schreibgeschuetzt", Nur, 0, 0, Key::Delete, kOhne, false, anfang, 0, 0},
      {"Tab ohne AcceptsTab", Kein, 2, 2, Key::Tab, kOhne, false, anfang, 2, 2},
      {"Tab", Tab, 2, 2, Key::Tab, kOhne, true, u"ab\t cd ef", 3, 3},
      {"Strg+Tab", Tab, 2, 2, Key::Tab, kStrg, false, anfang, 2, 2},
      {"Enter mehrzeilig", Zeilen, 2, 2, Key::Enter, kOhne, true, u"ab\n cd ef", 3, 3},
      {"Strg+Enter mehrzeilig", Zeilen, 2, 2, Key::Enter, kStrg, false, anfang, 2, 2},
      {"Enter einzeilig Standard", Kein, 2, 2, Key::Enter, kOhne, false, anfang, 2, 2},
      {"Umschalt+Enter einzeilig", Kein, 2, 2, Key::Enter, kUm, false, anfang, 2, 2},
      {"Home", Kein, 5, 5, Key::Home, kOhne, true, anfang, 0, 0},
      {"End", Kein, 1, 1, Key::End, kOhne, true, anfang, 8, 8},
      {"Umschalt+End", Kein, 1, 1, Key::End, kUm, true, anfang, 1, 8},
      {"Strg+Umschalt+Home", Kein, 4, 4, Key::Home, kStrg | kUm, true, anfang, 4, 0},
      {"Left", Kein, 4, 4, Key::Left, kOhne, true, anfang, 3, 3},
      {"Left am Anfang", Kein, 0, 0, Key::Left, kOhne, true, anfang, 0, 0},
      {"Left mit Auswahl", Kein, 1, 4, Key::Left, kOhne, true, anfang, 1, 1},
      {"Right mit Auswahl", Kein, 4, 1, Key::Right, kOhne, true, anfang, 4, 4},
      {"Umschalt+Left", Kein, 1, 4, Key::Left, kUm, true, anfang, 1, 3},
      {"Strg+Left", Kein, 7, 7, Key::Left, kStrg, true, anfang, 6, 6},
      {"Strg+Right", Kein, 1, 1, Key::Right, kStrg, true, anfang, 3, 3},
      {"Up einzeilig", Kein, 4, 4, Key::Up, kOhne, false, anfang, 4, 4},
      {"PageDown einzeilig", Kein, 4, 4, Key::PageDown, kOhne, false, anfang, 4, 4},
      {"Strg+A", Kein, 3, 3, Key::A, kStrg, true, anfang, 0, 8},
      {"Strg+Umschalt+A", Kein, 3, 3, Key::A, kStrg | kUm, false, anfang, 3, 3},
      {"A allein", Kein, 3, 3, Key::A, kOhne, false, anfang, 3, 3},
      {"Strg+C ohne Auswahl", Kein, 3, 3, Key::C, kStrg, true, anfang, 3, 3},
      {"Strg+X", Kein, 0, 3, Key::X, kStrg, true, u"cd ef", 0, 0},
      {"Umschalt+Delete", Kein, 0, 3, Key::Delete, kUm, true, u"cd ef", 0, 0},
      {"Umschalt+Insert", Kein, 8, 8, Key::Insert, kUm, true, u"ab cd efAB", 10, 10},
      {"Strg+V", Kein, 0, 2, Key::V, kStrg, true, u"AB cd ef", 2, 2},
      {"Insert allein", Kein, 3, 3, Key::Insert, kOhne, false, anfang, 3, 3},
      {"Strg+Z ohne Protokoll", Kein, 3, 3, Key::Z, kStrg, true, anfang, 3, 3},
      {"Escape", Kein, 3, 3, Key::Escape, kOhne, false, anfang, 3, 3},
      {"F5", Kein, 3, 3, Key::F5, kOhne, false, anfang, 3, 3},
      // The password box's own rows.
      {"Kennwort Strg+Left", Kennwort, 7, 7, Key::Left, kStrg, true, anfang, 0, 0},
      {"Kennwort Strg+Umschalt+Right", Kennwort, 2, 2, Key::Right, kStrg | kUm, true, anfang, 2, 8},
      {"Kennwort Strg+Back", Kennwort, 4, 4, Key::Back, kStrg, true, u"d ef", 0, 0},
      {"Kennwort Strg+Delete", Kennwort, 4, 4, Key::Delete, kStrg, true, u"ab c", 4, 4},
      {"Kennwort Strg+Back mit Auswahl", Kennwort, 1, 4, Key::Back, kStrg, true, u"ad ef", 1, 1},
      {"Kennwort Strg+C", Kennwort, 0, 8, Key::C, kStrg, true, anfang, 0, 8},
      {"Kennwort Strg+X", Kennwort, 0, 8, Key::X, kStrg, true, anfang, 0, 8},
      {"Kennwort Back", Kennwort, 5, 5, Key::Back, kOhne, true, u"ab c ef", 4, 4},
      {"Kennwort Strg+V", Kennwort, 0, 2, Key::V, kStrg, true, u"AB cd ef", 2, 2},
  };
  // Each row gets a new box and window, so text, selection, undo history and clipboard cannot
  // carry over from one row to the next.
  for (const Fall& fall : faelle) {
    std::shared_ptr<TextBoxBase> b;
    if (fall.feld & Kennwort)
      b = Probefeld<PasswordBox>();
    else
      b = Probefeld<TextBox>();
    b->SetIsReadOnly(fall.feld & Nur);
    b->SetAcceptsTab(fall.feld & Tab);
    b->SetAcceptsReturn(fall.feld & Zeilen);
    Textfenster f({b});
    // The line break matters: pasting into these single-line boxes inserts just "AB", so
    // Shift+Insert at 8 ends with the caret at 10.
    f.Ablage->Text = u"AB\nCD";
    ASSERT_TRUE(f.Verwaltung->Fokussiere(b.get()));
    // The text has to be in place before the selection, whose offsets reach up to 8. The Ctrl+Z
    // row also relies on this call leaving nothing to undo.
    b->SetzeTextVonAussen(anfang);
    b->Waehle(fall.anker, fall.caret);
    // Laid out after the last change of text, so that keys working on visual lines, such as Home
    // and End, meet lines that match it.
    f.Layout();
    // Straight into the handler: the input manager would move the focus on what stays unhandled.
    KeyEventArgs e(UIElement::KeyDownEvent);
    e.SetKey(fall.taste);
    e.SetModifikatoren(fall.m);
    b->Taste(e);
    // These checks do not stop the loop on a mismatch; the row's name in the message tells which
    // case broke.
    EXPECT_EQ(e.Handled(), fall.behandelt) << fall.name;
    EXPECT_EQ(b->Puffer().Text(), fall.text) << fall.name;
    EXPECT_EQ(b->Puffer().Anker(), fall.ankerDanach) << fall.name;
    EXPECT_EQ(b->Puffer().Caret(), fall.caretDanach) << fall.name;
    // Ctrl+C and Ctrl+X on a fully selected password are claimed yet must leave the clipboard as
    // it was. Plain boxes are left out, since cutting there may replace it.
    if (fall.feld & Kennwort) {
      EXPECT_EQ(*f.Ablage->Text, u"AB\nCD") << fall.name;
    }
  }
}

TEST(TextBoxEingabe, TippenRueckgaengigUndZeichen) {
  auto b = Probefeld<TextBox>();
  Textfenster f({b});
  ASSERT_TRUE(f.Verwaltung->Fokussiere(b.get()));
  f.Tippe(u"ä€\U0001F600");
  EXPECT_EQ(b->Puffer().Text(), u"ä€\U0001F600");
  // Three characters but four UTF-16 units: one each for the first two and a surrogate pair for
  // the emoji.
  EXPECT_EQ(b->Puffer().Caret(), 4);
  // Not a scalar value: handled, nothing typed.
  EXPECT_TRUE(f.Verwaltung->Verarbeite(EingabeEreignis::Text(0xD800, kOhne, 1)));
  // One past U+10FFFF, the last Unicode code point; the call before it sends a lone surrogate.
  EXPECT_TRUE(f.Verwaltung->Verarbeite(EingabeEreignis::Text(0x110000, kOhne, 1)));
  EXPECT_EQ(b->Puffer().Laenge(), 4);
  // A single undo empties the box, so the three typed characters form one undo step.
  EXPECT_TRUE(f.Taste(Key::Z, kStrg));
  EXPECT_EQ(b->Puffer().Text(), u"");
  // Ctrl+Shift+Z and, further down, Ctrl+Y both redo that step.
  EXPECT_TRUE(f.Taste(Key::Z, kStrg | kUm));
  EXPECT_EQ(b->Puffer().Text(), u"ä€\U0001F600");
  EXPECT_TRUE(f.Taste(Key::Z, kStrg));
  EXPECT_TRUE(f.Taste(Key::Y, kStrg));
  EXPECT_EQ(b->Puffer().Text(), u"ä€\U0001F600");
  // Ctrl+C copies the selection; paste into a single-line box takes the first line only.
  f.Taste(Key::Home, kUm);
  EXPECT_TRUE(f.Taste(Key::C, kStrg));
  // Getting the whole text here also shows that redo put the caret back at the end, because
  // Shift+Home selected from there to 0.
  EXPECT_EQ(*f.Ablage->Text, u"ä€\U0001F600");
  // The copied text is still selected, so the paste replaces it and the result is "eins" alone.
  f.Ablage->Text = u"eins\r\nzwei";
  f.Taste(Key::V, kStrg);
  EXPECT_EQ(b->Puffer().Text(), u"eins");
  // An event already handled is left alone.
  KeyEventArgs schon(UIElement::KeyDownEvent);
  schon.SetKey(Key::Back);
  // Both events are marked before they reach the box. If either got through, the text would show
  // it: "ein" after Back, "einsy" after the character.
  schon.SetHandled(true);
  b->Taste(schon);
  TextInputEventArgs zeichen(UIElement::TextInputEvent);
  zeichen.SetZeichen(u'y');
  zeichen.SetHandled(true);
  b->Zeichen(zeichen);
  EXPECT_EQ(b->Puffer().Text(), u"eins");
  // Read-only: characters are not handled.
  b->SetIsReadOnly(true);
  // Unlike the invalid code points above, which a writable box claims, a valid character is left
  // unclaimed here.
  EXPECT_FALSE(f.Verwaltung->Verarbeite(EingabeEreignis::Text(u'x', kOhne, 1)));
  EXPECT_EQ(b->Puffer().Text(), u"eins");
}

TEST(TextBoxEingabe, KlicksZaehlen) {
  auto b = Probefeld<TextBox>();
  b->SetAcceptsReturn(true);
  b->SetText(u"eins zwei\ndrei");
  Textfenster f({b});
  f.Layout();
  const Point p = Textfenster::Bei(*b, 6);  // in "zwei"
  struct Klick {
    // Time added to the window's clock before the click. A gap of 500 still continues the count
    // and 501 starts it again at 1.
    std::int64_t nach;
    // Offset from p, not from the previous click. The allowed distance is 4 on each axis
    // separately: the second click is 4 off on both and counts although the diagonal is about 5.7,
    // while 4.5 on one axis starts over.
    double dx, dy;
    // One click sets the caret at 6, two select "zwei" (5 to 9), three select the line with its
    // break (0 to 10). A fourth click in time stays at 3.
    std::int32_t zahl, anker, caret;
  } const folge[] = {
      {0, 0, 0, 1, 6, 6},    {500, 4, 4, 2, 5, 9}, {500, 4, 0, 3, 0, 10},
      {100, 0, 0, 3, 0, 10}, {501, 0, 0, 1, 6, 6}, {10, 0, 4.5, 1, 6, 6},
  };
  for (const auto& k : folge) {
    f.Zeit += k.nach;
    f.Klick({p.X + k.dx, p.Y + k.dy});
    EXPECT_EQ(b->Klickzahl(), k.zahl) << f.Zeit;
    EXPECT_EQ(b->Puffer().Anker(), k.anker) << f.Zeit;
    EXPECT_EQ(b->Puffer().Caret(), k.caret) << f.Zeit;
  }
  // The clicks alone brought the focus here; this test never asks for it.
  EXPECT_EQ(f.Verwaltung->Fokus(), b.get());
  // Shift with a single click keeps the anchor.
  f.Zeit += 1000;
  // The pause of 1000 makes this a first click again. The anchor 6 comes from the last row of the
  // table.
  f.Klick(Textfenster::Bei(*b, 12), kUm);
  EXPECT_EQ(b->Puffer().Anker(), 6);
  EXPECT_EQ(b->Puffer().Caret(), 12);
}

TEST(TextBoxEingabe, WortUndZeilenZiehen) {
  auto b = Probefeld<TextBox>();
  b->SetAcceptsReturn(true);
  // Offsets for this test: "eins" 0, "zwei" 5, "drei" 10 to 14, line feed 14, "vier" 15, CR LF 19
  // and 20, "fuenf" 21 to 26.
  b->SetText(u"eins zwei drei\nvier\r\nfuenf");
  Textfenster f({b});
  f.Layout();
  // Clicks mal times at offset i but leaves the last press held, so that a drag can follow; each
  // use needs a matching los. The jump of 2000 keeps earlier clicks out of the count, and the
  // steps of 10 keep these together.
  const auto doppelt = [&](std::int32_t i, int mal) {
    f.Zeit += 2000;
    const Point p = Textfenster::Bei(*b, i);
    for (int n = 0; n < mal; ++n) {
      if (n + 1 < mal)
        f.Klick(p);
      else
        f.Zeiger(EingabeArt::ZeigerGedrueckt, p, ZeigerTasten::Links);
      f.Zeit += 10;
    }
  };
  const auto zieh = [&](Point p) { f.Zeiger(EingabeArt::ZeigerBewegt, p, ZeigerTasten::Links); };
  const auto los = [&](Point p) { return f.Zeiger(EingabeArt::ZeigerLosgelassen, p, ZeigerTasten::Links); };
  // Double click on "drei", drag left to "eins": from the end of "drei" back to the start of "eins".
  doppelt(11, 2);
  zieh(Textfenster::Bei(*b, 1));
  // Dragging left moves the anchor from the word's start at 10 to its end at 14; otherwise the
  // word first clicked would drop out of the selection.
  EXPECT_EQ(b->Puffer().Anker(), 14);
  EXPECT_EQ(b->Puffer().Caret(), 0);
  los(Textfenster::Bei(*b, 1));
  // Forward: from the start of "zwei" to the end of "drei".
  doppelt(6, 2);
  zieh(Textfenster::Bei(*b, 12));
  EXPECT_EQ(b->Puffer().Anker(), 5);
  EXPECT_EQ(b->Puffer().Caret(), 14);
  los(Textfenster::Bei(*b, 12));
  // Triple click on "vier" takes its CR LF; drag down and up by whole lines.
  doppelt(16, 3);
  EXPECT_EQ(b->Puffer().AuswahlAnfang(), 15);
  EXPECT_EQ(b->Puffer().AuswahlEnde(), 21);
  zieh(Textfenster::Bei(*b, 23));
  // The selection runs from the start of "vier" to 26, the end of the text, as the last line has
  // no break to include.
  EXPECT_EQ(b->Puffer().Anker(), 15);
  EXPECT_EQ(b->Puffer().Caret(), 26);
  zieh(Textfenster::Bei(*b, 2));
  // Dragging above the starting line flips the anchor to 21, behind the CR LF, so "vier" stays
  // selected as a whole.
  EXPECT_EQ(b->Puffer().Anker(), 21);
  EXPECT_EQ(b->Puffer().Caret(), 0);
  EXPECT_TRUE(los(Textfenster::Bei(*b, 2)));
  // After release moves do nothing.
  zieh(Textfenster::Bei(*b, 23));
  EXPECT_EQ(b->Puffer().Caret(), 0);
  // Plain drag: the anchor stays; a NaN position gives 0, an infinite one the line's end.
  doppelt(2, 1);
  zieh(Textfenster::Bei(*b, 7));
  EXPECT_EQ(b->Puffer().Anker(), 2);
  EXPECT_EQ(b->Puffer().Caret(), 7);
  zieh({std::nan(""), std::nan("")});
  EXPECT_EQ(b->Puffer().Caret(), 0);
  // Supplies a Y inside the first line for the infinite X; the expected 14 is the offset before
  // the line feed, not after it.
  const Point mitte = Textfenster::Bei(*b, 1);
  zieh({std::numeric_limits<double>::infinity(), mitte.Y});
  EXPECT_EQ(b->Puffer().Caret(), 14);
  los(mitte);
  // Password box: a double click takes the whole text.
  auto k = Probefeld<PasswordBox>();
  Textfenster g({k});
  k->SetPassword(u"ab cd");
  g.Layout();
  const Point q = Textfenster::Bei(*k, 1);
  g.Klick(q);
  // No time is added between the two clicks and the place is the same, so they count as a double
  // click. A plain text box would take just "ab".
  g.Klick(q);
  EXPECT_EQ(k->Puffer().AuswahlAnfang(), 0);
  EXPECT_EQ(k->Puffer().AuswahlEnde(), 5);
  // The whole password also counts as one line, given as its begin and end offsets.
  EXPECT_EQ(k->ZeileBei(2), (std::pair<std::int32_t, std::int32_t>{0, 5}));
}

TEST(TextBoxEingabe, RechterKnopf) {
  auto b = Probefeld<TextBox>();
  b->SetText(u"eins zwei");
  Textfenster f({b});
  f.Layout();
  // Start 5 and length 4 select "zwei", offsets 5 to 9.
  b->Select(5, 4);
  // Inside the selection: kept; unhandled, so that a menu can open.
  EXPECT_FALSE(f.Zeiger(EingabeArt::ZeigerGedrueckt, Textfenster::Bei(*b, 6), ZeigerTasten::Rechts));
  f.Zeiger(EingabeArt::ZeigerLosgelassen, Textfenster::Bei(*b, 6), ZeigerTasten::Rechts);
  EXPECT_EQ(b->SelectionLength(), 4);
  // The release opened the box's menu, which holds the focus; Escape gives it back to the box.
  EXPECT_NE(f.Verwaltung->Fokus(), b.get());
  f.Taste(Key::Escape);
  EXPECT_EQ(f.Verwaltung->Fokus(), b.get());
  EXPECT_EQ(b->SelectionLength(), 4);
  EXPECT_FALSE(f.Zeiger(EingabeArt::ZeigerGedrueckt, Textfenster::Bei(*b, 1), ZeigerTasten::Rechts));
  // A right press outside the selection drops it and moves the caret to the pressed offset.
  EXPECT_FALSE(b->Puffer().HatAuswahl());
  EXPECT_EQ(b->Puffer().Caret(), 1);
  // This release opens the menu again, so Escape has to follow before the middle button is tried
  // on the box.
  f.Zeiger(EingabeArt::ZeigerLosgelassen, Textfenster::Bei(*b, 1), ZeigerTasten::Rechts);
  f.Taste(Key::Escape);
  // The middle button does nothing.
  EXPECT_FALSE(f.Zeiger(EingabeArt::ZeigerGedrueckt, Textfenster::Bei(*b, 7), ZeigerTasten::Mitte));
  EXPECT_EQ(b->Puffer().Caret(), 1);
}

TEST(TextBoxEingabe, ZeilenSpalteUndSeiten) {
  auto b = Probefeld<TextBox>();
  b->SetAcceptsReturn(true);
  b->SetText(u"abcdefgh\nab\nabcdefgh");
  Textfenster f({b});
  ASSERT_TRUE(f.Verwaltung->Fokussiere(b.get()));
  // Column 6 of the first line. The lines start at 0, 9 and 12.
  b->Waehle(6, 6);
  f.Layout();
  f.Taste(Key::Down);
  // The short line has no column 6, so the caret stops at its end, 9 + 2. The wanted column
  // survives, and the next Down reaches 12 + 6 = 18.
  EXPECT_EQ(b->Puffer().Caret(), 11);
  f.Taste(Key::Down);
  EXPECT_EQ(b->Puffer().Caret(), 18);
  f.Taste(Key::Up);
  f.Taste(Key::Up);
  EXPECT_EQ(b->Puffer().Caret(), 6);
  // Above the first line: handled, nothing moves.
  EXPECT_TRUE(f.Taste(Key::Up));
  EXPECT_EQ(b->Puffer().Caret(), 6);
  f.Taste(Key::Down, kUm);
  EXPECT_EQ(b->Puffer().Anker(), 6);
  EXPECT_EQ(b->Puffer().Caret(), 11);
  // Home in a wrapped line: the visual line's start; Ctrl+Home: 0.
  auto w = Probefeld<TextBox>();
  w->SetTextWrapping(TextWrapping::Wrap);
  w->SetWidth(90);
  w->SetText(u"eins zwei drei vier fuenf sechs sieben");
  Textfenster g({w});
  ASSERT_TRUE(g.Verwaltung->Fokussiere(w.get()));
  // The caret has to start on the last visual line, since Home is compared with that line's
  // beginning.
  w->Waehle(w->Puffer().Laenge(), w->Puffer().Laenge());
  g.Layout();
  const auto layout = w->Ansicht().Layout();
  ASSERT_TRUE(layout);
  // Guards the setup: without wrapping, the visual and the logical line would start at the same
  // place and the Home check would prove nothing.
  ASSERT_GT(layout->Zeilen().size(), 2u);
  g.Taste(Key::Home);
  EXPECT_EQ(w->Puffer().Caret(), layout->Zeilen().back().Beginn());
  EXPECT_GT(w->Puffer().Caret(), 0);
  g.Taste(Key::Home, kStrg);
  EXPECT_EQ(w->Puffer().Caret(), 0);
  // PageDown moves by the viewport and scrolls.
  auto s = Probefeld<TextBox>();
  s->SetAcceptsReturn(true);
  s->SetHeight(60);
  std::u16string lang;
  for (int i = 0; i < 30; ++i) lang += u"Zeile\n";
  s->SetText(lang);
  Textfenster h({s});
  ASSERT_TRUE(h.Verwaltung->Fokussiere(s.get()));
  h.Layout();
  ASSERT_TRUE(s->Bildlauf());
  EXPECT_TRUE(h.Taste(Key::PageDown));
  // Each line takes 6 units, so a caret beyond 6 has moved further than to the start of the second
  // line. The exact distance depends on the line height and is left open.
  EXPECT_GT(s->Puffer().Caret(), 6);
  EXPECT_GT(s->Bildlauf()->Offset().Y, 0);
  const std::int32_t nachSeite = s->Puffer().Caret();
  EXPECT_TRUE(h.Taste(Key::PageUp));
  EXPECT_LT(s->Puffer().Caret(), nachSeite);
}

TEST(TextBoxEingabe, EnterAlsAktion) {
  auto a = Probefeld<TextBox>();
  auto c = Probefeld<TextBox>();
  // The second box gives the focus somewhere to go when the action is Weiter.
  Textfenster f({a, c});
  int ausgeloest = 0;
  Eingabeaktion gesehen = Eingabeaktion::Standard;
  a->AddHandler(TextBoxBase::EingabeaktionAusgeloestEvent,
                RoutedEventHandler<EingabeaktionEventArgs>::Neu([&](UIElement&, EingabeaktionEventArgs& e) {
                  ++ausgeloest;
                  gesehen = e.Aktion();
                }));
  ASSERT_TRUE(f.Verwaltung->Fokussiere(a.get()));
  // With Standard the event is raised but the key stays unclaimed; with Shift, below, the event is
  // not raised at all.
  EXPECT_FALSE(f.Taste(Key::Enter));
  EXPECT_EQ(ausgeloest, 1);
  EXPECT_FALSE(f.Taste(Key::Enter, kUm));
  EXPECT_EQ(ausgeloest, 1);
  a->SetEingabeaktion(Eingabeaktion::Weiter);
  EXPECT_TRUE(f.Taste(Key::Enter));
  EXPECT_EQ(ausgeloest, 2);
  EXPECT_EQ(gesehen, Eingabeaktion::Weiter);
  EXPECT_EQ(f.Verwaltung->Fokus(), c.get());
  // Weiter moved the focus to c, so a needs it back before the next Enter.
  ASSERT_TRUE(f.Verwaltung->Fokussiere(a.get()));
  a->SetEingabeaktion(Eingabeaktion::Fertig);
  EXPECT_TRUE(f.Taste(Key::Enter));
  // Fertig takes the focus away altogether instead of passing it on.
  EXPECT_EQ(f.Verwaltung->Fokus(), nullptr);
  // Without focus the action counts as handled and nothing moves.
  EXPECT_TRUE(a->LoeseEingabeaktionAus());
  // Los behaves like Standard towards the key: Enter stays unclaimed, whereas Weiter and Fertig
  // claim it.
  a->SetEingabeaktion(Eingabeaktion::Los);
  ASSERT_TRUE(f.Verwaltung->Fokussiere(a.get()));
  EXPECT_FALSE(f.Taste(Key::Enter));
}

}  // namespace
}  // namespace varnek::ui
