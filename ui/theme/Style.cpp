#include "ui/theme/Style.h"

#include <algorithm>

#include "basis/Fehler.h"
#include "basis/Utf.h"
#include "ui/core/FrameworkElement.h"

namespace varnek::ui {

std::shared_ptr<Style> Style::Neu(const Typ* targetType, std::shared_ptr<Style> basedOn) {
  if (!targetType) throw basis::ArgumentNullFehler("targetType");
  if (!targetType->IstOderErbtVon(FrameworkElement::KlassenTyp()))
    throw basis::ArgumentFehler(targetType->Name() + " ist kein FrameworkElement.", "targetType");
  if (basedOn) {
    if (!targetType->IstOderErbtVon(*basedOn->TargetType()))
      throw basis::ArgumentFehler(
          "Der Grund-Style für " + basedOn->TargetType()->Name() + " passt nicht auf " + targetType->Name() + ".",
          "basedOn");
    // Every base passed this check when it was made, so the walk is short.
    std::int32_t laenge = 1;
    for (const Style* s = basedOn.get(); s; s = s->basis_.get()) ++laenge;
    if (laenge > LaengsteKette)
      throw basis::ArgumentFehler("Die BasedOn-Kette ist länger als " + std::to_string(LaengsteKette) + ".", "basedOn");
  }
  return std::make_shared<Style>(Zugang{}, targetType, std::move(basedOn));
}

Style::Style(Zugang, const Typ* targetType, std::shared_ptr<Style> basedOn)
    : zieltyp_(targetType), basis_(std::move(basedOn)) {}

Style& Style::Versiegle() {
  VersiegleEinmal();
  return *this;
}

const Style::Versiegelt& Style::Form() const { return VersiegleEinmal(); }

bool Style::Setzt(const VarnekProperty<>* eigenschaft) { return std::as_const(*this).Setzt(eigenschaft); }

bool Style::Setzt(const VarnekProperty<>* eigenschaft) const {
  const Versiegelt& form = VersiegleEinmal();
  return std::any_of(form.Werte.begin(), form.Werte.end(),
                     [&](const auto& wert) { return wert->Property() == eigenschaft; });
}

void Style::Pruefe(const VarnekProperty<>* eigenschaft) const {
  if (eigenschaft->Angehaengt() || zieltyp_->IstOderErbtVon(eigenschaft->Besitzer())) return;
  throw basis::OperationFehler(eigenschaft->Text() + " gehört nicht zu " + zieltyp_->Name() +
                               "; der Style kann sie nicht setzen.");
}

Stilwert<>& Style::Eintrag(Versiegelt& form, const std::shared_ptr<const Setter<>>& setter) {
  for (const auto& wert : form.Werte)
    if (wert->Property() == setter->Eigenschaft()) return *wert;
  form.Werte.push_back(setter->NeuerStilwert());
  return *form.Werte.back();
}

const Style::Versiegelt& Style::VersiegleEinmal() const {
  if (const Versiegelt* fertig = form_.load(std::memory_order_acquire)) return *fertig;
  std::lock_guard sperre(sperre_);
  if (const Versiegelt* fertig = form_.load(std::memory_order_acquire)) return *fertig;

  std::vector<const Style*> kette;
  for (const Style* s = this; s; s = s->basis_.get()) kette.push_back(s);
  std::reverse(kette.begin(), kette.end());

  // Everything is checked before anything is sealed, so a failure leaves the chain open.
  auto form = std::make_unique<Versiegelt>();
  for (const Style* s : kette) {
    for (const auto& e : s->eventSetters_) form->EventSetters.push_back(e);
    for (const auto& e : s->eventTriggers_) {
      if (e->SourceName())
        throw basis::OperationFehler("Ein EventTrigger in einem Style hat kein SourceName (hier „" +
                                     basis::Utf8(*e->SourceName(), basis::Schlecht::Ersetzen) + "“)");
      form->EventTriggers.push_back(e);
    }
    for (const auto& setter : s->setters_) {
      Pruefe(setter->Eigenschaft());
      Eintrag(*form, setter).Uebernimm(setter);
    }
    for (const auto& trigger : s->triggers_) {
      for (const auto& bedingung : trigger->Bedingungen()) Pruefe(bedingung->Eigenschaft());
      const auto nummer = static_cast<std::int32_t>(form->Nummeriert.size());
      for (const auto& setter : trigger->Setters()) {
        Pruefe(setter->Eigenschaft());
        Eintrag(*form, setter).NimmTrigger(nummer, setter);
      }
      form->Nummeriert.push_back(trigger);
    }
  }
  for (const Style* s : kette) {
    // The lists of a base are sealed too, although its own form is made only when it is used.
    Style& offen = const_cast<Style&>(*s);
    offen.setters_.Versiegle();
    offen.triggers_.Versiegle();
    for (const auto& trigger : offen.triggers_) trigger->Versiegle();
    offen.eventTriggers_.Versiegle();
    for (const auto& e : offen.eventTriggers_) e->Versiegle();
    offen.eventSetters_.Versiegle();
  }
  for (const auto& wert : form->Werte)
    if (wert->HatTrigger()) form->MitTrigger.push_back(wert.get());

  besitz_ = std::move(form);
  form_.store(besitz_.get(), std::memory_order_release);
  return *besitz_;
}

std::shared_ptr<TriggerAction> Style::Start(const std::u16string& name) const {
  const Versiegelt& form = VersiegleEinmal();
  std::vector<const VersiegelbareListe<TriggerAction>*> listen;
  listen.reserve(form.EventTriggers.size() + 2 * form.Nummeriert.size());
  for (const auto& e : form.EventTriggers) listen.push_back(&e->Actions());
  for (const auto& t : form.Nummeriert) listen.push_back(&t->Eintrittsaktionen());
  for (const auto& t : form.Nummeriert) listen.push_back(&t->Austrittsaktionen());
  return Aktionen::Finde(name, listen);
}

std::string Style::ToString() const { return "Style für " + zieltyp_->Name(); }

}  // namespace varnek::ui
