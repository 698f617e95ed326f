#pragma once
// One entry of a style or of a trigger: a property and either a fixed value or a resource key
// that every element resolves for itself. Immutable once made, shared by all elements that
// use the style.
#include <memory>
#include <type_traits>

#include "basis/Fehler.h"
#include "ui/core/FrameworkElement.h"
#include "ui/core/VarnekProperty.h"
#include "ui/core/Wertgleichheit.h"
#include "ui/theme/RessourcenSchluessel.h"

namespace varnek::ui {

template <typename T = void>
class Setter;
template <typename T = void>
class Stilwert;

template <>
class Setter<void> {
public:
  virtual ~Setter() = default;
  Setter(const Setter&) = delete;
  Setter& operator=(const Setter&) = delete;

  const VarnekProperty<>* Eigenschaft() const noexcept { return eigenschaft_; }
  bool IstSchluessel() const noexcept { return schluessel_; }
  // The empty style value of this setter's property, made while a style is sealed.
  virtual std::unique_ptr<Stilwert<>> NeuerStilwert() const = 0;

protected:
  Setter(const VarnekProperty<>* eigenschaft, bool schluessel) : eigenschaft_(eigenschaft), schluessel_(schluessel) {
    if (!eigenschaft) throw basis::ArgumentNullFehler("eigenschaft");
    if (eigenschaft->NurLesbar())
      throw basis::ArgumentFehler(
          eigenschaft->Text() + " ist nur lesbar und kann nicht von einem Style gesetzt werden.", "eigenschaft");
  }

private:
  const VarnekProperty<>* eigenschaft_;
  bool schluessel_;
};

template <typename T>
class Setter final : public Setter<void> {
public:
  // The property's own validation decides on the value; nothing else is checked.
  Setter(const VarnekProperty<T>* eigenschaft, const std::type_identity_t<T>& wert)
      : Setter<void>(eigenschaft, false), eigenschaft_(eigenschaft), wert_(wert) {
    const auto& pruefe = eigenschaft->Metadaten().Pruefe;
    if (pruefe && !pruefe(wert_))
      throw basis::ArgumentFehler("Der Wert „" + WertText(wert_) + "“ ist für " + eigenschaft->Text() + " ungültig.",
                                  "wert");
  }
  // There is no value to validate until an element looks the key up.
  Setter(const VarnekProperty<T>* eigenschaft, const RessourcenSchluessel<T>* schluessel)
      : Setter<void>(eigenschaft, true), eigenschaft_(eigenschaft), schluessel_(schluessel) {
    if (!schluessel) throw basis::ArgumentNullFehler("ressource");
  }

  const VarnekProperty<T>* TypisierteEigenschaft() const noexcept { return eigenschaft_; }
  const T& Wert() const noexcept { return wert_; }
  const RessourcenSchluessel<T>* Ressource() const noexcept { return schluessel_; }

  // The value for this element: the fixed value, or what the element finds for the key.
  bool Lies(const FrameworkElement& element, T& wert) const {
    if (!schluessel_) {
      wert = wert_;
      return true;
    }
    return element.TryFindResource(schluessel_, wert);
  }
  // As Lies, without copying a fixed value: points at it, or at `puffer` holding the resource,
  // or is null when the key is not found.
  const T* Zeige(const FrameworkElement& element, T& puffer) const {
    if (!schluessel_) return &wert_;
    return element.TryFindResource(schluessel_, puffer) ? &puffer : nullptr;
  }

  std::unique_ptr<Stilwert<>> NeuerStilwert() const override;

private:
  const VarnekProperty<T>* eigenschaft_;
  T wert_{};
  const RessourcenSchluessel<T>* schluessel_ = nullptr;
};

}  // namespace varnek::ui

#include "ui/theme/Stilwert.h"

namespace varnek::ui {

template <typename T>
std::unique_ptr<Stilwert<>> Setter<T>::NeuerStilwert() const {
  return std::make_unique<Stilwert<T>>(eigenschaft_);
}

}  // namespace varnek::ui
