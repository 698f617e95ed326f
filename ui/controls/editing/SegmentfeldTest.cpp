// The part rules, the cutting of patterns and the segmented field: typing as tables (input →
// value and active part), read-only, empty, the peers' operations, notifications and clicks.
#include "ui/controls/editing/Segmentfeld.h"

#include <gtest/gtest.h>

#include <climits>

#include "basis/Allokationen.h"
#include "basis/Fehler.h"
#include "basis/Utf.h"
#include "ui/controls/editing/Ortszeitquelle.h"
#include "ui/controls/editing/testhilfe/Testzeitquelle.h"
#include "ui/controls/editing/testhilfe/Textfenster.h"
#include "ui/core/Anwendung.h"
#include "ui/theme/ThemeFarben.h"

namespace varnek::ui {
namespace {

// Dereferences unchecked, so an impossible date must not be passed.
DatumZeit D(int j, int m, int t, int h = 0, int mi = 0, int s = 0) { return *DatumZeit::Aus(j, m, t, h, mi, s); }
std::string U8(std::u16string_view t) { return basis::Utf8(t, basis::Schlecht::Ersetzen); }
// Goes down to the second, so a step that disturbs the time of day while changing the date shows
// up in the comparison.
std::string Text(DatumZeit d) { return U8(Kalenderformat::Vorlage(u"de-CH")->Formatiere(d, u"yyyy-MM-dd HH:mm:ss")); }

using A = Segmentart;

TEST(Segmente, SetzenDrehenLesen) {
  struct Fall {
    const char* was;
    DatumZeit ergebnis;
    DatumZeit erwartet;
  };
  // Sits on several edges at once: last day of a long month, minute 0, second 59 and an hour in
  // the afternoon.
  const DatumZeit d = D(2025, 1, 31, 13, 0, 59);
  // Day, hour, minute and second wrap within their own range and carry nothing over: minute 0
  // minus 1 gives 59 and the hour stays 13. The year stops at 1 and 9999 instead. A month or year
  // change shortens a day that no longer exists, 31 January to 28 February. Setting clamps rather
  // than wraps, so -5 hours gives 0. In the twelve-hour part the half of the day is kept: 12 set
  // at 5 in the morning means hour 0.
  const Fall faelle[] = {
      {"Monat kuerzt den Tag", Segmente::Dreh(A::MonatZahl, d, 1), D(2025, 2, 28, 13, 0, 59)},
      {"Schaltjahr", Segmente::Dreh(A::MonatName, D(2024, 1, 31), 1), D(2024, 2, 29)},
      {"Tag laeuft im Monat um", Segmente::Dreh(A::Tag, d, 1), D(2025, 1, 1, 13, 0, 59)},
      {"Minute 0 - 1", Segmente::Dreh(A::Minute, d, -1), D(2025, 1, 31, 13, 59, 59)},
      {"Sekunde 59 + 1", Segmente::Dreh(A::Sekunde, d, 1), D(2025, 1, 31, 13, 0, 0)},
      {"Jahr 9999 + 1 bleibt", Segmente::Dreh(A::JahrVoll, D(9999, 5, 5), 1), D(9999, 5, 5)},
      {"Jahr 1 - 1 bleibt", Segmente::Dreh(A::JahrKurz, D(1, 5, 5), -1), D(1, 5, 5)},
      {"Halbtag", Segmente::Dreh(A::Tageshaelfte, d, 1), D(2025, 1, 31, 1, 0, 59)},
      {"Stunde 0 - 1", Segmente::Dreh(A::Stunde, D(2025, 1, 1), -1), D(2025, 1, 1, 23)},
      {"12 Stunden 12 + 1 bleibt nachmittags", Segmente::Dreh(A::StundeZwoelf, D(2025, 1, 1, 12), 1),
       D(2025, 1, 1, 13)},
      {"12 Stunden setzen 12 am Vormittag", Segmente::Setze(A::StundeZwoelf, D(2025, 1, 1, 5), 12), D(2025, 1, 1, 0)},
      {"Setze klemmt", Segmente::Setze(A::Tag, d, INT64_MAX), d},
      {"Setze klemmt unten", Segmente::Setze(A::Stunde, d, -5), D(2025, 1, 31, 0, 0, 59)},
      {"Jahr setzen kuerzt 29. Februar", Segmente::Setze(A::JahrVoll, D(2024, 2, 29), 2025), D(2025, 2, 28)},
      {"Wochentag bleibt", Segmente::Dreh(A::Wochentag, d, 1), d},
      {"Nachmittag auf nachmittags", Segmente::Setze(A::Tageshaelfte, d, 1), d},
      {"Halbtag am letzten Tag", Segmente::Setze(A::Tageshaelfte, D(9999, 12, 31, 5), 1), D(9999, 12, 31, 17)},
  };
  for (const Fall& f : faelle) EXPECT_EQ(Text(f.ergebnis), Text(f.erwartet)) << f.was;
  // Midnight reads as 12 in the twelve-hour part, not as 0.
  EXPECT_EQ(Segmente::Lies(A::StundeZwoelf, D(2025, 1, 1, 0)), 12);
  // Noon already belongs to the second half, which has the number 1.
  EXPECT_EQ(Segmente::Lies(A::Tageshaelfte, D(2025, 1, 1, 12)), 1);
  EXPECT_EQ(Segmente::Bereich(A::Tag, D(2025, 2, 3)), std::make_pair(1, 28));
  // A number outside the known kinds gets an empty range instead of an error.
  EXPECT_EQ(Segmente::Bereich(static_cast<A>(200), d), std::make_pair(0, 0));
  EXPECT_FALSE(Segmente::IstBearbeitbar(A::Wochentag));
  // Editable, but by letters; a digit typed on a month name changes nothing.
  EXPECT_FALSE(Segmente::IstZahl(A::MonatName));
}

TEST(Segmente, ZerlegenUndUeberlauf) {
  // The caller lends the storage; its length decides how many parts can be returned.
  std::array<Segmentteil, 32> teile;
  auto z = Segmente::Zerlege(u"dd.MM.yyyy", teile);
  ASSERT_EQ(z.anzahl, 5);
  EXPECT_FALSE(z.ueberlauf);
  // Kind, start, end and letter count: "dd" covers positions 0 and 1, so the end 2 is exclusive.
  // Literals carry the count 0.
  EXPECT_EQ(teile[0], (Segmentteil{A::Tag, 0, 2, 2}));
  EXPECT_EQ(teile[1], (Segmentteil{A::Literal, 2, 3, 0}));
  EXPECT_EQ(teile[4], (Segmentteil{A::JahrVoll, 6, 10, 4}));
  z = Segmente::Zerlege(u"dddd', 'd. MMMM yyyyyyy h:mm tt", teile);
  ASSERT_EQ(z.anzahl, 13);
  EXPECT_EQ(teile[0].art, A::Wochentag);
  EXPECT_EQ(teile[1], (Segmentteil{A::Literal, 4, 8, 0}));  // the quoted text and neighbours join
  EXPECT_EQ(teile[2].art, A::Tag);
  EXPECT_EQ(teile[4].art, A::MonatName);
  // Positions count pattern characters including the quotes: weekday to 4, quoted text to 8, day
  // to 9, dot and blank to 11, month to 15, blank to 16. Seven y still make one full-year part.
  EXPECT_EQ(teile[6], (Segmentteil{A::JahrVoll, 16, 23, 7}));
  EXPECT_EQ(teile[12].art, A::Tageshaelfte);
  std::u16string viele;
  // Forty times a letter and a blank would be 80 parts; 32 are kept and the flag reports the rest.
  for (int i = 0; i < 40; ++i) viele += u"H ";
  z = Segmente::Zerlege(viele, teile);
  EXPECT_EQ(z.anzahl, 32);
  EXPECT_TRUE(z.ueberlauf);
}

// Inputs of the typing tables: text characters, and these for keys and the wheel.
constexpr char16_t Hoch = 1, Runter = 2, Anfang = 3, Ende = 4, Links = 5, Rechts = 6, RadHoch = 7, RadRunter = 8,
                   Eingabe = 9, Fokusweg = 10;

struct Probe {
  std::shared_ptr<test::Testzeitquelle> quelle = std::make_shared<test::Testzeitquelle>();
  std::shared_ptr<Segmentfeld> feld;
  std::unique_ptr<test::Textfenster> fenster;
  std::vector<std::string> meldungen;
  // Declared last and so destroyed first, because the handler behind it captures this and writes
  // to meldungen.
  basis::Abo abo;

  explicit Probe(std::u16string_view muster, DatumZeit wert, const char16_t* format = u"de-CH") {
    // Set before the field exists, so results with incomplete years cannot vary with the day of
    // the run.
    quelle->utc = D(2026, 12, 28, 12).Ticks();
    Ortszeitquelle::Setze(quelle);
    feld = Segmentfeld::Neu();
    feld->SetzeFormat(Kalenderformat::Vorlage(format));
    feld->SetzeMuster(std::u16string(muster));
    feld->SetzeWert(wert);
    fenster = std::make_unique<test::Textfenster>(std::initializer_list<std::shared_ptr<UIElement>>{feld});
    // Fokusweg relies on this: there has to be a focus that it can take away.
    fenster->Verwaltung->Fokussiere(feld.get());
    // Collects errors that the field reports through the application instead of throwing them at
    // its caller, so tests can check their texts.
    abo = Anwendung::UnhandledException().Abonniere([this](UnbehandelteAusnahmeEventArgs& e) {
      try {
        // An exception_ptr does not give access to its text; rethrowing it here is the way to
        // what().
        std::rethrow_exception(e.Ausnahme);
      } catch (const std::exception& f) {
        meldungen.push_back(f.what());
      }
      // Marks the error as dealt with, as the tests cause it deliberately.
      e.Behandelt = true;
    });
  }
  ~Probe() { Ortszeitquelle::Setze(nullptr); }

  // Tells whether the field took the input; for the loss of focus it is simply true.
  bool Sende(char16_t c) {
    if (c == Fokusweg) {
      fenster->Verwaltung->Fokussiere(nullptr);
      return true;
    }
    // Has to stand before the key branch: the wheel codes 7 and 8 are also below Eingabe and would
    // go out as Key::None.
    if (c == RadHoch || c == RadRunter) {
      PointerWheelEventArgs e(UIElement::PointerWheelChangedEvent);
      e.SetRadY(c == RadHoch ? 120 : -120);
      feld->RaiseEvent(e);
      return e.Handled();
    }
    if (c <= Eingabe) {
      // Indexed by the input code itself, so the order must match the constants above. Slots 0, 7
      // and 8 only fill gaps.
      static constexpr Key tasten[] = {Key::None, Key::Up,    Key::Down, Key::Home, Key::End,
                                       Key::Left, Key::Right, Key::None, Key::None, Key::Enter};
      KeyEventArgs e(UIElement::KeyDownEvent);
      e.SetKey(tasten[c]);
      feld->RaiseEvent(e);
      return e.Handled();
    }
    // Ordinary characters arrive as text input alone, one UTF-16 unit per event and without a key
    // event before it.
    TextInputEventArgs e(UIElement::TextInputEvent);
    e.SetZeichen(c);
    feld->RaiseEvent(e);
    return e.Handled();
  }
  void Tippe(std::u16string_view eingaben) {
    for (char16_t c : eingaben) Sende(c);
  }
};

TEST(Segmentfeld, TippenAlsTabelle) {
  struct Fall {
    const char* was;
    const char16_t* muster;
    DatumZeit anfang;
    std::u16string eingaben;
    std::int32_t aktivVorher;
    DatumZeit erwartet;
    std::int32_t aktivDanach;
  };
  const DatumZeit d = D(2025, 6, 15, 10, 20, 30);
  // A digit waits while a second one could still fit: month 1 stays for 10 to 12, month 3 moves on
  // at once. If the pair is too large, the second digit starts afresh: 31 in June ends as day 1
  // and still waits, hour 25 ends as 5 and moves on. Fewer than four year digits are completed by
  // Enter or by losing focus, 26 to 2026 and 47 to 1947. Letters narrow the month, m to March and
  // ma to May, and an x that fits nothing leaves May.
  const Fall faelle[] = {
      {"Monat 1 wartet", u"dd.MM.yyyy", d, u"1", 2, D(2025, 1, 15, 10, 20, 30), 2},
      {"Monat 1 2 weiter", u"dd.MM.yyyy", d, u"12", 2, D(2025, 12, 15, 10, 20, 30), 4},
      {"Monat 3 sofort weiter", u"dd.MM.yyyy", d, u"3", 2, D(2025, 3, 15, 10, 20, 30), 4},
      {"Tag 0 wartet", u"dd.MM.yyyy", d, u"0", 0, d, 0},
      {"Tag 0 7", u"dd.MM.yyyy", d, u"07", 0, D(2025, 6, 7, 10, 20, 30), 2},
      {"Tag 3 1 in einem Monat mit 30", u"dd.MM.yyyy", d, u"31", 0, D(2025, 6, 1, 10, 20, 30), 0},
      {"Stunde 2 5", u"HH:mm", d, u"25", 0, D(2025, 6, 15, 5, 20, 30), 2},
      {"Jahr vier Ziffern", u"dd.MM.yyyy", d, u"2026", 4, D(2026, 6, 15, 10, 20, 30), 4},
      {"Jahr vier Nullen", u"dd.MM.yyyy", d, u"0000", 4, d, 4},
      {"Jahr zwei Ziffern und Fokus weg", u"dd.MM.yyyy", d, std::u16string(u"26") + Fokusweg, 4,
       D(2026, 6, 15, 10, 20, 30), 4},
      {"Jahr zwei Ziffern und Enter", u"dd.MM.yyyy", d, std::u16string(u"47") + Eingabe, 4, D(1947, 6, 15, 10, 20, 30),
       4},
      {"kurzes Jahr", u"d.M.yy", d, u"30", 4, D(2030, 6, 15, 10, 20, 30), 4},
      {"Minute 0 runter", u"HH:mm", D(2025, 6, 15, 10, 0), std::u16string(1, Rechts) + Runter, 0,
       D(2025, 6, 15, 10, 59), 2},
      {"Jahr 9999 hoch", u"yyyy", D(9999, 1, 1), std::u16string(1, Hoch), 0, D(9999, 1, 1), 0},
      {"31. Januar Monat hoch", u"dd.MM.yyyy", D(2024, 1, 31), std::u16string(1, Hoch), 2, D(2024, 2, 29), 2},
      {"Home und End auf dem Tag", u"dd.MM.yyyy", d, std::u16string(1, Anfang), 0, D(2025, 6, 1, 10, 20, 30), 0},
      {"End auf dem Tag", u"dd.MM.yyyy", d, std::u16string(1, Ende), 0, D(2025, 6, 30, 10, 20, 30), 0},
      {"Rad", u"dd.MM.yyyy", d, std::u16string{RadHoch, RadHoch, RadRunter}, 0, D(2025, 6, 16, 10, 20, 30), 0},
      {"Monatsname m", u"dd. MMMM yyyy", d, u"m", 2, D(2025, 3, 15, 10, 20, 30), 2},
      {"Monatsname m a", u"dd. MMMM yyyy", d, u"ma", 2, D(2025, 5, 15, 10, 20, 30), 2},
      {"Monatsname m a x", u"dd. MMMM yyyy", d, u"max", 2, D(2025, 5, 15, 10, 20, 30), 2},
      {"Monatsname kurz j u n", u"dd. MMM", d, u"jun", 2, D(2025, 6, 15, 10, 20, 30), 2},
      {"Monatsname Grossbuchstaben", u"MMMM", d, u"DEZ", 0, D(2025, 12, 15, 10, 20, 30), 0},
      {"Links zurueck", u"dd.MM.yyyy", d, std::u16string{Links, Links}, 4, d, 0},
      {"Rechts am Ende bleibt", u"dd.MM.yyyy", d, std::u16string(1, Rechts), 4, d, 4},
      {"Ziffer auf Monatsnamen", u"MMMM yyyy", d, u"5", 0, d, 0},
  };
  for (const Fall& f : faelle) {
    // A new field for each row, so no half-typed digits or letters reach the next one.
    Probe p(f.muster, f.anfang);
    // Index 0 needs no call: the rows that use it have an editable first part, and a new field
    // starts there.
    if (f.aktivVorher > 0) {
      ASSERT_TRUE(p.feld->Aktiviere(f.aktivVorher)) << f.was;
    }
    p.fenster->Verwaltung->Fokussiere(p.feld.get());
    p.Tippe(f.eingaben);
    EXPECT_EQ(Text(p.feld->Wert()), Text(f.erwartet)) << f.was;
    EXPECT_EQ(p.feld->Aktiv(), f.aktivDanach) << f.was;
  }
}

TEST(Segmentfeld, JahrZeigtGepuffertesUndTageshaelfte) {
  Probe p(u"dd.MM.yyyy", D(2025, 6, 15));
  p.feld->Aktiviere(4);
  p.Tippe(u"2");
  // A single digit is already shown, padded to the width of the part, while more digits are
  // awaited.
  EXPECT_EQ(U8(p.feld->TextVon(4)), "0002");
  EXPECT_EQ(p.feld->Zellzahl(), 5);
  // The cell's own text element must agree with TextVon without any further step.
  EXPECT_EQ(U8(p.feld->Zelle(4)->Textelement().Text()), "0002");
  Probe us(u"h:mm tt", D(2025, 6, 15, 9), u"en-US");
  us.feld->Aktiviere(4);
  // The letter moves 9 o'clock to 21 and the next one moves it back; upper and lower case both
  // work.
  EXPECT_TRUE(us.Sende(u'p'));
  EXPECT_EQ(us.feld->Wert().Stunde(), 21);
  EXPECT_TRUE(us.Sende(u'A'));
  EXPECT_EQ(us.feld->Wert().Stunde(), 9);
  // Other letters are taken too but leave the hour alone.
  EXPECT_TRUE(us.Sende(u'x'));
  EXPECT_EQ(us.feld->Wert().Stunde(), 9);
  EXPECT_EQ(U8(us.feld->TextVon(4)), "AM");
  Probe de(u"HH tt", D(2025, 6, 15, 9));
  de.feld->Aktiviere(2);
  EXPECT_TRUE(de.Sende(u'p'));  // no designators: A and P still choose
  EXPECT_EQ(de.feld->Wert().Stunde(), 21);
  // A character that is no letter is not taken, so it stays available to others.
  EXPECT_FALSE(de.Sende(u'#'));
}

TEST(Segmentfeld, SchreibschutzLaesstNurBewegen) {
  Probe p(u"dd.MM.yyyy", D(2025, 6, 15));
  p.feld->SetzeSchreibgeschuetzt(true);
  for (const char16_t c : {u'1', u'm', Hoch, Runter, Anfang, Ende, RadHoch}) {
    // Not only must the value stay: the input has to remain unhandled, so that it can travel on to
    // the surroundings of the field.
    EXPECT_FALSE(p.Sende(c)) << static_cast<int>(c);
  }
  EXPECT_EQ(Text(p.feld->Wert()), Text(D(2025, 6, 15)));
  EXPECT_TRUE(p.Sende(Rechts));
  EXPECT_EQ(p.feld->Aktiv(), 2);
  EXPECT_TRUE(p.Sende(Links));
  EXPECT_EQ(p.feld->Aktiv(), 0);
  PointerEventArgs klick(UIElement::PointerPressedEvent);
  // Raised on the text inside the cell, where a real click lands, so it has to bubble up before
  // the field can tell which cell was meant.
  p.feld->Zelle(4)->Textelement().RaiseEvent(klick);
  EXPECT_TRUE(klick.Handled());
  EXPECT_EQ(p.feld->Aktiv(), 4);
}

TEST(Segmentfeld, LeerUeberlaufUndGrenzen) {
  Probe p(u"dd.MM.yyyy", D(2025, 6, 15));
  p.feld->SetzeLeer(true);
  // The placeholder is two dashes for the four-digit year as well; literals keep their text.
  EXPECT_EQ(U8(p.feld->TextVon(0)), "--");
  EXPECT_EQ(U8(p.feld->TextVon(1)), ".");
  EXPECT_EQ(U8(p.feld->TextVon(4)), "--");
  // Field cells other than the highlighted one take the placeholder brush, literals none.
  TextElement::Pinsel platzhalter, gelesen;
  p.feld->TryFindResource(&ThemeFarben::SegmentPlatzhalterText, platzhalter);
  // Holds with and without such a brush in the theme: a missing resource means no local value, and
  // both pointers are then null.
  EXPECT_EQ(p.feld->Zelle(2)->TryReadLocalValue(TextElement::ForegroundProperty, gelesen), platzhalter != nullptr);
  EXPECT_EQ(gelesen, platzhalter);
  EXPECT_FALSE(p.feld->Zelle(1)->HasLocalValue(TextElement::ForegroundProperty));
  p.feld->SetzeWert(D(2025, 6, 15));  // the same ticks still clear the empty state
  EXPECT_FALSE(p.feld->Leer());
  EXPECT_EQ(U8(p.feld->TextVon(0)), "15");
  // The local brush must be removed again, otherwise it would go on hiding the normal text colour.
  EXPECT_FALSE(p.feld->Zelle(2)->HasLocalValue(TextElement::ForegroundProperty));
  std::u16string viele;
  for (int i = 0; i < 40; ++i) viele += u"s ";
  p.feld->SetzeMuster(viele);
  EXPECT_EQ(p.feld->Teilzahl(), 32);
  EXPECT_EQ(p.feld->Zellzahl(), 32);
  // Too many parts are no reason to fail: the field shows the first 32 and reports it once through
  // the application.
  ASSERT_EQ(p.meldungen.size(), 1u);
  EXPECT_EQ(p.meldungen[0], "Das Muster hat mehr als 32 Teile; gezeigt werden die ersten 32.");
  // A minimum after the maximum: the lower bound wins.
  p.feld->SetzeMuster(u"dd.MM.yyyy");
  p.feld->SetzeMinimum(D(2025, 7, 1));
  p.feld->SetzeMaximum(D(2025, 6, 1));
  p.feld->SetzeWert(D(2025, 6, 20));
  EXPECT_EQ(Text(p.feld->Wert()), Text(D(2025, 7, 1)));
  // Both bounds lie in 2025, so the year has a single possible number.
  EXPECT_EQ(p.feld->Bereich(4), std::make_pair(2025, 2025));
}

TEST(Segmentfeld, OperationenDerPeers) {
  Probe p(u"dddd dd.MMM.yyyy tt", D(2025, 6, 15), u"en-US");
  // Blanks and dots are cells too, so the parts lie on 0, 2, 4, 6 and 8. The weekday has no place,
  // which leaves four editable ones.
  EXPECT_EQ(p.feld->Position(0), std::make_pair(0, 4));
  EXPECT_EQ(p.feld->Position(2), std::make_pair(1, 4));
  EXPECT_EQ(p.feld->Position(8), std::make_pair(4, 4));
  EXPECT_EQ(p.feld->Zahl(4), 6);
  // Indices outside the cells give 0 or empty text here, whereas Teil throws for them.
  EXPECT_EQ(p.feld->Zahl(-1), 0);
  EXPECT_EQ(p.feld->Zahl(99), 0);
  EXPECT_EQ(p.feld->Bereich(2), std::make_pair(1, 30));
  EXPECT_EQ(p.feld->Bereich(99), std::make_pair(0, 0));
  EXPECT_EQ(p.feld->TextVon(99), u"");
  p.feld->SetzeSegment(2, INT_MAX);
  // The number is clamped to the last day of June, not refused.
  EXPECT_EQ(p.feld->Wert().Tag(), 30);
  p.feld->SetzeSegment(0, 3);  // weekday: not editable
  p.feld->SetzeSegment(-1, 3);
  EXPECT_EQ(Text(p.feld->Wert()), Text(D(2025, 6, 30)));
  struct Fall {
    std::int32_t index;
    std::u16string text;
    DatumZeit erwartet;
  };
  const DatumZeit w = D(2025, 6, 30);
  const std::u16string lang(10000, u'1');
  // Month names match in full or short form and in either case, the day half only as written: "PM"
  // works, "pm" does not. 30 June becomes 28 February because the day is shortened. 99999 is
  // clamped to year 9999, but a number beyond 32 bits is ignored: 4294967301 is 2 to the power 32
  // plus 5 and would turn into day 5 if it were cut off. Signs, other scripts' digits and a lone
  // surrogate leave the value alone.
  const Fall faelle[] = {
      {2, u" 7 ", D(2025, 6, 7)},
      {4, u"december", D(2025, 12, 30)},
      {4, u"FEB", D(2025, 2, 28)},
      {4, u"2", D(2025, 2, 28)},
      {6, u"99999", D(9999, 6, 30)},
      {8, u"PM", D(2025, 6, 30, 12)},
      {8, u"pm", w},
      {2, lang, w},
      {2, u"+5", w},
      {2, u"-5", w},
      {2, u"4294967301", w},
      {2, u"2147483648", w},
      {2, std::u16string(1, char16_t(0xD800)), w},
      {2, u"١٢", w},
      {0, u"5", w},
      {99, u"5", w},
  };
  for (const Fall& f : faelle) {
    // Restores the start date, since some rows do change the value.
    p.feld->SetzeWert(w);
    p.feld->SetzeSegmentText(f.index, f.text);
    // Cuts the text for the failure message, because one row is 10000 characters long.
    EXPECT_EQ(Text(p.feld->Wert()), Text(f.erwartet)) << U8(f.text.substr(0, 20));
  }
  // No text at all has to be accepted quietly; the call must simply return.
  p.feld->SetzeSegmentText(2, std::nullopt);
}

TEST(Segmentfeld, WertGeaendertWirdGemeldetUndBegrenzt) {
  Probe p(u"dd.MM.yyyy", D(2025, 6, 15));
  int aufrufe = 0;
  p.feld->SetzeWertGeaendert([&](Segmentfeld& f) {
    ++aufrufe;
    // Must reach the application's handler and not the caller of SetzeWert, which carries on
    // below.
    if (aufrufe == 1) throw basis::DatenFehler("Rueckruf kaputt");
    // Each call moves the date by another day, so the chain never settles by itself and only the
    // nesting limit ends it.
    f.SetzeWert(*f.Wert().PlusTage(1));  // re-entrant
  });
  p.feld->SetzeWert(D(2025, 6, 1));
  EXPECT_EQ(aufrufe, 1);
  ASSERT_EQ(p.meldungen.size(), 1u);
  EXPECT_EQ(p.meldungen[0], "Rueckruf kaputt");
  p.feld->SetzeWert(D(2025, 6, 2));
  // One call from the throwing round and eight nested ones. The full eight also show that the
  // depth was counted down again after the exception; otherwise the limit would be reached sooner.
  EXPECT_EQ(aufrufe, 1 + 8);
  // The dropped notifications produce one message together.
  ASSERT_EQ(p.meldungen.size(), 2u);
  EXPECT_EQ(p.meldungen[1], "WertGeaendert wurde 8-mal verschachtelt ausgelöst; die weiteren Meldungen entfallen.");
}

TEST(Segmentfeld, FormatwechselUndAktiveArtBleibt) {
  Probe p(u"", D(2025, 6, 15));
  // From here on the field has no pattern of its own, so the format decides and a change of format
  // changes the cells.
  p.feld->SetzeMuster(std::nullopt);
  p.feld->SetzeFormat(Kalenderformat::Vorlage(u"de-CH"));
  p.feld->Aktiviere(4);
  p.feld->SetzeFormat(Kalenderformat::Vorlage(u"en-US"));  // M/d/yyyy
  EXPECT_EQ(U8(p.feld->WirksamesMuster()), "M/d/yyyy");
  EXPECT_EQ(p.feld->Aktiv(), 4);
  // Without its own format the field goes by the current one, and the notice of a language change
  // makes it rebuild its pattern.
  p.feld->SetzeFormat(nullptr);
  Kalenderformat::SpracheHatGewechselt();
  EXPECT_EQ(U8(p.feld->WirksamesMuster()), "dd.MM.yyyy");
  p.feld->SetzeMuster(std::u16string(u"'nur Text'"));
  // Quoted text is a literal only, so nothing can be active.
  EXPECT_EQ(p.feld->Aktiv(), -1);
  EXPECT_TRUE(p.Sende(Hoch));  // taken, though nothing steps
  // A digit needs an active part and is otherwise left to others.
  EXPECT_FALSE(p.Sende(u'5'));
}

TEST(Segmentfeld, EingabenAllozierenNichts) {
  Probe p(u"dd.MMMM.yyyy HH:mm", D(2025, 6, 15, 10, 20));
  // Each cell's first highlight makes its brush slots; the longest month name grows the buffer.
  for (std::int32_t i = p.feld->Teilzahl() - 1; i >= 0; --i) p.feld->Aktiviere(i);
  p.feld->SetzeWert(D(2025, 9, 15, 10, 20));
  p.feld->Aktiviere(0);
  // Counts only what happens inside the lambda; the activations and the value set before it have
  // done the one-time growth.
  const auto z = basis::allokationen::Zaehle([&] {
    // 07 sets the day and moves on to the month name, where the two further digits change nothing.
    p.Tippe(u"0711");
    // The input codes for up, down, wheel up and down, left, right, Home and End, with the length
    // given explicitly.
    p.Tippe(std::u16string_view(u"\x01\x02\x07\x08\x05\x06\x03\x04", 8));
    p.Tippe(u"ma");
    PointerEventArgs klick(UIElement::PointerPressedEvent);
    // Cell 6 is the hour, so the digit after the click lands there and waits for a second one.
    p.feld->Zelle(6)->Textelement().RaiseEvent(klick);
    p.Tippe(u"2");
  });
  EXPECT_EQ(z.Anforderungen, 0);
}

}  // namespace
}  // namespace varnek::ui
