#pragma once
// The canton or federal state, whose holidays shift deadlines.
#include <memory>
#include <optional>
#include <string>

#include "installer/wizard/Wahlseite.h"
#include "ui/controls/base/TextBlock.h"
#include "ui/controls/listen/ComboBox.h"

namespace varnek::fristwerk::installer::wizard {

class RegionSeite : public Wahlseite {
public:
  VARNEK_TYP(RegionSeite, Wahlseite)

  explicit RegionSeite(WahlZustand* z);

  // "Bundesland" for Germany, else "Kanton".
  std::string Titel() const override;
  std::optional<std::string> Fehler() const override;
  bool Sichtbar() const override;
  // The country may have changed on its own page since the last show.
  void BeimZeigen() override;

  ui::ComboBox& Auswahl() const noexcept { return *auswahl_; }
  ui::TextBlock& Fragetext() const noexcept { return *frage_; }

private:
  ui::TextBlock* frage_ = nullptr;
  std::shared_ptr<ui::ComboBox> auswahl_;
};

}  // namespace varnek::fristwerk::installer::wizard
