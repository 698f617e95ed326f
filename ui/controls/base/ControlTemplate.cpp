/*
 * Checks a template's target type and build function when it is created, and its root and the
 * control's type when it is used, so that a wrong pairing ends in a named error before any cast.
 */
#include "ui/controls/base/ControlTemplate.h"

#include "ui/controls/base/Control.h"

namespace varnek::ui {

// The checks read baue_ because the parameter has already been moved from.
ControlTemplate::ControlTemplate(const Typ* targetType, Bauer baue) : typ_(targetType), baue_(std::move(baue)) {
  if (!targetType) throw basis::ArgumentNullFehler("targetType");
  if (!baue_) throw basis::ArgumentNullFehler("baue");
  if (!targetType->IstOderErbtVon(Control::KlassenTyp()))
    throw basis::ArgumentFehler(targetType->Name() + " ist kein Control.", "targetType");
}

std::shared_ptr<FrameworkElement> ControlTemplate::Baue(Control& control, VorlagenKontext& kontext) const {
  auto wurzel = baue_(control, kontext);
  if (!wurzel) throw basis::OperationFehler("Die Vorlage für " + typ_->Name() + " hat keine Wurzel geliefert.");
  return wurzel;
}

void ControlTemplate::PruefeUmwandlung(const Control& c, const Typ& ziel) {
  if (!c.ObjektTyp().IstOderErbtVon(ziel))
    throw basis::OperationFehler(c.ObjektTyp().Name() + " lässt sich nicht in " + ziel.Name() + " umwandeln.");
}

}  // namespace varnek::ui
