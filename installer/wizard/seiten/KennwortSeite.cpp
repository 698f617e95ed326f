#include "installer/wizard/seiten/KennwortSeite.h"

#include <utility>

#include "installer/wahl/Kennworthash.h"
#include "installer/wahl/Wahlpruefung.h"
#include "installer/wizard/Bausteine.h"
#include "installer/wizard/Zeichenwandel.h"

namespace varnek::fristwerk::installer::wizard {

namespace {

std::shared_ptr<ui::PasswordBox> Box() {
  auto b = ui::FrameworkElement::Neu<ui::PasswordBox>();
  b->SetMinWidth(320);
  return b;
}

}  // namespace

KennwortSeite::KennwortSeite(WahlZustand* z) : Wahlseite(z) {
  const std::string mindestens = std::to_string(Kennworthash::Mindestlaenge);
  auto p = Frage("Wollen Sie Fristwerk mit einem Kennwort schützen?",
                 "Mit diesem Kennwort melden Sie sich an, wenn Sie Fristwerk von einem anderen Gerät aus öffnen "
                 "(mindestens " +
                     mindestens +
                     " Zeichen). Gespeichert wird es nur verschlüsselt. Leer lassen: Sie legen es später im "
                     "Programm fest.");
  kennwort_ = Box();
  wiederholung_ = Box();
  // The password goes from the box's buffer straight into the choice; an unpaired surrogate
  // stays ill-formed so that the check refuses it rather than weakening it.
  kennwort_->AddHandler(ui::PasswordBox::PasswordChangedEvent,
                        ui::RoutedEventHandler<ui::RoutedEventArgs>::Neu([this](ui::UIElement&, ui::RoutedEventArgs&) {
                          Setze([this](const Installationswahl& w) {
                            Installationswahl neu = w;
                            neu.Kennwort = Zeichenwandel::Utf8(kennwort_->Puffer().Text());
                            return neu;
                          });
                        }));
  wiederholung_->AddHandler(
      ui::PasswordBox::PasswordChangedEvent,
      ui::RoutedEventHandler<ui::RoutedEventArgs>::Neu([this](ui::UIElement&, ui::RoutedEventArgs&) {
        Zustand().Wiederholung = Zeichenwandel::Utf8(wiederholung_->Puffer().Text());
        Melde();
      }));
  p->Children().Add(Bausteine::Ueberschrift("Kennwort"));
  p->Children().Add(kennwort_);
  p->Children().Add(Bausteine::Ueberschrift("Wiederholen"));
  p->Children().Add(wiederholung_);
  SetContent(p);
}

std::optional<std::string> KennwortSeite::Fehler() const {
  return Wahlpruefung::KennwortFreiwillig(Zustand().Wahl.Kennwort, Zustand().Wiederholung);
}

}  // namespace varnek::fristwerk::installer::wizard
