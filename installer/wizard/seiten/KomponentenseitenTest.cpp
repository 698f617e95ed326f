// The six component pages: titles, texts, the one flag each box edits, the two model pages'
// re-sync on show and their descriptions from the model catalogue.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "installer/wizard/Zeichenwandel.h"
#include "installer/wizard/seiten/AutostartSeite.h"
#include "installer/wizard/seiten/ClaudeCodeSeite.h"
#include "installer/wizard/seiten/Downloadwirt.h"
#include "installer/wizard/seiten/LokalesLesemodellSeite.h"
#include "installer/wizard/seiten/LokalesTextmodellSeite.h"
#include "installer/wizard/seiten/TesseractSeite.h"
#include "installer/wizard/seiten/VerknuepfungenSeite.h"
#include "installer/wizard/seiten/testhilfe/Seitenprobe.h"
#include "ui/controls/base/TextBlock.h"

namespace varnek::fristwerk::installer::wizard {
namespace {

using test::Alle;

std::string Inhalt(ui::ContentControl& c) {
  const ui::Objekt o = c.Content();
  if (const std::u16string* t = o.Text()) return Zeichenwandel::Utf8(*t);
  if (auto* b = dynamic_cast<ui::TextBlock*>(o.Element())) return Zeichenwandel::Utf8(b->Text());
  return "?";
}

std::vector<std::string> Bloecke(ui::UIElement& seite) {
  std::vector<std::string> aus;
  for (auto* b : Alle<ui::TextBlock>(seite)) aus.push_back(Zeichenwandel::Utf8(b->Text()));
  return aus;
}

struct Art {
  const char* titel;
  bool Installationswahl::*flagge;
  std::function<std::shared_ptr<Hakenseite>(test::Seitenprobe&)> mache;
  const char* frage;
  const char* kasten;  // none: from the catalogue, checked below
};

template <typename S>
std::shared_ptr<Hakenseite> Mit(test::Seitenprobe& p) {
  return p.Mache<S>();
}

const Art Arten[] = {
    {"Tesseract", &Installationswahl::Tesseract, Mit<TesseractSeite>, "Soll ein zweites Leseprogramm dazu?",
     "Tesseract einrichten, wenn er fehlt (empfohlen)"},
    {"Lesemodell", &Installationswahl::LokalesLesemodell, Mit<LokalesLesemodellSeite>,
     "Soll ein Lesemodell auf diesem Rechner mitlesen?", nullptr},
    {"Textmodell", &Installationswahl::LokalesTextmodell, Mit<LokalesTextmodellSeite>,
     "Soll das Textmodell auf diesem Rechner schreiben und prüfen?", nullptr},
    {"Claude Code", &Installationswahl::ClaudeCode, Mit<ClaudeCodeSeite>, "Soll Claude Code dazu?",
     "Claude Code einrichten, wenn es fehlt (empfohlen)"},
    {"Autostart", &Installationswahl::Autostart, Mit<AutostartSeite>, "Soll Fristwerk im Hintergrund mitlaufen?",
     "Bei jeder Anmeldung im Hintergrund starten (empfohlen)"},
    {"Verknüpfungen", &Installationswahl::Verknuepfungen, Mit<VerknuepfungenSeite>,
     "Soll das Programm auch auf den Schreibtisch?", "Verknüpfungen auf dem Schreibtisch (empfohlen)"},
};

TEST(Komponentenseiten, EinHakenJeFlagge) {
  for (const Art& a : Arten) {
    SCOPED_TRACE(a.titel);
    for (bool anfang : {true, false}) {
      test::Seitenprobe probe;
      Installationswahl w = probe.Zustand.Wahl;
      w.*a.flagge = anfang;
      probe.Zustand.Wahl = w;
      const Installationswahl vorher = w;
      auto seite = a.mache(probe);
      EXPECT_EQ(seite->Titel(), a.titel);
      const auto bloecke = Bloecke(*seite);
      ASSERT_GE(bloecke.size(), 2u);
      EXPECT_EQ(bloecke[0], a.frage);
      const auto kaesten = Alle<ui::CheckBox>(*seite);
      ASSERT_EQ(kaesten.size(), 1u);
      EXPECT_EQ(&seite->Kasten(), kaesten[0]);
      if (a.kasten) {
        EXPECT_EQ(Inhalt(*kaesten[0]), a.kasten);
      }
      EXPECT_EQ(kaesten[0]->IsChecked(), std::optional<bool>(anfang));

      kaesten[0]->SetIsChecked(!anfang);
      EXPECT_EQ(probe.Zustand.Wahl.*a.flagge, !anfang);
      EXPECT_EQ(probe.Meldungen, 1);
      kaesten[0]->SetIsChecked(anfang);
      EXPECT_EQ(probe.Meldungen, 2);
      // Only the page's own flag ever changed.
      EXPECT_EQ(probe.Zustand.Wahl, vorher);
    }
  }
}

TEST(Komponentenseiten, ModellseitenFolgenDerWahlBeimZeigen) {
  test::Seitenprobe probe;
  auto lese = probe.Mache<LokalesLesemodellSeite>();
  auto text = probe.Mache<LokalesTextmodellSeite>();
  auto tesseract = probe.Mache<TesseractSeite>();
  Installationswahl w = probe.Zustand.Wahl;
  w.LokalesLesemodell = true;
  w.LokalesTextmodell = true;
  w.Tesseract = false;
  probe.Zustand.Wahl = w;
  lese->BeimZeigen();
  text->BeimZeigen();
  tesseract->BeimZeigen();
  EXPECT_EQ(lese->Kasten().IsChecked(), std::optional<bool>(true));
  EXPECT_EQ(text->Kasten().IsChecked(), std::optional<bool>(true));
  // The other pages hold their box's state themselves.
  EXPECT_EQ(tesseract->Kasten().IsChecked(), std::optional<bool>(true));
  EXPECT_EQ(probe.Zustand.Wahl, w);
  // Only the text model page ever reports a problem, and only on the local path.
  EXPECT_EQ(lese->Fehler(), std::nullopt);
  w.LokalesLesemodell = w.LokalesTextmodell = false;
  probe.Zustand.Wahl = w;
  EXPECT_EQ(text->Fehler(), std::nullopt);
  w.Ki = KiWeg::Lokal;
  probe.Zustand.Wahl = w;
  EXPECT_EQ(lese->Fehler(), std::nullopt);
  EXPECT_TRUE(text->Fehler());
}

TEST(Komponentenseiten, ModelleAusDemKatalog) {
  test::Seitenprobe probe;
  auto lese = probe.Mache<LokalesLesemodellSeite>();
  auto text = probe.Mache<LokalesTextmodellSeite>();
  const auto l = Bloecke(*lese);
  const auto t = Bloecke(*text);
  ASSERT_GE(l.size(), 2u);
  ASSERT_GE(t.size(), 2u);
  EXPECT_EQ(l[1],
            "Das Modell Qwen3-VL 8B (liest Bilder und Text) liest Zeilen, bei denen sich die beiden Leseprogramme "
            "nicht einig sind, ein drittes Mal – ganz auf diesem Rechner, ohne Internet. Es braucht eine Grafikkarte "
            "mit 8,0 GB Speicher. Der Download ist 6,2 GB gross und kommt von huggingface.co (Lizenz Apache 2.0). "
            "Ohne das Modell bleiben solche Zeilen markiert, und die KI liest sie auf Wunsch.");
  EXPECT_EQ(t[1],
            "Das Modell Qwen3 14B (nur Text) erklärt die Briefe und prüft die Vorschläge ganz auf diesem Rechner, "
            "ohne Internet. Es braucht eine Grafikkarte mit mindestens 11,5 GB, empfohlen 12,2 GB und ist deutlich "
            "langsamer und schwächer als eine grosse KI im Netz. Der Download ist 9,0 GB gross und kommt von "
            "huggingface.co (Lizenz Apache 2.0). Ohne das Textmodell rechnet das Lesemodell auch Haupt-KI und "
            "Prüfer.");
  EXPECT_EQ(Inhalt(lese->Kasten()), "Lesemodell herunterladen (6,2 GB)");
  EXPECT_EQ(Inhalt(text->Kasten()), "Textmodell herunterladen (9,0 GB)");
}

TEST(Downloadwirt, HostDerAdresse) {
  const struct {
    const char* adresse;
    const char* wirt;
  } faelle[] = {
      {"https://huggingface.co/Qwen/Qwen3-14B-GGUF", "huggingface.co"},
      {"https://huggingface.co", "huggingface.co"},
      {"HTTPS://Example.org:8443/a?b#c", "Example.org"},
      {"https://nutzer:geheim@modelle.example/x", "modelle.example"},
      {"https://[2001:db8::1]:8080/x", "[2001:db8::1]"},
      {"https://example.org?x=/y", "example.org"},
      {"modelle.example/pfad", "modelle.example"},
      {"", ""},
      {"https://", ""},
  };
  for (const auto& f : faelle) EXPECT_EQ(Downloadwirt::Von(f.adresse), f.wirt) << f.adresse;
}

}  // namespace
}  // namespace varnek::fristwerk::installer::wizard
