/*
 * Checks the arithmetic on half-open text ranges [start, end), counted in UTF-16 units: snapping
 * to characters and words, normalising, expanding, moving and searching. The cases hand a fixed
 * text to a Textgrenzen and compare the range, step count or value that comes back. Where
 * attributes matter, a fake ITextfragen answers with runs laid end to end. Without such a source,
 * Textgrenzen uses its own rules for lines and formats and reports attributes as unsupported.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "basis/Fehler.h"
#include "basis/testhilfe/ErwarteFehler.h"
#include "ui/accessibility/windows/Textgrenzen.h"

namespace varnek::ui {
namespace {

using T = Texteinheit;
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

std::int32_t E(T t) { return static_cast<std::int32_t>(t); }

// Runs given as consecutive pieces of the text, each with its attributes.
class Laeufe final : public ITextfragen {
public:
  explicit Laeufe(std::vector<std::pair<std::int32_t, Textattribute>> stuecke) : stuecke_(std::move(stuecke)) {}
  // Walks the pieces with a running start and returns the run that holds the index. With pieces of
  // 3 and 3, index 4 fails 4 < 3, the start moves to 3, and 4 < 6 yields the run {3, 6}. An index
  // at or past the summed length gets no answer.
  std::optional<Attributlauf> Attribute(std::int32_t index) override {
    ++fragen;
    std::int32_t anfang = 0;
    for (const auto& [laenge, a] : stuecke_) {
      if (index < anfang + laenge) return Attributlauf{a, {anfang, anfang + laenge}};
      anfang += laenge;
    }
    return std::nullopt;
  }
  std::optional<Textspanne> Zeile(std::int32_t) override { return std::nullopt; }
  std::optional<Textspanne> Absatz(std::int32_t) override { return std::nullopt; }
  std::int32_t fragen = 0;

private:
  std::vector<std::pair<std::int32_t, Textattribute>> stuecke_;
};

Textattribute Gewicht(std::int32_t g) {
  Textattribute a;
  a.Gewicht = g;
  return a;
}

TEST(Textgrenzen, ZeichenUndWoerter) {
  const std::u16string pair = u"a\U0001F600b";  // a, high, low, b
  const Textgrenzen t(pair);
  EXPECT_EQ(t.ZeichenAnfang(2), 1);
  EXPECT_EQ(t.ZeichenEnde(2), 3);
  // An index past the end is clamped to the length, here 4.
  EXPECT_EQ(t.ZeichenAnfang(9), 4);
  EXPECT_EQ(t.NaechstesZeichen(1), 3);
  EXPECT_EQ(t.NaechstesZeichen(3), 4);
  EXPECT_EQ(t.VorigesZeichen(3), 1);
  EXPECT_EQ(t.VorigesZeichen(1), 0);
  // Lone surrogates are characters of their own.
  const std::u16string lose{u'x', char16_t(0xDC00), char16_t(0xD800), u'y'};
  // The low surrogate stands before the high one, so the two form no pair and each step covers a
  // single unit.
  const Textgrenzen l(lose);
  EXPECT_EQ(l.ZeichenAnfang(1), 1);
  EXPECT_EQ(l.NaechstesZeichen(2), 3);
  EXPECT_EQ(l.VorigesZeichen(3), 2);

  const Textgrenzen w(u"ab  cd");
  EXPECT_EQ(w.NaechsterWortanfang(0), 4);
  EXPECT_EQ(w.VorigerWortanfang(4), 0);
  EXPECT_EQ(w.WortAnfang(5), 4);
  EXPECT_EQ(w.WortEnde(4), 6);
  EXPECT_EQ(w.WortEnde(9), 6);
}

TEST(Textgrenzen, NormalisierenTeiltKeinPaar) {
  const std::u16string text = u"a\U0001F600b";
  const Textgrenzen t(text);
  // Both ends are clamped to 0..4 and a start beyond the end is lowered to it; inside the pair a
  // start moves down and an end moves up. {1, 2} therefore grows to {1, 3}, but the empty {2, 2}
  // must stay empty and becomes {1, 1}. The reversed {3, 1} collapses to {1, 1}.
  struct Fall {
    Textspanne rein, raus;
  } faelle[] = {
      {{1, 2}, {1, 3}}, {{2, 2}, {1, 1}}, {{2, 3}, {1, 3}}, {{0, 99}, {0, 4}},
      {{7, 5}, {4, 4}}, {{3, 1}, {1, 1}}, {{2, 4}, {1, 4}},
  };
  for (const Fall& f : faelle) EXPECT_EQ(t.Normalisiere(f.rein), f.raus) << f.rein.Text();
  // One unit would cut the pair in half, so nothing is returned; with room for two the pair comes
  // through whole.
  EXPECT_EQ(t.Ausschnitt({1, 3}, 1), u"");
  EXPECT_EQ(t.Ausschnitt({1, 3}, 2), u"\U0001F600");
  EXPECT_EQ(t.Ausschnitt({0, 4}, -1), text);
  EXPECT_EQ(t.Ausschnitt({0, 4}, 0), u"");
  EXPECT_EQ(basis::test::ErwarteFehler<basis::ArgumentFehler>([&] {
              t.Ausschnitt({0, 4}, -2);
            }),
            "Die Höchstlänge ist -1 (unbegrenzt) oder nicht negativ. (Parameter „maxLength“)");
}

TEST(Textgrenzen, UmfassenJeEinheit) {
  Textgrenzen t(u"ab  cd\nef");
  // The words lie at [0, 2) and [4, 6), the line feed at 6 and the last line at [7, 9). At index 9
  // no character follows, so the range stays empty. A unit outside the enum, such as 77, is
  // treated like the whole document.
  struct Fall {
    Textspanne b;
    T einheit;
    Textspanne raus;
  } faelle[] = {
      {{3, 3}, T::Wort, {3, 3}},  // between two blanks: the empty word
      {{1, 1}, T::Wort, {0, 2}},   {{1, 1}, T::Zeichen, {1, 2}},  {{9, 9}, T::Zeichen, {9, 9}},
      {{8, 8}, T::Zeile, {7, 9}},  {{2, 2}, T::Zeile, {0, 6}},   // the line ends at its LF
      {{2, 2}, T::Absatz, {0, 6}}, {{2, 2}, T::Format, {0, 9}},  // no runs from the tree: the whole text
      {{2, 2}, T::Seite, {0, 9}},  {{2, 2}, T::Dokument, {0, 9}}, {{2, 2}, static_cast<T>(77), {0, 9}},
  };
  for (const Fall& f : faelle) EXPECT_EQ(t.Umfasse(f.b, E(f.einheit)), f.raus) << f.b.Text() << E(f.einheit);
}

TEST(Textgrenzen, Verschieben) {
  const std::u16string zeilen = u"ab\nc";
  const std::u16string woerter = u"ab  cd";
  const std::u16string paar = u"a\U0001F600b\U0001F600";
  // bewegt is the signed number of steps really made, which falls short of anzahl once the text
  // ends. From {0, 0} in the first text, five lines give 2: one step to 3 and one to the end, 4.
  // An empty range stays empty, while one with content covers a full unit after the move, so {0,
  // 2} moved by a word becomes {4, 6}. kMin has no positive counterpart in 32 bits, so the count
  // cannot simply be negated.
  struct Fall {
    const std::u16string* text;
    Textspanne b;
    T einheit;
    std::int32_t anzahl;
    std::int32_t bewegt;
    Textspanne raus;
  } faelle[] = {
      {&zeilen, {0, 0}, T::Zeile, 1, 1, {3, 3}},  // after the LF
      {&zeilen, {3, 3}, T::Zeile, -1, -1, {0, 0}},      {&zeilen, {0, 0}, T::Zeile, 5, 2, {4, 4}},
      {&zeilen, {0, 1}, T::Zeile, 1, 1, {3, 4}},  // a full range is a line again
      {&zeilen, {1, 1}, T::Absatz, 1, 1, {3, 3}},       {&woerter, {0, 0}, T::Wort, 1, 1, {4, 4}},
      {&woerter, {4, 4}, T::Wort, -1, -1, {0, 0}},      {&woerter, {0, 2}, T::Wort, 1, 1, {4, 6}},
      {&woerter, {5, 5}, T::Zeichen, kMin, -5, {0, 0}}, {&woerter, {1, 1}, T::Zeichen, kMax, 5, {6, 6}},
      {&woerter, {3, 3}, T::Dokument, 1, 1, {6, 6}},    {&woerter, {3, 3}, T::Seite, -3, -1, {0, 0}},
      {&woerter, {0, 0}, T::Format, 1, 1, {6, 6}},      {&woerter, {6, 6}, T::Format, -1, -1, {0, 0}},
      {&woerter, {3, 3}, T::Zeichen, 0, 0, {3, 3}},     {&paar, {0, 0}, T::Zeichen, 2, 2, {3, 3}},
      {&paar, {6, 6}, T::Zeichen, -1, -1, {4, 4}},      {&paar, {0, 1}, T::Zeichen, 1, 1, {1, 3}},
  };
  for (const Fall& f : faelle) {
    // Bewege changes the range in place; working on a copy keeps the input for the messages.
    Textgrenzen t(*f.text);
    Textspanne b = f.b;
    EXPECT_EQ(t.Bewege(b, E(f.einheit), f.anzahl), f.bewegt) << f.b.Text() << E(f.einheit) << " " << f.anzahl;
    EXPECT_EQ(b, f.raus) << f.b.Text() << E(f.einheit) << " " << f.anzahl;
  }
}

TEST(Textgrenzen, EndpunkteVerschiebenUndSetzen) {
  Textgrenzen t(u"eins zwei drei");
  // Endpoint 0 is the start and 1 the end. Moving the end by one word from 9 lands on the next
  // word start, 10.
  Textspanne b{5, 9};
  EXPECT_EQ(t.BewegeEnde(b, 1, E(T::Wort), 1), 1);
  EXPECT_EQ(b, (Textspanne{5, 10}));
  // The start moved past the end drags the end along.
  EXPECT_EQ(t.BewegeEnde(b, 0, E(T::Dokument), 1), 1);
  EXPECT_EQ(b, (Textspanne{14, 14}));
  EXPECT_EQ(t.BewegeEnde(b, 0, E(T::Zeichen), -3), -3);
  EXPECT_EQ(b, (Textspanne{11, 14}));
  // A position below 0 is clamped to 0, and an end set before the start pulls the start along.
  t.Setze(b, 1, -40);
  EXPECT_EQ(b, (Textspanne{0, 0}));
  // Narrowed to 32 bits this value would be 0, so the clamp to 14 has to happen in 64 bits.
  t.Setze(b, 1, std::int64_t{1} << 40);
  EXPECT_EQ(b, (Textspanne{0, 14}));
}

TEST(Textgrenzen, TextSuchen) {
  Textgrenzen t(u"Port Fort PORT");
  // The first flag searches from the end, the second ignores case. In matching case ort occurs at
  // 1 and 6, hence {6, 9} for the backward search.
  EXPECT_EQ(t.Suche({0, 14}, u"ort", false, false), (Textspanne{1, 4}));
  EXPECT_EQ(t.Suche({0, 14}, u"ort", true, false), (Textspanne{6, 9}));
  EXPECT_EQ(t.Suche({0, 14}, u"ORT", true, false), (Textspanne{11, 14}));
  EXPECT_EQ(t.Suche({0, 14}, u"port", true, true), (Textspanne{10, 14}));
  // The match at 0 starts before this range, so the one at 10 is found. A match must lie wholly
  // inside: {0, 3} is one unit too short for Port.
  EXPECT_EQ(t.Suche({2, 14}, u"port", false, true), (Textspanne{10, 14}));
  EXPECT_EQ(t.Suche({0, 3}, u"Port", false, false), std::nullopt);
  EXPECT_EQ(t.Suche({0, 14}, u"", false, false), std::nullopt);
  EXPECT_EQ(t.Suche({0, 14}, u"Häfen", false, true), std::nullopt);
  Textgrenzen umlaut(u"GRÜN grün");
  // Ignoring case also covers letters outside ASCII.
  EXPECT_EQ(umlaut.Suche({0, 9}, u"ün", false, true), (Textspanne{2, 4}));
}

TEST(Textgrenzen, AttributwertUeberLaeufe) {
  const std::u16string text = u"abcdef";
  Laeufe zwei({{3, Gewicht(400)}, {3, Gewicht(700)}});
  Textgrenzen t(text, &zwei);
  using A = Antwortart;
  // The weights 400 and 700 meet in {0, 6}, so no single value exists; {3, 6} touches the second
  // run alone and gets 700.
  EXPECT_EQ(t.Attributwert({0, 6}, 40007).Art, A::Gemischt);
  const Attributantwort eins = t.Attributwert({3, 6}, 40007);
  EXPECT_EQ(eins.Art, A::Wert);
  EXPECT_EQ(eins.Wert, UiaWert(std::int32_t{700}));
  EXPECT_EQ(t.Attributwert({1, 2}, 40007).Wert, UiaWert(std::int32_t{400}));
  EXPECT_EQ(t.Attributwert({0, 6}, 40002).Art, A::NichtUnterstuetzt);
  EXPECT_EQ(t.Attributwert({0, 6}, 40014).Art, A::Wert);  // equal in both runs
  Textgrenzen ohne(text);
  EXPECT_EQ(ohne.Attributwert({0, 6}, 40007).Art, A::NichtUnterstuetzt);
}

TEST(Textgrenzen, AttributSuchenOhneZeilenvorschuebeAmEnde) {
  Textattribute kursiv;
  kursiv.Kursiv = true;
  const std::u16string text = u"ab\n\ncd\nef";
  // The runs cover [0, 2), [2, 4), [4, 5), [5, 7) and [7, 9); the second, third and last are
  // italic.
  Laeufe laeufe({{2, Textattribute{}}, {2, kursiv}, {1, kursiv}, {2, Textattribute{}}, {2, kursiv}});
  Textgrenzen t(text, &laeufe);
  // Adjacent italic runs join into one match [2, 5).
  EXPECT_EQ(t.SucheAttribut({0, 9}, 40014, true, false), (Textspanne{2, 5}));
  EXPECT_EQ(t.SucheAttribut({0, 9}, 40014, true, true), (Textspanne{7, 9}));
  EXPECT_EQ(t.SucheAttribut({0, 9}, 40014, false, false), (Textspanne{0, 2}));
  EXPECT_EQ(t.SucheAttribut({0, 9}, 40014, std::int32_t{1}, false), std::nullopt);  // another type
  EXPECT_EQ(t.SucheAttribut({0, 9}, 40014, UiaWert{}, false), std::nullopt);
  EXPECT_EQ(t.SucheAttribut({0, 9}, 12345, true, false), std::nullopt);
  // Line feeds at a match's end are dropped, down to nothing.
  Laeufe lf({{7, kursiv}, {2, Textattribute{}}});
  Textgrenzen u(u"ab\ncd\n\nxy", &lf);
  // The match is [0, 7) before trimming. The feeds at 5 and 6 go, the one at 2 stays because text
  // follows it.
  EXPECT_EQ(u.SucheAttribut({0, 9}, 40014, true, false), (Textspanne{0, 5}));
  Laeufe nachLf({{2, Textattribute{}}, {3, Textattribute{}}, {2, kursiv}, {2, Textattribute{}}});
  Textgrenzen v(u"abcd\n\n\nxy", &nachLf);
  // The match [5, 7) holds nothing but line feeds. Trimming stops at its start and does not reach
  // the feed at 4.
  EXPECT_EQ(v.SucheAttribut({0, 9}, 40014, true, false), (Textspanne{5, 5}));
}

TEST(Textgrenzen, AttributwegeEndenNach100000Laeufen) {
  // Runs of one unit each, all italic: the walk reads at most 100,000 of them.
  class Einzeln final : public ITextfragen {
  public:
    std::optional<Attributlauf> Attribute(std::int32_t i) override {
      ++fragen;
      Textattribute a;
      a.Kursiv = true;
      return Attributlauf{a, {i, i + 1}};
    }
    std::optional<Textspanne> Zeile(std::int32_t) override { return std::nullopt; }
    std::optional<Textspanne> Absatz(std::int32_t) override { return std::nullopt; }
    // Counts the queries; with one query per run it equals the number of runs read.
    std::int32_t fragen = 0;
  } einzeln;
  const std::u16string text(150'000, u'x');
  Textgrenzen t(text, &einzeln);
  EXPECT_EQ(t.SucheAttribut({0, 150'000}, 40014, true, false), (Textspanne{0, 100'000}));
  EXPECT_EQ(einzeln.fragen, 100'000);
  einzeln.fragen = 0;
  // The value speaks for the runs that were read; the last 50,000 units are not consulted.
  EXPECT_EQ(t.Attributwert({0, 150'000}, 40014).Wert, UiaWert(true));
  EXPECT_EQ(einzeln.fragen, 100'000);
}

TEST(UiaTextattribute, WerteDerBekanntenAttribute) {
  Textattribute a;
  a.Schrift = u"Segoe UI";
  a.Groesse = 16;
  a.Gewicht = 600;
  a.Kursiv = true;
  a.Zierde = 3;
  a.Verschiebung = 2;
  a.Vordergrund = 0xFF102030;
  // The colour 0xFF102030 loses its top byte and comes out with 0x10 lowest, and the size 16
  // becomes 12.0, a factor of 0.75. An id that is not known gives the empty value.
  struct Fall {
    std::int32_t id;
    UiaWert wert;
  } faelle[] = {
      {40001, std::int32_t{0xFFFFFF}},  // no background: white
      {40005, std::u16string(u"Segoe UI")},
      {40006, 12.0},
      {40007, std::int32_t{600}},
      {40008, std::int32_t{0x10 + 0x20 * 256 + 0x30 * 65536}},
      {40014, true},
      {40016, true},
      {40017, false},
      {40026, std::int32_t{1}},
      {40030, std::int32_t{1}},
      {40002, UiaWert{}},
  };
  for (const Fall& f : faelle) EXPECT_EQ(UiaTextattribute::Wert(f.id, a), f.wert) << f.id;
  EXPECT_FALSE(UiaTextattribute::Bekannt(40002));
  Textattribute leer;
  // An infinite size counts as no size and gives the empty value, as does the unset font, while
  // 40008 and 40026 fall back to 0.
  leer.Groesse = std::numeric_limits<double>::infinity();
  EXPECT_EQ(UiaTextattribute::Wert(40005, leer), UiaWert{});
  EXPECT_EQ(UiaTextattribute::Wert(40006, leer), UiaWert{});
  EXPECT_EQ(UiaTextattribute::Wert(40008, leer), UiaWert(std::int32_t{0}));
  EXPECT_EQ(UiaTextattribute::Wert(40026, leer), UiaWert(std::int32_t{0}));
}

}  // namespace
}  // namespace varnek::ui
