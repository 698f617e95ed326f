// The text buffer: the merge rules and limits as a table of cases, the random sequences against
// the naive model, wiping of every block that leaves it, and a failed allocation that leaves
// text and log whole.
#include "ui/controls/editing/TextPuffer.h"

#include <gtest/gtest.h>

#include <new>
#include <random>
#include <string>
#include <vector>

#include "ui/controls/editing/testhilfe/Pruefspeicher.h"
#include "ui/controls/editing/testhilfe/PufferModell.h"

namespace varnek::ui {
namespace {

using test::Pruefspeicher;

// Feeds the text one UTF-16 unit at a time, as keystrokes would arrive, so merging in the log can
// be tested. A surrogate pair would come in as two separate halves; the callers here pass plain
// letters and digits only.
void Tippe(TextPuffer& p, std::u16string_view text) {
  for (char16_t c : text) p.Ersetze(std::u16string_view(&c, 1), Protokollart::Tippen);
}

// Three typed units fill the limit of 3. The fourth call must return false and leave text, version
// and log alone; the single entry shows that the first three had merged into one step.
TEST(TextPuffer, TippenBisZurHoechstlaengeAendertNichts) {
  TextPuffer p;
  p.SetzeHoechstlaenge(3);
  Tippe(p, u"abc");
  const auto version = p.Version();
  EXPECT_FALSE(p.Ersetze(u"d", Protokollart::Tippen));
  EXPECT_EQ(p.Text(), u"abc");
  EXPECT_EQ(p.Version(), version);
  EXPECT_EQ(p.Eintraege(), 1);
}

// Each row gives the room in UTF-16 units, the inserted text and what may remain. The flag takes
// four units, so room for 3 leaves nothing; with room for 2, the x stays and the emoji behind it
// is dropped whole.
TEST(TextPuffer, GanzeClusterOderNichts) {
  struct Fall {
    std::int32_t raum;
    std::u16string_view text, ergebnis;
  } const faelle[] = {
      {1, u"e\u0301", u""},    {2, u"e\u0301", u"e\u0301"},       {3, u"ae\u0301", u"ae\u0301"}, {2, u"ae\u0301", u"a"},
      {1, u"\U0001F600", u""}, {3, u"\U0001F1E9\U0001F1EA", u""}, {2, u"x\U0001F600", u"x"},
  };
  for (const auto& f : faelle) {
    TextPuffer p;
    p.SetzeHoechstlaenge(f.raum);
    p.Ersetze(f.text, Protokollart::Ersetzen);
    EXPECT_EQ(p.Text(), f.ergebnis) << f.raum;
  }
  // A negative room counts as none, and a room larger than the text yields the text's own length.
  EXPECT_EQ(TextPuffer::Gekuerzt(u"abc", -4), 0);
  EXPECT_EQ(TextPuffer::Gekuerzt(u"abc", 9), 3);
}

TEST(TextPuffer, TippenUndRueckgaengigUndWiederholen) {
  TextPuffer p;
  Tippe(p, u"xy");
  // Setting the caret ends the current typing run. Without it, xy and ab could merge and the first
  // undo would remove more than ab.
  p.Waehle(1, 1);
  Tippe(p, u"ab");
  EXPECT_EQ(p.Text(), u"xaby");
  EXPECT_TRUE(p.Rueckgaengig());
  EXPECT_EQ(p.Text(), u"xy");
  EXPECT_EQ(p.Caret(), 1);
  EXPECT_TRUE(p.Wiederholen());
  EXPECT_EQ(p.Text(), u"xaby");
  // Redo puts the caret behind the inserted text: 1 + 2 = 3.
  EXPECT_EQ(p.Caret(), 3);
  EXPECT_FALSE(p.Wiederholen());
}

TEST(TextPuffer, UeberschreibenUndWeitertippenIstEinSchritt) {
  TextPuffer p;
  // Loading text leaves no step in the log, so the count of 1 further down covers the typing
  // alone. The first letter replaces the selected word, the other four join that step, and undo
  // restores the selection with both anchor and caret.
  p.SetzeText(u"hallo welt");
  p.Waehle(6, 10);
  Tippe(p, u"leute");
  EXPECT_EQ(p.Eintraege(), 1);
  p.Rueckgaengig();
  EXPECT_EQ(p.Text(), u"hallo welt");
  EXPECT_EQ(p.Anker(), 6);
  EXPECT_EQ(p.Caret(), 10);
}

TEST(TextPuffer, LoeschlaeufeVerschmelzenNachRichtung) {
  TextPuffer p;
  p.SetzeText(u"hello");
  p.Waehle(5, 5);
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(p.LoescheRueckwaerts(false));
  // At position 0 there is nothing left to delete. The call reports false and adds no step, so the
  // five deletions before it remain one entry.
  EXPECT_FALSE(p.LoescheRueckwaerts(false));
  EXPECT_EQ(p.Eintraege(), 1);
  p.Rueckgaengig();
  EXPECT_EQ(p.Text(), u"hello");
  EXPECT_EQ(p.Caret(), 5);

  // From caret 2, two forward deletions remove both letters l as one step. The backward deletion
  // then removes the e and has to open a second step because its direction differs, hence
  // positions 1 and 2.
  p.Waehle(2, 2);
  p.LoescheVorwaerts(false);
  p.LoescheVorwaerts(false);
  EXPECT_EQ(p.Text(), u"heo");
  EXPECT_EQ(p.RueckgaengigPosition(), 1);
  p.LoescheRueckwaerts(false);
  EXPECT_EQ(p.Text(), u"ho");
  EXPECT_EQ(p.RueckgaengigPosition(), 2);
  p.Rueckgaengig();
  p.Rueckgaengig();
  EXPECT_EQ(p.Text(), u"hello");
  EXPECT_EQ(p.Caret(), 2);
}

TEST(TextPuffer, WaehlenTrenntSchritte) {
  TextPuffer p;
  Tippe(p, u"abc");
  // The caret already stands at 3, yet choosing the same place again still separates the steps.
  p.Waehle(3, 3);
  Tippe(p, u"d");
  EXPECT_EQ(p.Eintraege(), 2);
  // Separates steps in the same way, without touching the selection.
  p.VerbieteVerschmelzen();
  Tippe(p, u"e");
  EXPECT_EQ(p.Eintraege(), 3);
}

TEST(TextPuffer, GrenzeDerSchritte) {
  TextPuffer p;
  // Steps of kind Ersetzen do not merge, so five letters make five steps and the two oldest fall
  // out. Three undos then lead back to the text those two had produced, ab.
  p.SetzeRueckgaengigGrenze(3);
  for (char16_t c : std::u16string_view(u"abcde")) {
    p.Ersetze(std::u16string_view(&c, 1), Protokollart::Ersetzen);
  }
  EXPECT_EQ(p.Eintraege(), 3);
  EXPECT_TRUE(p.Rueckgaengig());
  EXPECT_TRUE(p.Rueckgaengig());
  EXPECT_TRUE(p.Rueckgaengig());
  EXPECT_FALSE(p.Rueckgaengig());
  EXPECT_EQ(p.Text(), u"ab");

  // The limit is clamped to 0 through 10000. At 0 the steps already held are dropped and their
  // pool space is released; later typing still changes the text but can't be undone.
  p.SetzeRueckgaengigGrenze(20000);
  EXPECT_EQ(p.RueckgaengigGrenze(), 10000);
  p.SetzeRueckgaengigGrenze(-3);
  EXPECT_EQ(p.RueckgaengigGrenze(), 0);
  EXPECT_EQ(p.Eintraege(), 0);
  EXPECT_EQ(p.PoolBelegt(), 0);
  Tippe(p, u"xyz");
  EXPECT_FALSE(p.Rueckgaengig());
}

TEST(TextPuffer, NeueAenderungVerwirftWiederholen) {
  TextPuffer p;
  p.Ersetze(u"eins", Protokollart::Ersetzen);
  p.Ersetze(u"zwei", Protokollart::Ersetzen);
  p.Rueckgaengig();
  p.Ersetze(u"drei", Protokollart::Ersetzen);
  EXPECT_FALSE(p.Wiederholen());
  // The pool holds the texts of the two remaining steps, 4 + 4 units. The undone step's text must
  // have been released as well, or 12 would be in use.
  EXPECT_EQ(p.PoolBelegt(), 8);
  p.Rueckgaengig();
  EXPECT_EQ(p.Text(), u"eins");
}

TEST(TextPuffer, ZuGrosseAenderungLeertDasProtokoll) {
  TextPuffer p;
  Tippe(p, u"ab");
  // One unit more than the pool can hold. The edit itself still succeeds, giving 2 + kPoolGrenze +
  // 1 units, but the whole log is dropped with it: undoing the earlier typing alone would no
  // longer match the text.
  const std::u16string gross(TextPuffer::kPoolGrenze + 1, u'x');
  p.Ersetze(gross, Protokollart::Ersetzen);
  EXPECT_EQ(p.Laenge(), TextPuffer::kPoolGrenze + 3);
  EXPECT_FALSE(p.Rueckgaengig());
  EXPECT_EQ(p.PoolBelegt(), 0);

  // Exactly the pool's size fits, after the older steps made room.
  TextPuffer q;
  Tippe(q, u"ab");
  q.Waehle(0, 0);
  q.Ersetze(std::u16string(TextPuffer::kPoolGrenze, u'y'), Protokollart::Ersetzen);
  EXPECT_EQ(q.Eintraege(), 1);
  EXPECT_TRUE(q.Rueckgaengig());
  EXPECT_EQ(q.Text(), u"ab");
}

TEST(TextPuffer, SetzeTextKuerztAnDerGrenze) {
  TextPuffer p;
  std::u16string lang(TextPuffer::kHoechstlaenge + 1, u'a');
  p.SetzeText(lang);
  EXPECT_EQ(p.Laenge(), TextPuffer::kHoechstlaenge);
  // Puts a surrogate pair across the limit, high half on the last allowed place and low half
  // behind it. Cutting there would leave a lone half, so the whole pair goes and the length is one
  // less.
  lang[TextPuffer::kHoechstlaenge - 1] = 0xD83D;
  lang[TextPuffer::kHoechstlaenge] = 0xDE00;
  p.SetzeText(lang);
  EXPECT_EQ(p.Laenge(), TextPuffer::kHoechstlaenge - 1);
  // The maximum length does not apply here, but to what comes later.
  p.SetzeHoechstlaenge(5);
  p.SetzeText(u"zu langer text");
  EXPECT_EQ(p.Laenge(), 14);
  EXPECT_FALSE(p.Ersetze(u"x", Protokollart::Tippen));
  // Replacing everything frees all 14 units, so the room is the full 5 and the new text is cut to
  // that. The insertion before it removed nothing and found no room.
  p.Waehle(0, 14);
  EXPECT_TRUE(p.Ersetze(u"1234567", Protokollart::Ersetzen));
  EXPECT_EQ(p.Text(), u"12345");
}

TEST(TextPuffer, StellenWerdenGeklemmtUndAusgerichtet) {
  TextPuffer p;
  p.SetzeText(u"a\U0001F600b");
  // The emoji occupies units 1 and 2. Position 2 lies between its halves and moves down to 1,
  // while positions outside the text land on its ends, 0 and 4.
  struct Fall {
    std::int32_t hin, her;
  } const faelle[] = {{-7, 0}, {0, 0}, {1, 1}, {2, 1}, {3, 3}, {4, 4}, {99, 4}};
  for (const auto& f : faelle) {
    p.Waehle(f.hin, f.hin);
    EXPECT_EQ(p.Caret(), f.her) << f.hin;
  }
  // Start 9 lies behind the text of four units, so the x is appended. The caret, left at 4 by the
  // last row, moves along to 5, and no step is logged.
  EXPECT_EQ(p.ErsetzeOhneProtokoll(9, 2, u"x"), 1);
  EXPECT_EQ(p.Text(), u"a\U0001F600bx");
  EXPECT_EQ(p.Caret(), 5);
  EXPECT_EQ(p.Eintraege(), 0);
}

TEST(TextPuffer, ZeilenAnfangUndEnde) {
  TextPuffer p;
  p.SetzeText(u"ab\ncd\r\nef");
  struct Fall {
    // The end of a line lies before its break. Units 5 and 6 are CR and LF, and position 6 between
    // them answers 6 for both start and end, like an empty line.
    std::int32_t stelle, anfang, ende;
  } const faelle[] = {{-1, 0, 2}, {0, 0, 2}, {2, 0, 2}, {3, 3, 5}, {5, 3, 5}, {6, 6, 6}, {7, 7, 9}, {40, 7, 9}};
  for (const auto& f : faelle) {
    EXPECT_EQ(p.ZeilenAnfang(f.stelle), f.anfang) << f.stelle;
    EXPECT_EQ(p.ZeilenEnde(f.stelle), f.ende) << f.stelle;
  }
}

TEST(TextPuffer, HoererUndVersion) {
  TextPuffer p;
  std::vector<std::int32_t> gehoert;
  // Collects three numbers per change: position, units removed, units inserted. The undo reports
  // the edit mirrored, 1, 2, 1 after 1, 1, 2. Choosing a selection is not reported and doesn't
  // raise the version, which therefore ends at 4.
  p.SetzeHoerer([&](std::int32_t a, std::int32_t b, std::int32_t c) { gehoert.insert(gehoert.end(), {a, b, c}); });
  p.SetzeText(u"abc");
  p.Waehle(1, 2);
  p.Ersetze(u"xy", Protokollart::Ersetzen);
  p.Rueckgaengig();
  p.Leere();
  EXPECT_EQ(gehoert, (std::vector<std::int32_t>{0, 0, 3, 1, 1, 2, 1, 2, 1, 0, 3, 0}));
  EXPECT_EQ(p.Version(), 4u);
}

TEST(TextPuffer, EigenerTextInSichSelbst) {
  TextPuffer p(0);
  p.SetzeText(u"abcdefghijklmnop");  // full: the insert grows the array under the view
  p.Waehle(16, 16);
  // The argument is a view into the buffer's own array, so its content has to be secured before
  // that array is replaced or shifted.
  EXPECT_TRUE(p.Ersetze(p.Text().substr(0, 8), Protokollart::Ersetzen));
  EXPECT_EQ(p.Text(), u"abcdefghijklmnopabcdefgh");
  // Here the source cdefgh overlaps the range being replaced, abcd. Writing in place without care
  // would read units that were already overwritten.
  p.Waehle(0, 4);
  p.Ersetze(p.Text().substr(2, 6), Protokollart::Ersetzen);
  EXPECT_EQ(p.Text(), u"cdefghefghijklmnopabcdefgh");
}

TEST(TextPuffer, JederBlockGehtGewischtZurueck) {
  // Declared outside the inner scope so that it outlives the buffer; the checks below need the
  // destructor to have returned the last blocks.
  Pruefspeicher speicher;
  {
    TextPuffer p(0, speicher);
    Tippe(p, u"geheimes kennwort das waechst und waechst");
    p.Waehle(3, 20);
    p.Ersetze(u"x", Protokollart::Ersetzen);
    for (int i = 0; i < 10; ++i) p.LoescheRueckwaerts(true);
    p.Rueckgaengig();
    p.SetzeRueckgaengigGrenze(1);
    p.Ersetze(p.Text().substr(0, 5), Protokollart::Ersetzen);
    p.Leere();
    // Shows that the sequence really caused several allocations; otherwise the zero counts below
    // would prove little.
    EXPECT_GT(speicher.Geholt(), 4u);
  }
  EXPECT_EQ(speicher.Offen(), 0u);
  EXPECT_EQ(speicher.Ungewischt(), 0u);
  EXPECT_EQ(speicher.Fremd(), 0u);
}

TEST(TextPuffer, GescheiterteAllokationLaesstAllesGanz) {
  Pruefspeicher speicher;
  TextPuffer p(0, speicher);
  Tippe(p, u"0123456789abcdef");  // the array is full
  const auto version = p.Version();
  // With 16 units the array is full, so the next letter has to allocate and hits the forced
  // failure. The exception must come before any state changes.
  speicher.ScheitereBeimNaechsten();
  EXPECT_THROW(p.Ersetze(u"g", Protokollart::Tippen), std::bad_alloc);
  EXPECT_EQ(p.Text(), u"0123456789abcdef");
  EXPECT_EQ(p.Version(), version);
  EXPECT_EQ(p.Eintraege(), 1);
  // Undo still removes all sixteen letters at once, so the merged step survived the failure
  // intact.
  EXPECT_TRUE(p.Rueckgaengig());
  EXPECT_EQ(p.Laenge(), 0);
}

TEST(TextPuffer, ZufaelligeFolgenWieDasModell) {
  // The fixed seed gives the same 400 command sequences on every run, so a reported run number can
  // be reproduced.
  std::mt19937 zufall(60);
  for (int lauf = 0; lauf < 400; ++lauf) {
    std::vector<std::uint8_t> befehle(600);
    for (auto& b : befehle) b = static_cast<std::uint8_t>(zufall());
    // An empty string means that buffer and model agreed throughout; anything else is the message
    // shown for the failure.
    const std::string fehler = test::VergleichePuffer(befehle);
    ASSERT_EQ(fehler, "") << "run " << lauf;
  }
  // Found by the fuzz target: lone halves around a selection that a composition with no room
  // removes, then undo.
  const std::vector<std::uint8_t> befund = {0x01, 0xfa, 0xa0, 0xa5, 0x00, 0xf8, 0xa5, 0x88, 0xc2, 0x81, 0xab, 0x74,
                                            0xf0, 0x8a, 0x81, 0xc4, 0x85, 0xac, 0x7b, 0xeb, 0x18, 0x96, 0x96};
  EXPECT_EQ(test::VergleichePuffer(befund), "");
}

}  // namespace
}  // namespace varnek::ui
