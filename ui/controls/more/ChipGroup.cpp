#include "ui/controls/more/ChipGroup.h"

#include "basis/Fehler.h"
#include "ui/controls/base/ControlTemplate.h"
#include "ui/controls/base/ScrollViewer.h"
#include "ui/controls/more/Chip.h"
#include "ui/controls/more/Chipreihe.h"

namespace varnek::ui {

ChipGroup::ChipGroup() {
  static const bool einmal = [] {
    const Typ* typ = &KlassenTyp();
    EventManager::RegisterClassHandler<RoutedEventArgs>(typ, UIElement::GotFocusEvent, &FokusErhalten, true);
    EventManager::RegisterClassHandler<KeyEventArgs>(typ, UIElement::KeyDownEvent, &TasteGedrueckt);
    EventManager::RegisterClassHandler<RoutedEventArgs>(typ, ToggleButton::CheckedEvent, &Geschaltet);
    EventManager::RegisterClassHandler<RoutedEventArgs>(typ, ToggleButton::UncheckedEvent, &Geschaltet);
    return true;
  }();
  (void)einmal;
  SetValue(ItemsPanelProperty, Panelvorlage(), Vorrang::Theme);
}

const std::shared_ptr<ItemsPanelTemplate>& ChipGroup::Panelvorlage() {
  static const auto vorlage = std::make_shared<ItemsPanelTemplate>(
      [] { return std::static_pointer_cast<Panel>(FrameworkElement::Neu<Chipreihe>()); });
  return vorlage;
}

std::shared_ptr<FrameworkElement> ChipGroup::Baue(VorlagenKontext* k) {
  if (!k) throw basis::ArgumentNullFehler("k");
  auto sv = k->Teil(u"PART_ScrollViewer", FrameworkElement::Neu<ScrollViewer>());
  sv->SetContent(ItemsControl::ElementPanel(k));
  sv->SetVerticalScrollBarVisibility(ScrollBarVisibility::Disabled);
  k->Binde<ScrollBarVisibility>(sv.get(), ScrollViewer::HorizontalScrollBarVisibilityProperty,
                                [](Control& c) {
                                  return static_cast<ChipGroup&>(c).IsSingleLine() ? ScrollBarVisibility::Auto
                                                                                   : ScrollBarVisibility::Disabled;
                                },
                                {IsSingleLineProperty});
  k->Binde(sv.get(), FrameworkElement::MarginProperty, Control::PaddingProperty);
  return sv;
}

std::shared_ptr<ControlTemplate> ChipGroup::StandardVorlage() const {
  static const std::shared_ptr<ControlTemplate> vorlage = ControlTemplate::Fuer<ChipGroup>(
      [](ChipGroup&, VorlagenKontext& k) -> std::shared_ptr<FrameworkElement> { return Baue(&k); });
  return vorlage;
}

bool ChipGroup::IsItemItsOwnContainerOverride(const Objekt& element) {
  return dynamic_cast<Chip*>(element.Element()) != nullptr;
}

std::shared_ptr<UIElement> ChipGroup::GetContainerForItemOverride() {
  auto chip = FrameworkElement::Neu<Chip>();
  chip->SetIsCheckable(true);
  return chip;
}

void ChipGroup::PrepareContainerForItemOverride(UIElement& container, const Objekt& element) {
  Selector::PrepareContainerForItemOverride(container, element);
  Spiegele(container);
}

void ChipGroup::Spiegele(UIElement& container) {
  auto* chip = dynamic_cast<Chip*>(&container);
  if (!chip) return;
  const bool gewaehlt = GetIsSelected(chip);
  if (chip->IsChecked() == gewaehlt) return;
  spiegelt_ = true;
  try {
    chip->SetIsChecked(gewaehlt);
  } catch (...) {
    spiegelt_ = false;
    throw;
  }
  spiegelt_ = false;
}

void ChipGroup::OnSelectionChanged(SelectionChangedEventArgs& e) {
  if (Panel* host = ElementHost())
    for (std::int32_t i = 0; i < host->KinderZahl(); ++i)
      if (auto* kind = dynamic_cast<UIElement*>(host->GetVisualChild(i))) Spiegele(*kind);
  Selector::OnSelectionChanged(e);
}

void ChipGroup::Geschaltet(UIElement& s, RoutedEventArgs& e) {
  auto& g = static_cast<ChipGroup&>(s);
  auto* chip = dynamic_cast<Chip*>(e.Source());
  if (g.spiegelt_ || !chip || ItemsControl::ItemsControlFromItemContainer(chip) != &g) return;
  const std::int32_t index = g.Generator().IndexFromContainer(chip);
  if (index < 0) return;
  const Objekt element = g.Generator().ItemFromContainer(chip);
  if (chip->IsChecked() == true) {
    if (g.SelectionMode() == ui::SelectionMode::Single)
      g.Modell().Waehle(element, index);
    else
      g.Modell().Fuege(element);
  } else if (g.IsSelectionRequired() && g.Modell().Zahl() == 1 && GetIsSelected(chip)) {
    // The last selected chip stays checked.
    g.Spiegele(*chip);
  } else {
    g.Modell().Entferne(element);
  }
}

void ChipGroup::FokusErhalten(UIElement& s, RoutedEventArgs& e) {
  auto& g = static_cast<ChipGroup&>(s);
  // The focused chip becomes the current item of the model, the start of the arrow keys.
  for (auto* v = static_cast<Visual*>(e.Source()); v && v != &g; v = v->VisualParent()) {
    auto* element = dynamic_cast<UIElement*>(v);
    if (element && ItemsControl::ItemsControlFromItemContainer(element) == &g) {
      const std::int32_t index = g.Generator().IndexFromContainer(element);
      if (index >= 0) g.Modell().SetzeAktuell(index);
      return;
    }
  }
}

void ChipGroup::TasteGedrueckt(UIElement& s, KeyEventArgs& e) {
  auto& g = static_cast<ChipGroup&>(s);
  if (e.Handled() || (e.Key() != Key::Left && e.Key() != Key::Right)) return;
  const std::int32_t schritt = e.Key() == Key::Right ? 1 : -1;
  const std::int32_t anzahl = g.Items().Count();
  std::int32_t i = g.Modell().Aktuell();
  for (i += schritt; i >= 0 && i < anzahl; i += schritt) {
    UIElement* c = g.Generator().ContainerFromIndex(i);
    if (c && c->Visibility() == Visibility::Visible && c->IsEnabled() && c->Focus()) {
      e.SetHandled(true);
      return;
    }
  }
}

}  // namespace varnek::ui
