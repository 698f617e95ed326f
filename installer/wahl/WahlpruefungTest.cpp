/*
 * Tests the set-up checks first rule by rule, then for groups, passwords and the whole choice.
 * Most cases start from a valid default and spoil one field, so the complaint can be traced to it;
 * some keep earlier faults on purpose to show which complaint comes first. The folder cases use
 * fresh random paths under the temporary directory and also assert that nothing was created there.
 */
#include "installer/wahl/Wahlpruefung.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "basis/Pfad.h"
#include "basis/Zufall.h"

namespace varnek::fristwerk::installer {
namespace {

namespace fs = std::filesystem;

Installationswahl Vorgabe() { return Installationswahl::Vorgabe({"C:\\Programme\\Fristwerk", "C:\\Briefe"}); }

TEST(Wahlpruefung, EinzelneRegeln) {
  Installationswahl w = Vorgabe();
  // Spelling out the first pair fixes the element type, so the others can be plain braces. The
  // values sit on both sides of each limit.
  for (auto [port, gut] : {std::pair{1023, false}, {1024, true}, {65535, true}, {65536, false}}) {
    w.Port = port;
    EXPECT_EQ(Wahlpruefung::Port(w).has_value(), !gut) << port;
  }
  w = Vorgabe();
  w.Ki = KiWeg::ApiSchluessel;
  // Provider names are matched exactly, so the capitals alone make this one unknown.
  w.Anbieter = "OpenAI";
  EXPECT_EQ(Wahlpruefung::Ki(w), "Bitte einen Anbieter wählen.");
  w.Anbieter = "openai";
  w.Schluessel = "  ";
  EXPECT_EQ(Wahlpruefung::Ki(w), "Bitte den API-Schlüssel eingeben.");
  w.Schluessel = "sk-1";
  EXPECT_EQ(Wahlpruefung::Ki(w), std::nullopt);
  w.Ki = KiWeg::Ollama;
  // A foreign scheme, no scheme, a bare path and a missing host, in this order.
  for (const char* schlecht : {"ftp://127.0.0.1:11434", "127.0.0.1:11434/v1", "/v1", "http://"}) {
    w.OllamaAdresse = schlecht;
    EXPECT_EQ(Wahlpruefung::Ki(w), "Bitte die Adresse von Ollama angeben, etwa http://127.0.0.1:11434/v1.") << schlecht;
  }
  w.OllamaAdresse = "HTTPS://ollama.example:443/v1";
  EXPECT_EQ(Wahlpruefung::Ki(w), std::nullopt);
  w.Ki = KiWeg::Lokal;
  EXPECT_TRUE(Wahlpruefung::Ki(w).has_value());
  // One of the two local models is enough.
  w.LokalesLesemodell = true;
  EXPECT_EQ(Wahlpruefung::Ki(w), std::nullopt);

  w = Vorgabe();
  w.Land = "ch";
  EXPECT_EQ(Wahlpruefung::Land(w), "Bitte die Schweiz, Deutschland oder Österreich wählen.");
  w.Land = "CH";
  w.Region = std::nullopt;
  EXPECT_EQ(Wahlpruefung::Land(w), "Bitte einen Kanton wählen.");
  w.Land = "DE";
  w.Region = "by";
  EXPECT_EQ(Wahlpruefung::Land(w), "Bitte ein Bundesland wählen.");
  w.Region = "BY";
  EXPECT_TRUE(Wahlpruefung::BrauchtRegion(w));
  w.Land = "AT";
  // No region of any list, yet ignored for AT: the calls below get as far as the languages.
  w.Region = "ZZ";
  EXPECT_FALSE(Wahlpruefung::BrauchtRegion(w));
  // Two unknown codes; the message names the first.
  w.Sprachen = {"de", "xx", "yy"};
  EXPECT_EQ(Wahlpruefung::Land(w), "Die Sprache „xx“ kennt Fristwerk nicht.");
  w.Sprachen = {};
  EXPECT_EQ(Wahlpruefung::Land(w), "Bitte mindestens eine Sprache der Briefe wählen.");
  w.Sprachen = {"de", "tl"};
  EXPECT_EQ(Wahlpruefung::Land(w), std::nullopt);
}

TEST(Wahlpruefung, Gruppen) {
  // Folders that pass the rules reach the file system: they lie in a fresh temporary folder.
  const fs::path t = fs::temp_directory_path() / ("gruppen-" + basis::ZufallsKennung());
  const std::string post = basis::PfadText(t / "Post"), steuern = basis::PfadText(t / "Post" / "Steuern");
  Installationswahl w = Installationswahl::Vorgabe({basis::PfadText(t / "Programm"), basis::PfadText(t / "Briefe")});
  // The names differ only in case and outer blanks. The complaint quotes the second as typed and
  // the first as cleaned.
  w.Gruppen = {{"Steuern", {steuern}}, {"  steuern ", {}}};
  EXPECT_EQ(Wahlpruefung::Gruppen(w), "Gruppe „  steuern “: Eine Gruppe „Steuern“ gibt es schon.");
  // Both folders belong to the same group, and the second lies inside the first: a group's own
  // earlier folders take part in the comparison.
  w.Gruppen = {{" Miete ", {post, steuern}}};
  EXPECT_EQ(Wahlpruefung::Gruppen(w),
            "Gruppe „Miete“: Der Ordner überschneidet sich mit dem Eingangsordner " + post + " der Gruppe „Miete“.");
  w.Gruppen = {{"Miete", {basis::PfadText(t / "Briefe" / "Miete")}}};
  EXPECT_EQ(Wahlpruefung::Gruppen(w),
            "Gruppe „Miete“: Der Ordner überschneidet sich mit „Briefordner“ (" + w.Briefordner + ").");
  w.Gruppen = {{"", {}}};
  EXPECT_EQ(Wahlpruefung::Gruppen(w), "Gruppe „“: Bitte einen Namen für die Gruppe eingeben.");
  EXPECT_FALSE(fs::exists(t));
}

// Guards against comparing names pairwise, which for 50,000 groups would take about 1.25 billion
// comparisons.
TEST(Wahlpruefung, VieleGruppen) {
  Installationswahl w = Installationswahl::Vorgabe({"/p", "/b"});
  for (int i = 0; i < 50'000; ++i) w.Gruppen.push_back({"Gruppe " + std::to_string(i), {}});
  EXPECT_EQ(Wahlpruefung::Gruppen(w), std::nullopt);
  // The clash is found against the first group of that name, as it was cleaned.
  w.Gruppen[20'000].Name = "  gruppe\t 7 ";
  // Not reached by the next check: entry 20,000 already clashes with entry 7, and the first clash
  // ends the run.
  w.Gruppen.push_back({"GRUPPE 7", {}});
  EXPECT_EQ(Wahlpruefung::Gruppen(w), "Gruppe „  gruppe\t 7 “: Eine Gruppe „Gruppe 7“ gibt es schon.");
  // Overwriting entry 20,000 removes the earlier clash, and entry 30,000 comes before the appended
  // GRUPPE 7. Upper-casing therefore has to cover umlauts, not just ASCII letters.
  w.Gruppen[20'000].Name = "Ä";
  w.Gruppen[30'000].Name = "ä";
  EXPECT_EQ(Wahlpruefung::Gruppen(w), "Gruppe „ä“: Eine Gruppe „Ä“ gibt es schon.");
}

TEST(Wahlpruefung, Kennwoerter) {
  // An absent and an empty field both count as blank.
  EXPECT_EQ(Wahlpruefung::KennwortFreiwillig(std::nullopt, ""), std::nullopt);
  EXPECT_EQ(Wahlpruefung::Kennwort("ein langes Kennwort", "ein langes Kennwort"), std::nullopt);
  EXPECT_EQ(Wahlpruefung::Kennwort("ein langes Kennwort", "ein anderes Kennwort"), "Die Kennwörter sind verschieden.");
  EXPECT_TRUE(Wahlpruefung::KennwortFreiwillig("", "x").has_value());
}

TEST(Wahlpruefung, AllesAufEchtenOrdnern) {
  // The variable shares its name with a namespace. Before :: only namespaces, types and templates
  // that name types are looked up, so basis::PfadText still works.
  const fs::path basis = fs::temp_directory_path() / ("wahl-" + basis::ZufallsKennung());
  Installationswahl w =
      Installationswahl::Vorgabe({basis::PfadText(basis / "Programm"), basis::PfadText(basis / "Briefe")});
  EXPECT_EQ(Wahlpruefung::Alles(w), std::nullopt);
  EXPECT_FALSE(fs::exists(basis));  // the checks leave no folder behind
  // Set but empty is treated like no password.
  w.Kennwort = "";
  EXPECT_EQ(Wahlpruefung::Alles(w), std::nullopt);
  // Stays in place for the rest of the test, so the checks below also show that folder and port
  // complaints come before the password's.
  w.Kennwort = "kurz";
  EXPECT_TRUE(Wahlpruefung::Alles(w).has_value());
  w.Briefordner = basis::PfadText(basis / "Programm" / "Briefe");
  // A result of 0 from rfind with start 0 means the message begins with this text; the rest holds
  // the random path.
  EXPECT_EQ(
      Wahlpruefung::Alles(w).value_or("").rfind("Briefordner: Der Ordner überschneidet sich mit „Programmordner“", 0),
      0u);
  w.Port = 80;
  // Repaired, because a folder fault would hide the port's.
  w.Briefordner = basis::PfadText(basis / "Briefe");
  EXPECT_EQ(Wahlpruefung::Alles(w), "Der Port muss zwischen 1024 und 65535 liegen.");
}

}  // namespace
}  // namespace varnek::fristwerk::installer
