/*
 * Pins down the exact bytes the settings functions produce, mostly by comparing whole texts, so a
 * stray blank line or a changed line end fails a test. Reading, setting, creating and completing
 * are checked on strings in memory, with tables of cases where many variants matter. Only the last
 * test writes to disk, in a folder from Probeordner, and its steps build on each other.
 */
#include "installer/produkt/Einstellungsdatei.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "basis/Datei.h"
#include "basis/Fehler.h"
#include "installer/testhilfe/Probeordner.h"

namespace varnek::fristwerk::installer {
namespace {

using Werte = std::map<std::string, std::string>;

// The lines with "nein" must all be skipped: a comment, an indented key, a blank before "=" and a
// key starting with a digit. The rest covers a doubled CR, an empty value, a repeated key and a
// last line without a line end.
TEST(Einstellungsdatei, LiesNimmtNurEinstellungszeilen) {
  const std::string inhalt =
      "# Kommentar=nein\r\n"
      "\r\n"
      "FWK_PORT=18090\r\n"
      " FWK_EINGERUECKT=nein\r\n"
      "FWK_BLANK =nein\r\n"
      "9FWK=nein\r\n"
      "FWK_WERT= a = b \r\n"
      "FWK_LEER=\r\n"
      "_x1=ja\r\r\n"
      "FWK_PORT=18091\n"
      "FWK_OHNE_ENDE=z";
  EXPECT_EQ(
      Einstellungsdatei::Lies(inhalt),
      (Werte{{"FWK_PORT", "18091"}, {"FWK_WERT", " a = b "}, {"FWK_LEER", ""}, {"_x1", "ja"}, {"FWK_OHNE_ENDE", "z"}}));
  const auto zeilen = Einstellungsdatei::Zeilen("# k\r\nA=1\r\n");
  // Two lines plus the empty one behind the final CR LF.
  ASSERT_EQ(zeilen.size(), 3u);
  EXPECT_EQ(zeilen[0], (std::pair<std::optional<std::string>, std::string>{std::nullopt, "# k"}));
  EXPECT_EQ(zeilen[1], (std::pair<std::optional<std::string>, std::string>{"A", "A=1"}));
  EXPECT_EQ(zeilen[2].second, "");
}

TEST(Einstellungsdatei, Setze) {
  struct Fall {
    const char* titel;
    std::string text, key, value, erwartet;
  };
  // Each case changes one key in an LF text and compares the whole result. "A.B" shows that the
  // key is no pattern, since "AxB=1" stays untouched. In "#\nA =1" the white space after "#" must
  // not reach across the line end.
  const std::vector<Fall> faelle{
      {"aktive Zeile", "# x\nFWK_PORT=1\nB=2\n", "FWK_PORT", "18090", "# x\nFWK_PORT=18090\nB=2\n"},
      {"nur die erste von zweien", "A=1\nA=2\n", "A", "3", "A=3\nA=2\n"},
      {"auskommentiert", "#  \tFWK_PORT=18080\nB=2\n", "FWK_PORT", "18090", "FWK_PORT=18090\nB=2\n"},
      {"aktiv vor auskommentiert", "# A=0\nA=1\n", "A", "2", "# A=0\nA=2\n"},
      {"fehlt: angehängt", "B=2\n\n\n", "A", "1", "B=2\nA=1\n"},
      {"fehlt in leerem Text", "", "A", "1", "\nA=1\n"},
      {"Zeilenumbruch im Wert", "A=1\n", "A", "x\r\ny\nz", "A=xyz\n"},
      {"Schlüssel wörtlich", "AxB=1\n", "A.B", "2", "AxB=1\nA.B=2\n"},
      {"längerer Schlüssel passt nicht", "AB=1\n#AB=2\n", "A", "3", "AB=1\n#AB=2\nA=3\n"},
      {"Kommentar über zwei Zeilen zählt nicht", "#\nA =1\n", "A", "2", "#\nA =1\nA=2\n"},
      {"Wert mit = und Blanks", "A=1\n", "A", " a = b ", "A= a = b \n"},
  };
  for (const Fall& f : faelle) EXPECT_EQ(Einstellungsdatei::Setze(f.text, f.key, f.value), f.erwartet) << f.titel;
}

// Keys in the template, active or commented out, are set where they stand; the others are appended
// in the order in which Neu sets them.
TEST(Einstellungsdatei, NeuAusDerVorlage) {
  const std::string beispiel =
      "# Fristwerk\r\n"
      "VARNEKSQL_SA_PASSWORD=bitte-aendern\r\n"
      "# FWK_PORT=18080\r\n"
      "FWK_KI_HAUPT=abo:claude\r\n"
      "FWK_UNBEKANNT=bleibt = so\r\n"
      "FWK_LAND=CH\r\n"
      "\r\n";
  Installationswahl w = Installationswahl::Vorgabe(Orte{"C:\\Fristwerk", "C:\\Briefe"});
  w.Port = 18090;
  w.Ki = KiWeg::ApiSchluessel;
  w.Anbieter = "openai";
  // The blanks around the key must be gone in the result, as Neu trims it.
  w.Schluessel = "  sk-1 ";
  w.Land = "AT";
  // Without a region the result still has the line "FWK_KANTON=" with an empty value.
  w.Region.reset();
  w.Sprachen = {"de", "fr"};
  // The blank line ending the template disappears, because the first appended key,
  // FWK_KI_REVIEWER, removes trailing LFs. The one before the last comment comes from Neu itself.
  EXPECT_EQ(Einstellungsdatei::Neu(beispiel, w, "pw", 14330),
            "# Fristwerk\r\n"
            "VARNEKSQL_SA_PASSWORD=pw\r\n"
            "FWK_PORT=18090\r\n"
            "FWK_KI_HAUPT=api:openai\r\n"
            "FWK_UNBEKANNT=bleibt = so\r\n"
            "FWK_LAND=AT\r\n"
            "FWK_KI_REVIEWER=api:openai\r\n"
            "FWK_SCHLUESSEL_OPENAI=sk-1\r\n"
            "FWK_KANTON=\r\n"
            "FWK_OCR_SPRACHEN=de,fr\r\n"
            "\r\n"
            "# Nur die Installation ohne Docker: Port der Datenbank auf diesem Rechner und der "
            "Ordner fuer die Briefe (NewDokument, ablage).\r\n"
            "FWK_VSQL_PORT=14330\r\n"
            "FWK_BRIEFE=C:\\Briefe\r\n");
}

TEST(Einstellungsdatei, NeuSetztBedingteSchluessel) {
  struct Fall {
    const char* titel;
    KiWeg ki;
    bool lese, text;
    std::optional<std::string> anbieter;
    Werte da;                         // keys that must hold these values
    std::vector<std::string> fehlen;  // keys that must be absent
  };
  // The cases cover both sides of each condition in Neu: one local model is not enough for the
  // image and OCR settings, and with "Abo" the provider is set but its key must not be written,
  // because the chosen way is not the API key.
  const std::vector<Fall> faelle{
      {"lokal mit beiden Modellen",
       KiWeg::Lokal,
       true,
       true,
       std::nullopt,
       {{"FWK_KI_BILD", "lokal:vorgabe"}, {"FWK_KI_OCR", "lokal:vorgabe"}, {"FWK_KI_HAUPT", "lokal:qwen3-14b"}},
       {"FWK_OLLAMA_ADRESSE"}},
      {"lokal mit einem Modell", KiWeg::Lokal, false, true, std::nullopt, {}, {"FWK_KI_BILD", "FWK_KI_OCR"}},
      {"Ollama",
       KiWeg::Ollama,
       false,
       false,
       std::nullopt,
       {{"FWK_OLLAMA_ADRESSE", "http://127.0.0.1:11434/v1"}, {"FWK_KI_REVIEWER", "api:ollama"}},
       {"FWK_KI_BILD"}},
      {"Schlüssel ohne Anbieter", KiWeg::ApiSchluessel, false, false, std::nullopt, {}, {"FWK_SCHLUESSEL_"}},
      {"Abo",
       KiWeg::ClaudeAbo,
       false,
       false,
       "openai",
       {{"FWK_KANTON", "VS"}, {"FWK_OCR_SPRACHEN", "de"}},
       {"FWK_SCHLUESSEL_OPENAI", "FWK_OLLAMA_ADRESSE"}},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.titel);
    Installationswahl w = Installationswahl::Vorgabe(Orte{"/p", "/b"});
    w.Ki = f.ki;
    w.LokalesLesemodell = f.lese;
    w.LokalesTextmodell = f.text;
    w.Anbieter = f.anbieter;
    // With an empty template, every key found was put there by Neu.
    const Werte werte = Einstellungsdatei::Lies(Einstellungsdatei::Neu("", w, "pw", 1433));
    for (const auto& [key, wert] : f.da) EXPECT_EQ(werte.count(key) ? werte.at(key) : "<fehlt>", wert) << key;
    for (const auto& key : f.fehlen) EXPECT_EQ(werte.count(key), 0u) << key;
    // These two are set whatever way was chosen.
    EXPECT_EQ(werte.at("FWK_BRIEFE"), "/b");
    EXPECT_EQ(werte.at("FWK_VSQL_PORT"), "1433");
  }
}

// The values are those a careless parser would damage: a second "=", outer blanks, backslashes
// with a non-ASCII letter, nothing at all, and a leading "#", which marks a comment only in the
// first column of a line.
TEST(Einstellungsdatei, WerteUeberlebenDenRundgang) {
  std::string text = "# Vorlage\n";
  const Werte werte{{"FWK_A", "x=y"},
                    {"FWK_B", "  blanks  "},
                    {"FWK_C", "C:\\Pfad mit Blanks\\ä"},
                    {"FWK_D", ""},
                    {"FWK_E", "#kein Kommentar"}};
  for (const auto& [key, wert] : werte) text = Einstellungsdatei::Setze(text, key, wert);
  EXPECT_EQ(Einstellungsdatei::Lies(text), werte);
  // CR LF must make no difference, as Zeilen removes the CR before the value is cut out.
  EXPECT_EQ(Einstellungsdatei::Lies(Einstellungsdatei::Zeilenende(text)), werte);
}

TEST(Einstellungsdatei, Ergaenzen) {
  // One line ends in CR LF and the others in LF, to show that added lines take the line end of the
  // existing file and not of the template.
  const std::string beispiel =
      "# Vorlage\n"
      "FWK_PORT=18080\n"
      "# FWK_AUSKOMMENTIERT=1\n"
      "FWK_NEU=wert = mit blanks\r\n"
      "FWK_AUCH_NEU=2\n";
  // User values, unknown lines and comments stay; only missing keys are added.
  const std::string vorhanden = "# meine Notiz\r\nFWK_PORT=18090\r\nFWK_EIGENES=ja\r\n ZEILE OHNE SINN\r\n\r\n\r\n";
  // The two blank lines at the end shrink to one before the heading. The commented-out template
  // key is not added.
  EXPECT_EQ(Einstellungsdatei::Ergaenzen(vorhanden, beispiel),
            "# meine Notiz\r\nFWK_PORT=18090\r\nFWK_EIGENES=ja\r\n ZEILE OHNE SINN\r\n\r\n"
            "# Neu in dieser Fassung (aus einstellungen.beispiel):\r\n"
            "FWK_NEU=wert = mit blanks\r\nFWK_AUCH_NEU=2\r\n");
  // A text without any line end gets LF.
  EXPECT_EQ(Einstellungsdatei::Ergaenzen("FWK_PORT=1", beispiel),
            "FWK_PORT=1\n\n# Neu in dieser Fassung (aus einstellungen.beispiel):\n"
            "FWK_NEU=wert = mit blanks\nFWK_AUCH_NEU=2\n");
  // Nothing missing: byte for byte the same, trailing blank lines included.
  const std::string vollstaendig = "FWK_AUCH_NEU=x\nFWK_NEU=\nFWK_PORT=1\n\n\n";
  // FWK_NEU is present with an empty value, which counts as set and is not filled from the
  // template.
  EXPECT_EQ(Einstellungsdatei::Ergaenzen(vollstaendig, beispiel), vollstaendig);
}

TEST(Einstellungsdatei, SchreibenIstAtomar) {
  Probeordner o;
  const std::string datei = o.Schreibe("einstellungen.env", "FWK_PORT=18090\r\n");
  // The sibling's path is needed to get in the way of the write: first with a folder, then with a
  // leftover file.
  const std::filesystem::path neu = basis::NeuPfad(basis::PfadAus(datei));

  // A write that cannot finish leaves the old file as it was.
  std::filesystem::create_directory(neu);
  // A folder at the sibling's path keeps the new text from being written there, so the error comes
  // before the real file is touched.
  EXPECT_THROW(Einstellungsdatei::Schreibe(datei, "FWK_PORT=1\r\n"), basis::Fehler);
  EXPECT_EQ(basis::LiesDatei(basis::PfadAus(datei)), "FWK_PORT=18090\r\n");
  // Must go before the next part, which creates a file under the same name.
  std::filesystem::remove(neu);

  // A half-written sibling left by a crash does not disturb the next write.
  {
    // The inner block closes the stream, so the partial bytes are in the file before the next
    // write meets it.
    std::ofstream halb(neu, std::ios::binary);
    halb << "FWK_PO";
  }
  EXPECT_EQ(basis::LiesDatei(basis::PfadAus(datei)), "FWK_PORT=18090\r\n");
  Einstellungsdatei::Schreibe(datei, "FWK_PORT=18100\r\n");
  EXPECT_EQ(basis::LiesDatei(basis::PfadAus(datei)), "FWK_PORT=18100\r\n");
  // The rename uses up the sibling, so nothing may remain after a successful write.
  EXPECT_FALSE(std::filesystem::exists(neu));
}

}  // namespace
}  // namespace varnek::fristwerk::installer
