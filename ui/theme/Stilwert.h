#pragma once
// What a sealed style keeps per property: the base setter (the last plain setter of the BasedOn
// chain) and every trigger setter with its trigger's number, and how the property is written
// into an element at the style's two levels and taken out again. Made once at sealing; the
// writes run for every styled element on every pass and allocate nothing.
#include <cstdint>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "ui/core/FrameworkElement.h"
#include "ui/core/RoutedEvent.h"
#include "ui/core/Vorrang.h"
#include "ui/theme/Setter.h"

namespace varnek::ui {

template <>
class Stilwert<void> {
public:
  virtual ~Stilwert() = default;
  Stilwert() = default;
  Stilwert(const Stilwert&) = delete;
  Stilwert& operator=(const Stilwert&) = delete;

  virtual const VarnekProperty<>* Property() const noexcept = 0;
  virtual bool HatTrigger() const noexcept = 0;
  // A later plain setter replaces an earlier one.
  virtual void Uebernimm(const std::shared_ptr<const Setter<>>& setter) = 0;
  virtual void NimmTrigger(std::int32_t nummer, const std::shared_ptr<const Setter<>>& setter) = 0;
  // Entry n of `aktiv` tells whether trigger number n holds.
  virtual void Wende(FrameworkElement& element, std::span<const bool> aktiv, Vorrang setterStufe,
                     Vorrang triggerStufe) const = 0;
  virtual void Entferne(FrameworkElement& element, Vorrang setterStufe, Vorrang triggerStufe) const = 0;
};

template <typename T>
class Stilwert final : public Stilwert<void> {
public:
  explicit Stilwert(const VarnekProperty<T>* eigenschaft) : eigenschaft_(eigenschaft) {
    if (!eigenschaft) throw basis::ArgumentNullFehler("eigenschaft");
  }

  const VarnekProperty<>* Property() const noexcept override { return eigenschaft_; }
  bool HatTrigger() const noexcept override { return !trigger_.empty(); }
  const std::shared_ptr<const Setter<T>>& Basis() const noexcept { return basis_; }

  void Uebernimm(const std::shared_ptr<const Setter<>>& setter) override { basis_ = Typisiert(setter); }
  void NimmTrigger(std::int32_t nummer, const std::shared_ptr<const Setter<>>& setter) override {
    trigger_.emplace_back(Typisiert(setter), nummer);
  }

  void Wende(FrameworkElement& element, std::span<const bool> aktiv, Vorrang setterStufe,
             Vorrang triggerStufe) const override {
    // Among the active triggers the last entry wins: the higher trigger number, and within one
    // trigger the later setter. A key that is not found lets an earlier entry speak.
    T triggerPuffer{};
    const T* triggerWert = nullptr;
    for (std::size_t i = trigger_.size(); i-- > 0;) {
      const auto& [setter, nummer] = trigger_[i];
      if (nummer < 0 || static_cast<std::size_t>(nummer) >= aktiv.size() || !aktiv[static_cast<std::size_t>(nummer)])
        continue;
      if ((triggerWert = setter->Zeige(element, triggerPuffer))) break;
    }
    T basisPuffer{};
    const T* basisWert = basis_ ? basis_->Zeige(element, basisPuffer) : nullptr;

    if (setterStufe == triggerStufe) {
      if (const T* wert = triggerWert ? triggerWert : basisWert)
        element.SetValue(eigenschaft_, *wert, setterStufe);
      else
        element.ClearValue(eigenschaft_, setterStufe);
      return;
    }
    if (basisWert)
      element.SetValue(eigenschaft_, *basisWert, setterStufe);
    else
      element.ClearValue(eigenschaft_, setterStufe);
    if (triggerWert)
      element.SetValue(eigenschaft_, *triggerWert, triggerStufe);
    else
      element.ClearValue(eigenschaft_, triggerStufe);
  }

  void Entferne(FrameworkElement& element, Vorrang setterStufe, Vorrang triggerStufe) const override {
    element.ClearValue(eigenschaft_, setterStufe);
    if (triggerStufe != setterStufe) element.ClearValue(eigenschaft_, triggerStufe);
  }

private:
  std::shared_ptr<const Setter<T>> Typisiert(const std::shared_ptr<const Setter<>>& setter) const {
    if (!setter) throw basis::ArgumentNullFehler("setter");
    auto typisiert = std::dynamic_pointer_cast<const Setter<T>>(setter);
    if (!typisiert || typisiert->TypisierteEigenschaft() != eigenschaft_)
      throw UngueltigeUmwandlung("Der Setter für " + setter->Eigenschaft()->Text() + " passt nicht zum Stilwert für " +
                                 eigenschaft_->Text() + ".");
    return typisiert;
  }

  const VarnekProperty<T>* eigenschaft_;
  std::vector<std::pair<std::shared_ptr<const Setter<T>>, std::int32_t>> trigger_;
  std::shared_ptr<const Setter<T>> basis_;
};

}  // namespace varnek::ui
