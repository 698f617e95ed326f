/*
 * Builds the default template of the container and turns its properties into grid definitions.
 * StandardVorlage creates a grid with two content presenters and a splitter, OnApplyTemplate looks
 * these parts up by name, and Aktualisiere then writes lengths, cells and visibility into them.
 * Information also flows back: when a drag ends, Gezogen reads the first definition's actual
 * length and stores it in SplitterDistance, whose change callback runs Aktualisiere again. The
 * part names in the template and in the lookup must therefore agree.
 */
#include "ui/controls/more/SplitContainer.h"

#include <algorithm>

#include "ui/controls/base/ContentPresenter.h"
#include "ui/controls/base/ControlTemplate.h"
#include "ui/controls/base/Grid.h"
#include "ui/controls/more/GridSplitter.h"

namespace varnek::ui {

namespace {
// Overriding the metadata is a statement with a side effect, so it is wrapped in a lambda that
// initializes a constant and runs once during static initialization.
const bool klassen = [] {
  UIElement::FocusableProperty->OverrideMetadata(&SplitContainer::KlassenTyp(), false);
  return true;
}();
}  // namespace

SplitContainer::SplitContainer() { (void)klassen; }

// The function-local static builds the template object once and shares it among the containers.
// The lambda receives its context per call, so it must not keep parts of one container.
std::shared_ptr<ControlTemplate> SplitContainer::StandardVorlage() const {
  static const std::shared_ptr<ControlTemplate> vorlage = ControlTemplate::Fuer<SplitContainer>(
      [](SplitContainer&, VorlagenKontext& k) -> std::shared_ptr<FrameworkElement> {
        auto raster = k.Teil(u"PART_Raster", FrameworkElement::Neu<Grid>());
        auto b1 = k.Teil(u"PART_Bereich1", std::make_shared<ContentPresenter>());
        // Binding the content to the panel property is what carries a new panel into the
        // presenter; the panel properties have no change callback of their own.
        k.Binde(b1.get(), ContentPresenter::ContentProperty, Panel1Property);
        auto b2 = k.Teil(u"PART_Bereich2", std::make_shared<ContentPresenter>());
        k.Binde(b2.get(), ContentPresenter::ContentProperty, Panel2Property);
        auto teiler = k.Teil(u"PART_Teiler", FrameworkElement::Neu<GridSplitter>());
        teiler->SetHorizontalAlignment(HorizontalAlignment::Stretch);
        raster->FuegeHinzu(b1);
        raster->FuegeHinzu(b2);
        raster->FuegeHinzu(teiler);
        return raster;
      });
  return vorlage;
}

// Aktualisiere returns early until all four parts are set, so property changes before this point
// have no effect on the grid. The call at the end catches up with them.
void SplitContainer::OnApplyTemplate() {
  raster_ = GetTemplateChild<Grid>(u"PART_Raster", false);
  teiler_ = GetTemplateChild<GridSplitter>(u"PART_Teiler", false);
  bereich1_ = GetTemplateChild<FrameworkElement>(u"PART_Bereich1", false);
  bereich2_ = GetTemplateChild<FrameworkElement>(u"PART_Bereich2", false);
  if (teiler_) teiler_->AddHandler(Thumb::DragCompletedEvent, RoutedEventHandler<ZiehArgs>::Neu(&Gezogen));
  Aktualisiere();
}

// After a drag the first panel's new length becomes the distance.
void SplitContainer::Gezogen(UIElement& s, ZiehArgs&) {
  // Climbs from the splitter to the nearest container that has its grid. A splitter inside nested
  // containers thus updates the inner one, and the return after the first match keeps outer ones
  // untouched.
  for (Visual* v = s.VisualParent(); v; v = v->VisualParent()) {
    auto* c = dynamic_cast<SplitContainer*>(v);
    if (!c || !c->raster_) continue;
    const bool spalten = c->Orientation() == ui::Orientation::Vertical;
    DefinitionListe& liste = spalten ? static_cast<DefinitionListe&>(c->raster_->ColumnDefinitions())
                                     : static_cast<DefinitionListe&>(c->raster_->RowDefinitions());
    if (liste.Count() < 1) return;
    const double neu = liste.Alle()[0]->Tatsaechlich();
    // SplitterDistance refuses negative and non-finite values by throwing, so such a length is
    // filtered out before the set.
    if (std::isfinite(neu) && neu >= 0 && neu != c->SplitterDistance()) c->SetSplitterDistance(neu);
    return;
  }
}

void SplitContainer::Aktualisiere() {
  // The flag stops a nested call, should one of the writes below lead back here while the
  // definitions are half written.
  if (!raster_ || !teiler_ || !bereich1_ || !bereich2_ || schreibt_) return;
  schreibt_ = true;
  // Clears the flag on every way out of the function, an exception included; a flag left set would
  // block all later updates.
  struct Zurueck {
    bool& b;
    ~Zurueck() { b = false; }
  } zurueck{schreibt_};
  const bool spalten = Orientation() == ui::Orientation::Vertical;
  const bool zu1 = Panel1Collapsed(), zu2 = Panel2Collapsed();
  // Both definition lists keep three entries; the cross one is a single star.
  auto& zeilen = raster_->RowDefinitions();
  auto& spaltenDef = raster_->ColumnDefinitions();
  while (zeilen.Count() < 3) zeilen.Add(std::make_shared<RowDefinition>());
  while (spaltenDef.Count() < 3) spaltenDef.Add(std::make_shared<ColumnDefinition>());
  DefinitionListe& haupt = spalten ? static_cast<DefinitionListe&>(spaltenDef) : static_cast<DefinitionListe&>(zeilen);
  DefinitionListe& quer = spalten ? static_cast<DefinitionListe&>(zeilen) : static_cast<DefinitionListe&>(spaltenDef);
  // The cross list is rewritten in full because it was the main list before an orientation change
  // and may still hold panel lengths and minimums.
  for (std::int32_t i = 0; i < 3; ++i) {
    const auto& d = quer.Alle()[static_cast<std::size_t>(i)];
    d->SetzeMinimum(0);
    d->Setze(i == 0 ? GridLength::Star(1) : GridLength::Pixel(0));
  }
  const auto& d1 = haupt.Alle()[0];
  const auto& dt = haupt.Alle()[1];
  const auto& d2 = haupt.Alle()[2];
  const double gesamt = spalten ? raster_->Lage().Width : raster_->Lage().Height;
  if (zu1 || zu2) {
    // The minimums go to zero first, since a leftover minimum such as 25 would contradict the zero
    // length of a collapsed panel. With both panels collapsed, all three lengths are zero.
    d1->SetzeMinimum(0);
    d2->SetzeMinimum(0);
    d1->Setze(zu1 ? GridLength::Pixel(0) : GridLength::Star(1));
    d2->Setze(zu2 ? GridLength::Pixel(0) : GridLength::Star(1));
    dt->Setze(GridLength::Pixel(0));
  } else {
    d1->SetzeMinimum(Panel1MinSize());
    d2->SetzeMinimum(Panel2MinSize());
    dt->Setze(GridLength::Pixel(SplitterWidth()));
    // With a 300 wide grid, distance 100 and splitter 4, the second panel gets 300 - 100 - 4 = 196
    // pixels. Before the grid has a size, or when the result is negative, the else branch fixes
    // the first panel instead.
    const double zweite = gesamt - SplitterDistance() - SplitterWidth();
    if (FixedPanel() == ui::FixedPanel::Panel2 && gesamt > 0 && zweite >= 0) {
      d1->Setze(GridLength::Star(1));
      d2->Setze(GridLength::Pixel(zweite));
    } else {
      d1->Setze(GridLength::Pixel(SplitterDistance()));
      d2->Setze(GridLength::Star(1));
    }
  }
  dt->SetzeMinimum(0);
  const std::pair<UIElement*, std::int32_t> teile[] = {{bereich1_.get(), 0}, {teiler_.get(), 1}, {bereich2_.get(), 2}};
  for (const auto& [teil, platz] : teile) {
    // Row and column are both written, so a part leaves its old cell when the orientation flips:
    // the second panel moves from column 2, row 0 to column 0, row 2.
    Grid::SetColumn(teil, spalten ? platz : 0);
    Grid::SetRow(teil, spalten ? 0 : platz);
  }
  bereich1_->SetVisibility(zu1 ? Visibility::Collapsed : Visibility::Visible);
  bereich2_->SetVisibility(zu2 ? Visibility::Collapsed : Visibility::Visible);
  teiler_->SetVisibility(zu1 || zu2 ? Visibility::Collapsed : Visibility::Visible);
  teiler_->SetResizeDirection(spalten ? GridResizeDirection::Columns : GridResizeDirection::Rows);
  teiler_->SetResizeBehavior(GridResizeBehavior::PreviousAndNext);
  teiler_->SetIsEnabled(!IsSplitterFixed());
}

}  // namespace varnek::ui
