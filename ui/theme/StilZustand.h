#pragma once
// One sealed style applied to one element at a setter level and a trigger level of the
// element's value store: the theme style at Theme/Theme, an explicit or implicit style at
// Style/Trigger. It watches the trigger conditions, rewrites the triggered values when one
// changes, attaches the style's event handlers and, on removal, clears what it wrote.
#include <cstdint>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "ui/core/RoutedEvent.h"
#include "ui/core/VarnekObject.h"
#include "ui/core/Vorrang.h"
#include "ui/theme/Aktionen.h"
#include "ui/theme/Style.h"

namespace varnek::ui {

class FrameworkElement;

class StilZustand {
public:
  // Nested re-evaluations of one applied style before triggers that keep setting each other's
  // conditions are reported and cut off.
  static constexpr std::int32_t TiefsteKaskade = 16;

  StilZustand(FrameworkElement& element, std::shared_ptr<Style> stil, Vorrang setterStufe, Vorrang triggerStufe);
  ~StilZustand();
  StilZustand(const StilZustand&) = delete;
  StilZustand& operator=(const StilZustand&) = delete;

  const std::shared_ptr<Style>& Stil() const noexcept { return stil_; }
  FrameworkElement& Element() const noexcept { return element_; }
  Vorrang SetterStufe() const noexcept { return setterStufe_; }
  Vorrang TriggerStufe() const noexcept { return triggerStufe_; }

  // Applies, or applies again after the surroundings changed (theme, resources): watches and
  // handlers are made once, the values are written every time.
  void Wende();
  // Takes the style off the element. Values that the successor (the style that replaces this
  // one at the same levels) also sets are left for it to overwrite. Exit actions do not run.
  void Loese(const Style* nachfolger);

  AktionsKontext Kontext() const noexcept { return {&element_, nullptr, stil_.get()}; }

private:
  void Abonniere();
  void HaengeEreignisseAn();
  void BedingungGeaendert();
  template <typename Liste>
  void Schreibe(const Liste& werte);
  void EntferneHandler() noexcept;
  std::weak_ptr<StilZustand*> Selbst();

  FrameworkElement& element_;
  std::shared_ptr<Style> stil_;
  const Style::Versiegelt& form_;
  Vorrang setterStufe_;
  Vorrang triggerStufe_;
  std::unique_ptr<bool[]> aktiv_;
  std::unique_ptr<bool[]> vorher_;
  std::vector<VarnekObject_Abmeldung> abos_;
  std::vector<std::pair<const RoutedEvent*, Handlerzeiger>> handler_;
  std::int32_t kaskade_ = 0;
  // What the condition callbacks and event handlers reach this state through. A notification
  // or a raise that is already under way may still call them after removal; they find it
  // gone then.
  std::shared_ptr<StilZustand*> selbst_;
};

}  // namespace varnek::ui
