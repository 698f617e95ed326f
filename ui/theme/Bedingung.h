#pragma once
// One condition of a property trigger: the element's effective value of a property equals the
// expected value. The toolkit's triggers test boolean properties only, but nothing here
// depends on that.
#include <functional>
#include <type_traits>

#include "basis/Fehler.h"
#include "ui/core/VarnekObject.h"
#include "ui/core/VarnekProperty.h"
#include "ui/core/Wertgleichheit.h"

namespace varnek::ui {

template <typename T = void>
class Bedingung;

template <>
class Bedingung<void> {
public:
  virtual ~Bedingung() = default;
  Bedingung(const Bedingung&) = delete;
  Bedingung& operator=(const Bedingung&) = delete;

  const VarnekProperty<>* Eigenschaft() const noexcept { return eigenschaft_; }
  // Whether the element's effective value (its store's value, else the default for its type)
  // is the expected one.
  virtual bool Gilt(const VarnekObject& element) const = 0;
  // Calls `rueckruf` on every change of the property on the element, ignoring the values.
  virtual VarnekObject_Abmeldung Abonniere(VarnekObject& element, std::function<void()> rueckruf) const = 0;

protected:
  explicit Bedingung(const VarnekProperty<>* eigenschaft) : eigenschaft_(eigenschaft) {
    if (!eigenschaft) throw basis::ArgumentNullFehler("eigenschaft");
  }

private:
  const VarnekProperty<>* eigenschaft_;
};

template <typename T>
class Bedingung final : public Bedingung<void> {
public:
  Bedingung(const VarnekProperty<T>* eigenschaft, const std::type_identity_t<T>& wert)
      : Bedingung<void>(eigenschaft), eigenschaft_(eigenschaft), wert_(wert) {}

  const VarnekProperty<T>* TypisierteEigenschaft() const noexcept { return eigenschaft_; }
  const T& Wert() const noexcept { return wert_; }

  bool Gilt(const VarnekObject& element) const override {
    if (const Wertspeicher<T>* speicher = element.Finde(*eigenschaft_)) return Gleich(speicher->Wert, wert_);
    return Gleich(eigenschaft_->StandardFuer(element), wert_);
  }

  VarnekObject_Abmeldung Abonniere(VarnekObject& element, std::function<void()> rueckruf) const override {
    if (!rueckruf) throw basis::ArgumentNullFehler("rueckruf");
    return element.Abonniere(eigenschaft_,
                             [rueckruf = std::move(rueckruf)](VarnekObject&, const T&, const T&) { rueckruf(); });
  }

private:
  const VarnekProperty<T>* eigenschaft_;
  T wert_;
};

}  // namespace varnek::ui
