#pragma once
// A reusable set of property values for one element type: setters, property triggers, event
// triggers and event setters, optionally based on another style. On first use the style is
// sealed: its BasedOn chain is flattened into one style value per property, its triggers are
// numbered root style first, and every list of the chain refuses changes from then on.
//
//   auto stil = Style::Neu(&Knopf::KlassenTyp(), basis);
//   stil->Setze(FrameworkElement::MinHeightProperty, &ThemeMasse::Schaltflaechenhoehe)
//       .Setze(FrameworkElement::HorizontalAlignmentProperty, HorizontalAlignment::Left);
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <type_traits>
#include <vector>

#include "ui/core/Typ.h"
#include "ui/core/VarnekProperty.h"
#include "ui/theme/Aktionen.h"
#include "ui/theme/EventSetter.h"
#include "ui/theme/EventTrigger.h"
#include "ui/theme/RessourcenSchluessel.h"
#include "ui/theme/Setter.h"
#include "ui/theme/Stilwert.h"
#include "ui/theme/Trigger.h"
#include "ui/theme/VersiegelbareListe.h"

namespace varnek::ui {

class Style : public std::enable_shared_from_this<Style> {
  struct Zugang {};

public:
  static constexpr std::int32_t LaengsteKette = 32;

  // What sealing makes of the whole chain; immutable once published.
  struct Versiegelt {
    // One per property, in the order of the property's first appearance in the chain.
    std::vector<std::unique_ptr<Stilwert<>>> Werte;
    // Those of `Werte` that have trigger setters, in the same order.
    std::vector<const Stilwert<>*> MitTrigger;
    // The triggers of the chain; the index is the trigger number.
    std::vector<std::shared_ptr<const ui::Trigger>> Nummeriert;
    std::vector<std::shared_ptr<const EventTrigger>> EventTriggers;
    std::vector<std::shared_ptr<const EventSetter>> EventSetters;
  };

  // Refuses a missing or non-element target type, a base style for another type and a chain
  // longer than LaengsteKette.
  static std::shared_ptr<Style> Neu(const Typ* targetType, std::shared_ptr<Style> basedOn = nullptr);
  Style(Zugang, const Typ* targetType, std::shared_ptr<Style> basedOn);
  Style(const Style&) = delete;
  Style& operator=(const Style&) = delete;

  const Typ* TargetType() const noexcept { return zieltyp_; }
  const std::shared_ptr<Style>& BasedOn() const noexcept { return basis_; }

  VersiegelbareListe<const Setter<>>& Setters() noexcept { return setters_; }
  const VersiegelbareListe<const Setter<>>& Setters() const noexcept { return setters_; }
  VersiegelbareListe<ui::Trigger>& Triggers() noexcept { return triggers_; }
  const VersiegelbareListe<ui::Trigger>& Triggers() const noexcept { return triggers_; }
  VersiegelbareListe<EventTrigger>& EventTriggers() noexcept { return eventTriggers_; }
  const VersiegelbareListe<EventTrigger>& EventTriggers() const noexcept { return eventTriggers_; }
  VersiegelbareListe<const EventSetter>& EventSetters() noexcept { return eventSetters_; }
  const VersiegelbareListe<const EventSetter>& EventSetters() const noexcept { return eventSetters_; }

  template <typename T>
  Style& Setze(const VarnekProperty<T>* e, const std::type_identity_t<T>& wert) {
    setters_.Add(std::make_shared<const Setter<T>>(e, wert));
    return *this;
  }
  template <typename T>
  Style& Setze(const VarnekProperty<T>* e, const RessourcenSchluessel<T>* schluessel) {
    setters_.Add(std::make_shared<const Setter<T>>(e, schluessel));
    return *this;
  }
  // A null reference value, not a missing key.
  template <typename T>
  requires std::is_constructible_v<T, std::nullptr_t> Style& Setze(const VarnekProperty<T>* e, std::nullptr_t) {
    return Setze(e, T(nullptr));
  }

  // Seals once; any number of calls from any thread. A failed check leaves the style open.
  Style& Versiegle();
  bool IstVersiegelt() const noexcept { return form_.load(std::memory_order_acquire) != nullptr; }
  // The sealed form, sealing first.
  const Versiegelt& Form() const;

  // Whether the sealed style has a value for the property (plain or trigger setter); seals first.
  bool Setzt(const VarnekProperty<>* eigenschaft);
  bool Setzt(const VarnekProperty<>* eigenschaft) const;

  // The look-up of named actions handed to actions: over the actions of the event triggers,
  // the enter actions and then the exit actions of the triggers.
  std::shared_ptr<TriggerAction> Start(const std::u16string& name) const;

  std::string ToString() const;

private:
  const Versiegelt& VersiegleEinmal() const;
  // An attached property, or one whose owner the target type is or derives from.
  void Pruefe(const VarnekProperty<>* eigenschaft) const;
  static Stilwert<>& Eintrag(Versiegelt& form, const std::shared_ptr<const Setter<>>& setter);

  const Typ* zieltyp_;
  std::shared_ptr<Style> basis_;
  VersiegelbareListe<const Setter<>> setters_;
  VersiegelbareListe<ui::Trigger> triggers_;
  VersiegelbareListe<EventTrigger> eventTriggers_;
  VersiegelbareListe<const EventSetter> eventSetters_;

  mutable std::mutex sperre_;
  mutable std::unique_ptr<const Versiegelt> besitz_;  // under sperre_
  mutable std::atomic<const Versiegelt*> form_{nullptr};
};

}  // namespace varnek::ui
