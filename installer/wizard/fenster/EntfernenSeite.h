#pragma once
// The removal screen: what goes and what stays, whether the user's data goes too, and
// "Entfernen", which ends in the removal's summary.
#include <memory>

#include "ui/controls/base/HeaderedContentControl.h"

namespace varnek::ui {
class Button;
class CheckBox;
class StackPanel;
class TextBlock;
}  // namespace varnek::ui

namespace varnek::fristwerk::installer::wizard {

class Hauptfenster;

class EntfernenSeite : public ui::UserControl {
public:
  VARNEK_TYP(EntfernenSeite, ui::UserControl)

  // A missing window is an ArgumentNullFehler "f".
  explicit EntfernenSeite(Hauptfenster* f);

  ui::StackPanel& Spalte() const noexcept { return *spalte_; }
  ui::CheckBox& AllesHaken() const noexcept { return *alles_; }
  ui::TextBlock& Status() const noexcept { return *status_; }
  ui::Button& EntfernenKnopf() const noexcept { return *entfernen_; }
  ui::Button& SchliessenKnopf() const noexcept { return *schliessen_; }

private:
  void Entferne();

  Hauptfenster* fenster_;
  std::shared_ptr<ui::StackPanel> spalte_;
  std::shared_ptr<ui::CheckBox> alles_;
  std::shared_ptr<ui::TextBlock> status_;
  std::shared_ptr<ui::Button> entfernen_;
  std::shared_ptr<ui::Button> schliessen_;
};

}  // namespace varnek::fristwerk::installer::wizard
