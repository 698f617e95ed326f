// The AI path decides which pages the wizard walks: the real wizard over the AI page and the
// pages that hang on it, driven through the page's radio buttons, key box and check boxes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "installer/testhilfe/Testsockel.h"
#include "installer/wizard/Assistent.h"
#include "installer/wizard/Zeichenwandel.h"
#include "installer/wizard/seiten/ApiSchluesselSeite.h"
#include "installer/wizard/seiten/AutostartSeite.h"
#include "installer/wizard/seiten/ClaudeCodeSeite.h"
#include "installer/wizard/seiten/KiSeite.h"
#include "installer/wizard/seiten/LokalesLesemodellSeite.h"
#include "installer/wizard/seiten/LokalesTextmodellSeite.h"
#include "installer/wizard/seiten/OllamaSeite.h"
#include "installer/wizard/seiten/PortSeite.h"
#include "installer/wizard/seiten/testhilfe/Seitenprobe.h"

namespace varnek::fristwerk::installer::wizard {
namespace {

using test::Alle;

struct Gang {
  test::Seitenprobe probe;
  std::shared_ptr<PortSeite> port = probe.Mache<PortSeite>();
  std::shared_ptr<KiSeite> ki = probe.Mache<KiSeite>();
  std::shared_ptr<ApiSchluesselSeite> api = probe.Mache<ApiSchluesselSeite>();
  std::shared_ptr<OllamaSeite> ollama = probe.Mache<OllamaSeite>();
  std::shared_ptr<LokalesLesemodellSeite> lese = probe.Mache<LokalesLesemodellSeite>();
  std::shared_ptr<LokalesTextmodellSeite> text = probe.Mache<LokalesTextmodellSeite>();
  std::shared_ptr<ClaudeCodeSeite> claude = probe.Mache<ClaudeCodeSeite>();
  std::shared_ptr<AutostartSeite> autostart = probe.Mache<AutostartSeite>();
  int fertig = 0;
  std::shared_ptr<Assistent> a = ui::FrameworkElement::Neu<Assistent>(
      Assistent::Seiten{port, ki, api, ollama, lese, text, claude, autostart}, "Installieren", [this] { ++fertig; });

  // The titles of the pages "Weiter" walks through from the AI page to the end.
  std::vector<std::string> Weg() {
    a->Zeige(1);
    std::vector<std::string> titel;
    const int vorher = fertig;
    for (int i = 0; i < 10 && fertig == vorher; ++i) {
      titel.push_back(a->SeitenListe()[a->Index()]->Titel());
      if (!a->Weiterknopf()->IsEnabled()) break;
      a->Weiter();
    }
    return titel;
  }
  std::string Fehlerzeile() const { return Zeichenwandel::Utf8(a->Fehlerzeile()->Text()); }
};

TEST(KiWegImAssistent, JederWegSeineSeiten) {
  Gang g;
  const auto knoepfe = Alle<ui::RadioButton>(*g.ki);
  ASSERT_EQ(knoepfe.size(), 4u);

  // The Claude subscription skips the key and Ollama pages and shows Claude Code.
  EXPECT_EQ(g.Weg(), (std::vector<std::string>{"KI", "Lesemodell", "Claude Code", "Autostart"}));
  EXPECT_EQ(g.fertig, 1);

  // The API-key path opens with "anthropic" and holds the user until a key is typed.
  knoepfe[1]->SetIsChecked(true);
  g.a->Zeige(1);
  g.a->Weiter();
  EXPECT_EQ(g.a->Index(), 2u);
  EXPECT_EQ(g.api->Anbieterliste().SelectedItem(), ui::Objekt(u"anthropic"));
  EXPECT_FALSE(g.a->Weiterknopf()->IsEnabled());
  EXPECT_EQ(g.Fehlerzeile(), "Bitte den API-Schlüssel eingeben.");
  g.api->Schluesselfeld().SetPassword(u"sk-test");
  EXPECT_TRUE(g.a->Weiterknopf()->IsEnabled());
  EXPECT_EQ(g.Fehlerzeile(), "");
  EXPECT_EQ(g.Weg(), (std::vector<std::string>{"KI", "API-Schlüssel", "Lesemodell", "Autostart"}));
  EXPECT_EQ(g.fertig, 2);

  // Ollama with a foreign scheme stops on its page.
  knoepfe[2]->SetIsChecked(true);
  Alle<ui::TextBox>(*g.ollama)[0]->SetText(u"ftp://127.0.0.1:11434/v1");
  EXPECT_EQ(g.Weg(), (std::vector<std::string>{"KI", "Ollama"}));
  EXPECT_EQ(g.Fehlerzeile(), "Bitte die Adresse von Ollama angeben, etwa http://127.0.0.1:11434/v1.");
  Alle<ui::TextBox>(*g.ollama)[0]->SetText(u" http://127.0.0.1:11434/v1 ");
  EXPECT_EQ(g.Fehlerzeile(), "");
  EXPECT_EQ(g.Weg(), (std::vector<std::string>{"KI", "Ollama", "Lesemodell", "Autostart"}));

  // The local path shows the text model page, checked; unchecking it with no reading model
  // disables "Weiter"; the reading model, chosen on going back, clears the message.
  knoepfe[3]->SetIsChecked(true);
  EXPECT_EQ(g.Weg(), (std::vector<std::string>{"KI", "Lesemodell", "Textmodell", "Autostart"}));
  g.a->Zeige(5);
  EXPECT_EQ(g.text->Kasten().IsChecked(), std::optional<bool>(true));
  g.text->Kasten().SetIsChecked(false);
  EXPECT_FALSE(g.a->Weiterknopf()->IsEnabled());
  EXPECT_EQ(g.Fehlerzeile(),
            "Das lokale Modell im Programm braucht ein Modell: bitte auf der Seite „Textmodell“ (oder „Lesemodell“) "
            "herunterladen wählen.");
  g.a->Zurueckblaettern();
  EXPECT_EQ(g.a->Index(), 4u);
  g.lese->Kasten().SetIsChecked(true);
  g.a->Weiter();
  EXPECT_EQ(g.a->Index(), 5u);
  EXPECT_EQ(g.text->Kasten().IsChecked(), std::optional<bool>(false));
  EXPECT_TRUE(g.a->Weiterknopf()->IsEnabled());
  EXPECT_EQ(g.Fehlerzeile(), "");
}

TEST(KiWegImAssistent, PortSeiteHaeltBeiFehler) {
  Gang g;
  g.a->Zeige(0);
  auto* box = Alle<ui::TextBox>(*g.port)[0];
  box->SetText(u"8o80");
  EXPECT_FALSE(g.a->Weiterknopf()->IsEnabled());
  EXPECT_EQ(g.Fehlerzeile(), "Bitte eine Zahl als Port angeben.");
  g.a->Weiter();
  EXPECT_EQ(g.a->Index(), 0u);
  box->SetText(Zeichenwandel::Utf16(std::to_string(FreierPort())));
  EXPECT_TRUE(g.a->Weiterknopf()->IsEnabled());
  g.a->Weiter();
  EXPECT_EQ(g.a->Index(), 1u);
}

}  // namespace
}  // namespace varnek::fristwerk::installer::wizard
