// The code editor records: value equality with a hash that follows it, and the text form with
// null texts, member names and values without a member.
#include <gtest/gtest.h>

#include <string>
#include <unordered_set>

#include "ui/controls/editing/CodeAbschnitt.h"
#include "ui/controls/editing/CodeAenderung.h"
#include "ui/controls/editing/CodeDiagnose.h"
#include "ui/controls/editing/CodeFaltbereich.h"
#include "ui/controls/editing/CodeSuchOptionen.h"
#include "ui/controls/editing/CodeVorschlag.h"

namespace varnek::ui {
namespace {

TEST(CodeDatensaetze, Textform) {
  struct Fall {
    std::u16string ist, soll;
  } const faelle[] = {
      {CodeFaltbereich{3, 9}.ToString(), u"CodeFaltbereich { ErsteZeile = 3, LetzteZeile = 9 }"},
      {CodeDiagnose{-4, 2, CodeSchwere::Warnung, std::nullopt}.ToString(),
       u"CodeDiagnose { Anfang = -4, Laenge = 2, Schwere = Warnung, Meldung =  }"},
      {CodeDiagnose{0, 0, static_cast<CodeSchwere>(7), u"Fehlt ;"}.ToString(),
       u"CodeDiagnose { Anfang = 0, Laenge = 0, Schwere = 7, Meldung = Fehlt ; }"},
      {CodeAbschnitt{1, 5, static_cast<CodeArt>(5)}.ToString(),
       u"CodeAbschnitt { Anfang = 1, Laenge = 5, Art = Kommentar }"},
      {CodeAbschnitt{0, 1, CodeArt::Makro}.ToString(), u"CodeAbschnitt { Anfang = 0, Laenge = 1, Art = Makro }"},
      {CodeAenderung{-2147483647 - 1, 2147483647, 0, 1, -1}.ToString(),
       u"CodeAenderung { Von = -2147483648, AltLaenge = 2147483647, NeuLaenge = 0, ErsteZeile = 1, ZeilenDelta = -1 }"},
      {CodeSuchOptionen{true, false, true}.ToString(),
       u"CodeSuchOptionen { GrossKlein = True, GanzesWort = False, Regex = True }"},
      {CodeVorschlag{u"für", CodeVorschlagArt::Ausschnitt, u"Schleife", std::nullopt, u"", std::nullopt, true}
           .ToString(),
       u"CodeVorschlag { Text = für, Art = Ausschnitt, Beschreibung = Schleife, Einfuegen = , Sortierung = , "
       u"Filter = , Schnipsel = True }"},
      {CodeVorschlag{u"", static_cast<CodeVorschlagArt>(200), {}, {}, {}, {}, false}.ToString(),
       u"CodeVorschlag { Text = , Art = 200, Beschreibung = , Einfuegen = , Sortierung = , Filter = , Schnipsel = "
       u"False }"},
  };
  for (const auto& f : faelle) EXPECT_EQ(f.ist, f.soll);
}

TEST(CodeDatensaetze, GleichheitUndHash) {
  const CodeVorschlag a{u"if", CodeVorschlagArt::Schluesselwort, u"Bedingung", std::nullopt, u"a", u"i", false};
  CodeVorschlag b = a;
  EXPECT_TRUE(a.Equals(b));
  EXPECT_EQ(a.GetHashCode(), b.GetHashCode());
  b.Schnipsel = true;
  EXPECT_FALSE(a.Equals(b));
  // Null equals only null: an empty text is not null.
  CodeVorschlag c = a;
  c.Einfuegen = u"";
  EXPECT_NE(a, c);
  const CodeDiagnose d1{1, 2, CodeSchwere::Fehler, std::nullopt};
  CodeDiagnose d2 = d1;
  EXPECT_EQ(d1, d2);
  EXPECT_EQ(std::hash<CodeDiagnose>{}(d1), std::hash<CodeDiagnose>{}(d2));
  d2.Meldung = u"";
  EXPECT_NE(d1, d2);
  // Texts compare by content, not by object.
  d2.Meldung = std::u16string(u"x");
  CodeDiagnose d3 = d1;
  d3.Meldung = std::u16string(1, u'x');
  EXPECT_EQ(d2, d3);
  EXPECT_EQ(d2.GetHashCode(), d3.GetHashCode());
  // Distinct values land apart in a set; equal ones collapse.
  std::unordered_set<CodeFaltbereich> menge;
  for (int i = 0; i < 50; ++i) menge.insert({i, i + 1});
  menge.insert({3, 4});
  EXPECT_EQ(menge.size(), 50u);
  EXPECT_NE(CodeFaltbereich({1, 2}).GetHashCode(), CodeFaltbereich({2, 1}).GetHashCode());
  EXPECT_NE((CodeSuchOptionen{true, false, false}), (CodeSuchOptionen{false, true, false}));
  EXPECT_EQ((CodeAenderung{1, 2, 3, 4, 5}), (CodeAenderung{1, 2, 3, 4, 5}));
  EXPECT_NE((CodeAbschnitt{1, 2, CodeArt::Typ}), (CodeAbschnitt{1, 2, CodeArt::Zahl}));
}

}  // namespace
}  // namespace varnek::ui
