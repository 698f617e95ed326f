#include "ui/controls/listen/TreeView.h"

#include "basis/Fehler.h"
#include "ui/controls/base/ContentPresenter.h"
#include "ui/controls/base/ControlTemplate.h"
#include "ui/controls/base/PathIcon.h"
#include "ui/controls/base/StackPanel.h"
#include "ui/controls/base/Symbole.h"
#include "ui/controls/base/VirtualizingStackPanel.h"
#include "ui/controls/more/ToolTip.h"

namespace varnek::ui {

namespace {

const std::shared_ptr<ItemsPanelTemplate>& StandardPanel() {
  static const auto vorlage = std::make_shared<ItemsPanelTemplate>(
      [] { return std::static_pointer_cast<Panel>(std::make_shared<VirtualizingStackPanel>()); });
  return vorlage;
}

// Hit-testable, showing nothing.
const TextElement::Pinsel& Durchsichtig() {
  static const TextElement::Pinsel p = std::make_shared<SolidColorBrush>(Color{0, 255, 255, 255});
  return p;
}

bool Innen(const Visual* element, const Visual* container) {
  if (!container) return false;
  const Visual* v = element;
  for (std::int32_t n = 0; v && n < TreeViewItem::HoechsteSchritte; ++n, v = v->RoutenEltern())
    if (v == container) return true;
  return false;
}

}  // namespace

RoutedEventVon<SelectionChangedEventArgs>* const TreeView::SelectionChangedEvent =
    EventManager::Register<SelectionChangedEventArgs, TreeView>("SelectionChanged", RoutingStrategy::Bubble);
RoutedEventVon<CheckRegelArgs>* const TreeView::PreviewCheckRegelnAnwendenEvent =
    EventManager::Register<CheckRegelArgs, TreeView>("PreviewCheckRegelnAnwenden", RoutingStrategy::Tunnel);
RoutedEventVon<CheckRegelArgs>* const TreeView::CheckRegelnAnwendenEvent =
    EventManager::Register<CheckRegelArgs, TreeView>("CheckRegelnAnwenden", RoutingStrategy::Bubble);
RoutedEventVon<CheckStatesChangedArgs>* const TreeView::CheckStatesChangedEvent =
    EventManager::Register<CheckStatesChangedArgs, TreeView>("CheckStatesChanged", RoutingStrategy::Bubble);

// --- the tree -------------------------------------------------------------------------------

TreeView::TreeView() : modell_([this] { return Items().Count(); }, [this](std::int32_t i) { return LiesElement(i); }) {
  static const bool einmal = [] {
    const Typ* typ = &KlassenTyp();
    EventManager::RegisterClassHandler<KeyEventArgs>(typ, UIElement::KeyDownEvent, &TasteRunter);
    EventManager::RegisterClassHandler<RoutedEventArgs>(typ, UIElement::GotFocusEvent, &FokusErhalten);
    RegistriereZiehen();
    return true;
  }();
  (void)einmal;
  SetValue(ItemsPanelProperty, StandardPanel(), Vorrang::Theme);
}

void TreeView::RegistriereZiehen() {
  const Typ* typ = &KlassenTyp();
  EventManager::RegisterClassHandler<PointerEventArgs>(
      typ, UIElement::PreviewPointerPressedEvent,
      [](UIElement& s, PointerEventArgs& e) { static_cast<TreeView&>(s).OnZiehDruck(e); });
  EventManager::RegisterClassHandler<PointerEventArgs>(typ, UIElement::PreviewPointerReleasedEvent,
                                                       [](UIElement& s, PointerEventArgs& e) {
                                                         auto& baum = static_cast<TreeView&>(s);
                                                         baum.ziehbeginn_.Entschaerfe();
                                                         baum.OnZiehLos(e);
                                                       });
  const auto ziehen = [](UIElement& s, DragEventArgs& e) { static_cast<TreeView&>(s).OnZiehen(e); };
  EventManager::RegisterClassHandler<DragEventArgs>(typ, UIElement::DragEnterEvent, ziehen);
  EventManager::RegisterClassHandler<DragEventArgs>(typ, UIElement::DragOverEvent, ziehen);
  EventManager::RegisterClassHandler<DragEventArgs>(typ, UIElement::DragLeaveEvent, [](UIElement& s, DragEventArgs&) {
    static_cast<TreeView&>(s).marke_.Verberge();
  });
  EventManager::RegisterClassHandler<DragEventArgs>(
      typ, UIElement::DropEvent, [](UIElement& s, DragEventArgs& e) { static_cast<TreeView&>(s).OnAbgelegt(e); });
}

std::shared_ptr<ControlTemplate> TreeView::StandardVorlage() const {
  static const std::shared_ptr<ControlTemplate> vorlage = ControlTemplate::Fuer<TreeView>(
      [](TreeView&, VorlagenKontext& k) -> std::shared_ptr<FrameworkElement> { return ListBox::Rahmen(&k); });
  return vorlage;
}

void TreeView::TasteRunter(UIElement& s, KeyEventArgs& e) {
  if (!e.Handled()) static_cast<TreeView&>(s).OnTaste(e);
}

void TreeView::FokusErhalten(UIElement& s, RoutedEventArgs& e) {
  if (e.Source() == &s) static_cast<TreeView&>(s).OnFokussiert();
}

// --- the row --------------------------------------------------------------------------------

TreeViewItem::TreeViewItem() {
  static const bool einmal = [] {
    const Typ* typ = &KlassenTyp();
    EventManager::RegisterClassHandler<PointerEventArgs>(typ, UIElement::PointerPressedEvent, &Gedrueckt);
    EventManager::RegisterClassHandler<RoutedEventArgs>(typ, UIElement::GotFocusEvent, &FokusErhalten);
    return true;
  }();
  (void)einmal;
}

TreeView* TreeViewItem::Baum() const {
  const Visual* v = VisualParent();
  for (std::int32_t n = 0; v && n < HoechsteSchritte; ++n, v = v->VisualParent())
    if (auto* baum = dynamic_cast<const TreeView*>(v)) return const_cast<TreeView*>(baum);
  return nullptr;
}

std::shared_ptr<Border> TreeViewItem::Zeile(VorlagenKontext* k, std::shared_ptr<UIElement> zeichen,
                                            const std::vector<std::shared_ptr<UIElement>>& teile, bool mitFlaeche) {
  if (!k) throw basis::ArgumentNullFehler("k");
  if (!zeichen) throw basis::ArgumentNullFehler("zeichen");
  auto reihe = FrameworkElement::Neu<StackPanel>();
  reihe->SetValue(StackPanel::OrientationProperty, Orientation::Horizontal, Vorrang::Lokal);

  auto einzug = FrameworkElement::Neu<Border>();
  k->Binde(einzug.get(), FrameworkElement::WidthProperty, EinzugProperty);
  reihe->Children().Add(einzug);

  auto aufklapper = k->Teil(u"PART_Aufklapper", FrameworkElement::Neu<Border>());
  aufklapper->SetWidth(16);
  aufklapper->SetHeight(16);
  aufklapper->SetBackground(Durchsichtig());
  aufklapper->SetVerticalAlignment(VerticalAlignment::Center);
  aufklapper->SetChild(std::move(zeichen));
  k->Binde<ui::Visibility>(
      aufklapper.get(), UIElement::VisibilityProperty,
      [](Control& c) { return c.GetValue(HatKinderProperty) ? ui::Visibility::Visible : ui::Visibility::Hidden; },
      {HatKinderProperty});
  reihe->Children().Add(aufklapper);

  for (const auto& teil : teile)
    if (teil) reihe->Children().Add(teil);
  reihe->Children().Add(ContentControl::Darsteller(k));

  auto rand = FrameworkElement::Neu<Border>();
  if (mitFlaeche) k->Binde(rand.get(), Border::BackgroundProperty, Control::BackgroundProperty);
  rand->SetChild(reihe);
  return rand;
}

std::shared_ptr<Border> TreeViewItem::Kaestchen(VorlagenKontext* k, std::shared_ptr<CheckBox> anzeige) {
  if (!k) throw basis::ArgumentNullFehler("k");
  if (!anzeige) throw basis::ArgumentNullFehler("anzeige");
  anzeige->SetValue(ToggleButton::IsThreeStateProperty, true, Vorrang::Lokal);
  anzeige->SetValue(UIElement::FocusableProperty, false, Vorrang::Lokal);
  anzeige->SetIsHitTestVisible(false);
  k->Binde(anzeige.get(), ToggleButton::IsCheckedProperty, IsCheckedProperty);
  k->Binde<bool>(anzeige.get(), UIElement::IsEnabledProperty, [](Control& c) { return !c.GetValue(IsLockedProperty); },
                 {IsLockedProperty});
  auto rand = k->Teil(u"PART_Kaestchen", FrameworkElement::Neu<Border>());
  rand->SetMinWidth(20);
  rand->SetMinHeight(20);
  rand->SetBackground(Durchsichtig());
  rand->SetVerticalAlignment(VerticalAlignment::Center);
  rand->SetMargin({0, 0, 4, 0});
  k->Binde<ui::Visibility>(
      rand.get(), UIElement::VisibilityProperty,
      [](Control& c) { return c.GetValue(HatHakenProperty) ? ui::Visibility::Visible : ui::Visibility::Collapsed; },
      {HatHakenProperty});
  k->Binde(rand.get(), ToolTipService::ToolTipProperty, SperrgrundProperty);
  rand->SetChild(std::move(anzeige));
  return rand;
}

std::shared_ptr<ControlTemplate> TreeViewItem::StandardVorlage() const {
  static const std::shared_ptr<ControlTemplate> vorlage =
      ControlTemplate::Fuer<TreeViewItem>([](TreeViewItem&, VorlagenKontext& k) -> std::shared_ptr<FrameworkElement> {
        // The glyph of this layer: the built-in chevrons (the Fluent template draws its own).
        auto zeichen = FrameworkElement::Neu<PathIcon>();
        zeichen->SetWidth(12);
        zeichen->SetHeight(12);
        k.Binde<PathIcon::Geometrie>(zeichen.get(), PathIcon::DataProperty,
                                     [](Control& c) {
                                       return c.GetValue(IsExpandedProperty) ? Symbole::ChevronUnten()
                                                                             : Symbole::ChevronRechts();
                                     },
                                     {IsExpandedProperty});
        auto haken = FrameworkElement::Neu<CheckBox>();
        haken->Automation().Setze(AutomationFeld::Rolle, AutomationRolle::Kontrollkaestchen);
        return Zeile(&k, zeichen, {Kaestchen(&k, haken)});
      });
  return vorlage;
}

void TreeViewItem::Gedrueckt(UIElement& s, PointerEventArgs& e) {
  if (e.Handled()) return;
  const bool links = e.GeaenderteTaste() == ZeigerTasten::Links;
  if (!links && e.GeaenderteTaste() != ZeigerTasten::Rechts) return;
  auto& zeile = static_cast<TreeViewItem&>(s);
  TreeView* baum = zeile.Baum();
  if (!baum) return;
  bool aufklapper = false;
  bool kaestchen = false;
  if (links) {
    aufklapper = Innen(e.Source(), zeile.GetTemplateChild<FrameworkElement>(u"PART_Aufklapper", false).get());
    kaestchen = Innen(e.Source(), zeile.GetTemplateChild<FrameworkElement>(u"PART_Kaestchen", false).get());
  }
  baum->OnZeileGedrueckt(zeile, e, aufklapper, kaestchen);
  if (links) e.SetHandled(true);
}

void TreeViewItem::FokusErhalten(UIElement& s, RoutedEventArgs& e) {
  if (e.Source() != &s) return;
  auto& zeile = static_cast<TreeViewItem&>(s);
  if (TreeView* baum = zeile.Baum()) baum->OnZeileFokussiert(zeile);
}

}  // namespace varnek::ui
