/*
 * Checks the default choice, the mapping from the chosen AI way to its setting text, the provider
 * list and the masking of secrets. The expected values are written out in full, so a changed
 * default, provider position or field order shows up as a failure.
 */
#include "installer/wahl/Installationswahl.h"

#include <gtest/gtest.h>

namespace varnek::fristwerk::installer {
namespace {

TEST(Installationswahl, Vorgabe) {
  const Installationswahl w = Installationswahl::Vorgabe(Orte{"/p", "/b"});
  EXPECT_EQ(w.Programmordner, "/p");
  EXPECT_EQ(w.Briefordner, "/b");
  EXPECT_EQ(w.Port, 18080);
  EXPECT_EQ(w.Ki, KiWeg::ClaudeAbo);
  EXPECT_EQ(w.OllamaAdresse, "http://127.0.0.1:11434/v1");
  // None of these has a default; OllamaAdresse is the optional AI member that does.
  EXPECT_FALSE(w.Anbieter || w.Schluessel || w.OllamaModell || w.Kennwort);
  EXPECT_TRUE(w.Tesseract && w.ClaudeCode && w.Autostart && w.Verknuepfungen);
  EXPECT_FALSE(w.LokalesLesemodell || w.LokalesTextmodell);
  EXPECT_EQ(w.Land, "CH");
  EXPECT_EQ(w.Region, "VS");
  EXPECT_EQ(w.Sprachen, std::vector<std::string>{"de"});
  EXPECT_EQ(w.Gruppen, (std::vector<Einrichtungsangaben::Gruppe>{{"Steuern", {}}, {"Gerichtsfälle", {}}}));

  // A copy with one member changed leaves the original alone.
  Installationswahl kopie = w;
  // The vectors are held by value, so growing the copy, even inside a nested group, must not reach
  // w.
  kopie.Sprachen.push_back("fr");
  kopie.Gruppen[0].Ordner.push_back("/b/Steuern");
  EXPECT_EQ(w.Sprachen.size(), 1u);
  EXPECT_TRUE(w.Gruppen[0].Ordner.empty());
  EXPECT_NE(kopie, w);
  // A second call returns the untouched defaults, so the changes to the copy did not leak into
  // them.
  EXPECT_EQ(Installationswahl::Vorgabe(Orte{"/p", "/b"}), w);
}

TEST(Installationswahl, KiWahl) {
  struct Fall {
    KiWeg ki;
    std::optional<std::string> anbieter, modell;
    bool lese, text;
    const char* erwartet;
  };
  // The Ollama rows cover a missing, an empty, a blank and a padded model name. The two Lokal rows
  // set one model flag each, to show that only the text model changes the result. The last row
  // casts 7, a value outside the enumeration, to reach the fallback.
  const std::vector<Fall> faelle{
      {KiWeg::ClaudeAbo, std::nullopt, std::nullopt, false, false, "abo:claude"},
      {KiWeg::ApiSchluessel, "openai", std::nullopt, false, false, "api:openai"},
      {KiWeg::Ollama, std::nullopt, std::nullopt, false, false, "api:ollama"},
      {KiWeg::Ollama, std::nullopt, "", false, false, "api:ollama"},
      {KiWeg::Ollama, std::nullopt, " \t ", false, false, "api:ollama"},
      {KiWeg::Ollama, std::nullopt, "  qwen3:8b ", false, false, "api:ollama/qwen3:8b"},
      {KiWeg::Lokal, std::nullopt, std::nullopt, true, false, "lokal:vorgabe"},
      {KiWeg::Lokal, std::nullopt, std::nullopt, false, true, "lokal:qwen3-14b"},
      {static_cast<KiWeg>(7), std::nullopt, std::nullopt, false, false, "abo:claude"},
  };
  for (const Fall& f : faelle) {
    Installationswahl w;
    w.Ki = f.ki;
    w.Anbieter = f.anbieter;
    w.OllamaModell = f.modell;
    w.LokalesLesemodell = f.lese;
    w.LokalesTextmodell = f.text;
    // The failing row is identified by its way and model, with "-" standing for a missing model.
    EXPECT_EQ(w.KiWahl(), f.erwartet) << Text(f.ki) << " " << f.modell.value_or("-");
  }
}

TEST(Installationswahl, Anbieter) {
  const auto& a = Installationswahl::BekannteAnbieter();
  ASSERT_EQ(a.size(), 14u);
  EXPECT_EQ(a.front(), "anthropic");
  // A position in the middle is checked as well as both ends, because the order matters to the
  // wizard.
  EXPECT_EQ(a[7], "openrouter");
  EXPECT_EQ(a.back(), "zai");
  EXPECT_EQ(Installationswahl::SchluesselVariable("openai"), "FWK_SCHLUESSEL_OPENAI");
  // This id is not in the provider list; it is used because it contains a hyphen.
  EXPECT_EQ(Installationswahl::SchluesselVariable("open-router"), "FWK_SCHLUESSEL_OPEN_ROUTER");
}

TEST(Installationswahl, TextformVerdecktGeheimnisse) {
  Installationswahl w = Installationswahl::Vorgabe(Orte{"/p", "/b"});
  w.Schluessel = "sk-geheim";
  w.Kennwort = "Passwort1";
  const std::string t = w.Text();
  // A missing Anbieter prints as nothing, whereas the key that is set prints as "***".
  EXPECT_TRUE(
      t.starts_with("Installationswahl { Programmordner = /p, Briefordner = /b, Port = 18080, "
                    "Ki = ClaudeAbo, Anbieter = , Schluessel = ***, "))
      << t;
  EXPECT_NE(t.find("Gruppen = [Gruppe { Name = Steuern, Ordner = [] }, "), std::string::npos) << t;
  EXPECT_NE(t.find("Kennwort = ***"), std::string::npos) << t;
  // Searching for part of the key also catches a form that masks only its beginning.
  EXPECT_EQ(t.find("geheim"), std::string::npos);
  EXPECT_EQ(t.find("Passwort1"), std::string::npos);
  // After the reset the field must be empty rather than masked, so the text does not claim a
  // password that is not there.
  w.Kennwort.reset();
  EXPECT_NE(w.Text().find("Kennwort = ,"), std::string::npos);
}

}  // namespace
}  // namespace varnek::fristwerk::installer
