#include "ui/controls/more/TabItem.h"

#include "ui/controls/base/Border.h"
#include "ui/controls/base/ContentPresenter.h"
#include "ui/controls/base/ControlTemplate.h"
#include "ui/controls/base/ItemsControl.h"
#include "ui/core/DragEventArgs.h"

namespace varnek::ui {

namespace {
const bool klassen = [] {
  UIElement::IsTabStopProperty->OverrideMetadata(&TabItem::KlassenTyp(), false);
  return true;
}();
}  // namespace

TabItem::TabItem() {
  (void)klassen;
  static const bool handler = [] {
    const Typ* typ = &KlassenTyp();
    EventManager::RegisterClassHandler<RoutedEventArgs>(typ, UIElement::GotFocusEvent, &Gefunden);
    EventManager::RegisterClassHandler<RoutedEventArgs>(typ, UIElement::LostFocusEvent, &Gefunden);
    EventManager::RegisterClassHandler<DragEventArgs>(typ, UIElement::DragEnterEvent, &Gefunden);
    EventManager::RegisterClassHandler<DragEventArgs>(typ, UIElement::DragOverEvent, &Gefunden);
    EventManager::RegisterClassHandler<DragEventArgs>(typ, UIElement::DragLeaveEvent, &Gefunden);
    EventManager::RegisterClassHandler<DragEventArgs>(typ, UIElement::DropEvent, &Abgelegt);
    EventManager::RegisterClassHandler<PointerEventArgs>(typ, UIElement::PointerPressedEvent, &Gedrueckt);
    return true;
  }();
  (void)handler;
  Automation().Setze(AutomationFeld::Rolle, AutomationRolle::Registerkarte);
}

ItemsControl* TabItem::Besitzer() const { return ItemsControl::ItemsControlFromItemContainer(this); }

// No tab control exists yet: the owner is found, and what it does with the tab is its business.
void TabItem::Gefunden(UIElement& s, RoutedEventArgs&) { (void)static_cast<TabItem&>(s).Besitzer(); }

void TabItem::Abgelegt(UIElement& s, DragEventArgs& e) {
  (void)static_cast<TabItem&>(s).Besitzer();
  e.SetHandled(true);
}

void TabItem::Gedrueckt(UIElement& s, PointerEventArgs& e) {
  if (e.Handled() || e.GeaenderteTaste() != ZeigerTasten::Links) return;
  (void)static_cast<TabItem&>(s).Besitzer();
}

std::shared_ptr<ControlTemplate> TabItem::StandardVorlage() const {
  static const std::shared_ptr<ControlTemplate> vorlage = ControlTemplate::Fuer<
      TabItem>([](TabItem&, VorlagenKontext& k) -> std::shared_ptr<FrameworkElement> {
    auto rand = FrameworkElement::Neu<Border>();
    static const std::shared_ptr<const Brush> durchsichtig = std::make_shared<SolidColorBrush>(Color{0, 255, 255, 255});
    k.Binde<std::shared_ptr<const Brush>>(rand.get(), Border::BackgroundProperty,
                                          [](Control& c) -> std::shared_ptr<const Brush> {
                                            auto b = c.Background();
                                            return b ? b : durchsichtig;
                                          },
                                          {Control::BackgroundProperty});
    k.Binde(rand.get(), Border::PaddingProperty, Control::PaddingProperty);
    rand->SetChild(HeaderedContentControl::Kopfdarsteller(&k));
    return rand;
  });
  return vorlage;
}

}  // namespace varnek::ui
