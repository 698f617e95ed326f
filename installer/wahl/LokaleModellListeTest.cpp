/*
 * Checks the catalogue reader against small JSON documents put together from text pieces, and the
 * built-in list against known values. Modell wraps a list of files into a one-model catalogue,
 * Datei and MitDatei supply that list, and Meldung turns the outcome of reading into a string to
 * compare. Through these helpers a case can change one field and leave the others valid.
 */
#include "installer/wahl/LokaleModellListe.h"

#include <gtest/gtest.h>

#include "basis/Fehler.h"

namespace varnek::fristwerk::installer {
namespace {

// Returns "" when reading succeeds, so a case that is wrongly accepted shows up as a mismatch. An
// exception of another type passes through and fails the test.
std::string Meldung(const std::string& json) {
  try {
    LokaleModellListe::Lies(json);
  } catch (const basis::DatenFehler& f) {
    return f.what();
  }
  return "";
}

// The sum consists of 64 capital letters, which the reader has to turn into lower case;
// WerteUndGroesse checks this.
std::string Datei(const std::string& ersetzt) {
  std::string d =
      R"({"name": "m.gguf", "adresse": "https://hub.example/r/resolve/abc/m.gguf", "bytes": 5, "sha256": ")" +
      std::string(64, 'A') + R"("})";
  return ersetzt.empty() ? d : ersetzt;
}

// `name` is inserted as raw JSON, quotes included, so a case can pass null or 7 as well as a text.
std::string Modell(const std::string& dateien, const std::string& name = "\"Modell\"") {
  return R"({"modelle": [{"id": "m1", "name": )" + name + R"(, "zweck": "text", "beschreibung": "b",
    "grafikspeicher": 1000, "lizenz": "L", "lizenzLink": "https://l.example/x", "herkunft": "https://h.example/r",
    "dateien": )" +
         dateien + "}]}";
}

// The arguments land between JSON quotes unescaped. A backslash in a name must therefore be
// doubled for JSON and doubled again for C++, which makes four in the literal.
std::string MitDatei(const std::string& name, const std::string& sha, const std::string& adresse) {
  return Modell(R"([{"name": ")" + name + R"(", "adresse": ")" + adresse + R"(", "bytes": 5, "sha256": ")" + sha +
                "\"}]");
}

TEST(LokaleModellListe, Meldungen) {
  const std::string gut = std::string(64, 'a');
  const std::string adresse = "https://hub.example/m.gguf";
  // Expected texts with the prefix "Die Modellliste ist ungültig: " belong to errors that Lies
  // wraps, those without it to errors from Wirf. Position 16 counts bytes from 1: in {"modelle":
  // [],} the comma is the 15th byte, and the closing brace, where another key had to follow, is
  // the 16th.
  const std::pair<std::string, std::string> faelle[] = {
      {MitDatei("a/b.gguf", gut, adresse), "Der Dateiname \"a/b.gguf\" ist ein Pfad."},
      {MitDatei("C:b.gguf", gut, adresse), "Der Dateiname \"C:b.gguf\" ist ein Pfad."},
      {MitDatei("a\\\\b.gguf", gut, adresse), "Der Dateiname \"a\\b.gguf\" ist ein Pfad."},
      {MitDatei("..", gut, adresse), "Der Dateiname \"..\" ist ein Pfad."},
      {MitDatei(".", gut, adresse), "Der Dateiname \".\" ist ein Pfad."},
      {MitDatei("m.gguf", std::string(63, 'a'), adresse), "Die Prüfsumme von m.gguf ist keine SHA-256."},
      {MitDatei("m.gguf", std::string(63, 'a') + "g", adresse), "Die Prüfsumme von m.gguf ist keine SHA-256."},
      {MitDatei("m.gguf", gut, "http://hub.example/m.gguf"), "\"adresse\" ist keine HTTPS-Adresse."},
      {MitDatei("m.gguf", gut, "hub.example/m.gguf"), "\"adresse\" ist keine HTTPS-Adresse."},
      {MitDatei("", gut, adresse), "\"name\" ist leer."},
      {Modell("[]"), "Das Modell m1 hat keine Dateien."},
      {Modell("[" + Datei("") + "]", "\"\""), "\"name\" ist leer."},
      {Modell("[" + Datei("") + "]", "null"), "\"name\" ist leer."},
      {Modell("[" + Datei("") + "]", "7"), "Die Modellliste ist ungültig: \"name\" ist kein Text."},
      {R"({"modelle": [{"id": "x"}]})", "Die Modellliste ist ungültig: Der Schlüssel \"dateien\" fehlt."},
      {R"({"modelle": {}})", "Die Modellliste ist ungültig: \"modelle\" ist keine Liste."},
      {R"({"modelle": [],})", "Die Modellliste ist ungültig: Fehler an Stelle 16."},
      {Modell(R"([{"name": "m", "adresse": "https://a.example/m", "bytes": 1.5, "sha256": ")" + gut + "\"}]"),
       "Der Wert von \"bytes\" ist keine ganze Zahl im erlaubten Bereich."},
      {"{\"modelle\": " + std::string(70, '[') + std::string(70, ']') + "}",
       "Die Modellliste ist ungültig: Die Verschachtelung ist tiefer als 64 Ebenen."},
  };
  for (const auto& [json, meldung] : faelle) EXPECT_EQ(Meldung(json), meldung) << json.substr(0, 160);
}

TEST(LokaleModellListe, WerteUndGroesse) {
  // The three leading bytes are a UTF-8 byte order mark, which the reader must accept.
  const auto liste = LokaleModellListe::Lies("\xEF\xBB\xBF" + Modell("[" + Datei("") + "]"));
  ASSERT_EQ(liste.size(), 1u);
  EXPECT_EQ(liste[0].Dateien[0].Sha256, std::string(64, 'a'));
  EXPECT_EQ(ModellAngebot::Groesse(10200000000), "10,2 GB");
  EXPECT_EQ(ModellAngebot::Groesse(639150592), "0,6 GB");
  EXPECT_EQ(ModellAngebot::Groesse(0), "0,0 GB");
  EXPECT_EQ(ModellAngebot::Groesse(6186814624), "6,2 GB");
}

TEST(LokaleModellListe, Eingebaut) {
  const auto& liste = LokaleModellListe::Eingebaut();
  ASSERT_EQ(liste.size(), 3u);
  // Capitals find the entry too, because Finde folds both ids before comparing.
  const auto vl = LokaleModellListe::Finde("QWEN3-VL-8B");
  ASSERT_TRUE(vl);
  EXPECT_EQ(vl->Bytes(), 6186814624);
  EXPECT_TRUE(vl->LiestBilder());
  EXPECT_FALSE(vl->Einbettung());
  EXPECT_EQ(LokaleModellListe::Finde("qwen3-14b")->Dateien.at(0).Name, "Qwen3-14B-Q4_K_M.gguf");
  EXPECT_TRUE(LokaleModellListe::Finde("qwen3-embedding-0.6b")->Einbettung());
  // An unknown id gives an empty result, not an exception.
  EXPECT_FALSE(LokaleModellListe::Finde("qwen3-32b"));
  for (const auto& m : liste)
    for (const auto& d : m.Dateien) EXPECT_NE(d.Adresse.find("/resolve/"), std::string::npos) << d.Adresse;
}

}  // namespace
}  // namespace varnek::fristwerk::installer
