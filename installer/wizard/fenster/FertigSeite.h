#pragma once
// The end of a run: what was set up and how to open it, or why it stopped and where the log
// lies.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "ui/controls/base/HeaderedContentControl.h"

namespace varnek::ui {
class Button;
class StackPanel;
class TextBlock;
}  // namespace varnek::ui

namespace varnek::fristwerk::installer {
class Kontext;
}

namespace varnek::fristwerk::installer::wizard {

class Hauptfenster;

class FertigSeite : public ui::UserControl {
public:
  VARNEK_TYP(FertigSeite, ui::UserControl)

  static constexpr const char* Plattform = "win-x64";

  // 0 done, 3 cancelled, anything else failed; `letzterFehler` the progress page's text. A
  // missing window is an ArgumentNullFehler "f", a missing context one "k".
  FertigSeite(Hauptfenster* f, std::int32_t code, std::shared_ptr<Kontext> k, std::optional<std::string> letzterFehler);

  std::int32_t Code() const noexcept { return code_; }
  ui::StackPanel& Spalte() const noexcept { return *spalte_; }
  // The buttons in their row's order.
  const std::vector<std::shared_ptr<ui::Button>>& Knoepfe() const noexcept { return knoepfe_; }

private:
  Hauptfenster* fenster_;
  std::int32_t code_;
  std::shared_ptr<Kontext> k_;
  std::shared_ptr<ui::StackPanel> spalte_;
  std::vector<std::shared_ptr<ui::Button>> knoepfe_;
};

}  // namespace varnek::fristwerk::installer::wizard
