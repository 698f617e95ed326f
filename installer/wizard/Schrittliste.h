#pragma once
// The rows of a run's steps (state mark, name, latest progress text) with one progress bar
// below them.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/controls/base/HeaderedContentControl.h"

namespace varnek::ui {
class ProgressBar;
class StackPanel;
class TextBlock;
}  // namespace varnek::ui

namespace varnek::fristwerk::installer::wizard {

enum class Schrittzustand : std::int32_t {
  Offen = 0,
  Laeuft = 1,
  Fertig = 2,
  Uebersprungen = 3,
  Fehler = 4,
};

// The row's mark; "○" for a value outside the list.
std::u16string_view Marke(Schrittzustand zustand) noexcept;

class Schrittliste : public ui::UserControl {
public:
  VARNEK_TYP(Schrittliste, ui::UserControl)

  struct Zeile {
    std::shared_ptr<ui::TextBlock> Marke;
    std::shared_ptr<ui::TextBlock> Name;
    std::shared_ptr<ui::TextBlock> Detail;
    Schrittzustand Zustand = Schrittzustand::Offen;
  };

  // One row per name, in order; the names are UTF-8.
  explicit Schrittliste(const std::vector<std::string>& namen);

  // A null detail keeps the row's text. An index outside the rows is a BereichFehler "index".
  void Setze(std::int32_t index, Schrittzustand zustand, const std::optional<std::string>& detail);
  // Indeterminate while the total is not above 0; the part is clamped to the total.
  void Balken(std::int64_t teil, std::int64_t gesamt);

  const std::vector<Zeile>& Zeilen() const noexcept { return zeilen_; }
  ui::ProgressBar& Fortschrittsbalken() const noexcept { return *balken_; }

private:
  std::vector<Zeile> zeilen_;
  std::shared_ptr<ui::ProgressBar> balken_;
};

}  // namespace varnek::fristwerk::installer::wizard
