// The date-time value, the format's validation, the tokenizer, the formatter with its bounded
// writer, the templates, the week rules and the weakly held subscribers of the current format.
#include "ui/controls/editing/Kalenderformat.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "basis/Allokationen.h"
#include "basis/Fehler.h"
#include "basis/Utf.h"
#include "basis/testhilfe/ErwarteFehler.h"
#include "ui/controls/editing/Musterzerleger.h"
#include "ui/core/Anwendung.h"

namespace varnek::ui {
namespace {

using basis::test::ErwarteFehler;

// The result is dereferenced unchecked, so the arguments must name a real date and time. Cases
// about impossible dates call DatumZeit::Aus themselves.
DatumZeit D(int j, int m, int t, int h = 0, int mi = 0, int s = 0) { return *DatumZeit::Aus(j, m, t, h, mi, s); }

// gtest prints UTF-8 text readably, so names and patterns pass through here for messages and many
// comparisons.
std::string U8(std::u16string_view t) { return basis::Utf8(t, basis::Schlecht::Ersetzen); }

// EXPECT_TRUE is used because an ASSERT_ macro needs a function returning void. After an unknown
// name the null pointer still reaches the caller, so a case must name an existing template.
std::shared_ptr<const Kalenderformat> V(std::u16string_view name) {
  auto v = Kalenderformat::Vorlage(name);
  EXPECT_TRUE(v) << U8(name);
  return v;
}

// Walks every day from 1 January of year 1 to 31 December 9999 with its own running day count and
// weekday, so the conversion is checked in both directions against plain counting.
TEST(DatumZeit, TagnummernHinUndZurueckUeberAlleJahre) {
  std::int64_t erwartet = 0;
  int wochentag = 1;  // 1 January of year 1 was a Monday
  for (int j = 1; j <= 9999; ++j)
    for (int m = 1; m <= 12; ++m)
      for (int t = 1; t <= DatumZeit::TageImMonat(j, m); ++t) {
        const auto d = DatumZeit::Aus(j, m, t);
        // ASSERT_ stops at the first wrong day; EXPECT_ could report millions of failures from one
        // arithmetic error.
        ASSERT_TRUE(d);
        ASSERT_EQ(d->Ticks(), erwartet * DatumZeit::TicksProTag);
        // Packs the three parts into one number, so 29 February 2024 compares as 20240229.
        ASSERT_EQ(d->Jahr() * 10000 + d->Monat() * 100 + d->Tag(), j * 10000 + m * 100 + t);
        ASSERT_EQ(d->Wochentag(), wochentag);
        ++erwartet;
        // Sunday is 0 and Saturday is 6, so the count wraps after 6.
        wochentag = (wochentag + 1) % 7;
      }
  // The counter was raised after the last day, so it holds the number of days and not the last day
  // number.
  EXPECT_EQ(erwartet, DatumZeit::TageBis10000);
}

TEST(DatumZeit, GrenzenVergleichUndZusaetze) {
  EXPECT_FALSE(DatumZeit::AusTicks(-1));
  EXPECT_FALSE(DatumZeit::AusTicks(DatumZeit::HoechsteTicks + 1));
  const auto letzter = *DatumZeit::AusTicks(DatumZeit::HoechsteTicks, DatumArt::Lokal);
  EXPECT_EQ(letzter.Jahr(), 9999);
  EXPECT_EQ(letzter.Sekunde(), 59);
  // D builds a date without naming a kind, yet this matches a local one; the kind therefore needs
  // its own check on the next line.
  EXPECT_EQ(letzter.Datum(), D(9999, 12, 31));
  EXPECT_EQ(letzter.Datum().Art(), DatumArt::Lokal);
  EXPECT_FALSE(letzter.PlusTage(1));
  EXPECT_FALSE(D(1, 1, 1).Plus(Zeitspanne(-1)));
  EXPECT_FALSE(D(9999, 12, 1).PlusMonate(1));
  // Three months before March of year 1 would be December of year 0, which cannot be represented.
  EXPECT_FALSE(D(1, 3, 1).PlusMonate(-3));
  EXPECT_FALSE(D(2000, 1, 1).PlusJahre(8000));
  // Extreme amounts must come back empty. Adding them to the month or day count before a range
  // check would overflow a signed integer.
  EXPECT_FALSE(D(2000, 1, 1).PlusMonate(INT64_MAX));
  EXPECT_FALSE(D(2000, 1, 1).PlusTage(INT64_MIN));
  // The day is cut to the length of the target month, here 31 to 29, and the hour stays.
  EXPECT_EQ(*D(2024, 1, 31, 5).PlusMonate(1), D(2024, 2, 29, 5));
  EXPECT_EQ(*D(2024, 2, 29).PlusJahre(1), D(2025, 2, 28));
  // With months counted from zero, 2025 * 12 + 2 - 15 = 24287, which is 2023 * 12 + 11: December
  // 2023.
  EXPECT_EQ(*D(2025, 3, 15).PlusMonate(-15), D(2023, 12, 15));
  // Kind does not take part in comparisons.
  EXPECT_EQ(*DatumZeit::AusTicks(5, DatumArt::Utc), *DatumZeit::AusTicks(5, DatumArt::Lokal));
  EXPECT_FALSE(DatumZeit::Aus(2025, 2, 29));
  EXPECT_FALSE(DatumZeit::Aus(0, 1, 1));
  EXPECT_FALSE(DatumZeit::Aus(2025, 1, 1, 24));
  EXPECT_EQ(D(2024, 12, 31).TagImJahr(), 366);
}

// The valid arguments of a format, changed one at a time by the cases.
struct Angaben {
  // Text can be missing as well as empty, and validation tells the two apart: reset() stands for a
  // missing value, u"" for an empty one.
  Kalenderformat::Text name = u"x";
  Kalenderformat::Text sprache = u"de";
  Kalenderformat::Namen monate = std::vector<Kalenderformat::Text>(12, u"M");
  Kalenderformat::Namen monateKurz = std::vector<Kalenderformat::Text>(12, u"M");
  Kalenderformat::Namen wochentage = std::vector<Kalenderformat::Text>(7, u"W");
  Kalenderformat::Namen wochentageKurz = std::vector<Kalenderformat::Text>(7, u"W");
  Kalenderformat::Namen wochentageKnapp = std::vector<Kalenderformat::Text>(7, u"W");
  Kalenderformat::Namen wochentageBuchstabe = std::vector<Kalenderformat::Text>(7, u"W");
  // Plain integers let a case pass weekdays and countings that lie outside their valid ranges.
  std::int32_t erster = 1;
  std::int32_t zaehlung = 0;
  // The patterns must not be empty, while both day-half designators may be; they only have to be
  // present.
  Kalenderformat::Text kurzesDatum = u"d", langesDatum = u"d", monatJahr = u"M", kurzeZeit = u"H", langeZeit = u"H",
                       vormittag = u"", nachmittag = u"";

  // Many neighbouring parameters share a type, so two swapped arguments would still compile. Keep
  // this order in step with the constructor, which does the validation and throws.
  Kalenderformat Baue() const {
    return Kalenderformat(name, sprache, monate, monateKurz, wochentage, wochentageKurz, wochentageKnapp,
                          wochentageBuchstabe, erster, zaehlung, kurzesDatum, langesDatum, monatJahr, kurzeZeit,
                          langeZeit, vormittag, nachmittag);
  }
};

// Many cases break two arguments at once and expect the message for the one checked first. That
// pins the order of validation as well as the wording.
TEST(Kalenderformat, PruefungDerAngabenInIhrerReihenfolge) {
  struct Fall {
    const char* was;
    // A plain function pointer is enough because the lambdas capture nothing.
    void (*aendere)(Angaben&);
    std::string meldung;
  };
  const Fall faelle[] = {
      {"ohne Name",
       [](Angaben& a) {
         a.name.reset();
         a.sprache.reset();
       },
       "Der Wert darf nicht fehlen. (Parameter „name“)"},
      {"ohne Sprache", [](Angaben& a) { a.sprache.reset(); }, "Der Wert darf nicht fehlen. (Parameter „sprache“)"},
      {"langer Name",
       [](Angaben& a) {
         // 33 characters is one above the limit, and the one-letter language is wrong too; the
         // length of the name is reported first.
         a.name = std::u16string(33, u'n');
         a.sprache = u"d";
       },
       "Der Name darf höchstens 32 Zeichen haben. (Parameter „name“)"},
      {"Sprache",
       [](Angaben& a) {
         a.sprache = u"deu";
         a.erster = 9;
       },
       "Die Sprache ist ein Kürzel aus zwei Buchstaben. (Parameter „sprache“)"},
      {"Wochentag",
       [](Angaben& a) {
         // 7 is the first value past Saturday. The counting 4 is also invalid but is looked at
         // later.
         a.erster = 7;
         a.zaehlung = 4;
       },
       "Kein gültiger Wochentag. (Parameter „ersterWochentag“)"},
      {"Zaehlung",
       [](Angaben& a) {
         // The missing month list goes unreported because the counting is checked before the name
         // lists.
         a.zaehlung = -1;
         a.monate.reset();
       },
       "Keine gültige Wochenzählung. (Parameter „wochenzaehlung“)"},
      {"elf Monate",
       [](Angaben& a) {
         // Each list is checked completely before the next one: the wrong count in the first wins
         // over the absence of the second.
         a.monate->pop_back();
         a.monateKurz.reset();
       },
       "Erwartet werden genau 12 Namen, übergeben wurden 11. (Parameter „monate“)"},
      {"ohne Kurzmonate", [](Angaben& a) { a.monateKurz.reset(); },
       "Der Wert darf nicht fehlen. (Parameter „monateKurz“)"},
      {"fehlender Name", [](Angaben& a) { (*a.wochentage)[0].reset(); },
       "Name 1 fehlt (null). (Parameter „wochentage“)"},
      {"leerer Name", [](Angaben& a) { (*a.wochentageKnapp)[6] = u""; },
       "Name 7 ist leer. (Parameter „wochentageKnapp“)"},
      {"langer Name an 3",
       [](Angaben& a) {
         (*a.wochentageKurz)[2] = std::u16string(33, u'w');
         // Name lists come before patterns, so the missing pattern stays unreported. Messages
         // count names from one, which makes index 2 "Name 3".
         a.kurzesDatum.reset();
       },
       "Name 3 ist länger als 32 Zeichen. (Parameter „wochentageKurz“)"},
      {"ohne Muster", [](Angaben& a) { a.kurzesDatum.reset(); },
       "Der Wert darf nicht fehlen. (Parameter „kurzesDatum“)"},
      {"leeres Muster",
       [](Angaben& a) {
         // The patterns are checked before the designators, so the missing designator is not the
         // one reported.
         a.monatJahr = u"";
         a.vormittag.reset();
       },
       "Das Muster darf nicht leer sein. (Parameter „monatJahr“)"},
      {"langes Muster", [](Angaben& a) { a.langeZeit = std::u16string(129, u'H'); },
       "Das Muster darf höchstens 128 Zeichen haben. (Parameter „langeZeit“)"},
      {"ohne Vormittag",
       [](Angaben& a) {
         a.vormittag.reset();
         a.nachmittag.reset();
       },
       "Der Wert darf nicht fehlen. (Parameter „vormittag“)"},
      {"ohne Nachmittag", [](Angaben& a) { a.nachmittag.reset(); },
       "Der Wert darf nicht fehlen. (Parameter „nachmittag“)"},
      {"langer Nachmittag", [](Angaben& a) { a.nachmittag = std::u16string(33, u'p'); },
       "Vormittag und Nachmittag dürfen höchstens 32 Zeichen haben."},
      {"Grenzen gerade erlaubt",
       [](Angaben& a) {
         // Every length here sits exactly on its limit and must be accepted. The expected text is
         // what ErwarteFehler yields when nothing is thrown.
         a.name = std::u16string(32, u'n');
         a.langeZeit = std::u16string(128, u'H');
         a.vormittag = std::u16string(32, u'v');
         (*a.monate)[11] = std::u16string(32, u'm');
       },
       "kein Fehler"},
  };
  for (const Fall& f : faelle) {
    // Each case starts from fresh valid arguments, so no change leaks into the next one.
    Angaben a;
    f.aendere(a);
    EXPECT_EQ(ErwarteFehler<basis::ArgumentFehler>([&] { a.Baue(); }), f.meldung) << f.was;
  }
  // Asks for BereichFehler where the table asked for ArgumentFehler, and tries the lower side of
  // the weekday range with -1.
  EXPECT_NE(ErwarteFehler<basis::BereichFehler>([] {
              Angaben a;
              a.erster = -1;
              a.Baue();
            }).find("Wochentag"),
            std::string::npos);
}

TEST(Kalenderformat, ListenWerdenKopiertUndAbgeleitetesBerechnet) {
  Angaben a;
  // The quoted x must be skipped when the separator is derived, which leaves the hyphen after the
  // year.
  a.kurzesDatum = u"'x'yyyy-MM-dd";
  // One h is quoted and one is escaped, so neither makes this a twelve-hour format; only HH is a
  // field.
  a.kurzeZeit = u"'h' \\h HH";
  const Kalenderformat f = a.Baue();
  (*a.monate)[0] = u"anders";
  // The source list was changed after construction, so the old name here shows that the format
  // holds its own copy.
  EXPECT_EQ(f.Monate()[0], u"M");
  EXPECT_EQ(f.Trenner(), u"-");
  EXPECT_FALSE(f.ZwoelfStunden());
  EXPECT_EQ(f.WocheKurz(), u"KW");
}

TEST(Kalenderformat, TrennerUndZwoelfStunden) {
  // Letters and digits are passed over, including é and the Arabic digit U+0660. An escaped hyphen
  // counts, an emoji is returned as its whole surrogate pair, and a pattern without any separator
  // gives a full stop.
  const std::pair<const char16_t*, const char16_t*> trenner[] = {
      {u"dd.MM.yyyy", u"."}, {u"dd/MM/yyyy", u"/"}, {u"M/d/yyyy", u"/"},        {u"ddMMyyyy", u"."},
      {u"'x' d", u" "},      {u"\\-d", u"-"},       {u"dd\u00e9\u0660-", u"-"}, {u"d\U0001F600", u"\U0001F600"}};
  for (const auto& [muster, t] : trenner) EXPECT_EQ(Kalenderformat::FindeTrenner(muster), t) << U8(muster);
  // An h inside single quotes, after a backslash or behind an unclosed single quote does not
  // count. Double quotes do not hide it here, although the tokenizer reads them as literal text.
  const std::pair<const char16_t*, bool> zwoelf[] = {{u"h:mm tt", true}, {u"HH:mm", false}, {u"'h' HH", false},
                                                     {u"\\h HH", false}, {u"'h", false},    {u"\"h\"", true},
                                                     {u"'a'h", true}};
  for (const auto& [muster, ja] : zwoelf) EXPECT_EQ(Kalenderformat::EnthaeltStundeZwoelf(muster), ja) << U8(muster);
}

TEST(Musterzerleger, TokenUndIhreGrenzen) {
  struct Fall {
    const char16_t* muster;
    bool vollesJahr;
    // Fields as "letter×count", literals as [text].
    const char* erwartet;
  };
  // A run longer than its field allows is split: ddddd gives four and one. A percent sign joins
  // the next field letter into a token of length one, so %dd gives two single days; without a
  // field letter after it, it becomes an empty literal. An unclosed quote runs to the end, and a
  // final backslash stands for itself.
  const Fall faelle[] = {
      {u"ddddd", false, "d4 d1"},     {u"yyyyyy", false, "y5 y1"}, {u"yyyyyy", true, "y6"},
      {u"MMMMM", false, "M4 M1"},     {u"HHH", false, "H2 H1"},    {u"'dd'", false, "[dd]"},
      {u"''", false, "[]"},           {u"'abc", false, "[abc]"},   {u"\"d\"d", false, "[d] d1"},
      {u"\\d", false, "[d]"},         {u"d\\", false, "d1 [\\]"},  {u"%d", false, "d1"},
      {u"%dd", false, "d1 d1"},       {u"%", false, "[]"},         {u"%x", false, "[] [x]"},
      {u"DYe", false, "[D] [Y] [e]"},
  };
  for (const Fall& f : faelle) {
    const std::u16string_view m = f.muster;
    std::string text;
    std::int32_t p = 0;
    while (auto t = Musterzerleger::Naechster(m, p, f.vollesJahr)) {
      // Tokens must join without gaps, and the next line demands progress; a token that ended at
      // its own start would keep this loop running forever.
      ASSERT_EQ(t->start, p);
      ASSERT_GT(t->ende, p);
      if (!text.empty()) text += ' ';
      // Field letters are ASCII, so the narrowing cast loses nothing. A literal is cut out by its
      // own bounds, which leave out quotes and escapes.
      if (t->feld)
        text += static_cast<char>(t->buchstabe) + std::to_string(t->anzahl);
      else
        text += "[" + U8(m.substr(t->literalStart, t->literalEnde - t->literalStart)) + "]";
      p = t->ende;
    }
    EXPECT_EQ(text, f.erwartet) << U8(m);
  }
  // A negative position and the position at the end both yield no token; the latter is what ends
  // the loop above.
  EXPECT_FALSE(Musterzerleger::Naechster(u"d", -1));
  EXPECT_FALSE(Musterzerleger::Naechster(u"d", 1));
}

TEST(Kalenderformat, FormatiereTabelle) {
  struct Fall {
    const char16_t* vorlage;
    DatumZeit datum;
    const char16_t* muster;
    const char16_t* erwartet;
  };
  // Six y split into five and one, so 2026 prints as 02026 followed by 26. Three y pad to at least
  // three digits but never cut, giving 005 and 2026. Hour 0 prints as 12 AM and hour 12 as 12 PM.
  // The Swiss German template has empty designators, so t and tt print nothing there.
  const Fall faelle[] = {
      {u"de-CH", D(2007, 3, 5), u"dd.MM.yyyy", u"05.03.2007"},
      {u"de-CH", D(2007, 3, 5), u"d.M.yy", u"5.3.07"},
      {u"de-CH", D(2007, 3, 5), u"dddd, d. MMMM yyyy", u"Montag, 5. März 2007"},
      {u"de-CH", D(2007, 3, 5), u"y ddd MMM", u"7 Mo. Mär"},
      {u"de-AT", D(2007, 1, 5), u"MMMM MMM", u"Jänner Jän"},
      {u"de-CH", D(2026, 1, 1), u"yyyyy", u"02026"},
      {u"de-CH", D(2026, 1, 1), u"yyyyyy", u"0202626"},
      {u"de-CH", D(2026, 1, 1), u"yyy", u"2026"},
      {u"de-CH", D(5, 1, 1), u"yyy yy", u"005 05"},
      {u"de-CH", D(2026, 1, 1), u"'dd'", u"dd"},
      {u"de-CH", D(2026, 1, 1), u"\\d", u"d"},
      {u"de-CH", D(2026, 1, 1), u"d\\", u"1\\"},
      {u"de-CH", D(2026, 1, 5), u"%d", u"5"},
      {u"de-CH", D(2026, 1, 5), u"%", u""},
      {u"en-US", D(2026, 1, 5, 0, 30), u"h tt", u"12 AM"},
      {u"en-US", D(2026, 1, 5, 13, 0), u"t", u"P"},
      {u"en-US", D(2026, 1, 5, 12, 7, 9), u"h:mm:ss tt", u"12:07:09 PM"},
      {u"de-CH", D(2026, 1, 5, 13, 0), u"tt", u""},
      {u"de-CH", D(2026, 1, 5, 13, 0), u"t|H|HH|h|hh|m|s", u"|13|13|1|01|0|0"},
      {u"en-US", D(2026, 1, 5), u"dddd, MMMM d, yyyy", u"Monday, January 5, 2026"},
      {u"fr-CH", D(2026, 8, 2), u"dddd d MMMM yyyy ddd MMM", u"dimanche 2 août 2026 dim. août"},
      {u"it-CH", D(2026, 8, 3), u"dddd d MMMM yyyy", u"lunedì 3 agosto 2026"},
  };
  for (const Fall& f : faelle)
    EXPECT_EQ(U8(V(f.vorlage)->Formatiere(f.datum, f.muster)), U8(f.erwartet)) << U8(f.muster);
}

TEST(Kalenderformat, FormatiereInZuKleinesZielUndLangeMuster) {
  const auto f = V(u"de-CH");
  char16_t ziel[16];
  // The text needs ten characters. Five are too few and give -1, while exactly ten suffice, as no
  // terminator is written.
  EXPECT_EQ(f->Formatiere(D(2007, 3, 5), u"dd.MM.yyyy", std::span(ziel, 5)), -1);
  EXPECT_EQ(f->Formatiere(D(2007, 3, 5), u"dd.MM.yyyy", std::span(ziel, 10)), 10);
  EXPECT_EQ(std::u16string_view(ziel, 10), u"05.03.2007");
  EXPECT_EQ(f->Formatiere(D(2007, 3, 5), u"x", std::span(ziel, 0)), -1);
  // Only the first 128 characters of a pattern count.
  const std::u16string lang = std::u16string(127, u'x') + u"dd";
  // The pattern has 129 characters. The cut after 128 leaves a single d, so the day prints as 5
  // and not as 05.
  EXPECT_EQ(f->Formatiere(D(2007, 3, 5), lang), std::u16string(127, u'x') + u"5");
  EXPECT_TRUE(f->Formatiere(D(2007, 3, 5), u"").empty());
  // 64 designators of 32 characters overflow the first buffer and fit the second.
  Angaben a;
  // The hour is 0, so every tt prints this longest permitted designator: 64 * 32 = 2048 characters
  // from a pattern of exactly 128.
  a.vormittag = std::u16string(32, u'v');
  std::u16string muster;
  for (int i = 0; i < 64; ++i) muster += u"tt";
  EXPECT_EQ(a.Baue().Formatiere(D(2007, 3, 5), muster), std::u16string(2048, u'v'));
}

TEST(Kalenderformat, SchreiberAllesOderNichts) {
  char16_t puffer[4];
  Kalenderformat::Schreiber s(puffer);
  s.Zahl(7, 3);
  EXPECT_EQ(s.Position(), 3);
  // One place is left and the text needs two. Nothing is written, the position stays at 3 and the
  // overflow is remembered.
  s.Text(u"ab");
  EXPECT_TRUE(s.Ueberlauf());
  EXPECT_EQ(s.Position(), 3);
  // A shorter piece that still fits is written even after an overflow, so callers must ask
  // Ueberlauf and not judge by the position.
  s.Zeichen(u'z');
  EXPECT_EQ(std::u16string_view(puffer, 4), u"007z");
  // A new writer on the same buffer starts at position 0 without the overflow mark.
  Kalenderformat::Schreiber t(puffer);
  t.Zahl(12345, 2);
  EXPECT_TRUE(t.Ueberlauf());
  EXPECT_EQ(t.Position(), 0);
  // The second argument is a minimum width: four digits are written in full although two were
  // asked for.
  t.Zahl(1234, 2);
  EXPECT_EQ(std::u16string_view(puffer, 4), u"1234");
}

TEST(Kalenderformat, FormatiereInEinZielOhneAllokation) {
  // The template is fetched before counting starts, so only the formatting itself is measured.
  const auto f = V(u"en-US");
  char16_t ziel[64];
  std::int32_t n = 0;
  const auto z = basis::allokationen::Zaehle([&] {
    for (int i = 0; i < 100; ++i) n = f->Formatiere(D(2026, 12, 28, 17, 5), u"dddd, MMMM d, yyyy h:mm:ss tt '!'", ziel);
  });
  EXPECT_EQ(z.Anforderungen, 0);
  EXPECT_EQ(U8(std::u16string_view(ziel, static_cast<std::size_t>(n))), "Monday, December 28, 2026 5:05:00 PM !");
}

TEST(Kalenderformat, VorlagenUndStandard) {
  ASSERT_EQ(Kalenderformat::Vorlagen().size(), 10u);
  // Comparing shared pointers compares addresses, so both calls must return the same object, not
  // two equal ones.
  EXPECT_EQ(Kalenderformat::Vorlage(u"de-CH"), Kalenderformat::Vorlage(u"de-CH"));
  // The language is compared with its case, so DE counts as unknown and gets the same fallback as
  // a missing language.
  EXPECT_EQ(Kalenderformat::StandardFuer(u"DE")->Name(), u"en-CH");
  EXPECT_EQ(Kalenderformat::StandardFuer(std::nullopt)->Name(), u"en-CH");
  EXPECT_EQ(Kalenderformat::StandardFuer(u"de")->Name(), u"de-CH");
  EXPECT_EQ(Kalenderformat::StandardFuer(u"fr")->Name(), u"fr-CH");
  const auto it = Kalenderformat::StandardFuer(u"it");
  EXPECT_EQ(it->Name(), u"it-CH");
  EXPECT_EQ(it->ErsterWochentag(), 1);
  EXPECT_EQ(it->WochenzaehlungDesFormats(), Wochenzaehlung::Iso);
  // This holds only while the current language of the test process is German.
  EXPECT_EQ(Kalenderformat::Aktuell()->Name(), u"de-CH");
  const auto us = Kalenderformat::Vorlage(u"en-US");
  EXPECT_TRUE(us->ZwoelfStunden());
  EXPECT_EQ(us->Trenner(), u"/");
  EXPECT_EQ(us->MonatJahr(), u"MMMM yyyy");
  EXPECT_EQ(us->WocheKurz(), u"Wk");
  EXPECT_EQ(Kalenderformat::Vorlage(u"it-IT")->WocheKurz(), u"Sett");
  EXPECT_EQ(Kalenderformat::Vorlage(u"de-AT")->Vormittag(), u"");
  EXPECT_EQ(Kalenderformat::Vorlage(u"fr-FR")->Nachmittag(), u"PM");
  EXPECT_FALSE(Kalenderformat::Vorlage(u"xx"));
  // A language without its own texts gets the English set.
  EXPECT_EQ(Kalendertexte::Fuer(u"rm").sprache, u"en");
}

TEST(Kalenderformat, WochenUndZeugen) {
  // The witness is the column, 0 to 6, of the day that decides which year a week belongs to. For
  // ISO it is Thursday: column 3 in a week from Monday, 4 in one from Sunday. The first-day rule
  // takes the last column, the four-day rule the fourth, and an unknown rule column 0.
  EXPECT_EQ(Kalenderformat::ZeugenSpalte(Wochenzaehlung::Iso, 1), 3);
  EXPECT_EQ(Kalenderformat::ZeugenSpalte(Wochenzaehlung::Iso, 0), 4);
  EXPECT_EQ(Kalenderformat::ZeugenSpalte(Wochenzaehlung::ErsterTag, 3), 6);
  EXPECT_EQ(Kalenderformat::ZeugenSpalte(Wochenzaehlung::ViertageWoche, 3), 3);
  EXPECT_EQ(Kalenderformat::ZeugenSpalte(static_cast<Wochenzaehlung>(9), 3), 0);
  const auto iso = V(u"de-CH");
  // The Thursday of this week is 2 January 2025, so the last day of 2024 already lies in week 1.
  EXPECT_EQ(iso->Woche(D(2024, 12, 31), 0), 1);
  EXPECT_EQ(iso->Woche(D(2021, 1, 1), -1), 53);
  EXPECT_EQ(iso->Woche(D(1, 1, 1), 1), 1);
  // This day is a Friday, so its week runs past the last representable date. The Thursday before
  // it is day 364 of the year, in week 52.
  EXPECT_EQ(iso->Woche(D(9999, 12, 31), 1), 52);
  const auto us = V(u"en-US");
  // Under the first-day rule 1 January is in week 1 whatever weekday it falls on.
  for (int j = 1990; j < 2040; ++j) EXPECT_EQ(us->Woche(D(j, 1, 1), 0), 1) << j;
  // 2000 is a leap year starting on Saturday: 31 December lies in the 54th Sunday week.
  EXPECT_EQ(us->Woche(D(2000, 12, 31), 0), 54);
  // A first weekday outside 0 to 6 is accepted; 7 gives the Sunday result here.
  EXPECT_EQ(us->Woche(D(2000, 12, 31), 7), 54);
  Angaben a;
  a.zaehlung = 3;  // full weeks from Monday: 1 January 2026 (a Thursday) is in 2025's last
  const Kalenderformat voll = a.Baue();
  EXPECT_EQ(voll.Woche(D(2026, 1, 1), 1), voll.Woche(D(2025, 12, 31), 1));
  EXPECT_EQ(voll.Woche(D(2026, 1, 5), 1), 1);
  a.zaehlung = 2;
  const Kalenderformat vier = a.Baue();
  // The week from Monday 29 December holds four days of 2026, just enough to be its week 1.
  EXPECT_EQ(vier.Woche(D(2026, 1, 1), 1), 1);
  EXPECT_EQ(vier.Woche(D(2027, 1, 1), 1), 53);  // a Friday: the week has three days of 2027
  // In a week from Tuesday the fourth day is 29 December of year 0. No DatumZeit can hold that
  // day, yet the number must come out.
  EXPECT_EQ(vier.Woche(D(1, 1, 1), 2), 52);     // before week 1 of year 1: year 0's weeks
}

TEST(Kalenderformat, AbonnentenWerdenSchwachGehaltenUndFehlerGemeldet) {
  std::vector<std::string> ablauf;
  auto ziel = std::make_shared<int>(1);
  Kalenderformat::AbonniereAktuellGeaendert(ziel, [&] { ablauf.push_back("ziel"); });
  // The throwing handler stands between two others to show that a failure neither stops the later
  // ones nor gets lost: it arrives at the application's report.
  Kalenderformat::AbonniereAktuellGeaendert(ziel, [&] { throw basis::DatenFehler("kaputt"); });
  Kalenderformat::AbonniereAktuellGeaendert(ziel, [&] { ablauf.push_back("ziel2"); });
  int gemeldet = 0;
  // The handlers capture locals by reference, so this subscription object must not outlive them.
  auto abo = Anwendung::UnhandledException().Abonniere([&](UnbehandelteAusnahmeEventArgs& e) {
    ++gemeldet;
    e.Behandelt = true;
  });
  // Other code may have registered targets in this process, so the count is compared with its
  // earlier value.
  const std::size_t vorher = Kalenderformat::LebendeZiele();
  Kalenderformat::SpracheHatGewechselt();
  EXPECT_EQ(ablauf, (std::vector<std::string>{"ziel", "ziel2"}));
  EXPECT_EQ(gemeldet, 1);
  // Releases the only strong reference. From here none of the three handlers may run, and the
  // count drops by one because it counts targets, not handlers.
  ziel.reset();
  ablauf.clear();
  Kalenderformat::SpracheHatGewechselt();
  EXPECT_TRUE(ablauf.empty());
  EXPECT_EQ(Kalenderformat::LebendeZiele(), vorher - 1);
  EXPECT_EQ(ErwarteFehler<basis::ArgumentNullFehler>([] { Kalenderformat::AbonniereAktuellGeaendert(nullptr); }),
            "Der Wert darf nicht fehlen. (Parameter „handler“)");
}

}  // namespace
}  // namespace varnek::ui
