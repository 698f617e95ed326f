/*
 * Checks the built-in texts both through the public functions, which show only German, and in the
 * included tables, which hold all four languages. Eintrag reads a table cell by language and key
 * number, and most loops over keys run from 0 to 247. The tests pin key numbers, placeholders,
 * shared texts and typography, so an edit to the table has to be matched here. The last one adds
 * language callbacks from several threads.
 */
#include "ui/controls/base/Standardtexte.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "basis/Fehler.h"
#include "basis/Utf.h"

namespace varnek::ui {
namespace tabelle {
// The compiled tables themselves: Text shows only the current language.
#include "ui/controls/base/Standardtexte.inc"
}  // namespace tabelle
namespace {

using tabelle::Tabellen;
using tabelle::TabellenLaenge;

// In the order of the tables' first index; used to name the language in failure messages.
constexpr const char* Sprachen[] = {"de", "en", "fr", "it"};

std::string U8(std::u16string_view t) { return basis::Utf8(t, basis::Schlecht::Ersetzen); }

// There is no range check, so callers keep the key within 0 to 247.
std::u16string_view Eintrag(std::size_t sprache, int schluessel) {
  return Tabellen[sprache][static_cast<std::size_t>(schluessel)];
}

// Allows bare numbers as keys, including 248 to 255, which have no text.
Standardtext S(int n) { return static_cast<Standardtext>(n); }

// Returns the distinct placeholders, so their order and repetition do not matter: "{0} von {1}"
// gives {0} and {1}. A brace that is not closed comes back as a lone "{", which the length check
// in the test below then rejects.
std::set<std::u16string> Platzhalter(std::u16string_view text) {
  std::set<std::u16string> aus;
  for (std::size_t i = text.find(u'{'); i != std::u16string_view::npos; i = text.find(u'{', i + 1)) {
    const std::size_t zu = text.find(u'}', i);
    aus.insert(std::u16string(text.substr(i, zu == std::u16string_view::npos ? 1 : zu - i + 1)));
  }
  return aus;
}

TEST(Standardtexte, RaenderDerSchluessel) {
  EXPECT_EQ(Standardtexte::Sprache(), u"de");
  EXPECT_EQ(Standardtexte::Text(Standardtext::Ok), u"OK");
  EXPECT_EQ(Standardtexte::Text(S(247)), u"Branchen und Tags");
  for (int n = 248; n <= 255; ++n) {
    EXPECT_EQ(Standardtexte::Text(S(n)), u"") << n;
    // An empty view can also hold a null pointer, and comparing the text would not tell the
    // difference.
    EXPECT_NE(Standardtexte::Text(S(n)).data(), nullptr) << n;
  }
  for (int n = 0; n < 248; ++n) {
    EXPECT_FALSE(Standardtexte::Text(S(n)).empty()) << n;
    EXPECT_EQ(Standardtexte::Text(S(n)), Eintrag(0, n)) << n;
  }
  EXPECT_EQ(Standardtexte::Sprache(), u"de");
  EXPECT_EQ(TabellenLaenge, 248u);
}

TEST(Standardtexte, GleicheTexteBleibenEigeneSchluessel) {
  EXPECT_EQ(Standardtexte::Text(Standardtext::Ausschneiden), u"Ausschneiden");
  // Two keys may share a text and still be separate entries, so that one can change without the
  // other.
  EXPECT_EQ(Standardtexte::Text(Standardtext::VerlaufAusschneiden), Standardtexte::Text(Standardtext::Ausschneiden));
  EXPECT_EQ(Standardtexte::Text(Standardtext::Einfuegen), u"Einfügen");
  EXPECT_EQ(Standardtexte::Text(Standardtext::Einfuegemodus), u"Einfügen");
  // The number is the index into the tables; a shifted key would silently show a neighbour's text.
  EXPECT_EQ(static_cast<int>(Standardtext::Ausschneiden), 213);
  EXPECT_EQ(static_cast<int>(Standardtext::Einfuegemodus), 239);
}

TEST(Standardtexte, PlatzhalterBleibenUnformatiert) {
  EXPECT_EQ(Standardtexte::Text(Standardtext::SeiteVon), u"Seite {0} von {1}");
  EXPECT_EQ(Standardtexte::Text(Standardtext::KarteAnStelle), u"{0}, Spalte {1}, Stelle {2} von {3}");
  EXPECT_EQ(Standardtexte::Text(Standardtext::UngueltigerWert), u"„{0}“ ist kein gültiger Wert.");
  EXPECT_EQ(Standardtexte::Text(Standardtext::ZeileBis), u"Zeile (1–{0})");
  // The ellipsis is a single character, not three dots.
  EXPECT_EQ(Standardtexte::Text(Standardtext::WirdVerglichen), u"Wird verglichen…");
}

TEST(Standardtexte, JedeSpracheVollMitDenPlatzhalternDesDeutschen) {
  for (std::size_t l = 0; l < 4; ++l) {
    for (int n = 0; n < 248; ++n) {
      SCOPED_TRACE(std::string(Sprachen[l]) + " " + std::to_string(n));
      const auto t = Eintrag(l, n);
      // Fatal, because front and back are undefined on an empty view.
      ASSERT_FALSE(t.empty());
      EXPECT_EQ(t.find(u"..."), std::u16string_view::npos) << U8(t);
      EXPECT_NE(t.front(), u' ');
      EXPECT_NE(t.back(), u' ');
      // German is the reference; for German itself this compares the text with itself, and the
      // next check does the work.
      EXPECT_EQ(Platzhalter(t), Platzhalter(Eintrag(0, n))) << U8(t);
      // Three characters with a digit from 0 to 3: {0} passes, {4}, {10} and a lone brace do not.
      for (const auto& p : Platzhalter(t)) EXPECT_TRUE(p.size() == 3 && p[1] >= u'0' && p[1] <= u'3') << U8(t);
    }
  }
}

// The keys that share one text in a language: exactly these groups, no more.
TEST(Standardtexte, GeteilteTexteSindGenauDieGruppen) {
  // One list for each language. German shares "Einfügen" among 157, 214 and 239; in English 239 is
  // "Insert", so only 157 and 214 remain together.
  const std::vector<std::vector<int>> erwartet[4] = {
      {{156, 213}, {157, 214, 239}},
      {{109, 180}, {156, 213}, {157, 214}},
      {{29, 191}, {51, 155}, {156, 213}, {157, 214}},
      {{4, 7}, {29, 191}, {83, 122}, {109, 180}, {156, 213}, {157, 214}},
  };
  for (std::size_t l = 0; l < 4; ++l) {
    std::map<std::u16string_view, std::vector<int>> nachText;
    // Keys are added in rising order, so each group is already sorted within itself.
    for (int n = 0; n < 248; ++n) nachText[Eintrag(l, n)].push_back(n);
    std::vector<std::vector<int>> gruppen;
    for (const auto& [text, schluessel] : nachText)
      if (schluessel.size() > 1) gruppen.push_back(schluessel);
    // The map yields the groups in the order of their texts; sorting puts them in the order of
    // their first key, as in the expected lists.
    std::sort(gruppen.begin(), gruppen.end());
    EXPECT_EQ(gruppen, erwartet[l]) << Sprachen[l];
  }
  // The groups show only that texts are equal; these lines fix what the shared text is.
  EXPECT_EQ(Eintrag(1, 156), u"Cut");
  EXPECT_EQ(Eintrag(1, 157), u"Paste");
  EXPECT_EQ(Eintrag(2, 29), u"Semaine");
  EXPECT_EQ(Eintrag(2, 51), u"Supprimer");
  EXPECT_EQ(Eintrag(2, 157), u"Coller");
  EXPECT_EQ(Eintrag(3, 4), u"Riprova");
  EXPECT_EQ(Eintrag(3, 29), u"Settimana");
  EXPECT_EQ(Eintrag(3, 83), u"Ingrandisci");
  EXPECT_EQ(Eintrag(3, 157), u"Incolla");
}

// Reviewed: where a translation equals the German text, it is the word of that language too.
// A new equality fails here until someone has looked at it.
TEST(Standardtexte, GleichDemDeutschenNurNachDerGeprueftenListe) {
  // The entry for German stays empty, as the loop starts at the second language.
  const std::set<int> gleich[4] = {
      {},
      {0, 14, 37, 117, 140, 175, 185, 230, 243, 244},  // OK, Information, Minute, Navigation, Navigator,
                                                       // Filter, Q{0}, ID, Branch/Tag, Graph
      {0, 14, 37, 117, 127, 230},                      // OK, Information, Minute, Navigation, Normal, ID
      {0, 230},                                        // OK, ID
  };
  for (std::size_t l = 1; l < 4; ++l) {
    std::set<int> ist;
    for (int n = 0; n < 248; ++n)
      if (Eintrag(l, n) == Eintrag(0, n)) ist.insert(n);
    // Comparing whole sets also fails when a listed key no longer equals the German text.
    EXPECT_EQ(ist, gleich[l]) << Sprachen[l];
  }
}

// The rows whose form the table fixes, in all four languages.
TEST(Standardtexte, FesteZeilenZeichenFuerZeichen) {
  struct Zeile {
    int n;
    std::u16string_view de, en, fr, it;
  };
  // Rows 109 and 180 show why shared texts keep their own keys: English has "Finish" and Italian
  // "Fine" for both, but French tells "Terminer" from "Fin".
  const Zeile zeilen[] = {
      {0, u"OK", u"OK", u"OK", u"OK"},
      {39, u"Tageszeit", u"AM/PM", u"AM/PM", u"AM/PM"},
      {59, u"{0} von {1} Sternen", u"{0} of {1} stars", u"{0} étoiles sur {1}", u"{0} stelle su {1}"},
      {78, u"Suchfeld", u"search box", u"zone de recherche", u"casella di ricerca"},
      {102, u"Zeile (1–{0})", u"Line (1–{0})", u"Ligne (1–{0})", u"Riga (1–{0})"},
      {109, u"Fertig stellen", u"Finish", u"Terminer", u"Fine"},
      {138, u"Übersicht", u"Overview", u"Vue d'ensemble", u"Panoramica"},
      {139, u"Übersicht des Texts", u"Minimap", u"Minicarte", u"Minimappa"},
      {174, u"„{0}“ ist ein Pflichtfeld.", u"“{0}” is required.", u"« {0} » est obligatoire.",
       u"«{0}» è obbligatorio."},
      {180, u"Ende", u"Finish", u"Fin", u"Fine"},
      {182, u"Fortschritt", u"% Complete", u"% achevé", u"% completato"},
      {183, u"{0} T", u"{0} d", u"{0} j", u"{0} g"},
      {184, u"KW {0}", u"W{0}", u"S{0}", u"S{0}"},
      {185, u"Q{0}", u"Q{0}", u"T{0}", u"T{0}"},
      {214, u"Einfügen", u"Paste", u"Coller", u"Incolla"},
      {239, u"Einfügen", u"Insert", u"Insertion", u"Inserisci"},
      {241, u"Ladezeit: {0} Sekunden", u"Load time: {0} seconds", u"Temps de chargement : {0} secondes",
       u"Tempo di caricamento: {0} secondi"},
  };
  for (const auto& z : zeilen) {
    SCOPED_TRACE(z.n);
    EXPECT_EQ(Eintrag(0, z.n), z.de);
    EXPECT_EQ(Eintrag(1, z.n), z.en);
    EXPECT_EQ(Eintrag(2, z.n), z.fr);
    EXPECT_EQ(Eintrag(3, z.n), z.it);
  }
  // The quotation marks of an invalid value and the typographic characters of every language.
  EXPECT_EQ(Eintrag(1, 116), u"\"{0}\" is not a valid value.");
  // Eight characters: two quotation marks, three for {0} and three spaces. Italian sets no spaces
  // inside the marks, so six are enough below.
  EXPECT_EQ(Eintrag(2, 116).substr(0, 8), u"« {0} » ");
  EXPECT_EQ(Eintrag(3, 116).substr(0, 6), u"«{0}» ");
  for (std::size_t l = 0; l < 4; ++l) {
    SCOPED_TRACE(Sprachen[l]);
    EXPECT_NE(Eintrag(l, 246).find(u" – "), std::u16string_view::npos);
    EXPECT_EQ(Eintrag(l, 242).back(), u'…');
    for (int n = 0; n < 248; ++n) {
      const auto t = Eintrag(l, n);
      // Only the line range in row 102 and row 246 have an en dash, exactly one each and in every
      // language.
      EXPECT_EQ(std::count(t.begin(), t.end(), u'–'), n == 102 || n == 246 ? 1 : 0) << n;
      // Together with the check on its last character, this means the ellipsis of row 242 stands
      // at the end and nowhere else.
      EXPECT_EQ(std::count(t.begin(), t.end(), u'…'), n == 242 ? 1 : 0) << n;
    }
  }
  // German keeps ss.
  for (int n = 0; n < 248; ++n) EXPECT_EQ(Eintrag(0, n).find(u'ß'), std::u16string_view::npos) << n;
  // A word that is spelled with ß in Germany stands here with ss.
  EXPECT_EQ(Eintrag(0, 83), u"Vergrössern");
}

TEST(Standardtexte, SpracheGeaendertNimmtNurHinzuAuchAusVielenThreads) {
  EXPECT_THROW(Standardtexte::SpracheGeaendert({}), basis::ArgumentNullFehler);
  try {
    // nullptr makes an empty function just as {} does; here the name of the parameter in the error
    // is checked.
    Standardtexte::SpracheGeaendert(nullptr);
  } catch (const basis::ArgumentNullFehler& f) {
    EXPECT_EQ(f.Parameter(), "rueckruf");
  }
  // Callbacks stay for the life of the process, so other tests may have added some; only the
  // growth is compared.
  const std::size_t vorher = Standardtexte::Abonnenten();
  int gerufen = 0;
  {
    // Each jthread joins when the vector is destroyed, so the closing brace waits for all of them
    // before the count is read.
    std::vector<std::jthread> threads;
    for (int t = 0; t < 8; ++t)
      threads.emplace_back([&gerufen] {
        for (int i = 0; i < 500; ++i) Standardtexte::SpracheGeaendert([&gerufen] { ++gerufen; });
      });
  }
  // Eight threads add 500 each. An entry lost between two threads swapping the head at the same
  // time would make the sum smaller.
  EXPECT_EQ(Standardtexte::Abonnenten(), vorher + 4000);
  // Never raised in this system.
  EXPECT_EQ(gerufen, 0);
  EXPECT_EQ(Standardtexte::Sprache(), u"de");
}

}  // namespace
}  // namespace varnek::ui
