/*
 * Shows a run's steps as rows with one progress bar beneath. The constructor builds the element
 * tree once and keeps shared pointers to the parts that change, so Setze and Balken update them in
 * place by index. Nothing here locks or switches threads, so callers must already be on the thread
 * that owns the elements.
 */
#include "installer/wizard/Schrittliste.h"

#include <algorithm>

#include "basis/Fehler.h"
#include "basis/Utf.h"
#include "ui/controls/base/StackPanel.h"
#include "ui/controls/base/TextBlock.h"
#include "ui/controls/more/ProgressBar.h"

namespace varnek::fristwerk::installer::wizard {

// Offen leaves the switch and shares the last return with values outside the enum. Without a
// default label, compilers can warn when a new state is not handled.
std::u16string_view Marke(Schrittzustand zustand) noexcept {
  switch (zustand) {
    case Schrittzustand::Laeuft: return u"\u25B6";
    case Schrittzustand::Fertig: return u"\u2713";
    case Schrittzustand::Uebersprungen: return u"\u2013";
    case Schrittzustand::Fehler: return u"\u2717";
    case Schrittzustand::Offen: break;
  }
  return u"\u25CB";
}

Schrittliste::Schrittliste(const std::vector<std::string>& namen) {
  auto spalte = ui::FrameworkElement::Neu<ui::StackPanel>();
  spalte->SetSpacing(6);
  zeilen_.reserve(namen.size());
  for (const std::string& name : namen) {
    Zeile z;
    z.Marke = ui::FrameworkElement::Neu<ui::TextBlock>();
    z.Marke->SetText(Marke(Schrittzustand::Offen));
    z.Marke->SetWidth(22);
    z.Name = ui::FrameworkElement::Neu<ui::TextBlock>();
    z.Name->SetText(basis::Utf16(name, basis::Schlecht::Ersetzen));
    z.Name->SetWidth(230);
    z.Detail = ui::FrameworkElement::Neu<ui::TextBlock>();
    z.Detail->SetOpacity(0.75);
    z.Detail->SetTextWrapping(ui::TextWrapping::Wrap);
    auto reihe = ui::FrameworkElement::Neu<ui::StackPanel>();
    reihe->SetOrientation(ui::Orientation::Horizontal);
    reihe->SetSpacing(6);
    reihe->Children().Add(z.Marke);
    reihe->Children().Add(z.Name);
    reihe->Children().Add(z.Detail);
    spalte->Children().Add(reihe);
    zeilen_.push_back(std::move(z));
  }
  balken_ = ui::FrameworkElement::Neu<ui::ProgressBar>();
  balken_->SetHeight(6);
  // Matches what Balken(0, 0) sets, so the bar looks the same before the first report as during
  // one without a total.
  balken_->SetMaximum(1);
  balken_->SetIsIndeterminate(true);
  balken_->SetMargin({0, 8, 0, 0});
  spalte->Children().Add(balken_);
  SetContent(ui::Objekt(spalte));
}

void Schrittliste::Setze(std::int32_t index, Schrittzustand zustand, const std::optional<std::string>& detail) {
  // The sign is tested before the cast; -1 as size_t would be a huge number. Throwing here leaves
  // the row untouched.
  if (index < 0 || static_cast<std::size_t>(index) >= zeilen_.size())
    throw basis::BereichFehler("Der Schritt " + std::to_string(index) + " liegt ausserhalb der Liste von " +
                                   std::to_string(zeilen_.size()) + " Schritten.",
                               "index", std::to_string(index));
  Zeile& z = zeilen_[static_cast<std::size_t>(index)];
  z.Marke->SetText(Marke(zustand));
  z.Name->SetFontWeight(zustand == Schrittzustand::Laeuft ? 700 : 400);
  // An empty string is a text and clears the row; a missing one keeps it.
  if (detail) z.Detail->SetText(basis::Utf16(*detail, basis::Schlecht::Ersetzen));
  z.Zustand = zustand;
}

void Schrittliste::Balken(std::int64_t teil, std::int64_t gesamt) {
  // At least 1, so the range never collapses: 7 of -5 becomes 1 of 1, hidden behind the
  // indeterminate state.
  const std::int64_t hoechst = std::max<std::int64_t>(gesamt, 1);
  balken_->SetIsIndeterminate(gesamt <= 0);
  // Maximum first: Value is coerced into the range as it stands.
  balken_->SetMaximum(static_cast<double>(hoechst));
  // Cuts off at the top alone; a negative part is left to the bar's own range, so -4 of 10 shows
  // 0.
  balken_->SetValue(static_cast<double>(std::min(teil, hoechst)));
}

}  // namespace varnek::fristwerk::installer::wizard
