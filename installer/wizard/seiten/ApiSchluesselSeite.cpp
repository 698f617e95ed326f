/*
 * Builds the page for the provider and its API key and ties two controls to the shared choice. The
 * constructor fills the provider list and the key box; their handlers turn control text into UTF-8
 * and pass Setze a function that makes a new choice from the old one. Fehler judges that choice,
 * not the controls, so a value counts once its handler has stored it.
 */
#include "installer/wizard/seiten/ApiSchluesselSeite.h"

#include <vector>

#include "installer/wahl/Wahlpruefung.h"
#include "installer/wizard/Bausteine.h"
#include "installer/wizard/Zeichenwandel.h"
#include "ui/controls/base/Elementquelle.h"

namespace varnek::fristwerk::installer::wizard {

namespace {
// List entries and selections both come from here, so a provider id has the same UTF-16 form on
// either side.
ui::Objekt Eintrag(const std::string& anbieter) { return ui::Objekt(Zeichenwandel::Utf16(anbieter)); }
}  // namespace

ApiSchluesselSeite::ApiSchluesselSeite(WahlZustand* z) : Wahlseite(z) {
  auto p = Frage("Welcher Anbieter, welcher Schlüssel?",
                 "Den API-Schlüssel bekommen Sie auf der Seite des Anbieters. Er steht danach nur in "
                 "einstellungen.env auf diesem Rechner.");
  p->Children().Add(Bausteine::Ueberschrift("Anbieter"));
  std::vector<ui::Objekt> ids;
  for (const std::string& id : Installationswahl::BekannteAnbieter()) ids.push_back(Eintrag(id));
  anbieter_ = ui::FrameworkElement::Neu<ui::ComboBox>();
  anbieter_->SetItemsSource(std::make_shared<ui::BeobachtbareListe>(std::move(ids)));
  // Selected before the handler is attached, so this first selection does not run it and leaves
  // the choice as it was.
  anbieter_->SetSelectedItem(Eintrag(Zustand().Wahl.Anbieter.value_or("anthropic")));
  anbieter_->SetMinWidth(220);
  anbieter_->AddHandler(ui::Selector::SelectionChangedEvent,
                        ui::RoutedEventHandler<ui::SelectionChangedEventArgs>::Neu(
                            [this](ui::UIElement&, ui::SelectionChangedEventArgs&) {
                              const ui::Objekt gewaehlt = anbieter_->SelectedItem();
                              // Stays empty when the selection carries no text, which then clears
                              // the provider in the choice.
                              std::optional<std::string> anbieter;
                              if (const std::u16string* text = gewaehlt.Text()) anbieter = Zeichenwandel::Utf8(*text);
                              Setze([&](const Installationswahl& alt) {
                                Installationswahl neu(alt);
                                neu.Anbieter = anbieter;
                                return neu;
                              });
                            }));
  p->Children().Add(anbieter_);

  p->Children().Add(Bausteine::Ueberschrift("API-Schlüssel"));
  schluessel_ = ui::FrameworkElement::Neu<ui::PasswordBox>();
  schluessel_->SetMinWidth(420);
  schluessel_->AddHandler(
      ui::PasswordBox::PasswordChangedEvent,
      ui::RoutedEventHandler<ui::RoutedEventArgs>::Neu([this](ui::UIElement&, ui::RoutedEventArgs&) {
        // Runs on every change of the box, so an emptied box replaces the earlier key too.
        const std::string schluessel = Zeichenwandel::Utf8(schluessel_->Puffer().Text());
        Setze([&](const Installationswahl& alt) {
          Installationswahl neu(alt);
          neu.Schluessel = schluessel;
          return neu;
        });
      }));
  p->Children().Add(schluessel_);
  SetContent(p);
}

std::optional<std::string> ApiSchluesselSeite::Fehler() const { return Wahlpruefung::Ki(Zustand().Wahl); }

void ApiSchluesselSeite::BeimZeigen() {
  WahlZustand& z = Zustand();
  if (!z.Wahl.Anbieter) {
    Installationswahl neu(z.Wahl);
    neu.Anbieter = "anthropic";
    z.Wahl = std::move(neu);
  }
  // The branch above has filled a missing provider, so the dereference holds.
  anbieter_->SetSelectedItem(Eintrag(*z.Wahl.Anbieter));
}

}  // namespace varnek::fristwerk::installer::wizard
