#pragma once
// The first screen when no installation is found: what the product does, then "Los".
#include <memory>

#include "ui/controls/base/HeaderedContentControl.h"

namespace varnek::ui {
class Button;
class StackPanel;
}  // namespace varnek::ui

namespace varnek::fristwerk::installer::wizard {

class Hauptfenster;

class WillkommenSeite : public ui::UserControl {
public:
  VARNEK_TYP(WillkommenSeite, ui::UserControl)

  // A missing window is an ArgumentNullFehler "f".
  explicit WillkommenSeite(Hauptfenster* f);

  ui::StackPanel& Spalte() const noexcept { return *spalte_; }
  ui::Button& LosKnopf() const noexcept { return *los_; }
  ui::Button& SchliessenKnopf() const noexcept { return *schliessen_; }

private:
  Hauptfenster* fenster_;
  std::shared_ptr<ui::StackPanel> spalte_;
  std::shared_ptr<ui::Button> los_;
  std::shared_ptr<ui::Button> schliessen_;
};

}  // namespace varnek::fristwerk::installer::wizard
