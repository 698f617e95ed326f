#include "installer/wahl/Wahldatei.h"

#include <gtest/gtest.h>

#include "basis/Fehler.h"

namespace varnek::fristwerk::installer {
namespace {

Installationswahl Vorgabe() { return Installationswahl::Vorgabe({"C:\\Programme\\Fristwerk", "C:\\Briefe"}); }

std::string Meldung(const std::string& text) {
  try {
    Wahldatei::Lies(text, Vorgabe());
  } catch (const basis::DatenFehler& f) {
    return f.what();
  }
  return "";
}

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
  };
  for (const auto& [text, meldung] : faelle) EXPECT_EQ(Meldung(text), meldung) << text;
}

TEST(Wahldatei, Werte) {
  EXPECT_EQ(Wahldatei::Lies("{}", Vorgabe()), Vorgabe());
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
