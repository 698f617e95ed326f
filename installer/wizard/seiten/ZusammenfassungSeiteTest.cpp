/*
 * Tests the summary page in two parts: the text it shows for different choices, and the check it
 * runs over the whole choice. The text cases start from one default choice and state only the
 * lines that change, so a case also proves that the other lines stay as they were. The check cases
 * use real folders in the test output and compare the first message reported. Both tables reach
 * the page through the WahlZustand it was built with.
 */
#include "installer/wizard/seiten/ZusammenfassungSeite.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "basis/testhilfe/Ausgabe.h"
#include "installer/wizard/Zeichenwandel.h"
#include "ui/controls/base/ScrollViewer.h"
#include "ui/controls/base/StackPanel.h"

namespace varnek::fristwerk::installer::wizard {
namespace {

// A text block without a text yields an empty string, so an unfilled overview can be compared
// directly.
std::string Text(const ui::TextBlock& t) { return t.TextZeiger() ? Zeichenwandel::Utf8(*t.TextZeiger()) : ""; }

// The paths are fixed text here, because the text cases never run the check.
Installationswahl Vorgabe() { return Installationswahl::Vorgabe(Orte{"C:\\Fristwerk", "C:\\Briefe"}); }

const char* const Standardkomponenten =
    "Tesseract: ja · Lesemodell: nein · Textmodell: nein · Claude Code: ja · Autostart: ja · Verknüpfungen: ja";

// Joins the expected lines as the page does, with CR LF between them and none at the end.
std::string Zeilen(const std::vector<std::string>& z) {
  std::string t;
  for (std::size_t i = 0; i < z.size(); ++i) t += (i ? "\r\n" : "") + z[i];
  return t;
}

// Each case changes the default choice and names the lines that differ from the default's.
TEST(ZusammenfassungSeite, ZeilenJeWahl) {
  // In zeilen, the number is the zero-based index of the line that the text replaces: 0 is the
  // program folder, 8 the password.
  struct Fall {
    const char* name;
    std::function<void(Installationswahl&)> aendern;
    std::vector<std::pair<std::size_t, std::string>> zeilen;
  };
  const std::vector<Fall> faelle = {
      {"Vorgabe", [](Installationswahl&) {}, {}},
      {"Oesterreich",
       [](Installationswahl& w) {
         w.Land = "AT";
         // The default region is VS; left in place, the line would read "Land: AT / VS".
         w.Region.reset();
       },
       {{5, "Land: AT"}}},
      {"Deutschland",
       [](Installationswahl& w) {
         w.Land = "DE";
         w.Region = "BY";
       },
       {{5, "Land: DE / BY"}}},
      {"Ollama ohne Modell",
       [](Installationswahl& w) {
         w.Ki = KiWeg::Ollama;
         // Blanks only: the model is dropped from the brackets, while the address is the default
         // one.
         w.OllamaModell = "  ";
       },
       {{3, "KI: Ollama (http://127.0.0.1:11434/v1)"},
        {4,
         "Tesseract: ja · Lesemodell: nein · Textmodell: nein · Claude Code: nein · Autostart: ja · "
         "Verknüpfungen: ja"}}},
      {"Ollama mit Modell",
       [](Installationswahl& w) {
         w.Ki = KiWeg::Ollama;
         w.OllamaAdresse = "https://ki.kanzlei.example/v1";
         w.OllamaModell = "llama3.1:8b";
       },
       {{3, "KI: Ollama (https://ki.kanzlei.example/v1, llama3.1:8b)"},
        {4,
         "Tesseract: ja · Lesemodell: nein · Textmodell: nein · Claude Code: nein · Autostart: ja · "
         "Verknüpfungen: ja"}}},
      {"Lokal ohne Textmodell",
       [](Installationswahl& w) {
         w.Ki = KiWeg::Lokal;
         w.LokalesLesemodell = true;
       },
       {{3, "KI: Lokales Modell im Programm"},
        {4,
         "Tesseract: ja · Lesemodell: ja · Textmodell: nein · Claude Code: nein · Autostart: ja · "
         "Verknüpfungen: ja"}}},
      {"Lokal mit Textmodell",
       [](Installationswahl& w) {
         w.Ki = KiWeg::Lokal;
         // The name in the expected line comes from LokalesTextmodell::Modell(), so the two have
         // to change together.
         w.LokalesTextmodell = true;
       },
       {{3, "KI: Lokales Modell im Programm (Qwen3 14B (nur Text))"},
        {4,
         "Tesseract: ja · Lesemodell: nein · Textmodell: ja · Claude Code: nein · Autostart: ja · "
         "Verknüpfungen: ja"}}},
      {"Textmodell von frueher auf dem Abo-Weg", [](Installationswahl& w) { w.LokalesTextmodell = true; }, {}},
      {"API-Schluessel",
       [](Installationswahl& w) {
         w.Ki = KiWeg::ApiSchluessel;
         w.Anbieter = "mistral";
         // Contains "geheim", which the search at the end of the loop must not find in the text.
         w.Schluessel = "sk-geheim-4711";
         w.ClaudeCode = false;
       },
       {{3, "KI: mistral mit API-Schlüssel"},
        {4,
         "Tesseract: ja · Lesemodell: nein · Textmodell: nein · Claude Code: nein · Autostart: ja · "
         "Verknüpfungen: ja"}}},
      {"Komponenten aus",
       [](Installationswahl& w) {
         w.Tesseract = w.ClaudeCode = w.Autostart = w.Verknuepfungen = false;
         w.Port = 18081;
       },
       {{2, "Port des Dienstes: 18081"},
        {4,
         "Tesseract: nein · Lesemodell: nein · Textmodell: nein · Claude Code: nein · Autostart: nein · "
         "Verknüpfungen: nein"}}},
      {"Sprachen in ihrer Reihenfolge, unbekannter Code als Code",
       [](Installationswahl& w) {
         // The order of the choice is kept, not that of the built-in list, and "xx" passes through
         // as it is.
         w.Sprachen = {"en", "de", "xx", "hi"};
       },
       {{6, "Sprachen: Englisch, Deutsch, xx, Hindi"}}},
      {"keine Gruppen", [](Installationswahl& w) { w.Gruppen.clear(); }, {{7, "Gruppen: keine"}}},
      {"Gruppen mit Ordnern",
       [](Installationswahl& w) {
         // Covers both forms in one line: a group with two folders and one with none.
         w.Gruppen = {{"Steuern", {"C:\\Post\\Steuern", "D:\\Scan"}}, {"Miete", {}}};
       },
       {{7, "Gruppen: Steuern (C:\\Post\\Steuern, D:\\Scan); Miete"}}},
      {"Kennwort", [](Installationswahl& w) { w.Kennwort = "sehr-geheimes-Wort"; }, {{8, "Kennwort: gesetzt"}}},
      {"leeres Kennwort", [](Installationswahl& w) { w.Kennwort = ""; }, {}},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    WahlZustand z(nullptr, Vorgabe());
    // The change is made before BeimZeigen, which is the moment the page reads the choice.
    f.aendern(z.Wahl);
    auto s = ui::FrameworkElement::Neu<ZusammenfassungSeite>(&z, "Installieren");
    std::vector<std::string> erwartet = {"Programmordner: C:\\Fristwerk",
                                         "Briefordner: C:\\Briefe",
                                         "Port des Dienstes: 18080",
                                         "KI: Claude mit Abo",
                                         Standardkomponenten,
                                         "Land: CH / VS",
                                         "Sprachen: Deutsch",
                                         "Gruppen: Steuern; Gerichtsfälle",
                                         "Kennwort: später im Programm"};
    // Replaces whole lines by index; an empty list leaves the default text.
    for (const auto& [i, zeile] : f.zeilen) erwartet[i] = zeile;
    // Filled only when shown.
    EXPECT_EQ(Text(s->Uebersicht()), "");
    s->BeimZeigen();
    const std::string text = Text(s->Uebersicht());
    EXPECT_EQ(text, Zeilen(erwartet));
    // The API key and the password of the cases above both contain this word, so a leak of either
    // one fails here.
    EXPECT_EQ(text.find("geheim"), std::string::npos);
  }
}

// Collects the texts of the panel's direct children in order and skips children that are not text
// blocks.
std::vector<std::string> Texte(const ui::StackPanel& p) {
  std::vector<std::string> t;
  for (ui::UIElement* k : p.Children())
    if (auto* b = dynamic_cast<ui::TextBlock*>(k)) t.push_back(Text(*b));
  return t;
}

// The whole choice is checked once more in its fixed order; the repetition is not.
TEST(ZusammenfassungSeite, KopfUndGesamtpruefung) {
  // The folder is really created, and the program and letter folders of the choice lie beneath it.
  const auto ordner = basis::test::Ausgabepfad("zusammenfassung_ordner");
  std::filesystem::create_directories(ordner);
  Installationswahl w = Installationswahl::Vorgabe(Orte{(ordner / "programm").string(), (ordner / "briefe").string()});
  WahlZustand z(nullptr, w);
  auto s = ui::FrameworkElement::Neu<ZusammenfassungSeite>(&z, "Los");
  EXPECT_EQ(s->Titel(), "Zusammenfassung");
  EXPECT_TRUE(s->Sichtbar());
  EXPECT_EQ(s->Starttext(), "Los");
  auto* rolle = dynamic_cast<ui::ScrollViewer*>(s->Content().Element());
  ASSERT_NE(rolle, nullptr);
  auto* p = dynamic_cast<ui::StackPanel*>(rolle->Content());
  ASSERT_NE(p, nullptr);
  // The third, empty text is the overview, which BeimZeigen has not filled yet.
  EXPECT_EQ(Texte(*p), (std::vector<std::string>{"Bereit zum Einrichten",
                                                 "So wird Fristwerk eingerichtet. Mit „Zurück“ ändern Sie noch etwas, "
                                                 "mit „Los“ geht es los.",
                                                 ""}));
  EXPECT_EQ(s->Uebersicht().TextWrapping(), ui::TextWrapping::Wrap);

  struct Fall {
    const char* name;
    std::function<void(Installationswahl&)> aendern;
    std::optional<std::string> fehler;
  };
  const std::vector<Fall> faelle = {
      {"Vorgabe", [](Installationswahl&) {}, std::nullopt},
      {"Lokal ohne Modell", [](Installationswahl& x) { x.Ki = KiWeg::Lokal; },
       "Das lokale Modell im Programm braucht ein Modell: bitte auf der Seite „Textmodell“ (oder „Lesemodell“) "
       "herunterladen wählen."},
      {"Oesterreich ohne Region",
       [](Installationswahl& x) {
         x.Land = "AT";
         x.Region.reset();
       },
       std::nullopt},
      {"Deutschland ohne Region",
       [](Installationswahl& x) {
         x.Land = "DE";
         x.Region.reset();
       },
       "Bitte ein Bundesland wählen."},
      {"KI vor Land",
       [](Installationswahl& x) {
         // The missing key is reported although the country was changed as well: the AI choice is
         // checked before the country.
         x.Ki = KiWeg::ApiSchluessel;
         x.Anbieter = "anthropic";
         x.Land = "FR";
       },
       "Bitte den API-Schlüssel eingeben."},
      {"Gruppe ohne Namen",
       [](Installationswahl& x) {
         // Added behind the default groups. The message quotes the name as entered, here a single
         // blank.
         x.Gruppen.push_back({" ", {}});
       },
       "Gruppe „ “: Bitte einen Namen für die Gruppe eingeben."},
      {"kurzes Kennwort", [](Installationswahl& x) { x.Kennwort = "kurz"; },
       "Das Kennwort braucht mindestens 10 Zeichen."},
      {"leeres Kennwort", [](Installationswahl& x) { x.Kennwort = ""; }, std::nullopt},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    // Each case starts again from the default; otherwise changes would pile up in the one state
    // the page shares.
    z.Wahl = w;
    f.aendern(z.Wahl);
    EXPECT_EQ(s->Fehler(), f.fehler);
  }
  // A different repetition is the password page's business, not this one's.
  z.Wahl = w;
  // Long enough to pass by itself, so only the differing repetition could cause an error here.
  z.Wahl.Kennwort = "lang-genug-fuer-alles";
  z.Wiederholung = "etwas anderes";
  EXPECT_EQ(s->Fehler(), std::nullopt);
  std::filesystem::remove_all(ordner);
}

}  // namespace
}  // namespace varnek::fristwerk::installer::wizard
