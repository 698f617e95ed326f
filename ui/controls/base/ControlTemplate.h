#pragma once
// The build function of a control's visual tree and the control class it is made for.
#include <functional>
#include <memory>
#include <type_traits>

#include "basis/Fehler.h"
#include "ui/core/FrameworkElement.h"

namespace varnek::ui {

class Control;
class VorlagenKontext;

class ControlTemplate {
public:
  using Bauer = std::function<std::shared_ptr<FrameworkElement>(Control&, VorlagenKontext&)>;

  ControlTemplate(const Typ* targetType, Bauer baue);

  // The form the template builders use: the control arrives as a T.
  template <typename T>
  static std::shared_ptr<ControlTemplate> Fuer(
      std::function<std::shared_ptr<FrameworkElement>(T&, VorlagenKontext&)> baue) {
    if (!baue) throw basis::ArgumentNullFehler("baue");
    return std::make_shared<ControlTemplate>(
        &T::KlassenTyp(), [baue = std::move(baue)](Control& c, VorlagenKontext& k) { return baue(Als<T>(c), k); });
  }

  const Typ& TargetType() const noexcept { return *typ_; }
  // Builds the tree; a build that yields no root is an error.
  std::shared_ptr<FrameworkElement> Baue(Control& control, VorlagenKontext& kontext) const;

private:
  template <typename T>
  static T& Als(Control& c);
  static void PruefeUmwandlung(const Control& c, const Typ& ziel);

  const Typ* typ_;
  Bauer baue_;
};

}  // namespace varnek::ui

#include "ui/controls/base/Control.h"

namespace varnek::ui {

template <typename T>
T& ControlTemplate::Als(Control& c) {
  PruefeUmwandlung(c, T::KlassenTyp());
  return static_cast<T&>(c);
}

}  // namespace varnek::ui
