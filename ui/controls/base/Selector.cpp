#include "ui/controls/base/Selector.h"

#include <exception>
#include <unordered_set>

#include "basis/Fehler.h"
#include "ui/controls/base/SelectorAutomationPeer.h"
#include "ui/core/Anwendung.h"

namespace varnek::ui {

namespace {
// Sets the own-writing flag and puts its previous value back on every way out.
class Selbst {
public:
  explicit Selbst(bool& flagge) : flagge_(flagge), alt_(flagge) { flagge_ = true; }
  ~Selbst() { flagge_ = alt_; }
  Selbst(const Selbst&) = delete;
  Selbst& operator=(const Selbst&) = delete;

private:
  bool& flagge_;
  bool alt_;
};
std::int32_t KeinErsatz() { return -1; }
}  // namespace

RoutedEventVon<SelectionChangedEventArgs>* const Selector::SelectionChangedEvent =
    EventManager::Register<SelectionChangedEventArgs, Selector>("SelectionChanged", RoutingStrategy::Bubble);

SelectionChangedEventArgs::SelectionChangedEventArgs(const ui::RoutedEvent* ereignis, const Liste* addedItems,
                                                     const Liste* removedItems)
    : RoutedEventArgs(ereignis) {
  if (!addedItems) throw basis::ArgumentNullFehler("addedItems");
  if (!removedItems) throw basis::ArgumentNullFehler("removedItems");
  hinzu_ = *addedItems;
  weg_ = *removedItems;
}

std::unique_ptr<AutomationPeer> Selector::OnCreateAutomationPeer() {
  return std::make_unique<SelectorAutomationPeer>(this);
}

// A read that failed (or a missing item) may read otherwise next time: the model's next range
// reads every item again.
Selector::Selector()
    : modell_([this] { return Items().Count(); },
              [this](std::int32_t i) {
                Objekt o = LiesElement(i);
                if (o.IstNull()) modell_.VergissBereich();
                return o;
              }) {
  abo_ = modell_.Geaendert().Abonniere(
      [this](const Auswahlmodell::Liste& hinzu, const Auswahlmodell::Liste& weg) { AuswahlGeaendert(hinzu, weg); });
}

bool Selector::GetIsSelected(const UIElement* container) {
  if (!container) throw basis::ArgumentNullFehler("container");
  return container->GetValue(IsSelectedProperty);
}

void Selector::SetIsSelected(UIElement* container, bool gewaehlt) {
  if (!container) throw basis::ArgumentNullFehler("container");
  container->SetValue(IsSelectedProperty, gewaehlt);
}

void Selector::WaehleNur(UIElement* container) {
  const std::int32_t index = Generator().IndexFromContainer(container);
  if (index < 0) throw basis::OperationFehler("Der Container zeigt kein Element.");
  modell_.Waehle(LiesElement(index), index);
}

void Selector::Uebernimm() {
  modell_.Pruefe();
  modell_.Verdichte();
  Objekt erstes;
  bool gefunden = false;
  for (const Objekt& o : modell_.Gewaehlte())
    if (modell_.IstGewaehlt(o)) {
      erstes = o;
      gefunden = true;
      break;
    }
  std::int32_t index = -1;
  if (gefunden) {
    // The last-selected and the current index save the search where they still fit.
    const std::int32_t n = Items().Count();
    for (const std::int32_t hinweis : {modell_.ZuletztGewaehlt(), modell_.Anker(), modell_.Aktuell()}) {
      if (hinweis >= 0 && hinweis < n && LiesElement(hinweis) == erstes) {
        index = hinweis;
        break;
      }
    }
    if (index < 0) index = Items().IndexOf(erstes);
  }
  {
    Selbst s(selbst_);
    SetValue(SelectedItemProperty, erstes);
    SetValue(SelectedIndexProperty, index);
  }
  Panel* host = ElementHost();
  if (!host) return;
  for (std::int32_t i = 0; i < host->KinderZahl(); ++i) {
    auto* kind = dynamic_cast<UIElement*>(host->GetVisualChild(i));
    if (!kind || !kind->HasLocalValue(ElementDesContainersProperty)) continue;
    Markiere(*kind, modell_.IstGewaehlt(Generator().ItemFromContainer(kind)));
  }
}

void Selector::Markiere(UIElement& container, bool gewaehlt) {
  if (container.GetValue(IsSelectedProperty) == gewaehlt) return;
  Selbst s(selbst_);
  container.SetValue(IsSelectedProperty, gewaehlt);
}

void Selector::AuswahlGeaendert(const Auswahlmodell::Liste& hinzu, const Auswahlmodell::Liste& weg) {
  Uebernimm();
  SelectionChangedEventArgs e(SelectionChangedEvent, &hinzu, &weg);
  try {
    OnSelectionChanged(e);
  } catch (...) {
    if (!Anwendung::MeldeAusnahme(std::current_exception())) throw;
  }
  RaiseEvent(e);
}

void Selector::OnSelectionChanged(SelectionChangedEventArgs&) { InvalidateArrange(); }

void Selector::UngueltigGesetzt() {
  modell_.Verdichte();
  if (modell_.Zahl() > 0)
    modell_.Leere();
  else
    Uebernimm();
}

void Selector::IndexGesetzt(std::int32_t index) {
  if (selbst_) return;
  if (index >= 0 && index < Items().Count())
    modell_.Waehle(LiesElement(index), index);
  else
    UngueltigGesetzt();
}

void Selector::ElementGesetzt(const Objekt& element) {
  if (selbst_) return;
  const std::int32_t index = element.IstNull() ? -1 : Items().IndexOf(element);
  if (index < 0)
    UngueltigGesetzt();
  else
    modell_.Waehle(element, index);
}

void Selector::GewaehltRueckruf(VarnekObject& o, const bool&, const bool& neu) {
  auto* element = dynamic_cast<UIElement*>(&o);
  if (!element) return;
  auto* host = dynamic_cast<Panel*>(element->VisualParent());
  if (!host) return;
  auto* selektor = dynamic_cast<Selector*>(ItemsControl::GetItemsOwner(host));
  if (selektor) selektor->ContainerGeaendert(*element, neu);
}

void Selector::ContainerGeaendert(UIElement& element, bool gewaehlt) {
  if (selbst_ || !element.HasLocalValue(ElementDesContainersProperty)) return;
  const Objekt item = element.GetValue(ElementDesContainersProperty);
  if (gewaehlt)
    modell_.Fuege(item);
  else
    modell_.Entferne(item);
}

void Selector::PrepareContainerForItemOverride(UIElement& container, const Objekt& element) {
  ItemsControl::PrepareContainerForItemOverride(container, element);
  modell_.Pruefe();
  Markiere(container, modell_.IstGewaehlt(element));
}

void Selector::ClearContainerForItemOverride(UIElement& container, const Objekt& element) {
  ItemsControl::ClearContainerForItemOverride(container, element);
  Markiere(container, false);
}

void Selector::OnItemsChanged(const NotifyCollectionChangedEventArgs& e) {
  const auto nochDa = [this](const Objekt& o) { return NochDa(o); };
  if (ItemCollection::Passt(e)) {
    switch (e.Action) {
      case NotifyCollectionChangedAction::Add:
        modell_.Verschiebe(e.NewStartingIndex, static_cast<std::int32_t>(e.NewItems->size()));
        break;
      case NotifyCollectionChangedAction::Remove:
        modell_.Verschiebe(e.OldStartingIndex, -static_cast<std::int32_t>(e.OldItems->size()));
        modell_.Bereinige(e.OldItems.get(), nochDa, &KeinErsatz);
        break;
      case NotifyCollectionChangedAction::Replace: modell_.Bereinige(e.OldItems.get(), nochDa, &KeinErsatz); break;
      case NotifyCollectionChangedAction::Move:
        modell_.Verschiebe(e.OldStartingIndex, -1);
        modell_.Verschiebe(e.NewStartingIndex, 1);
        break;
      default: break;
    }
  } else {
    BereinigeAlles();
  }
  Uebernimm();
}

void Selector::BereinigeAlles() {
  const std::int32_t n = Items().Count();
  if (n == 0) {
    modell_.Bereinige([](const Objekt&) { return false; }, &KeinErsatz);
    return;
  }
  modell_.Pruefe();
  modell_.Verdichte();
  if (modell_.Zahl() <= 16) {
    modell_.Bereinige([this](const Objekt& o) { return NochDa(o); }, &KeinErsatz);
    return;
  }
  std::unordered_set<Objekt> alle;
  alle.reserve(static_cast<std::size_t>(n));
  for (std::int32_t i = 0; i < n; ++i) alle.insert(LiesElement(i));
  modell_.Bereinige([&alle](const Objekt& o) { return alle.count(o) > 0; }, &KeinErsatz);
}

}  // namespace varnek::ui
