/*
 * Offers the cantons or federal states of the chosen country in a combo box and stores the picked
 * code as the region. The constructor builds the controls once, with an empty list; BeimZeigen()
 * has to run before the page is usable, since it sets the question and fills the list from the
 * current country.
 */
#include "installer/wizard/seiten/RegionSeite.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "basis/Utf.h"
#include "installer/wahl/FeiertageCh.h"
#include "installer/wahl/FeiertageDe.h"
#include "installer/wahl/Wahlpruefung.h"
#include "installer/wizard/Zeichenwandel.h"
#include "ui/controls/base/Elementquelle.h"

namespace varnek::fristwerk::installer::wizard {

RegionSeite::RegionSeite(WahlZustand* z) : Wahlseite(z) {
  // The wording is a starting value that BeimZeigen() replaces. Frage() must keep its title block
  // as the panel's first child, because frage_ is taken from that position.
  auto p =
      Frage("In welchem Kanton?", "Jeder Kanton und jedes Bundesland hat eigene Feiertage; sie verschieben Fristen.");
  // The title block of the question; the panel owns it for the page's life.
  frage_ = dynamic_cast<ui::TextBlock*>(p->Children()[0]);
  auswahl_ = ui::FrameworkElement::Neu<ui::ComboBox>();
  auswahl_->SetMinWidth(220);
  auswahl_->AddHandler(ui::Selector::SelectionChangedEvent, ui::RoutedEventHandler<ui::SelectionChangedEventArgs>::Neu(
                                                                [this](ui::UIElement&, ui::SelectionChangedEventArgs&) {
                                                                  const ui::Objekt gewaehlt = auswahl_->SelectedItem();
                                                                  const std::u16string* text = gewaehlt.Text();
                                                                  // With no text item selected the stored region stays
                                                                  // as it is, so an emptied selection does not wipe
                                                                  // it.
                                                                  if (!text) return;
                                                                  std::string region = Zeichenwandel::Utf8(*text);
                                                                  Setze([&region](const Installationswahl& w) {
                                                                    Installationswahl neu = w;
                                                                    // Moves the captured string out, so this function is
                                                                    // good for one call only.
                                                                    neu.Region = std::move(region);
                                                                    return neu;
                                                                  });
                                                                }));
  p->Children().Add(auswahl_);
  SetContent(p);
}

std::string RegionSeite::Titel() const { return Zustand().Wahl.Land == "DE" ? "Bundesland" : "Kanton"; }

std::optional<std::string> RegionSeite::Fehler() const { return Wahlpruefung::Region(Zustand().Wahl); }

bool RegionSeite::Sichtbar() const { return Wahlpruefung::BrauchtRegion(Zustand().Wahl); }

void RegionSeite::BeimZeigen() {
  const Installationswahl& w = Zustand().Wahl;
  frage_->SetText(w.Land == "DE" ? u"In welchem Bundesland?" : u"In welchem Kanton?");
  std::vector<std::string> codes;
  if (w.Land == "CH") {
    for (const auto& [code, tage] : FeiertageCh::Kantone()) codes.push_back(code);
  } else if (w.Land == "DE") {
    const auto& laender = FeiertageDe::Laender();
    codes.assign(laender.begin(), laender.end());
  }
  // Sorted by code, so the order on screen does not depend on the order in the holiday tables.
  std::sort(codes.begin(), codes.end());
  std::vector<ui::Objekt> elemente;
  // Stays empty if the stored region is not in this country's list; the box then starts without a
  // selection. With "DE" and "BY" it becomes the "BY" entry.
  ui::Objekt treffer;
  for (const std::string& c : codes) {
    elemente.emplace_back(basis::Utf16(c, basis::Schlecht::Ersetzen));
    if (w.Region == c) treffer = elemente.back();
  }
  // The list goes in before the selection, which refers to one of its entries. treffer is a copy,
  // so moving elemente away does not affect it.
  auswahl_->SetItemsSource(std::make_shared<ui::BeobachtbareListe>(std::move(elemente)));
  auswahl_->SetSelectedItem(treffer);
}

}  // namespace varnek::fristwerk::installer::wizard
