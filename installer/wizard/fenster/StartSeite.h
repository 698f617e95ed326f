#pragma once
// The first screen when an installation is found: its version and folder, update, open,
// remove.
#include <memory>

#include "installer/produkt/Installiert.h"
#include "ui/controls/base/HeaderedContentControl.h"

namespace varnek::ui {
class Button;
class StackPanel;
}  // namespace varnek::ui

namespace varnek::fristwerk::installer::wizard {

class Hauptfenster;

class StartSeite : public ui::UserControl {
public:
  VARNEK_TYP(StartSeite, ui::UserControl)

  // A missing window is an ArgumentNullFehler "f", a missing installation one "inst".
  StartSeite(Hauptfenster* f, const Installiert* inst);

  const Installiert& Installation() const noexcept { return inst_; }
  ui::StackPanel& Spalte() const noexcept { return *spalte_; }
  ui::Button& AktualisierenKnopf() const noexcept { return *aktualisieren_; }
  ui::Button& OeffnenKnopf() const noexcept { return *oeffnen_; }
  ui::Button& EntfernenKnopf() const noexcept { return *entfernen_; }
  ui::Button& SchliessenKnopf() const noexcept { return *schliessen_; }

private:
  Hauptfenster* fenster_;
  Installiert inst_;
  std::shared_ptr<ui::StackPanel> spalte_;
  std::shared_ptr<ui::Button> aktualisieren_;
  std::shared_ptr<ui::Button> oeffnen_;
  std::shared_ptr<ui::Button> entfernen_;
  std::shared_ptr<ui::Button> schliessen_;
};

}  // namespace varnek::fristwerk::installer::wizard
