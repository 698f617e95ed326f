#pragma once
// What the set-up pages share: the current choice, the main window (for its folder picker) and
// the typed password repetition. The main window makes one and hands it to every page; it
// lives as long as the window. UI thread only.
#include <memory>
#include <optional>
#include <string>

#include "installer/wahl/Installationswahl.h"
#include "ui/controls/fenster/Window.h"
#include "ui/core/Ausstehend.h"
#include "ui/core/Dateiauswahl.h"

namespace varnek::fristwerk::installer::wizard {

class WahlZustand {
public:
  using Ordnerergebnis = ui::Ausstehend<std::optional<std::u16string>>;

  // The window is not owned (it owns the state); none makes every folder request answer none.
  WahlZustand(ui::Window* fenster, Installationswahl wahl) : Fenster(fenster), Wahl(std::move(wahl)) {}

  ui::Window* Fenster = nullptr;
  // Replaced whole on every change, never changed in place (Wahlseite::Setze).
  Installationswahl Wahl;
  // The password repetition as typed (UTF-8 through Zeichenwandel); none until typed.
  std::optional<std::string> Wiederholung;

  // Asks the window's folder picker for one folder and gives its full path, or none when the
  // user cancelled or the window has no picker (then at once). The picker blocks, so it runs
  // on a thread of its own; continuations added on the UI thread resume there. A failing
  // picker fails the result.
  std::shared_ptr<Ordnerergebnis> OrdnerAsync(std::u16string_view titel, std::u16string_view start) const;
};

}  // namespace varnek::fristwerk::installer::wizard
