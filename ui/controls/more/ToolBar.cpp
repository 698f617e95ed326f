/*
 * Lays out a bar of items and moves those that do not fit into a popup list behind a button.
 * ToolBarPanel decides during its measure which items overflow, marks and hides them, and reports
 * to ToolBar through MeldeUeberlauf. That sets HasOverflowItems, which shows the button, and
 * refreshes an open list. The hidden items stay children of the panel; the list holds newly built
 * entries that run the action of their item. Baue creates the parts and ToolBar keeps weak
 * references to them, so methods that use the parts must cope with their absence before a template
 * is applied.
 */
#include "ui/controls/more/ToolBar.h"

#include <algorithm>
#include <limits>

#include "basis/Fehler.h"
#include "ui/controls/base/Border.h"
#include "ui/controls/base/Button.h"
#include "ui/controls/base/ContentControl.h"
#include "ui/controls/base/ControlTemplate.h"
#include "ui/controls/base/Ellipse.h"
#include "ui/controls/base/StackPanel.h"
#include "ui/controls/base/Standardtexte.h"
#include "ui/controls/base/TextElement.h"
#include "ui/controls/base/ToggleButton.h"
#include "ui/controls/more/Popup.h"
#include "ui/controls/more/Separator.h"
#include "ui/controls/more/Thumb.h"
#include "ui/core/Cursor.h"
#include "ui/theme/Fluent.h"
#include "ui/theme/Style.h"

namespace varnek::ui {

// Resources are looked up with the address of these keys, so a style for toolbar items has to be
// registered under these very objects.
const ImpliziteRessourcen::StilSchluessel ToolBar::ButtonStyleKey{"ToolBar.Button"};
const ImpliziteRessourcen::StilSchluessel ToolBar::ToggleButtonStyleKey{"ToolBar.ToggleButton"};
const ImpliziteRessourcen::StilSchluessel ToolBar::SeparatorStyleKey{"ToolBar.Separator"};
const ImpliziteRessourcen::StilSchluessel ToolBar::VerticalSeparatorStyleKey{"ToolBar.VerticalSeparator"};

namespace {
// Exactly a separator: a control derived from it may be anything.
bool IstTrenner(const UIElement& element) { return &element.ObjektTyp() == &Separator::KlassenTyp(); }

// The operation a click on the button runs (toggling included), as its accessibility action
// runs it; nothing for a disabled button.
void Loese(UIElement& element) {
  // An element without an action is passed over. The enabled state is read at the moment of the
  // call, so an item disabled after its entry was built does not run.
  const auto& aktion = element.Automation().Aktion();
  if (!aktion || !element.IsEnabled()) return;
  const AutomationAktionen a = element.Automation().Aktionen();
  // Invoking comes before toggling, so an element that offers both runs one action only.
  if (Hat(a, AutomationAktionen::Ausloesen))
    aktion(AutomationAktionen::Ausloesen);
  else if (Hat(a, AutomationAktionen::Umschalten))
    aktion(AutomationAktionen::Umschalten);
}

// Length along the bar. Together with Quer it lets the panel use one calculation for both
// directions: a size of 30 by 20 gives 30 and 20 in a horizontal bar, 20 and 30 in a vertical one.
double Haupt(Size s, bool waagrecht) { return waagrecht ? s.Width : s.Height; }
double Quer(Size s, bool waagrecht) { return waagrecht ? s.Height : s.Width; }
}  // namespace

ToolBar::ToolBar() {
  // Given at the theme level, which leaves the local level free for a panel chosen by the user of
  // the toolbar.
  SetValue(ItemsPanelProperty, Panelvorlage(), Vorrang::Theme);
  Automation().Setze(AutomationFeld::Rolle, AutomationRolle::Werkzeugleiste);
}

// The accessors for attached values throw on a null element, whereas KannUeberlaufen and
// MesseLeiste accept null.
ui::OverflowMode ToolBar::GetOverflowMode(const UIElement* element) {
  if (!element) throw basis::ArgumentNullFehler("element");
  return element->GetValue(OverflowModeProperty);
}

void ToolBar::SetOverflowMode(UIElement* element, ui::OverflowMode v) {
  if (!element) throw basis::ArgumentNullFehler("element");
  element->SetValue(OverflowModeProperty, v);
}

bool ToolBar::GetIsOverflowItem(const UIElement* element) {
  if (!element) throw basis::ArgumentNullFehler("element");
  return element->GetValue(IsOverflowItemProperty);
}

std::optional<std::u16string> ToolBar::GetOverflowText(const UIElement* element) {
  if (!element) throw basis::ArgumentNullFehler("element");
  return element->GetValue(OverflowTextProperty);
}

void ToolBar::SetOverflowText(UIElement* element, std::optional<std::u16string> v) {
  if (!element) throw basis::ArgumentNullFehler("element");
  element->SetValue(OverflowTextProperty, std::move(v));
}

// Only buttons and plain separators can go to the list, because Listeneintrag can build an entry
// only for these. The panel treats everything else as OverflowMode::Never, whatever mode is set on
// it.
bool ToolBar::KannUeberlaufen(const UIElement* element) {
  return element && (dynamic_cast<const ButtonBase*>(element) || IstTrenner(*element));
}

// Writes through the property key and only on a real change, so repeated measures with the same
// result set nothing.
void ToolBar::SetzeIstUeberlauf(UIElement* element, bool ueberlauf) {
  if (!element) throw basis::ArgumentNullFehler("element");
  if (element->GetValue(IsOverflowItemProperty) != ueberlauf) element->SetValue(IsOverflowItemPropertyKey, ueberlauf);
}

// Only a direct child of a ToolBarPanel has an effect here; with another parent, or none, the cast
// gives null and nothing happens.
void ToolBar::MesseLeiste(UIElement* element) {
  if (!element) return;
  if (auto* panel = dynamic_cast<ToolBarPanel*>(element->VisualParent())) panel->InvalidateMeasure();
}

// Called by the panel at the end of each of its measures, so it must be cheap when nothing has
// changed: the flag is compared first, and FuelleListe returns early for an unchanged set.
void ToolBar::MeldeUeberlauf(bool hat) {
  if (HasOverflowItems() != hat) SetValue(HasOverflowItemsPropertyKey, hat);
  // Nothing hidden, nothing to show: an open overflow closes.
  if (!hat && IsOverflowOpen()) SetIsOverflowOpen(false);
  if (IsOverflowOpen()) FuelleListe();
}

// Reads the flags from the panel's children, so the result reflects the last measure and keeps the
// order of the children.
std::vector<UIElement*> ToolBar::Ueberlaufelemente() const {
  std::vector<UIElement*> v;
  Panel* host = ElementHost();
  if (!host) return v;
  for (std::int32_t i = 0; i < host->KinderZahl(); ++i)
    if (auto* e = dynamic_cast<UIElement*>(host->GetVisualChild(i)); e && GetIsOverflowItem(e)) v.push_back(e);
  return v;
}

Popup* ToolBar::Ueberlaufliste() const { return liste_.lock().get(); }

// Closing does not clear the entries; they stay in their panel until the next opening. The check
// of IsOverflowOpen keeps these old entries out of the result.
std::vector<UIElement*> ToolBar::Listeneintraege() const {
  std::vector<UIElement*> v;
  auto eintraege = eintraege_.lock();
  if (!eintraege || !IsOverflowOpen()) return v;
  for (std::int32_t i = 0; i < eintraege->KinderZahl(); ++i)
    if (auto* e = dynamic_cast<UIElement*>(eintraege->GetVisualChild(i))) v.push_back(e);
  return v;
}

// The first source that has a text wins: the overflow text set on the element, then its content if
// that is text, then its accessibility name. An overflow text that is set but empty counts as set.
std::u16string ToolBar::Ueberlauftext(const UIElement& element) {
  if (auto text = GetOverflowText(&element)) return *text;
  if (const auto* c = dynamic_cast<const ContentControl*>(&element))
    if (const std::u16string* t = c->Content().Text()) return *t;
  return element.Automation().Name();
}

// Without a template there is no popup yet and the call does nothing; Baue calls it again if the
// toolbar is open by then.
void ToolBar::UeberlaufOffenGeaendert(bool offen) {
  auto liste = liste_.lock();
  if (!liste) return;
  if (offen) {
    // Fresh entries on each opening: states of the hidden items may have changed meanwhile.
    gelistet_.clear();
    if (auto eintraege = eintraege_.lock()) eintraege->Children().Clear();
    FuelleListe();
    // A press on the overflow button reaches the button, which then closes the list.
    if (auto knopf = ueberlauf_.lock()) liste->Eintrag()->SetDurchlass(knopf);
  }
  // The comparison ends the round trip: a popup that closed by itself sets IsOverflowOpen to false
  // and so may lead back here, where nothing is left to do.
  if (liste->IsOpen() != offen) liste->SetIsOpen(offen);
}

// Rebuilds the entries only if the hidden items or their order differ from those listed last. An
// open list therefore keeps its controls through measures that hide the same items.
void ToolBar::FuelleListe() {
  auto eintraege = eintraege_.lock();
  Panel* host = ElementHost();
  if (!eintraege || !host) return;
  // Strong references, so the items live on while their entries are built after the snapshot has
  // been returned.
  std::vector<std::shared_ptr<UIElement>> versteckt;
  VisualStand stand = host->NimmKinderStand();
  for (std::int32_t i = 0; i < stand.Anzahl; ++i)
    if (auto e = std::dynamic_pointer_cast<UIElement>(stand.Feld->Plaetze[static_cast<std::size_t>(i)]);
        e && GetIsOverflowItem(e.get()))
      versteckt.push_back(std::move(e));
  stand.Dispose();
  bool gleich = versteckt.size() == gelistet_.size();
  // An item that has died locks to null and never equals a hidden one, so a list naming it is
  // rebuilt.
  for (std::size_t i = 0; gleich && i < versteckt.size(); ++i) gleich = gelistet_[i].lock() == versteckt[i];
  if (gleich) return;
  eintraege->Children().Clear();
  gelistet_.clear();
  for (const auto& e : versteckt) {
    gelistet_.push_back(e);
    if (auto eintrag = Listeneintrag(e)) eintraege->Children().Add(std::move(eintrag));
  }
}

// Builds a new control for a hidden item instead of moving the item, which stays in the toolbar's
// panel and can reappear there at the next measure.
std::shared_ptr<UIElement> ToolBar::Listeneintrag(const std::shared_ptr<UIElement>& element) {
  std::shared_ptr<ui::Style> stil;
  if (IstTrenner(*element)) {
    // Across the list: a line 1 high.
    auto trenner = FrameworkElement::Neu<Separator>();
    if (TryFindResource(&VerticalSeparatorStyleKey, stil) && stil)
      trenner->SetValue(FrameworkElement::StyleProperty, stil, Vorrang::Theme);
    return trenner;
  }
  std::shared_ptr<ButtonBase> knopf;
  if (auto* schalter = dynamic_cast<const ToggleButton*>(element.get())) {
    auto kopie = FrameworkElement::Neu<ToggleButton>();
    // The copy takes over the checked state once, when it is built. A click then runs the toggle
    // on the hidden item itself through Loese, and the next opening copies the new state.
    kopie->SetIsChecked(schalter->IsChecked());
    knopf = kopie;
  } else {
    knopf = FrameworkElement::Neu<Button>();
  }
  // The key is chosen from the new control, so an entry for any button that is not a ToggleButton
  // gets the plain button style.
  if (const auto* schluessel = Stilschluessel(*knopf); schluessel && TryFindResource(schluessel, stil) && stil)
    knopf->SetValue(FrameworkElement::StyleProperty, stil, Vorrang::Theme);
  knopf->SetContent(Objekt(Ueberlauftext(*element)));
  knopf->SetHorizontalAlignment(HorizontalAlignment::Stretch);
  // Stretched, so the label (drawn from the left) takes presses across the whole entry.
  knopf->SetValue(Control::HorizontalContentAlignmentProperty, HorizontalAlignment::Stretch);
  knopf->SetIsEnabled(element->IsEnabled());
  // Weak, so an entry does not keep an item alive that has been removed from the toolbar; a click
  // on such an entry just closes the list.
  std::weak_ptr<UIElement> ziel = element;
  knopf->AddHandler(ButtonBase::ClickEvent,
                    RoutedEventHandler<RoutedEventArgs>::Neu([this, ziel](UIElement&, RoutedEventArgs& e) {
                      // The entry's own click ends here; what the user asked for is the hidden
                      // item's action below.
                      e.SetHandled(true);
                      // Closed first: the click may open something of its own.
                      SetIsOverflowOpen(false);
                      if (auto z = ziel.lock()) Loese(*z);
                    }));
  return knopf;
}

// The list opens below a horizontal bar and to the right of a vertical one, so it does not cover
// the items. Called for a new template and for each change of direction.
void ToolBar::Platziere() {
  if (auto liste = liste_.lock())
    liste->SetValue(Popup::PlacementProperty,
                    Orientation() == ui::Orientation::Horizontal ? PlacementMode::Bottom : PlacementMode::Right,
                    Vorrang::Lokal);
}

// Example: items 210 long in a bar of 200 overflow in the first pass, which shows the button. If
// that takes 30, the second pass leaves 170 for the items and may hide one more. There is one
// repeat at most, so the measure cannot loop.
Size ToolBar::MeasureOverride(Size verfuegbar) {
  const bool vorher = HasOverflowItems();
  Size g = ItemsControl::MeasureOverride(verfuegbar);
  if (HasOverflowItems() != vorher) {
    // The overflow button came or went inside this pass, after the grid had measured it; a
    // change during a measure is not seen by the layout, so the grid measures once more.
    if (auto raster = raster_.lock()) raster->InvalidateMeasure();
    g = ItemsControl::MeasureOverride(verfuegbar);
  }
  return g;
}

// The base class prepares the container first; the style is then chosen by the type of the
// finished container.
void ToolBar::PrepareContainerForItemOverride(UIElement& container, const Objekt& element) {
  ItemsControl::PrepareContainerForItemOverride(container, element);
  WaehleStil(container);
}

void ToolBar::ClearContainerForItemOverride(UIElement& container, const Objekt& element) {
  // The panel hid this container with a local Visibility. Both marks are removed, or the element
  // would stay invisible when used elsewhere.
  if (container.GetValue(IsOverflowItemProperty)) {
    SetzeIstUeberlauf(&container, false);
    container.ClearValue(UIElement::VisibilityProperty, Vorrang::Lokal);
  }
  // Only the style this toolbar gave: an implicit style on the same level stays.
  std::shared_ptr<ui::Style> stil;
  if (const auto* schluessel = Stilschluessel(container); schluessel && TryFindResource(schluessel, stil) && stil &&
                                                          container.GetValue(FrameworkElement::StyleProperty) == stil)
    container.ClearValue(FrameworkElement::StyleProperty, Vorrang::Theme);
  ItemsControl::ClearContainerForItemOverride(container, element);
}

// ToggleButton is asked for before ButtonBase, because it is one too and would otherwise get the
// plain button style. Only the separator's key depends on the direction. Null means that the
// toolbar gives no style.
const ImpliziteRessourcen::StilSchluessel* ToolBar::Stilschluessel(const UIElement& element) const {
  if (dynamic_cast<const ToggleButton*>(&element)) return &ToggleButtonStyleKey;
  if (dynamic_cast<const ButtonBase*>(&element)) return &ButtonStyleKey;
  if (IstTrenner(element))
    return Orientation() == ui::Orientation::Horizontal ? &SeparatorStyleKey : &VerticalSeparatorStyleKey;
  return nullptr;
}

// If no resource is found under the key, the element keeps the style it has.
void ToolBar::WaehleStil(UIElement& element) {
  const auto* schluessel = Stilschluessel(element);
  std::shared_ptr<ui::Style> stil;
  if (schluessel && TryFindResource(schluessel, stil) && stil)
    element.SetValue(FrameworkElement::StyleProperty, stil, Vorrang::Theme);
}

// Brings everything that depends on the direction up to date: separator styles, grid, popup
// placement and panel measure. Buttons keep their style, as their key is the same in both
// directions.
void ToolBar::RichtungGeaendert() {
  for (std::int32_t i = 0; i < Items().Count(); ++i)
    if (auto* e = dynamic_cast<UIElement*>(Generator().ContainerFromIndex(i)); e && IstTrenner(*e)) WaehleStil(*e);
  auto raster = raster_.lock();
  auto griff = griff_.lock();
  auto elemente = elemente_.lock();
  auto ueberlauf = ueberlauf_.lock();
  // Before the template is built the parts are missing; Baue then arranges the grid itself with
  // the current direction.
  if (raster && griff && elemente && ueberlauf) OrdneRaster(*raster, *griff, *elemente, *ueberlauf);
  Platziere();
  if (Panel* p = ElementHost()) p->InvalidateMeasure();
}

// Can run again on the same grid: missing definitions are added up to three, existing ones are
// only set anew. Horizontal gives the columns Auto, Star, Auto and the rows Star, Auto, Auto;
// vertical swaps the two sets. The two unused lines across hold no part and so take no room.
void ToolBar::OrdneRaster(Grid& raster, UIElement& griff, UIElement& elemente, UIElement& ueberlauf) {
  const bool waagrecht = Orientation() == ui::Orientation::Horizontal;
  while (raster.ColumnDefinitions().Count() < 3) raster.ColumnDefinitions().Add(std::make_shared<ColumnDefinition>());
  while (raster.RowDefinitions().Count() < 3) raster.RowDefinitions().Add(std::make_shared<RowDefinition>());
  // Along the main axis: grip and button as they need, the items the rest; across: one line.
  for (std::int32_t i = 0; i < 3; ++i) {
    const GridLength haupt = i == 1 ? GridLength::Star(1) : GridLength::Auto();
    const GridLength quer = i == 0 ? GridLength::Star(1) : GridLength::Auto();
    raster.ColumnDefinitions().Alle()[static_cast<std::size_t>(i)]->Setze(waagrecht ? haupt : quer);
    raster.RowDefinitions().Alle()[static_cast<std::size_t>(i)]->Setze(waagrecht ? quer : haupt);
  }
  const std::pair<UIElement*, std::int32_t> teile[] = {{&griff, 0}, {&elemente, 1}, {&ueberlauf, 2}};
  for (const auto& [teil, platz] : teile) {
    Grid::SetColumn(teil, waagrecht ? platz : 0);
    Grid::SetRow(teil, waagrecht ? 0 : platz);
  }
}

// Draws three dots as a grip. The template is built once and shared by the thumbs that use it, so
// anything that differs between them has to come through bindings.
const std::shared_ptr<ControlTemplate>& ToolBar::Griffvorlage() {
  static const std::shared_ptr<ControlTemplate> vorlage =
      ControlTemplate::Fuer<Thumb>([](Thumb&, VorlagenKontext& k) -> std::shared_ptr<FrameworkElement> {
        auto stapel = FrameworkElement::Neu<StackPanel>();
        stapel->SetHorizontalAlignment(HorizontalAlignment::Center);
        stapel->SetVerticalAlignment(VerticalAlignment::Center);
        stapel->SetSpacing(3);
        stapel->SetOpacity(0.6);
        for (int i = 0; i < 3; ++i) {
          auto punkt = FrameworkElement::Neu<Ellipse>();
          punkt->SetWidth(3);
          punkt->SetHeight(3);
          k.Binde<std::shared_ptr<const Brush>>(punkt.get(), Shape::FillProperty,
                                                [](Control& c) { return TextElement::WirksamerVordergrund(&c); },
                                                {Control::ForegroundProperty});
          stapel->FuegeHinzu(punkt);
        }
        // A thumb with a set width stacks its dots vertically. Without one, Width is NaN, the
        // comparison fails and the dots lie side by side.
        k.Binde<ui::Orientation>(stapel.get(), StackPanel::OrientationProperty,
                                 [](Control& c) {
                                   const double w = c.Width();
                                   return w > 0 && std::isfinite(w) ? ui::Orientation::Vertical
                                                                    : ui::Orientation::Horizontal;
                                 },
                                 {FrameworkElement::WidthProperty});
        auto rand = FrameworkElement::Neu<Border>();
        static const std::shared_ptr<const Brush> durchsichtig = std::make_shared<SolidColorBrush>(Color{0, 0, 0, 0});
        rand->SetBackground(durchsichtig);
        rand->SetChild(stapel);
        return rand;
      });
  return vorlage;
}

// One template for all toolbars; each use of it creates a new ToolBarPanel.
const std::shared_ptr<ItemsPanelTemplate>& ToolBar::Panelvorlage() {
  static const auto vorlage = std::make_shared<ItemsPanelTemplate>(
      [] { return std::static_pointer_cast<Panel>(FrameworkElement::Neu<ToolBarPanel>()); });
  return vorlage;
}

// Builds the visual tree: a border around a grid with grip, items panel, overflow button and
// popup. The overflow parts are connected only if the owner is a ToolBar; for another owner the
// button stays collapsed and there is no list.
std::shared_ptr<FrameworkElement> ToolBar::Baue(VorlagenKontext* k) {
  if (!k) throw basis::ArgumentNullFehler("k");
  auto griff = k->Teil(u"PART_Griff", FrameworkElement::Neu<Thumb>());
  // Collapsed from the start, so the grip takes no room until it is made visible.
  griff->SetVisibility(Visibility::Collapsed);
  static const std::shared_ptr<const ui::Cursor> kreuz = std::make_shared<ui::Cursor>(CursorArt::SizeAll);
  griff->SetCursor(kreuz);
  griff->SetTemplate(Griffvorlage());
  auto elemente = ItemsControl::ElementPanel(k);
  auto knopf = k->Teil(u"PART_Ueberlauf", FrameworkElement::Neu<Button>());
  knopf->SetContent(Objekt(u"…"));
  knopf->SetPadding(Thickness{8, 2, 8, 2});
  knopf->SetVisibility(Visibility::Collapsed);
  knopf->Automation().Setze(AutomationFeld::Name, std::u16string(Standardtexte::Text(Standardtext::WeitereOptionen)));
  auto raster = FrameworkElement::Neu<Grid>();
  raster->FuegeHinzu(griff);
  raster->FuegeHinzu(elemente);
  raster->FuegeHinzu(knopf);
  if (auto* leiste = dynamic_cast<ToolBar*>(&k->Besitzer())) {
    // The overflow button shows while items are hidden and opens or closes their list.
    k->Binde<ui::Visibility>(knopf.get(), UIElement::VisibilityProperty,
                             [](Control& c) {
                               return static_cast<ToolBar&>(c).HasOverflowItems() ? Visibility::Visible
                                                                                  : Visibility::Collapsed;
                             },
                             {HasOverflowItemsProperty});
    knopf->AddHandler(ButtonBase::ClickEvent,
                      RoutedEventHandler<RoutedEventArgs>::Neu([leiste](UIElement&, RoutedEventArgs& e) {
                        e.SetHandled(true);
                        leiste->SetIsOverflowOpen(!leiste->IsOverflowOpen());
                      }));
    // The list of hidden items, in a popup at the button; it takes no room in the grid.
    auto eintraege = FrameworkElement::Neu<StackPanel>();
    auto rahmen = FrameworkElement::Neu<Border>();
    k->Binde<std::shared_ptr<const Brush>>(rahmen.get(), Border::BackgroundProperty, Control::BackgroundProperty);
    // The popup needs a visible edge against the content below it, so without a BorderBrush on the
    // toolbar the theme's edge colour is used. The toolbar's own border further down has no such
    // fallback.
    k->Binde<std::shared_ptr<const Brush>>(rahmen.get(), Border::BorderBrushProperty,
                                           [](Control& c) -> std::shared_ptr<const Brush> {
                                             std::shared_ptr<const Brush> b = c.BorderBrush();
                                             if (!b && !c.TryFindResource(&Fluent_Farben::Rand, b)) b = nullptr;
                                             return b;
                                           },
                                           {Control::BorderBrushProperty});
    rahmen->SetBorderThickness({1, 1, 1, 1});
    k->Binde(rahmen.get(), Border::CornerRadiusProperty, Control::CornerRadiusProperty);
    k->Binde(rahmen.get(), Border::PaddingProperty, Control::PaddingProperty);
    rahmen->SetChild(eintraege);
    auto liste = k->Teil(u"PART_Ueberlaufliste", FrameworkElement::Neu<Popup>(rahmen));
    // The popup may close by itself; the Closed handler below then brings IsOverflowOpen back in
    // line, so the next click on the button opens the list instead of closing it again.
    liste->SetValue(Popup::StaysOpenProperty, false, Vorrang::Lokal);
    liste->SetValue(Popup::PlacementTargetProperty, static_cast<UIElement*>(knopf.get()), Vorrang::Lokal);
    raster->FuegeHinzu(liste);
    // The toolbar holds the subscription; building a new template replaces it and so lets go of
    // the previous popup.
    leiste->zu_ = liste->Closed().Abonniere([leiste](Popup&) {
      if (leiste->IsOverflowOpen()) leiste->SetIsOverflowOpen(false);
    });
    leiste->raster_ = raster;
    leiste->griff_ = griff;
    leiste->elemente_ = elemente;
    leiste->ueberlauf_ = knopf;
    leiste->liste_ = liste;
    leiste->eintraege_ = eintraege;
    // The new entries panel is empty. With the old record kept, FuelleListe would find the same
    // items as before and leave the list blank.
    leiste->gelistet_.clear();
    leiste->OrdneRaster(*raster, *griff, *elemente, *knopf);
    leiste->Platziere();
    // The toolbar may have been opened before it had a popup, or may get a new template while
    // open; the new list is filled and shown now.
    if (leiste->IsOverflowOpen()) leiste->UeberlaufOffenGeaendert(true);
  }
  auto rand = FrameworkElement::Neu<Border>();
  k->Binde<std::shared_ptr<const Brush>>(rand.get(), Border::BackgroundProperty, Control::BackgroundProperty);
  k->Binde<std::shared_ptr<const Brush>>(rand.get(), Border::BorderBrushProperty, Control::BorderBrushProperty);
  k->Binde(rand.get(), Border::BorderThicknessProperty, Control::BorderThicknessProperty);
  k->Binde(rand.get(), Border::CornerRadiusProperty, Control::CornerRadiusProperty);
  k->Binde(rand.get(), Border::PaddingProperty, Control::PaddingProperty);
  rand->SetChild(raster);
  return rand;
}

// The template is shared by all toolbars, so its function keeps no state of its own: Baue finds
// the toolbar at hand through the context.
std::shared_ptr<ControlTemplate> ToolBar::StandardVorlage() const {
  static const std::shared_ptr<ControlTemplate> vorlage = ControlTemplate::Fuer<ToolBar>(
      [](ToolBar&, VorlagenKontext& k) -> std::shared_ptr<FrameworkElement> { return Baue(&k); });
  return vorlage;
}

// --- the panel ------------------------------------------------------------------------------

bool ToolBarPanel::Waagrecht() const {
  auto* leiste = dynamic_cast<ToolBar*>(ItemsControl::GetItemsOwner(this));
  return !leiste || leiste->Orientation() == ui::Orientation::Horizontal;
}

// Tells whether the choice of overflow items looks at an element. One that this panel hid itself
// still counts, or it could never come back when there is more room; one hidden by someone else is
// left alone.
bool ToolBarPanel::Mitzaehlen(const UIElement& element) {
  switch (element.Visibility()) {
    case Visibility::Visible: return true;
    case Visibility::Hidden: return ToolBar::GetIsOverflowItem(&element);
    case Visibility::Collapsed: break;
  }
  return false;
}

// Visibility is touched only when the flag changes, so an item that never overflowed keeps its own
// value. Hidden is used and not Collapsed, because Mitzaehlen drops collapsed items and would
// never consider them again.
void ToolBarPanel::Setze(UIElement& element, bool ueberlauf) {
  if (ToolBar::GetIsOverflowItem(&element) == ueberlauf) return;
  ToolBar::SetzeIstUeberlauf(&element, ueberlauf);
  element.SetValue(UIElement::VisibilityProperty, ueberlauf ? Visibility::Hidden : Visibility::Visible, Vorrang::Lokal);
}

// Works in three steps: measure the children and add up the lengths that compete for room, choose
// the overflow items from the end, then add up the size of those that stay. The flags must be set
// before the last step, which reads them.
Size ToolBarPanel::MeasureOverride(Size verfuegbar) {
  const double unendlich = std::numeric_limits<double>::infinity();
  const bool waagrecht = Waagrecht();
  // No limit along the bar, so each child reports the length it wants and not one cut to the space
  // left.
  const Size frei = waagrecht ? Size{unendlich, verfuegbar.Height} : Size{verfuegbar.Width, unendlich};
  double l = Haupt(verfuegbar, waagrecht), t = 0;
  bool immer = false;
  VisualStand stand = NimmKinderStand();
  for (std::int32_t i = 0; i < stand.Anzahl; ++i) {
    auto* kind = dynamic_cast<UIElement*>(stand.Item(i));
    if (!kind) continue;
    kind->Measure(frei);
    if (!Mitzaehlen(*kind)) continue;
    // An item that always overflows takes no room in the bar, so its length is not added.
    if (ToolBar::KannUeberlaufen(kind) && ToolBar::GetOverflowMode(kind) == OverflowMode::Always)
      immer = true;
    else
      t += Haupt(kind->GemesseneGroesse(), waagrecht);
  }
  if (!immer && !(t > l)) l = unendlich;
  bool hat = false;
  // From the last item to the first, so the end of the bar gives way before its beginning. With
  // 100 available and three items of 40, t is 120: the last one goes, t falls to 80 and the other
  // two stay. Items that may not overflow are passed over, so an item before them can go while
  // they remain.
  for (std::int32_t i = stand.Anzahl - 1; i >= 0; --i) {
    auto* kind = dynamic_cast<UIElement*>(stand.Item(i));
    if (!kind || !Mitzaehlen(*kind)) continue;
    const OverflowMode modus = ToolBar::KannUeberlaufen(kind) ? ToolBar::GetOverflowMode(kind) : OverflowMode::Never;
    bool ueber = modus == OverflowMode::Always;
    if (modus == OverflowMode::AsNeeded && t > l) {
      ueber = true;
      t -= Haupt(kind->GemesseneGroesse(), waagrecht);
    }
    hat = hat || ueber;
    Setze(*kind, ueber);
  }
  double summe = 0, quer = 0;
  for (std::int32_t i = 0; i < stand.Anzahl; ++i) {
    auto* kind = dynamic_cast<UIElement*>(stand.Item(i));
    if (!kind || ToolBar::GetIsOverflowItem(kind) || kind->Visibility() == Visibility::Collapsed) continue;
    summe += Haupt(kind->GemesseneGroesse(), waagrecht);
    quer = std::max(quer, Quer(kind->GemesseneGroesse(), waagrecht));
  }
  // Reported once all flags are set, since MeldeUeberlauf may rebuild the open list from them.
  // ToolBar::MeasureOverride notices the changed HasOverflowItems and measures again.
  if (auto* leiste = dynamic_cast<ToolBar*>(ItemsControl::GetItemsOwner(this))) leiste->MeldeUeberlauf(hat);
  return waagrecht ? Size{summe, quer} : Size{quer, summe};
}

// Places the remaining items one after another at their measured length and gives each the full
// size across the bar. It relies on the flags from the measure before it.
Size ToolBarPanel::ArrangeOverride(Size endgroesse) {
  const bool waagrecht = Waagrecht();
  double p = 0;
  VisualStand stand = NimmKinderStand();
  for (std::int32_t i = 0; i < stand.Anzahl; ++i) {
    auto* kind = dynamic_cast<UIElement*>(stand.Item(i));
    if (!kind) continue;
    if (kind->Visibility() == Visibility::Collapsed || ToolBar::GetIsOverflowItem(kind)) {
      // Hidden items are arranged too, with an empty rectangle, so they do not keep a place from
      // an earlier pass. p stays where it is and the next item closes the gap.
      kind->Arrange({0, 0, 0, 0});
      continue;
    }
    const Size g = kind->GemesseneGroesse();
    if (waagrecht) {
      kind->Arrange({p, 0, g.Width, endgroesse.Height});
      p += g.Width;
    } else {
      kind->Arrange({0, p, endgroesse.Width, g.Height});
      p += g.Height;
    }
  }
  return endgroesse;
}

}  // namespace varnek::ui
