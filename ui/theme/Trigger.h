#pragma once
// A property trigger: while all its conditions hold, its setters override the style's plain
// setters; its enter and exit actions run when it becomes active and inactive.
//
//   auto t = Trigger::Neu();
//   t->Und(UIElement::IsPointerOverProperty, true).Setze(FrameworkElement::MarginProperty, &Masse::Ueber);
//   stil->Triggers().Add(t);
#include <cstddef>
#include <memory>
#include <type_traits>

#include "ui/theme/Aktionen.h"
#include "ui/theme/Bedingung.h"
#include "ui/theme/RessourcenSchluessel.h"
#include "ui/theme/Setter.h"
#include "ui/theme/VersiegelbareListe.h"

namespace varnek::ui {

class Trigger {
public:
  Trigger() = default;
  Trigger(const Trigger&) = delete;
  Trigger& operator=(const Trigger&) = delete;
  static std::shared_ptr<Trigger> Neu() { return std::make_shared<Trigger>(); }

  VersiegelbareListe<const Bedingung<>>& Bedingungen() noexcept { return bedingungen_; }
  const VersiegelbareListe<const Bedingung<>>& Bedingungen() const noexcept { return bedingungen_; }
  VersiegelbareListe<const Setter<>>& Setters() noexcept { return setters_; }
  const VersiegelbareListe<const Setter<>>& Setters() const noexcept { return setters_; }
  VersiegelbareListe<TriggerAction>& Eintrittsaktionen() noexcept { return eintritt_; }
  const VersiegelbareListe<TriggerAction>& Eintrittsaktionen() const noexcept { return eintritt_; }
  VersiegelbareListe<TriggerAction>& Austrittsaktionen() noexcept { return austritt_; }
  const VersiegelbareListe<TriggerAction>& Austrittsaktionen() const noexcept { return austritt_; }

  // Conditions of one trigger must all hold.
  template <typename T>
  Trigger& Und(const VarnekProperty<T>* eigenschaft, const std::type_identity_t<T>& wert) {
    bedingungen_.Add(std::make_shared<const Bedingung<T>>(eigenschaft, wert));
    return *this;
  }
  template <typename T>
  Trigger& Setze(const VarnekProperty<T>* eigenschaft, const RessourcenSchluessel<T>* schluessel) {
    setters_.Add(std::make_shared<const Setter<T>>(eigenschaft, schluessel));
    return *this;
  }
  template <typename T>
  Trigger& Setze(const VarnekProperty<T>* eigenschaft, const std::type_identity_t<T>& wert) {
    setters_.Add(std::make_shared<const Setter<T>>(eigenschaft, wert));
    return *this;
  }
  // A null reference value, not a missing key.
  template <typename T>
  requires std::is_constructible_v<T, std::nullptr_t> Trigger& Setze(const VarnekProperty<T>* eigenschaft,
                                                                     std::nullptr_t) {
    return Setze(eigenschaft, T(nullptr));
  }

  void Versiegle() noexcept;
  bool IstVersiegelt() const noexcept { return setters_.IstVersiegelt(); }
  // A trigger without conditions never holds.
  bool IstAktiv(const VarnekObject& element) const;

private:
  VersiegelbareListe<const Bedingung<>> bedingungen_;
  VersiegelbareListe<const Setter<>> setters_;
  VersiegelbareListe<TriggerAction> eintritt_;
  VersiegelbareListe<TriggerAction> austritt_;
};

}  // namespace varnek::ui
