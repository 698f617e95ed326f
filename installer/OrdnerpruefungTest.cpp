/*
 * Checks the folder rules in two stages, first on path text alone and then against a real
 * temporary folder, followed by the language table and the rules for groups. `Fehler` returns the
 * message for the user, or none if the folder can be used. The path cases use Windows forms as
 * plain text, so they don't depend on the platform running them.
 */
#include "installer/Ordnerpruefung.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "basis/Pfad.h"
#include "basis/Zufall.h"
#include "installer/Ocrsprachen.h"

namespace varnek::fristwerk::installer {
namespace {

namespace fs = std::filesystem;
using Andere = std::vector<std::pair<std::string, std::string>>;

Gruppe MitOrdnern(std::string name, std::vector<std::string> ordner) {
  Gruppe g;
  g.Name = std::move(name);
  g.Ordner = std::make_shared<const std::vector<std::string>>(std::move(ordner));
  return g;
}

TEST(Ordnerpruefung, Vergleiche) {
  // Outer blanks and trailing separators go, but a drive root keeps its backslash, since "C:"
  // alone would mean something else.
  EXPECT_EQ(Ordnerpruefung::Voll("  C:\\Daten\\Akten\\\\ "), "C:\\Daten\\Akten");
  EXPECT_EQ(Ordnerpruefung::Voll("C:\\"), "C:\\");
  // "Akten2" begins with the text "Akten" but is a sibling; the comparison has to end at a
  // separator.
  EXPECT_FALSE(Ordnerpruefung::IstUnter("C:\\Daten\\Akten2", "C:\\Daten\\Akten"));
  EXPECT_TRUE(Ordnerpruefung::IstUnter("C:\\DATEN\\akten\\x", "C:\\Daten\\Akten"));
  EXPECT_TRUE(Ordnerpruefung::IstUnter("C:\\Daten\\Akten", "C:\\Daten\\Akten\\"));
  EXPECT_TRUE(Ordnerpruefung::Ueberschneiden("C:\\a", "c:\\A\\"));
  EXPECT_TRUE(Ordnerpruefung::Ueberschneiden("C:\\a", "C:\\a\\b"));
  EXPECT_FALSE(Ordnerpruefung::Ueberschneiden("C:\\a", "C:\\ab"));
  // ".." is resolved, both kinds of slash are equal and case is ignored.
  EXPECT_TRUE(Ordnerpruefung::Gleich("C:\\x\\..\\Daten", "c:/daten/"));
  // On a network path the server and share together form the root, so "\\srv\frei" counts as a
  // whole drive in the rules below.
  EXPECT_EQ(Ordnerpruefung::Wurzel("\\\\srv\\frei\\x"), "\\\\srv\\frei");
  EXPECT_EQ(Ordnerpruefung::Eltern("C:\\a\\b"), "C:\\a");
  EXPECT_EQ(Ordnerpruefung::Eltern("C:\\a"), "C:\\");
  EXPECT_EQ(Ordnerpruefung::Eltern("C:\\"), std::nullopt);
  EXPECT_EQ(Ordnerpruefung::Eltern("/a"), "/");
}

// Each case must be refused from the text alone, before the disk is touched. "C:Akten" is among
// them because it is relative to the current folder of drive C. Overlap counts both ways: a folder
// inside the program folder is refused, and so is one that contains it.
TEST(Ordnerpruefung, RegelnVorDemDateisystem) {
  const Andere programm = {{"Programmordner", "C:\\Programme\\Fristwerk"}};
  const std::vector<Gruppe> gruppen = {MitOrdnern("Steuern", {"D:\\Post\\Steuern"})};
  struct Fall {
    std::optional<std::string> pfad;
    std::optional<std::string> bisher;
    std::string meldung;
  } const faelle[] = {
      {std::nullopt, std::nullopt, "Bitte einen vollständigen Pfad angeben (etwa D:\\Akten\\Ablage oder /daten/ablage)."},
      {"   ", std::nullopt, "Bitte einen vollständigen Pfad angeben (etwa D:\\Akten\\Ablage oder /daten/ablage)."},
      {"Akten\\Ablage", std::nullopt, "Bitte einen vollständigen Pfad angeben (etwa D:\\Akten\\Ablage oder /daten/ablage)."},
      {"C:Akten", std::nullopt, "Bitte einen vollständigen Pfad angeben (etwa D:\\Akten\\Ablage oder /daten/ablage)."},
      {"D:\\", std::nullopt, "Bitte nicht ein ganzes Laufwerk wählen, sondern einen Ordner darauf."},
      {"\\\\srv\\frei\\", std::nullopt, "Bitte nicht ein ganzes Laufwerk wählen, sondern einen Ordner darauf."},
      {"C:\\Alt\\Neu", "C:\\Alt", "Der neue Ordner darf nicht im bisherigen liegen und ihn nicht enthalten."},
      {"C:\\Programme\\Fristwerk\\Briefe", std::nullopt,
       "Der Ordner überschneidet sich mit „Programmordner“ (C:\\Programme\\Fristwerk)."},
      {"c:\\programme", std::nullopt, "Der Ordner überschneidet sich mit „Programmordner“ (C:\\Programme\\Fristwerk)."},
      {"D:\\Post", std::nullopt,
       "Der Ordner überschneidet sich mit dem Eingangsordner D:\\Post\\Steuern der Gruppe „Steuern“."},
  };
  for (const auto& f : faelle)
    EXPECT_EQ(Ordnerpruefung::Fehler(f.pfad, f.bisher, programm, gruppen, true), f.meldung) << f.pfad.value_or("-");
}

class OrdnerImDateisystem : public ::testing::Test {
protected:
  void SetUp() override {
    // The random part keeps runs at the same time out of each other's folder.
    ordner_ = fs::temp_directory_path() / ("ordner-" + basis::ZufallsKennung());
    fs::create_directories(ordner_);
  }
  void TearDown() override {
    std::error_code ec;
    // Without the write permission `remove_all` couldn't delete what lies inside; `ec` covers the
    // tests that never create "fest".
    fs::permissions(ordner_ / "fest", fs::perms::owner_all, ec);
    fs::remove_all(ordner_);
  }
  std::string Pfad(const std::string& rest) const { return basis::PfadText(ordner_ / rest); }
  fs::path ordner_;
};

TEST_F(OrdnerImDateisystem, NeueOrdnerWerdenWiederEntfernt) {
  // Names the topmost missing folder, "a" for "a/b/c". The trial creates the chain, so the check
  // that "a" is gone shows that removal starts there and not at "c".
  EXPECT_EQ(Ordnerpruefung::ErsterFehlender(Pfad("a/b/c")), Pfad("a"));
  EXPECT_EQ(Ordnerpruefung::Fehler(Pfad("a/b/c"), std::nullopt, {}, {}, true), std::nullopt);
  EXPECT_FALSE(fs::exists(ordner_ / "a"));
  // An existing folder stays, with nothing left inside.
  fs::create_directories(ordner_ / "da");
  EXPECT_EQ(Ordnerpruefung::Fehler(Pfad("da"), std::nullopt, {}, {}, true), std::nullopt);
  EXPECT_TRUE(fs::is_empty(ordner_ / "da"));
}

TEST_F(OrdnerImDateisystem, DateiStattOrdner) {
  std::ofstream(ordner_ / "datei") << "x";
  EXPECT_EQ(Ordnerpruefung::Fehler(Pfad("datei"), std::nullopt, {}, {}, true), "Dort liegt eine Datei, kein Ordner.");
  // Only the start is compared, as the rest is the system's own text.
  EXPECT_EQ(Ordnerpruefung::Fehler(Pfad("datei/unter"), std::nullopt, {}, {}, true).value_or("").rfind(
                "Der Ordner lässt sich nicht anlegen: ", 0),
            0u);
}

TEST_F(OrdnerImDateisystem, OhneSchreibrecht) {
  fs::create_directories(ordner_ / "fest");
  fs::permissions(ordner_ / "fest", fs::perms::owner_read | fs::perms::owner_exec);
  std::error_code ec;
  // Root may write despite the permission bits, and then the refusal can't be provoked.
  if (fs::create_directory(ordner_ / "fest" / "probe", ec)) GTEST_SKIP() << "Der Test läuft mit vollen Rechten.";
  EXPECT_EQ(Ordnerpruefung::Fehler(Pfad("fest"), std::nullopt, {}, {}, true).value_or("").rfind(
                "In den Ordner lässt sich nicht schreiben: ", 0),
            0u);
  // With the last argument false the write trial is left out, so the read-only folder passes.
  EXPECT_EQ(Ordnerpruefung::Fehler(Pfad("fest"), std::nullopt, {}, {}, false), std::nullopt);
}

TEST(Ocrsprachen, Tabelle) {
  EXPECT_EQ(Ocrsprachen::Liste().size(), 29u);
  EXPECT_EQ(Ocrsprachen::Liste().front(), (std::pair<std::string, std::string>{"de", "Deutsch"}));
  EXPECT_EQ(Ocrsprachen::Liste().back().first, "hi");
  int mitName = 0;
  // Adds 1 for each language that has a Tesseract name: 21 of the 29 do.
  for (const auto& [code, name] : Ocrsprachen::Liste()) mitName += Ocrsprachen::Tesseract(code).has_value();
  EXPECT_EQ(mitName, 21);
  EXPECT_EQ(Ocrsprachen::Tesseract("DE"), "deu");
  EXPECT_EQ(Ocrsprachen::Tesseract("zh"), "chi_sim");
  EXPECT_EQ(Ocrsprachen::Tesseract("nl"), std::nullopt);
  EXPECT_EQ(Ocrsprachen::Tesseract("xx"), std::nullopt);
}

TEST(Gruppen, Namen) {
  EXPECT_EQ(Gruppen::Bereinige("  Gerichts\t fälle \n x "), "Gerichts fälle x");
  // The ideographic space U+3000 counts as blank too, and a name of blanks alone becomes none.
  EXPECT_EQ(Gruppen::Bereinige(" \t\u3000 "), std::nullopt);
  EXPECT_EQ(Gruppen::Bereinige(std::nullopt), std::nullopt);
  EXPECT_TRUE(Gruppen::Gleich(" STEUERN", "steuern "));
  EXPECT_TRUE(Gruppen::Gleich(std::nullopt, "  "));

  Gruppe steuern;
  steuern.Id = basis::Guid::Neu();
  steuern.Name = "steuern";
  const std::vector<Gruppe> da = {steuern};
  EXPECT_EQ(Gruppen::Pruefe(" Steuern ", da), "Eine Gruppe „steuern“ gibt es schon.");
  // The group's own id is left out of the comparison, so it can keep its name or change only the
  // case.
  EXPECT_EQ(Gruppen::Pruefe("Steuern", da, steuern.Id), std::nullopt);
  EXPECT_EQ(Gruppen::Pruefe(" \t ", da), "Bitte einen Namen für die Gruppe eingeben.");
  EXPECT_EQ(Gruppen::Pruefe(std::string(60, 'a'), da), std::nullopt);
  EXPECT_EQ(Gruppen::Pruefe(std::string(61, 'a'), da), "Der Name ist zu lang (höchstens 60 Zeichen).");
  // 30 + 11 + 29 are 70 characters as typed, but the run of blanks shrinks to one first, which
  // leaves 60.
  EXPECT_EQ(Gruppen::Pruefe(std::string(30, 'a') + std::string(11, ' ') + std::string(29, 'b'), da), std::nullopt);
  // The clef lies outside the 16-bit range and counts as two: 30 + 2 + 29 = 61.
  EXPECT_EQ(Gruppen::Pruefe(std::string(30, 'a') + "𝄞" + std::string(29, 'b'), da),
            "Der Name ist zu lang (höchstens 60 Zeichen).");
}

TEST(Gruppen, Vorgaben) {
  Gruppe g;
  // A text of blanks doesn't count as a default; the list set below does.
  g.Ziel = "   ";
  EXPECT_FALSE(g.HatVorgaben());
  g.RoteLinien = std::make_shared<const std::vector<std::string>>(std::vector<std::string>{"keine Klage"});
  EXPECT_TRUE(g.HatVorgaben());
  EXPECT_TRUE(g.Eingangsordner().empty());
  // The copy shares the list object, so the two are equal until `h` gets a list of its own with
  // the same content.
  Gruppe h = g;
  EXPECT_EQ(h, g);
  h.RoteLinien = std::make_shared<const std::vector<std::string>>(*g.RoteLinien);
  EXPECT_NE(h, g);  // lists compare as objects
  // The offset changes only how the time is written, not the instant, so the two stay equal while
  // the text moves on by one hour.
  g.Angelegt.Versatz = std::chrono::minutes(60);
  EXPECT_EQ(g.Angelegt, h.Angelegt);
  EXPECT_EQ(g.Angelegt.Text(), "1970-01-01T01:00:00+01:00");
}

}  // namespace
}  // namespace varnek::fristwerk::installer
