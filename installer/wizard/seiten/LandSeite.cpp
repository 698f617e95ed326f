#include "installer/wizard/seiten/LandSeite.h"

#include <utility>

#include "installer/wahl/Wahlpruefung.h"
#include "ui/controls/base/RadioButton.h"

namespace varnek::fristwerk::installer::wizard {

namespace {

struct Land {
  const char* Code;
  const char* Name;
};
constexpr Land Laender[] = {{"CH", "Schweiz"}, {"DE", "Deutschland"}, {"AT", "Österreich"}};

}  // namespace

LandSeite::LandSeite(WahlZustand* z) : Wahlseite(z) {
  auto p = Frage("In welchem Land sind Ihre Verfahren?",
                 "Das Land bestimmt, nach welchen Regeln Fristwerk Fristen und Feiertage rechnet.");
  for (const Land& l : Laender) {
    auto o = Option(std::string(l.Name), "land", Zustand().Wahl.Land == l.Code);
    const std::string code = l.Code;
    o->AddHandler(ui::ToggleButton::CheckedEvent,
                  ui::RoutedEventHandler<ui::RoutedEventArgs>::Neu([this, code](ui::UIElement&, ui::RoutedEventArgs&) {
                    Setze([&code](const Installationswahl& w) {
                      if (w.Land == code) return w;
                      Installationswahl neu = w;
                      neu.Land = code;
                      neu.Region = code == "CH" ? std::optional<std::string>("VS") : std::nullopt;
                      return neu;
                    });
                  }));
    p->Children().Add(o);
  }
  SetContent(p);
}

std::optional<std::string> LandSeite::Fehler() const { return Wahlpruefung::NurLand(Zustand().Wahl); }

}  // namespace varnek::fristwerk::installer::wizard
