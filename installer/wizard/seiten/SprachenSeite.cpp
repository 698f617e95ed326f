/*
 * Shows a tick box for each language in the OCR list, three to a row, and keeps the chosen codes
 * in the order they were ticked. The boxes take their state from the choice once, in the
 * constructor; from then on each tick or untick writes a changed copy back through Setze.
 */
#include "installer/wizard/seiten/SprachenSeite.h"

#include <algorithm>
#include <utility>

#include "basis/Utf.h"
#include "installer/wahl/Ocrsprachen.h"
#include "installer/wahl/Wahlpruefung.h"
#include "ui/controls/base/Grid.h"
#include "ui/controls/base/ScrollViewer.h"

namespace varnek::fristwerk::installer::wizard {

SprachenSeite::SprachenSeite(WahlZustand* z) : Wahlseite(z) {
  auto p = Frage("In welchen Sprachen bekommen Sie Briefe?",
                 "Die zuerst gewählte Sprache liest Fristwerk am genauesten. Weitere lassen sich später dazunehmen.");
  auto gitter = ui::FrameworkElement::Neu<ui::Grid>();
  // Three columns of equal weight share the width evenly.
  for (int s = 0; s < 3; ++s) {
    auto spalte = std::make_shared<ui::ColumnDefinition>();
    spalte->SetWidth(ui::GridLength::Star(1));
    gitter->ColumnDefinitions().Add(spalte);
  }
  const auto& sprachen = Zustand().Wahl.Sprachen;
  std::int32_t k = 0;
  for (const auto& [code, name] : Ocrsprachen::Liste()) {
    // Starts a row at k = 0, 3, 6 and so on, before the box that needs it. Box k = 4 lands in row
    // 1, column 1.
    if (k % 3 == 0) {
      auto zeile = std::make_shared<ui::RowDefinition>();
      zeile->SetHeight(ui::GridLength::Auto());
      gitter->RowDefinitions().Add(zeile);
    }
    auto box = ui::FrameworkElement::Neu<ui::CheckBox>();
    box->SetContent(basis::Utf16(name, basis::Schlecht::Ersetzen));
    // Set before the handlers are attached, so restoring the stored state does not write to the
    // choice.
    box->SetIsChecked(std::find(sprachen.begin(), sprachen.end(), code) != sprachen.end());
    box->SetMargin({0, 2, 0, 2});
    box->AddHandler(
        ui::ToggleButton::CheckedEvent,
        ui::RoutedEventHandler<ui::RoutedEventArgs>::Neu([this, c = code](ui::UIElement&, ui::RoutedEventArgs&) {
          Setze([&c](const Installationswahl& w) {
            // A code that is already stored is not added twice and keeps its place.
            if (std::find(w.Sprachen.begin(), w.Sprachen.end(), c) != w.Sprachen.end()) return w;
            Installationswahl neu = w;
            // New codes go to the end, and the first one counts as the main language. Unticking
            // "de" in {de, fr} and ticking it again gives {fr, de}, which makes "fr" the main one.
            neu.Sprachen.push_back(c);
            return neu;
          });
        }));
    box->AddHandler(ui::ToggleButton::UncheckedEvent, ui::RoutedEventHandler<ui::RoutedEventArgs>::Neu(
                                                          [this, c = code](ui::UIElement&, ui::RoutedEventArgs&) {
                                                            Setze([&c](const Installationswahl& w) {
                                                              Installationswahl neu = w;
                                                              std::erase(neu.Sprachen, c);
                                                              return neu;
                                                            });
                                                          }));
    ui::Grid::SetRow(box.get(), k / 3);
    ui::Grid::SetColumn(box.get(), k % 3);
    gitter->Children().Add(box);
    // Comes last because the move empties box, which the grid calls above still need.
    haekchen_.push_back(std::move(box));
    ++k;
  }
  p->Children().Add(gitter);
  // The scroll viewer wraps the whole panel, so the question scrolls along with the boxes.
  auto rolle = ui::FrameworkElement::Neu<ui::ScrollViewer>();
  rolle->SetContent(p);
  SetContent(rolle);
}

std::optional<std::string> SprachenSeite::Fehler() const { return Wahlpruefung::Sprachen(Zustand().Wahl); }

}  // namespace varnek::fristwerk::installer::wizard
