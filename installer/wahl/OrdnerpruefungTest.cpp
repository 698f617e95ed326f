/*
 * Tests the folder rules in three steps: path comparisons on plain text, refusals that are decided
 * before the disk is asked, and trials inside a temporary folder. The first two use invented
 * paths, so no such drives or shares are needed. The fixture gives each disk test a folder of its
 * own and deletes it afterwards.
 */
#include "installer/wahl/Ordnerpruefung.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "basis/Pfad.h"
#include "basis/Zufall.h"

namespace varnek::fristwerk::installer {
namespace {

namespace fs = std::filesystem;
using Andere = std::vector<std::pair<std::string, std::string>>;

// Sets only the name and the folders. The list is shared and const, so copies of the group refer
// to the same one.
Gruppe MitOrdnern(std::string name, std::vector<std::string> ordner) {
  Gruppe g;
  g.Name = std::move(name);
  g.Ordner = std::make_shared<const std::vector<std::string>>(std::move(ordner));
  return g;
}

TEST(Ordnerpruefung, Vergleiche) {
  // Outer blanks and trailing separators go, but the root in the next line keeps its separator,
  // without which it would no longer be a full path.
  EXPECT_EQ(Ordnerpruefung::Voll("  C:\\Daten\\Akten\\\\ "), "C:\\Daten\\Akten");
  EXPECT_EQ(Ordnerpruefung::Voll("C:\\"), "C:\\");
  // Akten2 merely begins with the same letters; a plain prefix comparison would wrongly place it
  // inside Akten.
  EXPECT_FALSE(Ordnerpruefung::IstUnter("C:\\Daten\\Akten2", "C:\\Daten\\Akten"));
  EXPECT_TRUE(Ordnerpruefung::IstUnter("C:\\DATEN\\akten\\x", "C:\\Daten\\Akten"));
  EXPECT_TRUE(Ordnerpruefung::IstUnter("C:\\Daten\\Akten", "C:\\Daten\\Akten\\"));
  EXPECT_TRUE(Ordnerpruefung::Ueberschneiden("C:\\a", "c:\\A\\"));
  EXPECT_TRUE(Ordnerpruefung::Ueberschneiden("C:\\a", "C:\\a\\b"));
  EXPECT_FALSE(Ordnerpruefung::Ueberschneiden("C:\\a", "C:\\ab"));
  // The two differ in the ".." step, the slashes, the letter case and the trailing separator, yet
  // name the same folder.
  EXPECT_TRUE(Ordnerpruefung::Gleich("C:\\x\\..\\Daten", "c:/daten/"));
  EXPECT_EQ(Ordnerpruefung::Wurzel("\\\\srv\\frei\\x"), "\\\\srv\\frei");
  EXPECT_EQ(Ordnerpruefung::Eltern("C:\\a\\b"), "C:\\a");
  EXPECT_EQ(Ordnerpruefung::Eltern("C:\\a"), "C:\\");
  EXPECT_EQ(Ordnerpruefung::Eltern("C:\\"), std::nullopt);
  EXPECT_EQ(Ordnerpruefung::Eltern("/a"), "/");
}

// Each case must be refused before Fehler reaches the file system, so the paths need not exist and
// nothing is created although `schreiben` is true. The same `programm` and `gruppen` go into every
// case, so the expected message also shows which rule stops it first.
TEST(Ordnerpruefung, RegelnVorDemDateisystem) {
  const Andere programm = {{"Programmordner", "C:\\Programme\\Fristwerk"}};
  const std::vector<Gruppe> gruppen = {MitOrdnern("Steuern", {"D:\\Post\\Steuern"})};
  struct Fall {
    std::optional<std::string> pfad;
    std::optional<std::string> bisher;
    std::string meldung;
  } const faelle[] = {
      {std::nullopt, std::nullopt,
       "Bitte einen vollständigen Pfad angeben (etwa D:\\Akten\\Ablage oder /daten/ablage)."},
      {"   ", std::nullopt, "Bitte einen vollständigen Pfad angeben (etwa D:\\Akten\\Ablage oder /daten/ablage)."},
      {"Akten\\Ablage", std::nullopt,
       "Bitte einen vollständigen Pfad angeben (etwa D:\\Akten\\Ablage oder /daten/ablage)."},
      {"C:Akten", std::nullopt, "Bitte einen vollständigen Pfad angeben (etwa D:\\Akten\\Ablage oder /daten/ablage)."},
      {"D:\\", std::nullopt, "Bitte nicht ein ganzes Laufwerk wählen, sondern einen Ordner darauf."},
      {"\\\\srv\\frei\\", std::nullopt, "Bitte nicht ein ganzes Laufwerk wählen, sondern einen Ordner darauf."},
      {"C:\\Alt\\Neu", "C:\\Alt", "Der neue Ordner darf nicht im bisherigen liegen und ihn nicht enthalten."},
      {"C:\\Programme\\Fristwerk\\Briefe", std::nullopt,
       "Der Ordner überschneidet sich mit „Programmordner“ (C:\\Programme\\Fristwerk)."},
      {"c:\\programme", std::nullopt, "Der Ordner überschneidet sich mit „Programmordner“ (C:\\Programme\\Fristwerk)."},
      {"D:\\Post", std::nullopt,
       "Der Ordner überschneidet sich mit dem Eingangsordner D:\\Post\\Steuern der Gruppe „Steuern“."},
      // Control characters would reach the console raw; Windows refuses them in names.
      {"C:\\Akten\x1b[2J", std::nullopt, "Der Pfad ist ungültig: Der Pfad enthält ein Steuerzeichen."},
      {"/daten/ab\alage", std::nullopt, "Der Pfad ist ungültig: Der Pfad enthält ein Steuerzeichen."},
      {"D:\\Akten\nAblage", std::nullopt, "Der Pfad ist ungültig: Der Pfad enthält ein Steuerzeichen."},
      {"/daten/\x1f", std::nullopt, "Der Pfad ist ungültig: Der Pfad enthält ein Steuerzeichen."},
      // Ill-formed UTF-8, as a lone surrogate from the wizard arrives, is refused before the disk is asked.
      {"D:\\Akten\xED\xA0\x80", std::nullopt, "Der Pfad ist ungültig: Der Pfad enthält ungültige Zeichen."},
      {"/daten/ab\xFFlage", std::nullopt, "Der Pfad ist ungültig: Der Pfad enthält ungültige Zeichen."},
  };
  // Among the bytes used above, \a is the bell character 7, ED A0 80 would encode the surrogate
  // D800, which UTF-8 forbids, and FF occurs in no UTF-8 text.
  for (const auto& f : faelle)
    EXPECT_EQ(Ordnerpruefung::Fehler(f.pfad, f.bisher, programm, gruppen, true), f.meldung) << f.pfad.value_or("-");
}

class OrdnerpruefungImDateisystem : public ::testing::Test {
protected:
  void SetUp() override {
    ordner_ = fs::temp_directory_path() / ("ordner-" + basis::ZufallsKennung());
    fs::create_directories(ordner_);
  }
  void TearDown() override {
    std::error_code ec;
    // Gives back the rights on "fest" that OhneSchreibrecht takes away, so that remove_all can
    // empty and delete it. In the other tests that folder is missing and the error in `ec` is
    // ignored.
    fs::permissions(ordner_ / "fest", fs::perms::owner_all, ec);
    fs::remove_all(ordner_);
  }
  std::string Pfad(const std::string& rest) const { return basis::PfadText(ordner_ / rest); }
  fs::path ordner_;
};

TEST_F(OrdnerpruefungImDateisystem, NeueOrdnerWerdenWiederEntfernt) {
  // Of the three missing levels the outermost is named; the trial below has to remove all three.
  EXPECT_EQ(Ordnerpruefung::ErsterFehlender(Pfad("a/b/c")), Pfad("a"));
  EXPECT_EQ(Ordnerpruefung::Fehler(Pfad("a/b/c"), std::nullopt, {}, {}, true), std::nullopt);
  EXPECT_FALSE(fs::exists(ordner_ / "a"));
  // An existing folder stays, with nothing left inside.
  fs::create_directories(ordner_ / "da");
  EXPECT_EQ(Ordnerpruefung::Fehler(Pfad("da"), std::nullopt, {}, {}, true), std::nullopt);
  EXPECT_TRUE(fs::is_empty(ordner_ / "da"));
}

TEST_F(OrdnerpruefungImDateisystem, DateiStattOrdner) {
  std::ofstream(ordner_ / "datei") << "x";
  EXPECT_EQ(Ordnerpruefung::Fehler(Pfad("datei"), std::nullopt, {}, {}, true), "Dort liegt eine Datei, kein Ordner.");
  // exists finds nothing below a regular file, so this fault shows up only when create_directories
  // fails. The system's reason can differ by platform, so only the start and the final full stop
  // are compared.
  const std::string unter = Ordnerpruefung::Fehler(Pfad("datei/unter"), std::nullopt, {}, {}, true).value_or("");
  EXPECT_EQ(unter.rfind("Der Ordner lässt sich nicht anlegen: ", 0), 0u) << unter;
  EXPECT_TRUE(unter.ends_with(".")) << unter;
}

TEST_F(OrdnerpruefungImDateisystem, OhneSchreibrecht) {
  fs::create_directories(ordner_ / "fest");
  fs::permissions(ordner_ / "fest", fs::perms::owner_read | fs::perms::owner_exec);
  std::error_code ec;
  // An account with full rights can write despite the permissions, and then there is no refusal to
  // test.
  if (fs::create_directory(ordner_ / "fest" / "probe", ec)) GTEST_SKIP() << "Der Test läuft mit vollen Rechten.";
  const std::string fest = Ordnerpruefung::Fehler(Pfad("fest"), std::nullopt, {}, {}, true).value_or("");
  EXPECT_EQ(fest.rfind("In den Ordner lässt sich nicht schreiben: ", 0), 0u) << fest;
  EXPECT_TRUE(fest.ends_with(".")) << fest;
  // Without the write proof the existing folder passes: create_directories has nothing to do and
  // no probe file is made.
  EXPECT_EQ(Ordnerpruefung::Fehler(Pfad("fest"), std::nullopt, {}, {}, false), std::nullopt);
}

}  // namespace
}  // namespace varnek::fristwerk::installer
