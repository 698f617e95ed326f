// The AI path and the two pages that hang on it: the three fields the AI page replaces, the
// provider default of the API-key page, the key that never comes back onto the screen, and
// Ollama's address and model.
#include <gtest/gtest.h>

#include <string>

#include "installer/wizard/Zeichenwandel.h"
#include "installer/wizard/seiten/ApiSchluesselSeite.h"
#include "installer/wizard/seiten/ClaudeCodeSeite.h"
#include "installer/wizard/seiten/KiSeite.h"
#include "installer/wizard/seiten/LokalesLesemodellSeite.h"
#include "installer/wizard/seiten/LokalesTextmodellSeite.h"
#include "installer/wizard/seiten/OllamaSeite.h"
#include "installer/wizard/seiten/testhilfe/Seitenprobe.h"
#include "ui/controls/base/TextBlock.h"

namespace varnek::fristwerk::installer::wizard {
namespace {

using test::Alle;

constexpr const char* OhneSchluessel = "Bitte den API-Schlüssel eingeben.";
constexpr const char* OhneAnbieter = "Bitte einen Anbieter wählen.";
constexpr const char* OllamaFalsch = "Bitte die Adresse von Ollama angeben, etwa http://127.0.0.1:11434/v1.";
constexpr const char* OhneModell =
    "Das lokale Modell im Programm braucht ein Modell: bitte auf der Seite „Textmodell“ (oder „Lesemodell“) "
    "herunterladen wählen.";

std::string Text(ui::RadioButton& r) {
  const auto* block = dynamic_cast<ui::TextBlock*>(r.Content().Element());
  return block ? Zeichenwandel::Utf8(block->Text()) : std::string("?");
}

void Waehle(ui::RadioButton& r) { r.SetIsChecked(true); }

TEST(KiSeite, VierWegeInDieserFolge) {
  test::Seitenprobe probe;
  auto seite = probe.Mache<KiSeite>();
  EXPECT_EQ(seite->Titel(), "KI");
  ASSERT_TRUE(dynamic_cast<ui::ScrollViewer*>(seite->Content().Element()));
  const auto knoepfe = Alle<ui::RadioButton>(*seite);
  ASSERT_EQ(knoepfe.size(), 4u);
  EXPECT_EQ(Text(*knoepfe[0]), "Claude mit Abo (claude.ai, empfohlen)");
  EXPECT_EQ(Text(*knoepfe[1]), "Ein Anbieter mit API-Schlüssel");
  EXPECT_EQ(Text(*knoepfe[2]), "Ollama auf diesem Rechner (für Rechtsarbeit meist zu schwach)");
  EXPECT_EQ(Text(*knoepfe[3]),
            "Lokales Modell im Programm, ohne Internet (Grafikkarte mit mindestens 11,5 GB, empfohlen 12,2 GB; "
            "langsamer, für Rechtsarbeit meist zu schwach – als Prüfer nur zusammen mit einer Cloud-KI)");
  for (auto* k : knoepfe) EXPECT_EQ(k->GroupName(), u"ki");
  EXPECT_EQ(knoepfe[0]->IsChecked(), std::optional<bool>(true));
  for (int i = 1; i < 4; ++i) EXPECT_EQ(knoepfe[i]->IsChecked(), std::optional<bool>(false));
  EXPECT_EQ(seite->Fehler(), std::nullopt);

  // A page made for a choice on another path starts with that path checked.
  Installationswahl w = probe.Zustand.Wahl;
  w.Ki = KiWeg::Ollama;
  probe.Zustand.Wahl = w;
  auto ollama = probe.Mache<KiSeite>();
  const auto andere = Alle<ui::RadioButton>(*ollama);
  EXPECT_EQ(andere[2]->IsChecked(), std::optional<bool>(true));
  EXPECT_EQ(andere[0]->IsChecked(), std::optional<bool>(false));
}

TEST(KiSeite, DreiFelderJeWeg) {
  test::Seitenprobe probe;
  auto ki = probe.Mache<KiSeite>();
  auto text = probe.Mache<LokalesTextmodellSeite>();
  auto lese = probe.Mache<LokalesLesemodellSeite>();
  const auto knoepfe = Alle<ui::RadioButton>(*ki);
  const Installationswahl& w = probe.Zustand.Wahl;

  // Lokal sets the text model; the text model page then opens with its box checked.
  Waehle(*knoepfe[3]);
  EXPECT_EQ(w.Ki, KiWeg::Lokal);
  EXPECT_TRUE(w.LokalesTextmodell);
  EXPECT_EQ(w.Anbieter, std::nullopt);
  text->BeimZeigen();
  EXPECT_EQ(text->Kasten().IsChecked(), std::optional<bool>(true));
  EXPECT_EQ(text->Fehler(), std::nullopt);
  // Unchecked with no reading model: the engine's message holds the user.
  text->Kasten().SetIsChecked(false);
  EXPECT_FALSE(w.LokalesTextmodell);
  EXPECT_EQ(text->Fehler(), OhneModell);
  // The reading model instead clears it once the user comes back.
  lese->BeimZeigen();
  lese->Kasten().SetIsChecked(true);
  text->BeimZeigen();
  EXPECT_EQ(text->Kasten().IsChecked(), std::optional<bool>(false));
  EXPECT_EQ(text->Fehler(), std::nullopt);

  // Another path clears the flag, also after the user cleared and set it again.
  text->Kasten().SetIsChecked(true);
  Waehle(*knoepfe[2]);
  EXPECT_EQ(w.Ki, KiWeg::Ollama);
  EXPECT_FALSE(w.LokalesTextmodell);
  EXPECT_TRUE(w.LokalesLesemodell);
  EXPECT_EQ(w.Anbieter, std::nullopt);
  text->BeimZeigen();
  EXPECT_EQ(text->Kasten().IsChecked(), std::optional<bool>(false));
  Waehle(*knoepfe[3]);
  text->BeimZeigen();
  EXPECT_EQ(text->Kasten().IsChecked(), std::optional<bool>(true));

  // The API-key path opens with "anthropic"; later paths keep the provider as it is.
  Waehle(*knoepfe[1]);
  EXPECT_EQ(w.Ki, KiWeg::ApiSchluessel);
  EXPECT_EQ(w.Anbieter, "anthropic");
  EXPECT_FALSE(w.LokalesTextmodell);
  Installationswahl openai = w;
  openai.Anbieter = "openai";
  probe.Zustand.Wahl = openai;
  Waehle(*knoepfe[0]);
  EXPECT_EQ(w.Anbieter, "openai");
  Waehle(*knoepfe[1]);
  EXPECT_EQ(w.Anbieter, "openai");
  EXPECT_EQ(w.Ki, KiWeg::ApiSchluessel);
  // Only the option that became checked reports: one change each.
  EXPECT_EQ(knoepfe[0]->IsChecked(), std::optional<bool>(false));
}

TEST(KiSeite, SichtbarkeitJeWeg) {
  test::Seitenprobe probe;
  auto api = probe.Mache<ApiSchluesselSeite>();
  auto ollama = probe.Mache<OllamaSeite>();
  auto text = probe.Mache<LokalesTextmodellSeite>();
  auto claude = probe.Mache<ClaudeCodeSeite>();
  const struct {
    KiWeg weg;
    bool api, ollama, text, claude;
  } zeilen[] = {
      {KiWeg::ClaudeAbo, false, false, false, true},
      {KiWeg::ApiSchluessel, true, false, false, false},
      {KiWeg::Ollama, false, true, false, false},
      {KiWeg::Lokal, false, false, true, false},
  };
  for (const auto& z : zeilen) {
    SCOPED_TRACE(Text(z.weg));
    Installationswahl w = probe.Zustand.Wahl;
    w.Ki = z.weg;
    probe.Zustand.Wahl = w;
    EXPECT_EQ(api->Sichtbar(), z.api);
    EXPECT_EQ(ollama->Sichtbar(), z.ollama);
    EXPECT_EQ(text->Sichtbar(), z.text);
    EXPECT_EQ(claude->Sichtbar(), z.claude);
  }
}

TEST(ApiSchluesselSeite, AnbieterUndSchluessel) {
  test::Seitenprobe probe;
  // A choice that already holds a key: the box does not show it.
  Installationswahl w = probe.Zustand.Wahl;
  w.Ki = KiWeg::ApiSchluessel;
  w.Schluessel = "sk-alt";
  probe.Zustand.Wahl = w;
  auto seite = probe.Mache<ApiSchluesselSeite>();
  EXPECT_EQ(seite->Titel(), "API-Schlüssel");
  ui::ComboBox& liste = seite->Anbieterliste();
  ui::PasswordBox& feld = seite->Schluesselfeld();
  EXPECT_TRUE(feld.Puffer().Text().empty());
  EXPECT_EQ(feld.MinWidth(), 420);
  EXPECT_EQ(liste.MinWidth(), 220);
  ASSERT_EQ(liste.Items().Count(), 14);
  EXPECT_EQ(liste.Items()[0], ui::Objekt(u"anthropic"));
  EXPECT_EQ(liste.Items()[13], ui::Objekt(u"zai"));

  // No provider yet: showing the page stores "anthropic" quietly and selects it.
  const int vorher = probe.Meldungen;
  seite->BeimZeigen();
  EXPECT_EQ(probe.Zustand.Wahl.Anbieter, "anthropic");
  EXPECT_EQ(probe.Meldungen, vorher);
  EXPECT_EQ(liste.SelectedItem(), ui::Objekt(u"anthropic"));
  EXPECT_TRUE(feld.Puffer().Text().empty());
  EXPECT_EQ(seite->Fehler(), std::nullopt);  // the old key is still in the choice

  feld.SetPassword(u"   ");
  EXPECT_EQ(probe.Zustand.Wahl.Schluessel, "   ");
  EXPECT_EQ(seite->Fehler(), OhneSchluessel);
  feld.SetPassword(u"sk-\u00E4\U0001F511");
  EXPECT_EQ(probe.Zustand.Wahl.Schluessel, "sk-\xC3\xA4\xF0\x9F\x94\x91");
  EXPECT_EQ(seite->Fehler(), std::nullopt);

  liste.SetSelectedItem(ui::Objekt(u"mistral"));
  EXPECT_EQ(probe.Zustand.Wahl.Anbieter, "mistral");
  EXPECT_EQ(seite->Fehler(), std::nullopt);
  // Nothing selected is no provider.
  liste.SetSelectedItem(ui::Objekt());
  EXPECT_EQ(probe.Zustand.Wahl.Anbieter, std::nullopt);
  EXPECT_EQ(seite->Fehler(), OhneAnbieter);
  EXPECT_GT(probe.Meldungen, vorher + 3);

  // Shown again, a provider the choice holds is what the list selects.
  Installationswahl groq = probe.Zustand.Wahl;
  groq.Anbieter = "groq";
  probe.Zustand.Wahl = groq;
  seite->BeimZeigen();
  EXPECT_EQ(liste.SelectedItem(), ui::Objekt(u"groq"));
  EXPECT_EQ(probe.Zustand.Wahl.Anbieter, "groq");
}

TEST(OllamaSeite, AdresseUndModell) {
  test::Seitenprobe probe;
  auto seite = probe.Mache<OllamaSeite>();
  EXPECT_EQ(seite->Titel(), "Ollama");
  Installationswahl w = probe.Zustand.Wahl;
  w.Ki = KiWeg::Ollama;
  probe.Zustand.Wahl = w;
  const auto boxen = Alle<ui::TextBox>(*seite);
  ASSERT_EQ(boxen.size(), 2u);
  EXPECT_EQ(*boxen[0]->Text(), std::u16string(u"http://127.0.0.1:11434/v1"));
  EXPECT_EQ(*boxen[1]->Text(), std::u16string());
  EXPECT_EQ(seite->Fehler(), std::nullopt);

  const struct {
    std::u16string text;
    std::string gespeichert;
    const char* meldung;
  } adressen[] = {
      {u"  https://ollama.example:8443/v1 \t", "https://ollama.example:8443/v1", nullptr},
      {u"ftp://127.0.0.1:11434/v1", "ftp://127.0.0.1:11434/v1", OllamaFalsch},
      {u"127.0.0.1:11434/v1", "127.0.0.1:11434/v1", OllamaFalsch},
      {u"/v1", "/v1", OllamaFalsch},
      {u"", "", OllamaFalsch},
      {u"http://", "http://", OllamaFalsch},
      {u"HTTP://127.0.0.1:11434", "HTTP://127.0.0.1:11434", nullptr},
  };
  for (const auto& a : adressen) {
    SCOPED_TRACE(a.gespeichert);
    boxen[0]->SetText(a.text);
    EXPECT_EQ(probe.Zustand.Wahl.OllamaAdresse, a.gespeichert);
    EXPECT_EQ(seite->Fehler(), a.meldung ? std::optional<std::string>(a.meldung) : std::nullopt);
  }
  boxen[1]->SetText(u" qwen3:14b ");
  EXPECT_EQ(probe.Zustand.Wahl.OllamaModell, "qwen3:14b");
  EXPECT_EQ(probe.Zustand.Wahl.OllamaAdresse, "HTTP://127.0.0.1:11434");
}

}  // namespace
}  // namespace varnek::fristwerk::installer::wizard
