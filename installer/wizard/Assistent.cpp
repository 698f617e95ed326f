/*
 * Runs a wizard over a fixed list of pages, showing one at a time with back and forward buttons,
 * an error line and a progress header. The constructor builds the frame once; after that Zeige
 * swaps the page and Auffrischen brings buttons, error line and step text in line with it. Pages
 * report changes through Geaendert, which leads to Auffrischen as well. index_ is the shared
 * state: visibility is asked anew at each step, so pages may appear or vanish while the wizard
 * runs.
 */
#include "installer/wizard/Assistent.h"

#include "basis/Fehler.h"
#include "basis/Utf.h"
#include "installer/wizard/Bausteine.h"
#include "ui/controls/base/DefinitionBase.h"
#include "ui/controls/base/GridLength.h"

namespace varnek::fristwerk::installer::wizard {

Assistent::Assistent(Seiten seiten, std::string abschlussText, std::function<void()> abschluss)
    : seiten_(std::move(seiten)), abschlussText_(std::move(abschlussText)), abschluss_(std::move(abschluss)) {
  // Null pages are refused before the loop below calls into them.
  for (const auto& s : seiten_)
    if (!s) throw basis::ArgumentNullFehler("seiten");
  if (seiten_.empty()) throw basis::BereichFehler("Ein Assistent braucht mindestens eine Seite.", "seiten.Count", "0");

  brotkrumen_ = ui::FrameworkElement::Neu<ui::StackPanel>();
  brotkrumen_->SetOrientation(ui::Orientation::Horizontal);
  brotkrumen_->SetSpacing(14);
  brotkrumen_->SetMargin({0, 0, 0, 16});
  kopf_ = ui::FrameworkElement::Neu<ui::TextBlock>();
  kopf_->SetOpacity(0.75);
  kopf_->SetMargin({0, 0, 0, 16});
  seitenplatz_ = ui::FrameworkElement::Neu<ui::ContentControl>();
  // Starts without a message; Zeige(0) at the end fills in the first page's state.
  fehlerzeile_ = Bausteine::Fehlertext(std::nullopt);

  for (const auto& s : seiten_) {
    // The pages live with the wizard; the subscriptions end with it.
    abos_.push_back(s->Geaendert().Abonniere([this](AssistentSeite&) { Auffrischen(); }));
    auto krume = ui::FrameworkElement::Neu<ui::TextBlock>();
    krume->SetText(basis::Utf16(s->Titel(), basis::Schlecht::Ersetzen));
    brotkrumen_->Children().Add(krume);
    // One entry per page, hidden ones included, so krumen_ and seiten_ share their indices.
    krumen_.push_back(std::move(krume));
  }

  zurueck_ = Bausteine::Knopf("Zurück", [this] { Zurueckblaettern(); });
  weiter_ = Bausteine::Vorwaertsknopf("Weiter", [this] { Weiter(); });

  auto leiste = ui::FrameworkElement::Neu<ui::Grid>();
  leiste->SetMargin({0, 16, 0, 0});
  // The error line takes the spare width, while the buttons keep their natural size at the right.
  leiste->ColumnDefinitions().Add(std::make_shared<ui::ColumnDefinition>(ui::GridLength::Star(1)));
  leiste->ColumnDefinitions().Add(std::make_shared<ui::ColumnDefinition>(ui::GridLength::Auto()));
  auto knoepfe = Bausteine::Reihe({zurueck_, weiter_});
  ui::Grid::SetColumn(fehlerzeile_.get(), 0);
  ui::Grid::SetColumn(knoepfe.get(), 1);
  leiste->Children().Add(fehlerzeile_);
  leiste->Children().Add(knoepfe);

  auto raster = ui::FrameworkElement::Neu<ui::Grid>();
  raster->SetMargin({24, 24, 24, 24});
  raster->RowDefinitions().Add(std::make_shared<ui::RowDefinition>(ui::GridLength::Auto()));
  raster->RowDefinitions().Add(std::make_shared<ui::RowDefinition>(ui::GridLength::Star(1)));
  raster->RowDefinitions().Add(std::make_shared<ui::RowDefinition>(ui::GridLength::Auto()));
  // Both headers exist and are kept up to date, but only one enters the layout: the step text from
  // KopfAb pages on, the breadcrumbs below that. The cast gives the two branches a common type.
  const std::shared_ptr<ui::FrameworkElement> oben =
      seiten_.size() >= KopfAb ? std::static_pointer_cast<ui::FrameworkElement>(kopf_) : brotkrumen_;
  ui::Grid::SetRow(oben.get(), 0);
  ui::Grid::SetRow(seitenplatz_.get(), 1);
  ui::Grid::SetRow(leiste.get(), 2);
  raster->Children().Add(oben);
  raster->Children().Add(seitenplatz_);
  raster->Children().Add(leiste);

  SetContent(ui::Objekt(raster));
  // Has to come last, since it uses the buttons, the breadcrumbs, the error line and the step
  // text.
  Zeige(0);
}

std::string Assistent::WeiterText() const { return Naechste(index_, +1) ? std::string("Weiter") : abschlussText_; }

// Counts visible pages, plus the current one even if it is hidden. With four pages, the second
// hidden and the third shown, this gives "Schritt 2 von 3".
std::string Assistent::Schritt() const {
  std::size_t position = 0, anzahl = 0;
  for (std::size_t j = 0; j < seiten_.size(); ++j) {
    if (j != index_ && !seiten_[j]->Sichtbar()) continue;
    ++anzahl;
    if (j == index_) position = anzahl;
  }
  return "Schritt " + std::to_string(position) + " von " + std::to_string(anzahl) + ": " + seiten_[index_]->Titel();
}

// Finds the nearest visible page before or after start, skipping hidden ones: from page 0 with
// page 1 hidden, forward gives 2. Only the sign of richtung counts, and 0 means forward.
std::optional<std::size_t> Assistent::Naechste(std::size_t start, int richtung) const {
  // Signed, so that the walk down stops below 0.
  const auto anzahl = static_cast<std::int64_t>(seiten_.size());
  const std::int64_t d = richtung < 0 ? -1 : 1;
  for (std::int64_t a = static_cast<std::int64_t>(start) + d; a >= 0 && a < anzahl; a += d)
    if (seiten_[static_cast<std::size_t>(a)]->Sichtbar()) return static_cast<std::size_t>(a);
  return std::nullopt;
}

void Assistent::Zeige(std::size_t index) {
  if (index >= seiten_.size()) throw basis::BereichFehler("Diese Seite gibt es nicht.", "index", std::to_string(index));
  // Set before BeimZeigen, so that a change reported from there refreshes against the new page.
  index_ = index;
  const auto& seite = seiten_[index];
  seite->BeimZeigen();
  seitenplatz_->SetContent(ui::Objekt(seite));
  for (std::size_t j = 0; j < krumen_.size(); ++j) {
    krumen_[j]->SetFontWeight(j == index ? 700 : 400);
    krumen_[j]->SetOpacity(j > index ? 0.55 : 1.0);
    // The current page keeps its breadcrumb even if it counts as hidden; pages still ahead are
    // dimmed.
    krumen_[j]->SetVisibility(j == index || seiten_[j]->Sichtbar() ? ui::Visibility::Visible
                                                                   : ui::Visibility::Collapsed);
  }
  Auffrischen();
}

void Assistent::Auffrischen() {
  const auto& seite = seiten_[index_];
  Bausteine::ZeigeFehler(fehlerzeile_.get(), seite->Fehler());
  weiter_->SetIsEnabled(!seite->Fehler().has_value());
  // Recomputed on each refresh, because an answer on this page can show or hide later ones and so
  // turn it into the last page or back.
  weiter_->SetContent(ui::Objekt(basis::Utf16(WeiterText(), basis::Schlecht::Ersetzen)));
  zurueck_->SetIsEnabled(Naechste(index_, -1).has_value());
  kopf_->SetText(basis::Utf16(Schritt(), basis::Schlecht::Ersetzen));
}

// Asks the page again instead of relying on the button being disabled. Without a further visible
// page the closing action runs, if one was given, and no member is used after it.
void Assistent::Weiter() {
  if (seiten_[index_]->Fehler()) return;
  if (const auto n = Naechste(index_, +1)) {
    Zeige(*n);
    return;
  }
  // A copy: the action may replace (and so end) the wizard.
  if (const auto abschluss = abschluss_) abschluss();
}

// Going back does not ask for errors, so a page with a faulty entry can still be left this way.
void Assistent::Zurueckblaettern() {
  if (const auto n = Naechste(index_, -1)) Zeige(*n);
}

}  // namespace varnek::fristwerk::installer::wizard
