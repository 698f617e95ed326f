#include "ui/controls/listen/SearchBox.h"

#include "basis/Fehler.h"
#include "ui/controls/base/Button.h"
#include "ui/controls/base/ControlTemplate.h"
#include "ui/controls/base/DockPanel.h"
#include "ui/controls/base/Grid.h"
#include "ui/controls/base/PathIcon.h"
#include "ui/controls/base/Symbole.h"
#include "ui/controls/editing/TextBox.h"

namespace varnek::ui {

SearchBox::SearchBox() {
  static const bool einmal = [] {
    const Typ* typ = &KlassenTyp();
    EventManager::RegisterClassHandler<RoutedEventArgs>(typ, UIElement::GotFocusEvent, &FokusWechsel, true);
    EventManager::RegisterClassHandler<RoutedEventArgs>(typ, UIElement::LostFocusEvent, &FokusWechsel, true);
    return true;
  }();
  (void)einmal;
}

void SearchBox::FokusWechsel(UIElement& s, RoutedEventArgs&) {
  auto& box = static_cast<SearchBox&>(s);
  box.SetValue(FeldFokussiertPropertyKey, box.textteil_ && box.textteil_->IsFocused());
}

std::shared_ptr<FrameworkElement> SearchBox::Baue(VorlagenKontext* k, std::shared_ptr<Border> rahmen, Test symbolRechts,
                                                  Pinselrechnung symbolFarbe, std::shared_ptr<Popup> klappe) {
  if (!k) throw basis::ArgumentNullFehler("k");
  if (!rahmen) {
    rahmen = FrameworkElement::Neu<Border>();
    k->Binde(rahmen.get(), Border::BackgroundProperty, Control::BackgroundProperty);
    k->Binde(rahmen.get(), Border::BorderBrushProperty, Control::BorderBrushProperty);
    k->Binde(rahmen.get(), Border::BorderThicknessProperty, Control::BorderThicknessProperty);
    k->Binde(rahmen.get(), Border::CornerRadiusProperty, Control::CornerRadiusProperty);
  }
  auto dock = FrameworkElement::Neu<DockPanel>();

  auto symbol = k->Teil(u"PART_Suchsymbol", FrameworkElement::Neu<PathIcon>());
  symbol->SetWidth(14);
  symbol->SetHeight(14);
  symbol->SetData(Symbole::Suche());
  symbol->SetVerticalAlignment(VerticalAlignment::Center);
  symbol->SetIsHitTestVisible(false);
  if (symbolFarbe) k->Binde<TextElement::Pinsel>(symbol.get(), TextElement::ForegroundProperty, symbolFarbe);
  k->Binde<Thickness>(symbol.get(), FrameworkElement::MarginProperty, [symbolRechts](Control& c) {
    return symbolRechts && symbolRechts(c) ? Thickness{4, 0, 10, 0} : Thickness{10, 0, 4, 0};
  });
  k->Binde<ui::Dock>(symbol.get(), DockPanel::DockProperty, [symbolRechts](Control& c) {
    return symbolRechts && symbolRechts(c) ? ui::Dock::Right : ui::Dock::Left;
  });
  dock->Children().Add(symbol);

  auto knopf = k->Teil(u"PART_Loeschknopf", FrameworkElement::Neu<Button>());
  knopf->SetValue(DockPanel::DockProperty, ui::Dock::Right, Vorrang::Lokal);
  knopf->SetValue(UIElement::FocusableProperty, false, Vorrang::Lokal);
  knopf->SetValue(UIElement::IsTabStopProperty, false, Vorrang::Lokal);
  knopf->SetValue(Control::PaddingProperty, Thickness{6, 6, 6, 6}, Vorrang::Lokal);
  knopf->SetValue(Control::BackgroundProperty, TextElement::Pinsel{}, Vorrang::Lokal);
  knopf->SetValue(Control::BorderThicknessProperty, Thickness{}, Vorrang::Lokal);
  knopf->SetVerticalAlignment(VerticalAlignment::Center);
  knopf->SetMargin({0, 0, 4, 0});
  auto kreuz = FrameworkElement::Neu<PathIcon>();
  kreuz->SetWidth(10);
  kreuz->SetHeight(10);
  kreuz->SetData(Symbole::Schliessen());
  if (symbolFarbe) k->Binde<TextElement::Pinsel>(kreuz.get(), TextElement::ForegroundProperty, symbolFarbe);
  knopf->SetContent(Objekt(kreuz));
  k->Binde<ui::Visibility>(knopf.get(), UIElement::VisibilityProperty,
                           [](Control& c) {
                             const auto t = c.GetValue(TextProperty);
                             return t && !t->empty() ? ui::Visibility::Visible : ui::Visibility::Collapsed;
                           },
                           {TextProperty});
  dock->Children().Add(knopf);

  auto feld = k->Teil(u"PART_TextBox", FrameworkElement::Neu<TextBox>());
  feld->SetValue(Control::TemplateProperty, TextBoxBase::PlatzhalterVorlage(), Vorrang::Lokal);
  feld->SetValue(Control::BackgroundProperty, TextElement::Pinsel{}, Vorrang::Lokal);
  feld->SetValue(Control::BorderThicknessProperty, Thickness{}, Vorrang::Lokal);
  feld->SetValue(Control::PaddingProperty, Thickness{}, Vorrang::Lokal);
  feld->SetValue(FrameworkElement::MinHeightProperty, 0.0, Vorrang::Lokal);
  feld->SetVerticalAlignment(VerticalAlignment::Center);
  // With the icon on the right nothing else keeps the text off the frame's left edge.
  k->Binde<Thickness>(feld.get(), FrameworkElement::MarginProperty, [symbolRechts](Control& c) {
    return symbolRechts && symbolRechts(c) ? Thickness{10, 0, 0, 0} : Thickness{};
  });
  dock->Children().Add(feld);

  auto raster = FrameworkElement::Neu<Grid>();
  raster->Children().Add(rahmen);
  raster->Children().Add(dock);
  raster->Children().Add(klappe ? klappe : Klappe(k, nullptr));
  return raster;
}

std::shared_ptr<ControlTemplate> SearchBox::StandardVorlage() const {
  static const std::shared_ptr<ControlTemplate> vorlage = ControlTemplate::Fuer<SearchBox>(
      [](SearchBox&, VorlagenKontext& k) -> std::shared_ptr<FrameworkElement> { return Baue(&k, nullptr); });
  return vorlage;
}

}  // namespace varnek::ui
