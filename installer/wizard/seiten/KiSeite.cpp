#include "installer/wizard/seiten/KiSeite.h"

#include "installer/schritte/LokalesLesemodell.h"
#include "installer/wahl/LokaleGrenzen.h"

namespace varnek::fristwerk::installer::wizard {

KiSeite::KiSeite(WahlZustand* z) : Wahlseite(z) {
  auto p = Frage("Welche KI liest die Briefe?",
                 "Die KI erklärt die Briefe und schlägt Antworten vor; ein zweiter Durchgang prüft jeden Vorschlag. "
                 "Beim Claude-Abo melden Sie sich nach der Installation im Programm an. Weitere KIs lassen sich "
                 "später in den Einstellungen wählen.");
  const ModellAngebot textmodell = LokalesTextmodell::Modell();
  const struct {
    KiWeg weg;
    std::string text;
  } optionen[] = {
      {KiWeg::ClaudeAbo, std::string("Claude mit Abo (") + ClaudeWirt + ", empfohlen)"},
      {KiWeg::ApiSchluessel, "Ein Anbieter mit API-Schlüssel"},
      {KiWeg::Ollama, "Ollama auf diesem Rechner (für Rechtsarbeit meist zu schwach)"},
      {KiWeg::Lokal, "Lokales Modell im Programm, ohne Internet (" + LokaleGrenzen::Bedarf(&textmodell) +
                         "; langsamer, für Rechtsarbeit meist zu schwach – als Prüfer nur zusammen mit einer "
                         "Cloud-KI)"},
  };
  for (const auto& o : optionen) {
    auto knopf = Option(o.text, "ki", Zustand().Wahl.Ki == o.weg);
    const KiWeg weg = o.weg;
    knopf->AddHandler(ui::ToggleButton::CheckedEvent,
                      ui::RoutedEventHandler<ui::RoutedEventArgs>::Neu(
                          [this, weg](ui::UIElement&, ui::RoutedEventArgs&) { WaehleWeg(weg); }));
    p->Children().Add(knopf);
  }
  auto rolle = ui::FrameworkElement::Neu<ui::ScrollViewer>();
  rolle->SetContent(p);
  SetContent(rolle);
}

void KiSeite::WaehleWeg(KiWeg weg) {
  Setze([weg](const Installationswahl& alt) {
    Installationswahl neu(alt);
    neu.Ki = weg;
    if (!neu.Anbieter && weg == KiWeg::ApiSchluessel) neu.Anbieter = "anthropic";
    neu.LokalesTextmodell = weg == KiWeg::Lokal;
    return neu;
  });
}

}  // namespace varnek::fristwerk::installer::wizard
