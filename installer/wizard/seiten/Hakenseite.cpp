#include "installer/wizard/seiten/Hakenseite.h"

namespace varnek::fristwerk::installer::wizard {

Hakenseite::Hakenseite(WahlZustand* z, std::string titel, std::string_view frage, std::string_view hinweis,
                       std::string_view kastentext, Flagge flagge)
    : Wahlseite(z), titel_(std::move(titel)), flagge_(flagge) {
  auto p = Frage(frage, hinweis);
  kasten_ = Haken(p.get(), kastentext, Zustand().Wahl.*flagge_, [this](bool an) {
    Setze([&](const Installationswahl& alt) {
      Installationswahl neu(alt);
      neu.*flagge_ = an;
      return neu;
    });
  });
  SetContent(p);
}

void Hakenseite::GleicheKasten() {
  const bool an = Zustand().Wahl.*flagge_;
  if (kasten_->IsChecked() != std::optional<bool>(an)) kasten_->SetIsChecked(an);
}

}  // namespace varnek::fristwerk::installer::wizard
