#pragma once
// Named visual states of a templated control. A template declares groups of states on its root
// (VisualStateGroups); each state sets property values on elements of the template and may
// begin a storyboard; a group may name transitions that animate the change. The manager
// follows the control's enabled, pointer-over and focus properties and moves every group into
// the state of the matching name.
//
// Levels: a state setter writes and removes its value at Trigger (4), below a template
// binding's Lokal (6), so it never overwrites a binding; a transition animates at Animation (5)
// from the value the property showed before, and its end clears level 5, leaving what the
// states and bindings say.
#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "basis/Ereignis.h"
#include "ui/controls/base/Animator.h"
#include "ui/controls/base/Storyboard.h"
#include "ui/controls/base/Uebergang.h"
#include "ui/core/FrameworkElement.h"

namespace varnek::ui {

class Control;

class VisualStateSetter {
public:
  // An empty target names the state root.
  VisualStateSetter(std::u16string ziel, const VarnekProperty<>* eigenschaft);
  virtual ~VisualStateSetter() = default;

  const std::u16string& Ziel() const noexcept { return ziel_; }
  const VarnekProperty<>* Eigenschaft() const noexcept { return eigenschaft_; }

  virtual void Setze(UIElement& ziel) const = 0;
  virtual void Entferne(UIElement& ziel) const = 0;
  virtual std::any Lies(const UIElement& ziel) const = 0;
  // From the remembered value to what the property shows now; types without a mix switch.
  virtual void Animiere(UIElement& ziel, const std::any& gemerkt, Zeitspanne dauer,
                        Beschleunigung beschleunigung) const = 0;

private:
  std::u16string ziel_;
  const VarnekProperty<>* eigenschaft_;
};

namespace zustand_detail {
template <typename T>
constexpr Interpolation<T> Standardmischung() {
  if constexpr (std::is_same_v<T, double>)
    return &Interpolationen::Zahl;
  else if constexpr (std::is_same_v<T, Thickness>)
    return &Interpolationen::Randmischung;
  else if constexpr (std::is_same_v<T, Pinsel>)
    return &Interpolationen::Pinselmischung;
  else
    return nullptr;
}
}  // namespace zustand_detail

template <typename T>
class ZustandsSetter final : public VisualStateSetter {
public:
  ZustandsSetter(std::u16string ziel, const VarnekProperty<T>* eigenschaft, T wert,
                 Interpolation<T> mische = zustand_detail::Standardmischung<T>())
      : VisualStateSetter(std::move(ziel), eigenschaft),
        typisiert_(eigenschaft),
        wert_(std::move(wert)),
        mische_(mische) {
    if (eigenschaft->NurLesbar()) throw basis::ArgumentFehler(eigenschaft->Text() + " ist nur lesbar.", "eigenschaft");
  }
  void Setze(UIElement& ziel) const override { ziel.SetValue(typisiert_, wert_, Vorrang::Trigger); }
  void Entferne(UIElement& ziel) const override { ziel.ClearValue(typisiert_, Vorrang::Trigger); }
  std::any Lies(const UIElement& ziel) const override { return ziel.GetValue(typisiert_); }
  void Animiere(UIElement& ziel, const std::any& gemerkt, Zeitspanne dauer,
                Beschleunigung beschleunigung) const override {
    const T* von = std::any_cast<T>(&gemerkt);
    if (!mische_ || !von) return;
    const Uebergang<T> weg(dauer, mische_, beschleunigung);
    Animator::Starte(&ziel, typisiert_, *von, ziel.GetValue(typisiert_), &weg, Vorrang::Animation);
  }

private:
  const VarnekProperty<T>* typisiert_;
  T wert_;
  Interpolation<T> mische_;
};

struct VisualState {
  explicit VisualState(std::u16string name) : Name(std::move(name)) {}
  std::u16string Name;
  std::vector<std::shared_ptr<const VisualStateSetter>> Setter;
  std::shared_ptr<const ui::Storyboard> Storyboard;
};

struct VisualStateTransition {
  // Durations beyond Uebergang's longest one are refused.
  VisualStateTransition(Zeitspanne dauer, ui::Beschleunigung beschleunigung = nullptr,
                        std::shared_ptr<const ui::Storyboard> storyboard = nullptr);
  Zeitspanne Dauer;
  ui::Beschleunigung Beschleunigung;
  std::shared_ptr<const ui::Storyboard> Storyboard;
};

class VisualStateGroup {
public:
  struct Wechsel {
    const VisualState* Alt;
    const VisualState* Neu;
    ui::Control* Control;
  };

  VisualState& Zustand(std::u16string name);
  // The transition from `von` to `nach`; an empty name stands for any state. The most specific
  // one wins: both names, then the target alone, then the source alone, then neither.
  void Uebergang(std::u16string von, std::u16string nach, VisualStateTransition uebergang);
  const VisualStateTransition* Suche(const std::u16string& alt, const std::u16string& neu) const;

  const std::vector<std::unique_ptr<VisualState>>& Zustaende() const noexcept { return zustaende_; }
  const VisualState* Aktuell() const noexcept { return aktuell_; }
  void SetzeAktuell(const VisualState* zustand) noexcept { aktuell_ = zustand; }
  basis::Ereignis<const Wechsel&>& Gewechselt() noexcept { return gewechselt_; }

private:
  struct Eintrag {
    std::u16string Von, Nach;
    VisualStateTransition Weg;
  };
  std::vector<std::unique_ptr<VisualState>> zustaende_;
  std::vector<Eintrag> uebergaenge_;
  const VisualState* aktuell_ = nullptr;
  basis::Ereignis<const Wechsel&> gewechselt_;
};

struct VisualStateGroupCollection {
  std::vector<std::shared_ptr<VisualStateGroup>> Gruppen;
};

class VisualStateManager {
public:
  VisualStateManager() = delete;
  static const Typ& KlassenTyp() {
    static const Typ typ("VisualStateManager", nullptr, &typeid(VisualStateManager));
    return typ;
  }
  static inline VarnekProperty<std::shared_ptr<VisualStateGroupCollection>>* const VisualStateGroupsProperty =
      VarnekProperty<std::shared_ptr<VisualStateGroupCollection>>::RegisterAttached<VisualStateManager>(
          "VisualStateGroups", PropertyMetadata<std::shared_ptr<VisualStateGroupCollection>>(nullptr));

  static bool GoToState(Control* control, const std::u16string& name, bool mitUebergaengen);
  // After each template build: follows the control's state properties and enters the states.
  static void NachVorlage(Control& control);
  static void Loese(Control& control);
  static void Allgemein(Control& control);
  static void Fokus(Control& control);
  // The template root, or the content element of a content control, that declares groups.
  static FrameworkElement* Wurzel(Control& control);

  struct Gemerkt {
    const VisualStateSetter* Setter;
    UIElement* Ziel;
    std::any Wert;
  };
  static std::vector<Gemerkt> Merke(Control& control, FrameworkElement& wurzel, const VisualState* alt,
                                    const VisualState& neu);

private:
  static UIElement* Finde(Control& control, FrameworkElement& wurzel, const std::u16string& name);
};

}  // namespace varnek::ui
