// The texts table against its generator and against hunspell's dictionaries, and the review
// sheet a person reads (written into the build folder).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "basis/Utf.h"
#include "ui/controls/base/Standardtexte.h"

namespace varnek::ui {
namespace tabelle {
#include "ui/controls/base/Standardtexte.inc"
}  // namespace tabelle
namespace {

namespace fs = std::filesystem;

const fs::path Bauordner = VARNEK_BAUORDNER;

// Binary mode keeps the bytes as they are. A file that cannot be opened reads as empty text, which
// the line counts checked by the callers then reveal for the table.
std::string Lies(const fs::path& p) {
  std::ifstream ein(p, std::ios::binary);
  std::ostringstream s;
  s << ein.rdbuf();
  return s.str();
}

// Replaces an existing file. The stream closes on return, so a command started afterwards sees the
// whole content.
void Schreibe(const fs::path& p, const std::string& inhalt) {
  std::ofstream aus(p, std::ios::binary);
  aus << inhalt;
}

// A final line break adds no empty line: "a\nb\n" gives two lines, and empty text gives none.
std::vector<std::string> Zeilen(const std::string& text) {
  std::vector<std::string> z;
  std::istringstream ein(text);
  for (std::string zeile; std::getline(ein, zeile);) z.push_back(zeile);
  return z;
}

// The counterpart of Zeilen: each line gets its break back, the last one included.
std::string Verbinde(const std::vector<std::string>& zeilen) {
  std::string s;
  for (const auto& z : zeilen) s += z + "\n";
  return s;
}

std::string U8(std::u16string_view t) { return basis::Utf8(t, basis::Schlecht::Ersetzen); }

// Code is what std::system returned, so it is compared only with 0; Fehler is what the script
// wrote to its error stream.
struct Lauf {
  int Code;
  std::string Fehler;
};

// Runs the generator script with the output folder, the table and the expected number of keys. The
// single quotes keep paths with spaces in one piece, and the error stream goes to a file that each
// run overwrites.
Lauf Generiere(const fs::path& tabelle, int anzahl, const fs::path& ordner) {
  const fs::path fehler = ordner / "fehler.txt";
  const std::string befehl = std::string("'") + VARNEK_PYTHON + "' '" + VARNEK_STANDARDTEXTE_SKRIPT + "' '" +
                             (ordner / "aus").string() + "' '" + tabelle.string() + "' " + std::to_string(anzahl) +
                             " 2> '" + fehler.string() + "'";
  const int code = std::system(befehl.c_str());
  return {code, Lies(fehler)};
}

TEST(StandardtexteGenerator, StopptBeiJedemFehlerDerTabelle) {
  const fs::path ordner = Bauordner / "standardtexte-generator";
  // Clears what an earlier run of the test left, so that a file found below was written by this
  // one.
  fs::remove_all(ordner);
  fs::create_directories(ordner);
  const auto echt = Zeilen(Lies(VARNEK_STANDARDTEXTE_TABELLE));
  ASSERT_EQ(echt.size(), 250u);  // comment, header, 248 rows

  // The unchanged table has to pass first; otherwise the failures below would say nothing about
  // the damage done to it.
  const Lauf gut = Generiere(VARNEK_STANDARDTEXTE_TABELLE, 248, ordner);
  EXPECT_EQ(gut.Code, 0) << gut.Fehler;
  EXPECT_TRUE(fs::exists(ordner / "aus/ui/controls/base/Standardtexte.inc"));

  struct Fall {
    const char* name;
    std::function<void(std::vector<std::string>&)> aendere;
    int anzahl;
    const char* meldung;
  };
  // Two lines stand before key 0, so z[2 + 15] is the row of key 15. The count is chosen so that
  // the intended check is reached: taking out row 100 goes with 247, leaving the jump to 101 as
  // the error, and the doubled key goes with 249.
  const Fall faelle[] = {
      {"leere Zelle", [](auto& z) { z[2 + 15].replace(z[2 + 15].find("\tWarning\t"), 9, "\t\t"); }, 248,
       "Die Zelle „en“ ist leer."},
      {"Leerraum als Zelle", [](auto& z) { z[2 + 15].replace(z[2 + 15].find("\tWarning\t"), 9, "\t \t"); }, 248,
       "Die Zelle „en“ ist leer."},
      {"fehlende Zelle", [](auto& z) { z[2 + 16].erase(z[2 + 16].rfind('\t')); }, 248, "5 Zellen statt 6."},
      {"Lücke", [](auto& z) { z.erase(z.begin() + 2 + 100); }, 247, "Nummer 101, erwartet 100"},
      {"andere Anzahl", [](auto& z) { z.pop_back(); }, 248, "247 Schlüssel statt 248."},
      {"ein Schlüssel mehr", [](auto& z) { z.push_back("248\tNeu\tNeu\tNew\tNouveau\tNuovo"); }, 248,
       "249 Schlüssel statt 248."},
      {"doppelter Schlüssel", [](auto& z) { z.push_back("248\tOk\tOK\tOK\tOK\tOK"); }, 249,
       "Der Schlüssel „Ok“ steht zweimal"},
      {"falsche Kopfzeile", [](auto& z) { z[1] = "nummer\tschluessel\tde\ten\tit\tfr"; }, 248, "Die Kopfzeile muss"},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    // A fresh copy for each case, so that damage does not add up.
    auto z = echt;
    f.aendere(z);
    const fs::path datei = ordner / "kaputt.tsv";
    Schreibe(datei, Verbinde(z));
    // The good run and earlier cases must not leave an output that the last check would find: a
    // failed run has to write nothing.
    fs::remove_all(ordner / "aus");
    const Lauf l = Generiere(datei, f.anzahl, ordner);
    EXPECT_NE(l.Code, 0);
    EXPECT_NE(l.Fehler.find(f.meldung), std::string::npos) << l.Fehler;
    EXPECT_FALSE(fs::exists(ordner / "aus/ui/controls/base/Standardtexte.inc"));
  }
}

// hunspell's word list of each language knows every word of its texts, but for the reviewed
// allow-list beside the table; an entry that hunspell no longer reports fails too.
TEST(StandardtexteRechtschreibung, HunspellKenntJedesWort) {
  if (std::system("command -v hunspell > /dev/null 2>&1") != 0) GTEST_SKIP() << "hunspell fehlt";
  // The index picks the table of the language; German, at 0, is not among those checked.
  const struct {
    std::size_t index;
    const char* sprache;
    const char* woerterbuch;
  } sprachen[] = {{1, "en", "en_US"}, {2, "fr", "fr_FR"}, {3, "it", "it_IT"}};
  std::map<std::string, std::set<std::string>> erlaubt;
  // Each entry is a language code, a tab and one word; empty lines and those starting with # are
  // passed over.
  for (const auto& z : Zeilen(Lies(VARNEK_STANDARDTEXTE_ERLAUBT))) {
    if (z.empty() || z[0] == '#') continue;
    const auto tab = z.find('\t');
    ASSERT_NE(tab, std::string::npos) << z;
    erlaubt[z.substr(0, tab)].insert(z.substr(tab + 1));
  }
  const fs::path ordner = Bauordner / "standardtexte-rechtschreibung";
  fs::create_directories(ordner);
  for (const auto& s : sprachen) {
    SCOPED_TRACE(s.sprache);
    if (!fs::exists(fs::path("/usr/share/hunspell") / (std::string(s.woerterbuch) + ".dic"))) {
      // Not fatal: a missing dictionary fails the test, but the remaining languages are still
      // checked.
      ADD_FAILURE() << "Wörterbuch " << s.woerterbuch << " fehlt (Paket hunspell-" << s.sprache << ")";
      continue;
    }
    std::string texte;
    for (const auto t : tabelle::Tabellen[s.index]) {
      // For example "{0} of {1} stars" leaves " of  stars". The search goes on at the same
      // position, because erasing moves the rest of the text up to it.
      std::string z = U8(t);
      // Placeholders are not words.
      for (std::size_t i = z.find('{'); i != std::string::npos; i = z.find('{', i)) z.erase(i, z.find('}', i) - i + 1);
      texte += z + "\n";
    }
    const fs::path ein = ordner / (std::string(s.sprache) + ".txt");
    const fs::path aus = ordner / (std::string(s.sprache) + "-unbekannt.txt");
    Schreibe(ein, texte);
    // With -l hunspell prints only the words it does not know, one to a line.
    const std::string befehl =
        "hunspell -i UTF-8 -d " + std::string(s.woerterbuch) + " -l < '" + ein.string() + "' > '" + aus.string() + "'";
    ASSERT_EQ(std::system(befehl.c_str()), 0);
    // A set, because a word may be reported more than once.
    std::set<std::string> unbekannt;
    for (const auto& w : Zeilen(Lies(aus)))
      if (!w.empty()) unbekannt.insert(w);
    // Checked in both directions: an unknown word must be in the list, and a listed word must
    // still be unknown, so the list cannot gather stale entries.
    for (const auto& w : unbekannt) EXPECT_TRUE(erlaubt[s.sprache].count(w)) << "unbekanntes Wort: " << w;
    for (const auto& w : erlaubt[s.sprache]) EXPECT_TRUE(unbekannt.count(w)) << "überholter Eintrag: " << w;
  }
}

// Every row in all four languages, rows with placeholders and shared texts marked, for a person.
TEST(StandardtextePruefbogen, SchreibtAlleZeilenInDenBauordner) {
  // Counts for each language how many keys carry a text. The views used as map keys point into the
  // tables, which outlive the test.
  std::map<std::u16string_view, int> haeufigkeit[4];
  for (std::size_t l = 0; l < 4; ++l)
    for (const auto t : tabelle::Tabellen[l]) ++haeufigkeit[l][t];
  std::string bogen =
      "Prüfbogen der eingebauten Texte: Nummer, Schlüssel, de, en, fr, it.\n"
      "[P] die Zeile hat Platzhalter; [=] ein Text, den in dieser Sprache mehrere Schlüssel teilen.\n\n";
  const char* codes[] = {"de", "en", "fr", "it"};
  // The key names stand only in the table.
  std::vector<std::string> namen;
  for (const auto& z : Zeilen(Lies(VARNEK_STANDARDTEXTE_TABELLE))) {
    // The name stands between the first two tabs. Without any tab, a + 1 wraps round to 0, b is
    // npos as well and the line is skipped.
    const auto a = z.find('\t'), b = z.find('\t', a + 1);
    if (z.empty() || z[0] == '#' || z.rfind("nummer\t", 0) == 0 || b == std::string::npos) continue;
    namen.push_back(z.substr(a + 1, b - a - 1));
  }
  // Fatal, because the loop below reads namen by the table's index.
  ASSERT_EQ(namen.size(), tabelle::TabellenLaenge);
  for (std::size_t n = 0; n < tabelle::TabellenLaenge; ++n) {
    const auto de = tabelle::Tabellen[0][n];
    // Ties the included table to what Text returns for the current language.
    EXPECT_EQ(de, Standardtexte::Text(static_cast<Standardtext>(n)));
    bogen += std::to_string(n) + " " + namen[n] + (de.find(u'{') != std::u16string_view::npos ? "  [P]" : "") + "\n";
    for (std::size_t l = 0; l < 4; ++l) {
      const auto t = tabelle::Tabellen[l][n];
      // A count above 1 earns the mark: German "Einfügen" belongs to three keys, so each of their
      // rows shows it.
      bogen += std::string("    ") + codes[l] + ": " + U8(t) + (haeufigkeit[l][t] > 1 ? "  [=]" : "") + "\n";
    }
  }
  const fs::path datei = Bauordner / "standardtexte-pruefbogen.txt";
  Schreibe(datei, bogen);
  // Three heading lines, the blank one included, then five for each key, its name and four
  // languages: 3 + 1240 = 1243. A text with a line break in it would upset the count.
  EXPECT_EQ(Zeilen(Lies(datei)).size(), 3 + 248u * 5);
}

}  // namespace
}  // namespace varnek::ui
