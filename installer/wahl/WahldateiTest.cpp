/*
 * Exercises the choice reader through its public call alone: refusals by their exact German
 * message, acceptance by the fields of the result. Vorgabe supplies the default that the documents
 * are applied to, and Meldung turns a refusal into a string to compare. Since the wording is
 * compared in full, changing a message in the reader means changing it here.
 */
#include "installer/wahl/Wahldatei.h"

#include <gtest/gtest.h>

#include "basis/Fehler.h"

namespace varnek::fristwerk::installer {
namespace {

Installationswahl Vorgabe() { return Installationswahl::Vorgabe({"C:\\Programme\\Fristwerk", "C:\\Briefe"}); }

// Gives an empty string when the text is accepted, so a document that wrongly passes fails the
// comparison. Exceptions of other types are not caught and fail the test.
std::string Meldung(const std::string& text) {
  try {
    Wahldatei::Lies(text, Vorgabe());
  } catch (const basis::DatenFehler& f) {
    return f.what();
  }
  return "";
}

// Positions in syntax errors count bytes from 1: in {"port": 1,} the closing brace is byte 12, and
// for a lone brace the end of the text is byte 2.
TEST(Wahldatei, Refusals) {
  const std::pair<const char*, const char*> faelle[] = {
      {"{", "Die Wahl ist kein gültiges JSON: Fehler an Stelle 2."},
      {"{\"port\": 1,}", "Die Wahl ist kein gültiges JSON: Fehler an Stelle 12."},
      {"[]", "Die Wahl muss ein JSON-Objekt sein."},
      {"{\"Ki\": \"api\"}", "Das Feld „Ki“ kennt der Installer nicht."},
      {"{\"ki\": \"API\"}", "Das Feld „ki“ hat einen falschen Wert."},
      {"{\"port\": 18080.5}", "Das Feld „port“ hat einen falschen Wert."},
      {"{\"port\": 1e3}", "Das Feld „port“ hat einen falschen Wert."},
      {"{\"port\": \"18080\"}", "Das Feld „port“ hat einen falschen Wert."},
      {"{\"port\": 2147483648}", "Das Feld „port“ hat einen falschen Wert."},
      {"{\"autostart\": \"ja\"}", "Das Feld „autostart“ hat einen falschen Wert."},
      {"{\"land\": null}", "Das Feld „land“ hat einen falschen Wert."},
      {"{\"sprachen\": [\"de\", 1]}", "Das Feld „sprachen“ hat einen falschen Wert."},
      {"{\"gruppen\": [\"Steuern\"]}", "Das Feld „gruppen“ hat einen falschen Wert."},
      {"{\"gruppen\": [{\"ordner\": []}]}", "Das Feld „gruppen“ hat einen falschen Wert."},
      {"{\"gruppen\": [{\"name\": \"x\", \"ordner\": [null]}]}", "Das Feld „gruppen“ hat einen falschen Wert."},
      // Numbers beyond every type are wrong values of their key, not a reader failure.
      {"{\"port\": 1e400}", "Das Feld „port“ hat einen falschen Wert."},
      {"{\"port\": -1e400}", "Das Feld „port“ hat einen falschen Wert."},
      {"{\"land\": \"DE\", \"sprachen\": [\"de\", 1e999]}", "Das Feld „sprachen“ hat einen falschen Wert."},
      {"{\"farbe\": 1, \"port\": 1e400}", "Das Feld „farbe“ kennt der Installer nicht."},
      {"1e400", "Die Wahl muss ein JSON-Objekt sein."},
  };
  for (const auto& [text, meldung] : faelle) EXPECT_EQ(Meldung(text), meldung) << text;
}

TEST(Wahldatei, GrenzenVonTiefeUndGroesse) {
  // n counts the outer object too, so the text holds n - 1 nested arrays.
  const auto tief = [](int n) {
    return "{\"gruppen\": " + std::string(static_cast<std::size_t>(n - 1), '[') +
           std::string(static_cast<std::size_t>(n - 1), ']') + "}";
  };
  // 64 levels still reach the kind check; one more is refused before any document is built.
  EXPECT_EQ(Meldung(tief(64)), "Das Feld „gruppen“ hat einen falschen Wert.");
  EXPECT_EQ(Meldung(tief(65)), "Die Wahl ist tiefer als 64 Ebenen verschachtelt.");
  // Ten million brackets break both limits; the size message shows that the length is looked at
  // before parsing.
  EXPECT_EQ(Meldung(std::string(10'000'000, '[')), "Die Wahl ist größer als 1048576 Bytes.");
  // Exactly the size limit is still allowed, so this text reaches the parser and fails at its 65th
  // bracket.
  EXPECT_EQ(Meldung(std::string(Wahldatei::HoechstGroesse, '[')), "Die Wahl ist tiefer als 64 Ebenen verschachtelt.");
}

TEST(Wahldatei, VieleSchluesselInDokumentfolge) {
  // 60,000 distinct keys: the first unknown one in document order is named, although its
  // name sorts after the others.
  std::string text = R"({"port": 1, "zz": 0)";
  // k0 to k59999 sort before zz, so walking the sorted tree would name k0 instead.
  for (int i = 0; i < 60'000; ++i) text += ", \"k" + std::to_string(i) + "\": 0";
  text += "}";
  EXPECT_EQ(Meldung(text), "Das Feld „zz“ kennt der Installer nicht.");
  // Both values are of the wrong kind; autostart sorts first, but tesseract stands first in the
  // text.
  EXPECT_EQ(Meldung(R"({"tesseract": 1, "autostart": 2})"), "Das Feld „tesseract“ hat einen falschen Wert.");
  // A repeated key keeps its first place and takes its last value.
  EXPECT_EQ(Meldung(R"({"land": 1, "kennwort": 2, "land": "DE"})"), "Das Feld „kennwort“ hat einen falschen Wert.");
}

TEST(Wahldatei, Werte) {
  EXPECT_EQ(Wahldatei::Lies("{}", Vorgabe()), Vorgabe());
  // The repeated port ends at -5, which the reader accepts because it only asks for a 32-bit
  // integer. The member farbe inside a group is ignored, unlike an unknown key at the root.
  const Installationswahl w = Wahldatei::Lies(R"({
    "programmordner": "D:\\P", "port": 9000, "port": -5, "ki": "ollama", "ollamaModell": " llama ",
    "region": null, "land": "AT", "sprachen": [], "tesseract": false,
    "gruppen": [{"name": "Miete", "farbe": 3}, {"name": "Arbeit", "ordner": ["D:\\Post"]}],
    "kennwort": "geheimes Wort", "lokalesTextmodell": true})",
                                              Vorgabe());
  EXPECT_EQ(w.Programmordner, "D:\\P");
  EXPECT_EQ(w.Briefordner, "C:\\Briefe");
  EXPECT_EQ(w.Port, -5);
  EXPECT_EQ(w.Ki, KiWeg::Ollama);
  // The reader keeps the blanks of " llama "; they are gone only in what KiWahl returns.
  EXPECT_EQ(w.KiWahl(), "api:ollama/llama");
  EXPECT_EQ(w.Region, std::nullopt);
  EXPECT_TRUE(w.Sprachen.empty());
  EXPECT_FALSE(w.Tesseract);
  ASSERT_EQ(w.Gruppen.size(), 2u);
  EXPECT_TRUE(w.Gruppen[0].Ordner.empty());
  EXPECT_EQ(w.Gruppen[1].Ordner, std::vector<std::string>{"D:\\Post"});
  EXPECT_EQ(w.Kennwort, "geheimes Wort");
  EXPECT_TRUE(w.LokalesTextmodell);
}

}  // namespace
}  // namespace varnek::fristwerk::installer
