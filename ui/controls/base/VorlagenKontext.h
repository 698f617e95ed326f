#pragma once
// One per applied control template: the named parts of its tree and the template bindings
// that keep properties of those parts following the templated control. Released when the
// tree is replaced; from then on none of its bindings writes.
#include <any>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "basis/Fehler.h"
#include "ui/controls/base/Animator.h"
#include "ui/controls/base/Uebergang.h"
#include "ui/core/FrameworkElement.h"
#include "ui/core/SignalArgs.h"

namespace varnek::ui {

class Control;

class VorlagenKontext {
public:
  // The owner of the attached DatenStand.
  static const Typ& KlassenTyp() {
    static const Typ typ("VorlagenKontext", nullptr, &typeid(VorlagenKontext));
    return typ;
  }
  // Registered for templates that keep a data version on a part; nothing here reads it.
  static inline VarnekProperty<std::int32_t>* const DatenStandProperty =
      VarnekProperty<std::int32_t>::RegisterAttached<VorlagenKontext>("DatenStand", PropertyMetadata<std::int32_t>(0));

  // What a computation yields while its binding's condition is false.
  struct KeinWertTyp {
    bool operator==(const KeinWertTyp&) const = default;
  };
  static inline const KeinWertTyp KeinWert{};

  // One entry per binding; Quelle is the control property a copying binding follows.
  struct Bindungseintrag {
    Visual* Ziel;
    const VarnekProperty<>* Eigenschaft;
    const VarnekProperty<>* Quelle;
  };

  // The value a binding would write now, as an object (KeinWert while its condition is false).
  // Two are equal when they call the same function on the same binding.
  struct Rechnung {
    std::shared_ptr<const void> Zustand;
    std::any (*Rufe)(const void* zustand, Control& control) = nullptr;
    std::any operator()(Control& control) const { return Rufe(Zustand.get(), control); }
    bool operator==(const Rechnung&) const = default;
  };
  // One computed binding, for inspecting a template.
  struct Rechner {
    Visual* Ziel = nullptr;
    const VarnekProperty<>* Eigenschaft = nullptr;
    Rechnung Wert;
    std::optional<Zeitspanne> Dauer;
    bool operator==(const Rechner&) const = default;
    std::string Text() const;
  };

  template <typename T>
  class Bindung {
  public:
    Bindung(VorlagenKontext& kontext, Visual& ziel, const VarnekProperty<T>* eigenschaft,
            std::function<bool(Control&)> bedingung, std::function<T(Control&)> berechne,
            std::optional<ui::Uebergang<T>> uebergang)
        : kontext_(kontext),
          ziel_(ziel),
          eigenschaft_(eigenschaft),
          bedingung_(std::move(bedingung)),
          berechne_(std::move(berechne)),
          uebergang_(std::move(uebergang)) {}

    // Writes the value at Lokal (later changes through the transition, when there is one), or
    // clears Lokal while the condition is false.
    void Aktualisiere(bool sofort);
    // The computation as an object, KeinWert while the condition is false.
    std::any Wert(Control& c) const {
      if (bedingung_ && !bedingung_(c)) return KeinWert;
      return berechne_(c);
    }
    const std::optional<ui::Uebergang<T>>& Uebergang() const noexcept { return uebergang_; }

  private:
    VorlagenKontext& kontext_;
    Visual& ziel_;
    const VarnekProperty<T>* eigenschaft_;
    std::function<bool(Control&)> bedingung_;
    std::function<T(Control&)> berechne_;
    std::optional<ui::Uebergang<T>> uebergang_;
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
  const std::vector<Rechner>& Rechnerliste() const noexcept { return rechner_; }

  // Registers the part and hands it back, so that a builder makes and names it in one go.
  template <typename T>
  std::shared_ptr<T> Teil(const std::u16string& name, std::shared_ptr<T> element) {
    MerkeTeil(name, element);
    return element;
  }

  // The first value is written at once; with a transition, every later change animates.
  template <typename T>
  void Binde(Visual* ziel, const VarnekProperty<T>* zielEigenschaft, std::function<bool(Control&)> bedingung,
             std::function<T(Control&)> berechne, std::optional<Uebergang<T>> uebergang,
             std::span<const VarnekProperty<>* const> abhaengig);
  template <typename T>
  void Binde(Visual* ziel, const VarnekProperty<T>* zielEigenschaft, std::function<bool(Control&)> bedingung,
             std::function<T(Control&)> berechne, std::optional<Uebergang<T>> uebergang,
             std::initializer_list<const VarnekProperty<>*> abhaengig) {
    Binde<T>(ziel, zielEigenschaft, std::move(bedingung), std::move(berechne), std::move(uebergang),
             std::span<const VarnekProperty<>* const>(abhaengig.begin(), abhaengig.size()));
  }
  template <typename T>
  void Binde(Visual* ziel, const VarnekProperty<T>* zielEigenschaft, std::function<bool(Control&)> bedingung,
             std::function<T(Control&)> berechne, std::initializer_list<const VarnekProperty<>*> abhaengig = {}) {
    Binde<T>(ziel, zielEigenschaft, std::move(bedingung), std::move(berechne), std::nullopt, abhaengig);
  }
  template <typename T>
  void Binde(Visual* ziel, const VarnekProperty<T>* zielEigenschaft, std::function<T(Control&)> berechne,
             std::optional<Uebergang<T>> uebergang, std::initializer_list<const VarnekProperty<>*> abhaengig = {}) {
    Binde<T>(ziel, zielEigenschaft, std::function<bool(Control&)>{}, std::move(berechne), std::move(uebergang),
             abhaengig);
  }
  // With a stored list of the properties it follows (the shared lists of the themes).
  template <typename T>
  void Binde(Visual* ziel, const VarnekProperty<T>* zielEigenschaft, std::function<T(Control&)> berechne,
             std::optional<Uebergang<T>> uebergang, std::span<const VarnekProperty<>* const> abhaengig) {
    Binde<T>(ziel, zielEigenschaft, std::function<bool(Control&)>{}, std::move(berechne), std::move(uebergang),
             abhaengig);
  }
  template <typename T>
  void Binde(Visual* ziel, const VarnekProperty<T>* zielEigenschaft, std::function<T(Control&)> berechne,
             std::initializer_list<const VarnekProperty<>*> abhaengig = {}) {
    Binde<T>(ziel, zielEigenschaft, std::function<bool(Control&)>{}, std::move(berechne), std::nullopt, abhaengig);
  }
  // With a stored list of the properties it follows (the shared lists of the themes).
  template <typename T>
  void Binde(Visual* ziel, const VarnekProperty<T>* zielEigenschaft, std::function<T(Control&)> berechne,
             std::span<const VarnekProperty<>* const> abhaengig) {
    Binde<T>(ziel, zielEigenschaft, std::function<bool(Control&)>{}, std::move(berechne), std::nullopt, abhaengig);
  }
  // Copies the control's own property.
  template <typename T>
  void Binde(Visual* ziel, const VarnekProperty<T>* zielEigenschaft, const VarnekProperty<T>* quelle,
             std::optional<Uebergang<T>> uebergang = std::nullopt);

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
  std::vector<Rechner> rechner_;
  bool geloest_ = false;
};

template <typename T>
void VorlagenKontext::Bindung<T>::Aktualisiere(bool sofort) {
  if (kontext_.geloest_) return;
  SignalArgs::Bereich bereich;
  try {
    Control& c = kontext_.besitzer_;
    auto* element = dynamic_cast<UIElement*>(&ziel_);
    if (!bedingung_ || bedingung_(c)) {
      T wert = berechne_(c);
      if (!sofort && uebergang_ && element)
        Animator::Animiere(element, eigenschaft_, wert, &*uebergang_, Vorrang::Lokal);
      else
        ziel_.SetValue(eigenschaft_, wert, Vorrang::Lokal);
    } else {
      // A run at Lokal would write the value back.
      if (uebergang_ && element) Animator::Stoppe(element, eigenschaft_);
      ziel_.ClearValue(eigenschaft_, Vorrang::Lokal);
    }
  } catch (...) {
    if (!SignalArgs::MeldeEinmal(std::current_exception())) throw;
  }
}

template <typename T>
void VorlagenKontext::Binde(Visual* ziel, const VarnekProperty<T>* zielEigenschaft,
                            std::function<bool(Control&)> bedingung, std::function<T(Control&)> berechne,
                            std::optional<Uebergang<T>> uebergang, std::span<const VarnekProperty<>* const> abhaengig) {
  PruefeZiel(ziel, zielEigenschaft, !berechne);
  std::optional<Zeitspanne> dauer;
  if (uebergang) dauer = uebergang->Dauer();
  auto bindung = std::make_shared<Bindung<T>>(*this, *ziel, zielEigenschaft, std::move(bedingung), std::move(berechne),
                                              std::move(uebergang));
  bindung->Aktualisiere(true);
  std::function<void()> aktion = [bindung] { bindung->Aktualisiere(false); };
  aktionen_.push_back(aktion);
  eintraege_.push_back({ziel, zielEigenschaft, nullptr});
  rechner_.push_back(
      {ziel, zielEigenschaft,
       Rechnung{bindung, [](const void* b, Control& c) { return static_cast<const Bindung<T>*>(b)->Wert(c); }}, dauer});
  Abonniere(FrameworkElement::ThemeProperty, aktion);
  for (const VarnekProperty<>* e : abhaengig) {
    if (!e) throw basis::ArgumentNullFehler("eigenschaft");
    Abonniere(e, aktion);
  }
}

template <typename T>
void VorlagenKontext::Binde(Visual* ziel, const VarnekProperty<T>* zielEigenschaft, const VarnekProperty<T>* quelle,
                            std::optional<Uebergang<T>> uebergang) {
  if (!quelle) throw basis::ArgumentNullFehler("quelle");
  Binde<T>(ziel, zielEigenschaft, std::function<bool(Control&)>{},
           [this, quelle](Control&) { return BesitzerObjekt().GetValue(quelle); }, std::move(uebergang), {quelle});
  eintraege_.back().Quelle = quelle;
  rechner_.pop_back();
}

}  // namespace varnek::ui
