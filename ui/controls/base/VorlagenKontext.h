#pragma once
// One per applied control template: the named parts of its tree and the template bindings
// that keep properties of those parts following the templated control. Released when the
// tree is replaced; from then on none of its bindings writes.
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "basis/Fehler.h"
#include "ui/core/FrameworkElement.h"
#include "ui/core/SignalArgs.h"

namespace varnek::ui {

class Control;

class VorlagenKontext {
public:
  // One entry per binding; Quelle is the control property a copying binding follows.
  struct Bindungseintrag {
    Visual* Ziel;
    const VarnekProperty<>* Eigenschaft;
    const VarnekProperty<>* Quelle;
  };

  template <typename T>
  class Bindung {
  public:
    Bindung(VorlagenKontext& kontext, Visual& ziel, const VarnekProperty<T>* eigenschaft,
            std::function<bool(Control&)> bedingung, std::function<T(Control&)> berechne)
        : kontext_(kontext),
          ziel_(ziel),
          eigenschaft_(eigenschaft),
          bedingung_(std::move(bedingung)),
          berechne_(std::move(berechne)) {}

    // Writes the value once at Lokal, or clears Lokal while the condition is false.
    void Aktualisiere(bool sofort);

  private:
    VorlagenKontext& kontext_;
    Visual& ziel_;
    const VarnekProperty<T>* eigenschaft_;
    std::function<bool(Control&)> bedingung_;
    std::function<T(Control&)> berechne_;
  };

  explicit VorlagenKontext(Control& besitzer) : besitzer_(besitzer) {}
  VorlagenKontext(const VorlagenKontext&) = delete;
  VorlagenKontext& operator=(const VorlagenKontext&) = delete;

  Control& Besitzer() const noexcept { return besitzer_; }
  bool Geloest() const noexcept { return geloest_; }
  const std::map<std::u16string, std::shared_ptr<FrameworkElement>, std::less<>>& Teile() const noexcept {
    return teile_;
  }
  const std::vector<Bindungseintrag>& Bindungen() const noexcept { return eintraege_; }

  // Registers the part and hands it back, so that a builder makes and names it in one go.
  template <typename T>
  std::shared_ptr<T> Teil(const std::u16string& name, std::shared_ptr<T> element) {
    MerkeTeil(name, element);
    return element;
  }

  template <typename T>
  void Binde(Visual* ziel, const VarnekProperty<T>* zielEigenschaft, std::function<bool(Control&)> bedingung,
             std::function<T(Control&)> berechne, std::span<const VarnekProperty<>* const> abhaengig);
  template <typename T>
  void Binde(Visual* ziel, const VarnekProperty<T>* zielEigenschaft, std::function<bool(Control&)> bedingung,
             std::function<T(Control&)> berechne, std::initializer_list<const VarnekProperty<>*> abhaengig = {}) {
    Binde<T>(ziel, zielEigenschaft, std::move(bedingung), std::move(berechne),
             std::span<const VarnekProperty<>* const>(abhaengig.begin(), abhaengig.size()));
  }
  template <typename T>
  void Binde(Visual* ziel, const VarnekProperty<T>* zielEigenschaft, std::function<T(Control&)> berechne,
             std::initializer_list<const VarnekProperty<>*> abhaengig = {}) {
    Binde<T>(ziel, zielEigenschaft, std::function<bool(Control&)>{}, std::move(berechne), abhaengig);
  }
  // With a stored list of the properties it follows (the shared lists of the themes).
  template <typename T>
  void Binde(Visual* ziel, const VarnekProperty<T>* zielEigenschaft, std::function<T(Control&)> berechne,
             std::span<const VarnekProperty<>* const> abhaengig) {
    Binde<T>(ziel, zielEigenschaft, std::function<bool(Control&)>{}, std::move(berechne), abhaengig);
  }
  // Copies the control's own property.
  template <typename T>
  void Binde(Visual* ziel, const VarnekProperty<T>* zielEigenschaft, const VarnekProperty<T>* quelle);

  // Whether an element may be bound: below the control, or in a tree not yet attached to it.
  bool GehoertZurVorlage(const Visual* element) const;
  void Loese();

private:
  void MerkeTeil(const std::u16string& name, std::shared_ptr<FrameworkElement> element);
  void PruefeZiel(const Visual* ziel, const VarnekProperty<>* eigenschaft, bool ohneBerechnung) const;
  void Abonniere(const VarnekProperty<>* eigenschaft, const std::function<void()>& aktion);
  VarnekObject& BesitzerObjekt() const;

  Control& besitzer_;
  std::map<std::u16string, std::shared_ptr<FrameworkElement>, std::less<>> teile_;
  std::vector<VarnekObject_Abmeldung> abos_;
  std::vector<std::function<void()>> aktionen_;
  std::vector<Bindungseintrag> eintraege_;
  bool geloest_ = false;
};

template <typename T>
void VorlagenKontext::Bindung<T>::Aktualisiere(bool) {
  if (kontext_.geloest_) return;
  SignalArgs::Bereich bereich;
  try {
    Control& c = kontext_.besitzer_;
    if (!bedingung_ || bedingung_(c))
      ziel_.SetValue(eigenschaft_, berechne_(c), Vorrang::Lokal);
    else
      ziel_.ClearValue(eigenschaft_, Vorrang::Lokal);
  } catch (...) {
    if (!SignalArgs::MeldeEinmal(std::current_exception())) throw;
  }
}

template <typename T>
void VorlagenKontext::Binde(Visual* ziel, const VarnekProperty<T>* zielEigenschaft,
                            std::function<bool(Control&)> bedingung, std::function<T(Control&)> berechne,
                            std::span<const VarnekProperty<>* const> abhaengig) {
  PruefeZiel(ziel, zielEigenschaft, !berechne);
  auto bindung = std::make_shared<Bindung<T>>(*this, *ziel, zielEigenschaft, std::move(bedingung), std::move(berechne));
  bindung->Aktualisiere(true);
  std::function<void()> aktion = [bindung] { bindung->Aktualisiere(false); };
  aktionen_.push_back(aktion);
  eintraege_.push_back({ziel, zielEigenschaft, nullptr});
  Abonniere(FrameworkElement::ThemeProperty, aktion);
  for (const VarnekProperty<>* e : abhaengig) {
    if (!e) throw basis::ArgumentNullFehler("eigenschaft");
    Abonniere(e, aktion);
  }
}

template <typename T>
void VorlagenKontext::Binde(Visual* ziel, const VarnekProperty<T>* zielEigenschaft, const VarnekProperty<T>* quelle) {
  if (!quelle) throw basis::ArgumentNullFehler("quelle");
  Binde<T>(ziel, zielEigenschaft, std::function<bool(Control&)>{},
           [this, quelle](Control&) { return BesitzerObjekt().GetValue(quelle); }, {quelle});
  eintraege_.back().Quelle = quelle;
}

}  // namespace varnek::ui
