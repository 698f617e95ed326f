/*
 * Routes input events to the box's virtual hooks and builds the template they work with. The first
 * box constructed registers the class handlers, which cast the sender back to its box and call the
 * hook. Applying a template looks up the text part by name and hands it the length limit; later
 * changes of the limit reach it through the property callback. The drop-down's list is bound to
 * the box's properties through the template context, so the parts need no code here to follow
 * them.
 */
#include "ui/controls/listen/AutoCompleteBox.h"

#include "basis/Fehler.h"
#include "ui/controls/base/ControlTemplate.h"
#include "ui/controls/base/Grid.h"
#include "ui/controls/base/ListBox.h"
#include "ui/controls/editing/TextBox.h"

namespace varnek::ui {

RoutedEventVon<SelectionChangedEventArgs>* const AutoCompleteBox::SelectionChangedEvent =
    EventManager::Register<SelectionChangedEventArgs, AutoCompleteBox>("SelectionChanged", RoutingStrategy::Bubble);

// Before a template is applied there is no text part, and OnApplyTemplate copies the limit later.
// The hook runs last, when the part already has the new limit.
void AutoCompleteBox::LaengeRueckruf(VarnekObject& o, const std::int32_t&, const std::int32_t& neu) {
  auto& box = static_cast<AutoCompleteBox&>(o);
  if (box.textteil_) box.textteil_->SetValue(TextBoxBase::MaxLengthProperty, neu, Vorrang::Lokal);
  box.OnEigenschaftGeaendert();
}

AutoCompleteBox::AutoCompleteBox() {
  // A static local runs its initialiser once, so the handlers are registered for the type and not
  // again for each box; a second registration would call the hooks twice.
  static const bool einmal = [] {
    const Typ* typ = &KlassenTyp();
    EventManager::RegisterClassHandler<RoutedEventArgs>(typ, TextBoxBase::TextChangedEvent,
                                                        [](UIElement& s, RoutedEventArgs& e) {
                                                          if (!e.Handled())
                                                            static_cast<AutoCompleteBox&>(s).OnTextteilGeaendert(e);
                                                        });
    EventManager::RegisterClassHandler<KeyEventArgs>(typ, UIElement::KeyDownEvent, [](UIElement& s, KeyEventArgs& e) {
      if (!e.Handled()) static_cast<AutoCompleteBox&>(s).OnTaste(e);
    });
    EventManager::RegisterClassHandler<RoutedEventArgs>(typ, UIElement::GotFocusEvent,
                                                        [](UIElement& s, RoutedEventArgs& e) {
                                                          if (!e.Handled())
                                                            static_cast<AutoCompleteBox&>(s).OnFokus(e, true);
                                                        });
    // Unlike the handlers above, this one has no Handled test and passes true at the end, so a
    // loss of focus reaches OnFokus even if it was already marked handled.
    EventManager::RegisterClassHandler<RoutedEventArgs>(
        typ, UIElement::LostFocusEvent,
        [](UIElement& s, RoutedEventArgs& e) { static_cast<AutoCompleteBox&>(s).OnFokus(e, false); }, true);
    return true;
  }();
  (void)einmal;
  // The text part is the tab stop: Tab into the box lands where typing goes.
  SetValue(UIElement::IsTabStopProperty, false, Vorrang::Theme);
}

// A template may lack the text part; the pointer is then null, and each use tests it.
void AutoCompleteBox::OnApplyTemplate() {
  textteil_ = GetTemplateChild<TextBox>(u"PART_TextBox", false);
  if (textteil_) textteil_->SetValue(TextBoxBase::MaxLengthProperty, MaxLength(), Vorrang::Lokal);
}

// Throws on a null context. A frame passed in keeps its own brushes and thickness; only one
// created here is bound to those of the box. Either way the list becomes its child.
std::shared_ptr<Popup> AutoCompleteBox::Klappe(VorlagenKontext* k, std::shared_ptr<Border> rahmen) {
  if (!k) throw basis::ArgumentNullFehler("k");
  auto liste = k->Teil(u"PART_SelectingItemsControl", FrameworkElement::Neu<ListBox>());
  // Local values clear the list's own background and border, so only the frame around it draws
  // them.
  liste->SetValue(Control::BackgroundProperty, TextElement::Pinsel{}, Vorrang::Lokal);
  liste->SetValue(Control::BorderThicknessProperty, Thickness{}, Vorrang::Lokal);
  // The list itself cannot take the focus away from the text field.
  liste->SetValue(UIElement::FocusableProperty, false, Vorrang::Lokal);
  k->Binde(liste.get(), FrameworkElement::MaxHeightProperty, MaxDropDownHeightProperty);
  k->Binde(liste.get(), ItemsControl::ItemTemplateProperty, ItemTemplateProperty);
  if (!rahmen) {
    rahmen = FrameworkElement::Neu<Border>();
    k->Binde(rahmen.get(), Border::BackgroundProperty, Control::BackgroundProperty);
    k->Binde(rahmen.get(), Border::BorderBrushProperty, Control::BorderBrushProperty);
    k->Binde(rahmen.get(), Border::BorderThicknessProperty, Control::BorderThicknessProperty);
  }
  rahmen->SetChild(liste);
  auto popup = FrameworkElement::Neu<Popup>(rahmen);
  popup->SetValue(Popup::StaysOpenProperty, true, Vorrang::Lokal);
  popup->SetValue(Popup::PlacementProperty, PlacementMode::Bottom, Vorrang::Lokal);
  popup->SetValue(Popup::PlacementTargetProperty, static_cast<UIElement*>(&k->Besitzer()), Vorrang::Lokal);
  return k->Teil(u"PART_Popup", popup);
}

// One template object is shared by all boxes. It holds no elements: the lambda makes new ones
// whenever it runs, so no part belongs to two boxes.
std::shared_ptr<ControlTemplate> AutoCompleteBox::Standard() {
  static const std::shared_ptr<ControlTemplate> vorlage = ControlTemplate::Fuer<AutoCompleteBox>(
      [](AutoCompleteBox&, VorlagenKontext& k) -> std::shared_ptr<FrameworkElement> {
        auto raster = FrameworkElement::Neu<Grid>();
        raster->Children().Add(k.Teil(u"PART_TextBox", FrameworkElement::Neu<TextBox>()));
        raster->Children().Add(Klappe(&k, nullptr));
        return raster;
      });
  return vorlage;
}

}  // namespace varnek::ui
