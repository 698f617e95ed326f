/*
 * Keeps the children of a panel in step with the items, one container for each shown item.
 * Applying the template calls ElementPanel, which builds the host and fills it; later changes come
 * in through ElementeGeaendert. A virtualising host is merely told that something changed, while
 * for a plain panel the children are edited one by one or, where the record does not fit, rebuilt.
 * The host and its virtualising view are set and dropped together. Errors from item reads and from
 * the container overrides go to the application first and escape only if it does not take them.
 */
#include "ui/controls/base/ItemsControl.h"

#include <algorithm>
#include <exception>
#include <string>
#include <vector>

#include "basis/Fehler.h"
#include "ui/controls/base/ContentControl.h"
#include "ui/controls/base/ContentPresenter.h"
#include "ui/controls/base/ControlTemplate.h"
#include "ui/controls/base/ScrollViewer.h"
#include "ui/controls/base/StackPanel.h"
#include "ui/controls/base/VirtualizingStackPanel.h"
#include "ui/core/Anwendung.h"

namespace varnek::ui {

namespace {
void MeldeOderWirf(const std::exception_ptr& fehler) {
  if (!Anwendung::MeldeAusnahme(fehler)) std::rethrow_exception(fehler);
}
// Puts a value back however the scope ends.
template <typename T>
class Zurueck {
public:
  // The old value is saved in the initialiser list, before the body overwrites the place.
  Zurueck(T& ort, T neu) : ort_(ort), alt_(ort) { ort_ = neu; }
  ~Zurueck() { ort_ = alt_; }
  Zurueck(const Zurueck&) = delete;
  Zurueck& operator=(const Zurueck&) = delete;

private:
  T& ort_;
  T alt_;
};
// A child held past its removal; the panel's children list keeps the owning pointers.
std::shared_ptr<UIElement> Halte(const Panel& panel, std::int32_t index) {
  // The children list gives plain pointers, so the owning pointer is looked up in the panel's
  // places. The place with the same index is tried first, and all places are searched when it
  // holds something else.
  UIElement* kind = panel.Children()[index];
  const VisualStand stand = panel.NimmKinderStand();
  const auto& plaetze = stand.Feld->Plaetze;
  if (static_cast<std::size_t>(index) < plaetze.size() && plaetze[static_cast<std::size_t>(index)].get() == kind)
    return std::static_pointer_cast<UIElement>(plaetze[static_cast<std::size_t>(index)]);
  for (const auto& p : plaetze)
    if (p.get() == kind) return std::static_pointer_cast<UIElement>(p);
  return nullptr;
}
}  // namespace

// An empty function is refused here, when the template is made, and not first when a control
// builds its panel.
ItemsPanelTemplate::ItemsPanelTemplate(std::function<std::shared_ptr<Panel>()> baue) : baue_(std::move(baue)) {
  if (!baue_) throw basis::ArgumentNullFehler("baue");
}

std::shared_ptr<Panel> ItemsPanelTemplate::Baue() const {
  std::shared_ptr<Panel> p = baue_();
  if (!p) throw basis::OperationFehler("Die Panel-Vorlage hat kein Panel geliefert.");
  return p;
}

UIElement* ItemContainerGenerator::ContainerFromIndex(std::int32_t index) const {
  // For a virtualising host the position among the children is not taken as the item index; the
  // panel itself is asked.
  if (VirtualizingStackPanel* v = besitzer_.VirtualisierenderHost())
    return index < 0 ? nullptr : v->ContainerFuerIndex(index);
  Panel* host = besitzer_.ElementHost();
  if (!host || index < 0 || index >= host->Children().Count()) return nullptr;
  return host->Children()[index];
}

std::int32_t ItemContainerGenerator::IndexFromContainer(const UIElement* container) const {
  if (!container) throw basis::ArgumentNullFehler("container");
  if (VirtualizingStackPanel* v = besitzer_.VirtualisierenderHost()) return v->IndexVonContainer(container);
  Panel* host = besitzer_.ElementHost();
  if (!host) return -1;
  return host->Children().IndexOf(container);
}

// Only a direct child of the current host counts as a container; anything else gives a null item.
Objekt ItemContainerGenerator::ItemFromContainer(const UIElement* container) const {
  if (!container) throw basis::ArgumentNullFehler("container");
  Panel* host = besitzer_.ElementHost();
  if (!host || container->VisualParent() != host) return nullptr;
  return container->GetValue(ItemsControl::ElementDesContainersProperty);
}

ItemsControl::ItemsControl() : items_(std::make_shared<ItemCollection>(*this)), generator_(*this) {}

ItemsControl::~ItemsControl() {
  try {
    // During destruction virtual calls no longer reach a derived class, so containers are cleared
    // here by this class's own ClearContainerForItemOverride.
    LoeseHost();
  } catch (...) {
    // A failing clear-up of a dying control has nobody left to tell.
  }
}

const NotifyCollectionChangedEventArgs& ItemsControl::ResetRecord() {
  static const NotifyCollectionChangedEventArgs zurueck{};
  return zurueck;
}

void ItemsControl::QuelleRueckruf(VarnekObject& o, const std::shared_ptr<Elementquelle>&,
                                  const std::shared_ptr<Elementquelle>& neu) {
  static_cast<ItemsControl&>(o).items_->SetzeQuelle(neu);
}

void ItemsControl::SetItemsSource(std::shared_ptr<Elementquelle> q) {
  // Tested before the property is written, so a refused source never becomes its value.
  items_->PruefeQuelle(q.get());
  SetValue(ItemsSourceProperty, std::move(q));
}

void ItemsControl::PanelRueckruf(VarnekObject& o, const std::shared_ptr<ItemsPanelTemplate>&,
                                 const std::shared_ptr<ItemsPanelTemplate>&) {
  auto& c = static_cast<ItemsControl&>(o);
  // The template is applied again at the next measure, which builds the new host.
  c.VorlageNeuAnwenden();
}

void ItemsControl::UmordnenRueckruf(VarnekObject& o, const bool&, const bool& neu) {
  // Written with theme rank and not as a local value.
  static_cast<UIElement&>(o).SetValue(UIElement::AllowDropProperty, neu, Vorrang::Theme);
}

std::int32_t ItemsControl::AnzeigeAnzahl() const {
  try {
    return items_->Count();
  } catch (...) {
    MeldeOderWirf(std::current_exception());
    // A source whose count fails is shown as empty once the application has taken the error.
    return 0;
  }
}

Objekt ItemsControl::LiesElement(std::int32_t index) {
  try {
    return items_->Element(index);
  } catch (...) {
    MeldeOderWirf(std::current_exception());
    // A null item still gets a container, so the containers after it keep the index of their item.
    return nullptr;
  }
}

bool ItemsControl::IsItemItsOwnContainerOverride(const Objekt& element) { return element.IstElement(); }

std::shared_ptr<UIElement> ItemsControl::GetContainerForItemOverride() { return std::make_shared<ContentPresenter>(); }

// Turns a missing container into an error here, so callers may dereference the result.
std::shared_ptr<UIElement> ItemsControl::NeuerContainer() {
  std::shared_ptr<UIElement> c = GetContainerForItemOverride();
  if (!c) throw basis::OperationFehler("GetContainerForItemOverride hat keinen Container geliefert.");
  return c;
}

// Stores the item on the container before the override runs, so the override can already find it
// there. An error taken by the application leaves the container in use, prepared as far as it got.
void ItemsControl::Bereite(UIElement& container, const Objekt& element, std::int32_t index) {
  container.SetValue(ElementDesContainersProperty, element);
  // Holds the index for the time of the override and restores the former value afterwards, also
  // when preparations nest or throw.
  Zurueck<std::int32_t> bereitet(bereitet_, index);
  try {
    PrepareContainerForItemOverride(container, element);
  } catch (...) {
    MeldeOderWirf(std::current_exception());
  }
}

void ItemsControl::Raeume(UIElement& container) {
  // Read before the property is cleared, because the override still needs the item.
  const Objekt element = container.GetValue(ElementDesContainersProperty);
  container.ClearValue(ElementDesContainersProperty, Vorrang::Lokal);
  try {
    ClearContainerForItemOverride(container, element);
  } catch (...) {
    MeldeOderWirf(std::current_exception());
  }
}

Objekt ItemsControl::ElementDesContainers(UIElement& container) const {
  return container.GetValue(ElementDesContainersProperty);
}

void ItemsControl::PrepareContainerForItemOverride(UIElement& container, const Objekt& element) {
  // An item that is its own container keeps its own content, data context and style.
  if (element.Element() == &container) return;
  if (auto* cc = dynamic_cast<ContentControl*>(&container)) {
    // Templates and format are set before the content, so they are in place when the content
    // arrives.
    cc->SetContentTemplate(ItemTemplate());
    cc->SetContentTemplateSelector(ItemTemplateSelector());
    cc->SetContentStringFormat(ItemStringFormat());
    cc->SetContent(element);
  } else if (auto* cp = dynamic_cast<ContentPresenter*>(&container)) {
    cp->SetContentTemplate(ItemTemplate());
    cp->SetContentTemplateSelector(ItemTemplateSelector());
    cp->SetContentStringFormat(ItemStringFormat());
    cp->SetContent(element);
  }
  if (auto* fe = dynamic_cast<FrameworkElement*>(&container)) {
    fe->SetDataContext(std::make_shared<Objekt>(element));
    // Without a container style the style already on the container is left alone.
    if (std::shared_ptr<ui::Style> stil = ItemContainerStyle()) fe->SetStyle(std::move(stil));
  }
}

// Takes back the content and nothing else; templates, data context and style stay on the
// container.
void ItemsControl::ClearContainerForItemOverride(UIElement& container, const Objekt& element) {
  if (element.Element() == &container) return;
  if (auto* cc = dynamic_cast<ContentControl*>(&container))
    cc->SetContent(nullptr);
  else if (auto* cp = dynamic_cast<ContentPresenter*>(&container))
    cp->SetContent(nullptr);
}

void ItemsControl::OnItemsChanged(const NotifyCollectionChangedEventArgs&) {}

std::shared_ptr<UIElement> ItemsControl::Container(std::int32_t index) {
  Objekt element = LiesElement(index);
  std::shared_ptr<UIElement> container;
  // An element that already has a visual parent cannot get a second one, so it is wrapped in a new
  // container. If the same element stands in the list twice, the first becomes its own container
  // and the second is wrapped. IstElement is asked again because an override may say yes to an
  // item that is no element.
  if (IsItemItsOwnContainerOverride(element) && element.IstElement() && !element.Element()->VisualParent())
    container = element.ElementZeiger();
  else
    container = NeuerContainer();
  Bereite(*container, element, index);
  return container;
}

// Called by the collection for each change, after the items have changed. Without a host only
// HasItems and OnItemsChanged follow; the items are read when a host is built.
void ItemsControl::ElementeGeaendert(const NotifyCollectionChangedEventArgs& e) {
  SetValue(HasItemsPropertyKey, items_->Count() > 0);
  // The flag asks for a full reset whenever the record cannot be applied item by item.
  if (virtuell_)
    virtuell_->OnItemsChanged(e.Action == NotifyCollectionChangedAction::Reset || !ItemCollection::Passt(e));
  else if (host_)
    NachfuehrenGeschuetzt(e);
  try {
    OnItemsChanged(e);
  } catch (...) {
    MeldeOderWirf(std::current_exception());
  }
}

// Preparing or clearing a container can run code that changes the items again. Such a nested
// change only sets a flag, because editing the children in the middle of a pass would upset its
// indices; the outer pass rebuilds afterwards.
void ItemsControl::NachfuehrenGeschuetzt(const NotifyCollectionChangedEventArgs& e) {
  if (aktualisiert_) {
    nochmal_ = true;
    return;
  }
  // Clears both flags on every way out, also after an exception, so that later changes are not
  // taken for nested ones.
  struct Flaggen {
    ItemsControl& c;
    ~Flaggen() { c.aktualisiert_ = c.nochmal_ = false; }
  } flaggen{*this};
  aktualisiert_ = true;
  Nachfuehren(e);
  std::int32_t neubauten = 0;
  while (nochmal_) {
    // Items that change during each rebuild would keep this loop going forever, so it stops after
    // a fixed number of rebuilds and reports that.
    if (neubauten == HoechsteNeubauten) {
      MeldeOderWirf(std::make_exception_ptr(basis::OperationFehler(
          "Die Elemente ändern sich bei jedem Nachführen der Container erneut; der Rest entfällt.")));
      return;
    }
    // Cleared before the rebuild, so a change made during it is noticed and starts another round.
    nochmal_ = false;
    ++neubauten;
    FuelleAlle();
  }
}

void ItemsControl::Nachfuehren(const NotifyCollectionChangedEventArgs& e) {
  if (!NachfuehrenEinzeln(e)) FuelleAlle();
  // A single step can leave too few children. With Deckel + 1 items the panel holds Deckel
  // children; removing a shown item leaves Deckel items but Deckel - 1 children, so the panel is
  // filled again.
  if (host_ && host_->Children().Count() < std::min(AnzeigeAnzahl(), Deckel)) FuelleAlle();
}

bool ItemsControl::NachfuehrenEinzeln(const NotifyCollectionChangedEventArgs& e) {
  // Above the cap the panel shows just the first items, so single steps do not apply. The count is
  // that of the items after the change.
  if (!ItemCollection::Passt(e) || Deckel < AnzeigeAnzahl() || !host_) return false;
  UIElementCollection& kinder = host_->Children();
  const std::int32_t zahl = kinder.Count();
  switch (e.Action) {
    case NotifyCollectionChangedAction::Add: {
      if (zahl < e.NewStartingIndex) return false;
      const auto n = static_cast<std::int32_t>(e.NewItems->size());
      // The items already hold the new elements, so each container is read at its final index.
      // Inserting upwards keeps the earlier ones in place.
      for (std::int32_t i = 0; i < n; ++i) kinder.Insert(e.NewStartingIndex + i, Container(e.NewStartingIndex + i));
      host_->InvalidateMeasure();
      return true;
    }
    case NotifyCollectionChangedAction::Remove: {
      const auto n = static_cast<std::int64_t>(e.OldItems->size());
      if (zahl < e.OldStartingIndex + n) return false;
      for (std::int64_t i = 0; i < n; ++i) {
        // The index stays the same through the loop, as the following children move down: removing
        // two from 2 takes index 2 twice. The child is held first, because it must outlive its
        // removal to be cleared.
        std::shared_ptr<UIElement> kind = HolKind(e.OldStartingIndex);
        kinder.RemoveAt(e.OldStartingIndex);
        Raeume(*kind);
      }
      return true;
    }
    case NotifyCollectionChangedAction::Replace: {
      const auto n = static_cast<std::int32_t>(e.NewItems->size());
      if (static_cast<std::int64_t>(zahl) < static_cast<std::int64_t>(e.NewStartingIndex) + n) return false;
      for (std::int32_t i = 0; i < n; ++i) {
        const std::int32_t at = e.NewStartingIndex + i;
        std::shared_ptr<UIElement> kind = HolKind(at);
        kinder.RemoveAt(at);
        // The old container is cleared before the new one is made for the same place.
        Raeume(*kind);
        kinder.Insert(at, Container(at));
      }
      return true;
    }
    case NotifyCollectionChangedAction::Move: {
      if (e.OldStartingIndex >= zahl || e.NewStartingIndex >= zahl) return false;
      std::shared_ptr<UIElement> kind = HolKind(e.OldStartingIndex);
      kinder.RemoveAt(e.OldStartingIndex);
      // The container moves as it is, without being cleared and prepared again. As in the
      // collection's copy, the target index counts after the removal.
      kinder.Insert(e.NewStartingIndex, std::move(kind));
      return true;
    }
    default: return false;
  }
}

std::shared_ptr<UIElement> ItemsControl::HolKind(std::int32_t index) const { return Halte(*host_, index); }

void ItemsControl::Leere() {
  if (!host_) return;
  UIElementCollection& kinder = host_->Children();
  // From the end, so the indices still to come do not shift.
  for (std::int32_t i = kinder.Count() - 1; i >= 0; --i) {
    std::shared_ptr<UIElement> kind = HolKind(i);
    kinder.RemoveAt(i);
    Raeume(*kind);
  }
}

void ItemsControl::FuelleAlle() {
  Leere();
  if (!host_) return;
  const std::int32_t n = AnzeigeAnzahl();
  const std::int32_t bis = std::min(n, Deckel);
  // Container runs overridable code that may drop the host, so the host is tested again in each
  // round.
  for (std::int32_t i = 0; i < bis && host_; ++i) host_->Children().Add(Container(i));
  if (Deckel < n) MeldeDeckel(n);
}

void ItemsControl::MeldeDeckel(std::int32_t anzahl) {
  if (deckelGemeldet_) return;
  // Set before the report, so a report that throws also counts as given.
  deckelGemeldet_ = true;
  MeldeOderWirf(std::make_exception_ptr(basis::OperationFehler(
      std::to_string(anzahl) + " Elemente in einem nicht virtualisierenden Panel: gezeigt werden die ersten " +
      std::to_string(Deckel) + ". Für grosse Listen ein VirtualizingStackPanel als ItemsPanel nehmen.")));
}

void ItemsControl::AlleNeu() {
  if (virtuell_)
    virtuell_->OnItemsChanged(true);
  else if (host_)
    FuelleAlle();
}

// Meant to be called from a template; the owner of the template context must be an items control,
// which then gets the panel as its host.
std::shared_ptr<Panel> ItemsControl::ElementPanel(VorlagenKontext* k) {
  if (!k) throw basis::ArgumentNullFehler("k");
  auto* c = dynamic_cast<ItemsControl*>(&k->Besitzer());
  if (!c) throw basis::OperationFehler("ElementPanel gehört in die Vorlage eines ItemsControl.");
  return c->ErzeugeHost();
}

std::shared_ptr<Panel> ItemsControl::ErzeugeHost() {
  // The old host is emptied first, so that elements serving as their own containers have no visual
  // parent and can move into the new panel.
  LoeseHost();
  std::shared_ptr<ItemsPanelTemplate> vorlage = ItemsPanel();
  std::shared_ptr<Panel> p =
      vorlage ? vorlage->Baue() : std::static_pointer_cast<Panel>(std::make_shared<StackPanel>());
  // A panel used elsewhere or already filled would break the rule that child i shows item i.
  if (p->VisualParent() || p->KinderZahl() > 0)
    throw basis::OperationFehler("Die Panel-Vorlage muss ein neues, leeres Panel liefern.");
  p->SetValue(ItemsOwnerProperty, this);
  // Set before the filling, since FuelleAlle adds to host_.
  host_ = p;
  virtuell_ = dynamic_cast<VirtualizingStackPanel*>(p.get());
  // Tells MeasureOverride that the applied template did ask for a host.
  hostGebaut_ = true;
  if (virtuell_) {
    virtuell_->SetItemsOwner(this);
    virtuell_->OnItemsChanged(true);
  } else {
    FuelleAlle();
  }
  return p;
}

// The members are emptied before any container is cleared, so code run by the clearing finds no
// host and cannot edit the panel being taken apart.
void ItemsControl::LoeseHost() {
  std::shared_ptr<Panel> alt = std::move(host_);
  VirtualizingStackPanel* v = virtuell_;
  host_ = nullptr;
  virtuell_ = nullptr;
  if (!alt) return;
  if (v) {
    // The realised containers are cleared and removed like a plain panel's, the pooled ones
    // (already cleared) removed; then the panel forgets its rows and its owner.
    const std::vector<VirtualizingStackPanel::Eintrag> aktive = v->Aktive();
    for (const auto& e : aktive)
      if (e.Container) Raeume(*e.Container);
    v->LeereVorrat();
    v->HostVerloren();
    while (v->KinderZahl() > 0) v->RemoveVisualChild(v->GetVisualChild(v->KinderZahl() - 1));
    v->SetItemsOwner(nullptr);
  } else {
    UIElementCollection& kinder = alt->Children();
    for (std::int32_t i = kinder.Count() - 1; i >= 0; --i) {
      // HolKind works on host_, which is already empty here, so the child is fetched from the old
      // panel directly.
      std::shared_ptr<UIElement> kind = Halte(*alt, i);
      kinder.RemoveAt(i);
      Raeume(*kind);
    }
  }
  alt->ClearValue(ItemsOwnerProperty, Vorrang::Lokal);
}

std::shared_ptr<ControlTemplate> ItemsControl::StandardVorlage() const {
  // One template shared by all controls; it consists of the items panel alone.
  static const std::shared_ptr<ControlTemplate> vorlage = ControlTemplate::Fuer<ItemsControl>(
      [](ItemsControl&, VorlagenKontext& k) -> std::shared_ptr<FrameworkElement> { return ElementPanel(&k); });
  return vorlage;
}

// The flag shows whether applying the template built a host. If a template was applied that has no
// place for the items, the old host is dropped; if none was applied, the present host stays.
Size ItemsControl::MeasureOverride(Size verfuegbar) {
  hostGebaut_ = false;
  if (ApplyTemplate() && !hostGebaut_) LoeseHost();
  hostGebaut_ = false;
  return Control::MeasureOverride(verfuegbar);
}

void ItemsControl::BringIndexIntoView(std::int32_t index) {
  PruefeZugriff();
  // An index outside the items is ignored without an error.
  if (index < 0 || index >= AnzeigeAnzahl()) return;
  if (virtuell_) {
    virtuell_->BringIndexIntoView(index);
    return;
  }
  UIElement* c = generator_.ContainerFromIndex(index);
  if (!c) return;
  ScrollViewer* sv = nullptr;
  Visual* v = c->VisualParent();
  // Walks up to the nearest scroll viewer, with a bound on the number of steps.
  for (std::int32_t i = 0; v && i < 1025; ++i, v = v->VisualParent())
    if ((sv = dynamic_cast<ScrollViewer*>(v))) break;
  if (!sv || !sv->Content()) return;
  Matrix zurueck;
  // A content transform that cannot be inverted, such as a scale of 0, gives no usable position,
  // so nothing is scrolled.
  if (!sv->Content()->LokalZuWurzel().TryInvert(zurueck)) return;
  // Takes points of the container to the root and from there back into the coordinates of the
  // scrolled content.
  const Matrix m = c->LokalZuWurzel() * zurueck;
  const Point a = m.Transform({0, 0});
  const Point b = m.Transform({c->Lage().Width, c->Lage().Height});
  // A mirroring transform can swap the corners, so minimum and absolute difference are taken: with
  // a.X = 50 and b.X = 20 the rectangle starts at 20 and is 30 wide.
  sv->ScrollIntoView(Rect{std::min(a.X, b.X), std::min(a.Y, b.Y), std::abs(b.X - a.X), std::abs(b.Y - a.Y)});
}

// A positive row height of the virtualising panel comes first, as it does not need a container for
// the index. Otherwise the container is measured, and without one the result is 0.
double ItemsControl::ZeilenHoehe(std::int32_t index) const {
  if (virtuell_) {
    const double h = virtuell_->WirksameZeilenhoehe();
    if (h > 0) return h;
  }
  const UIElement* c = generator_.ContainerFromIndex(index);
  return c ? c->Lage().Height : 0;
}

// A null element is an error, while an element that is no panel merely has no owner.
ItemsControl* ItemsControl::GetItemsOwner(const UIElement* element) {
  if (!element) throw basis::ArgumentNullFehler("element");
  if (!dynamic_cast<const Panel*>(element)) return nullptr;
  return element->GetValue(ItemsOwnerProperty);
}

ItemsControl* ItemsControl::ItemsControlFromItemContainer(const UIElement* container) {
  if (!container) throw basis::ArgumentNullFehler("container");
  // Looks at the direct visual parent and no further, so an element deeper inside a container
  // gives null.
  auto* p = dynamic_cast<Panel*>(container->VisualParent());
  return p ? GetItemsOwner(p) : nullptr;
}

void HeaderedItemsControl::OnHeaderChanged(const Objekt& neu) {
  // A header that is not text leaves the automation name as it is.
  if (const std::u16string* text = neu.Text()) Automation().Setze(AutomationFeld::Name, *text);
}

}  // namespace varnek::ui
