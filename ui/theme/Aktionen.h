#pragma once
// The actions of triggers: run when a property trigger becomes active or inactive and when an
// event trigger's event arrives. The toolkit defines no action of its own; controls derive
// theirs (storyboards and the like) from TriggerAction.
#include <memory>
#include <span>
#include <string>

#include "ui/theme/VersiegelbareListe.h"

namespace varnek::ui {

class FrameworkElement;
class RoutedEventArgs;
class Style;
class TriggerAction;

// What an action is handed when it runs.
struct AktionsKontext {
  FrameworkElement* Element = nullptr;
  // The event's arguments for an event trigger; none for a property trigger.
  RoutedEventArgs* Argumente = nullptr;
  // The applied style, through which actions find named actions of the same style.
  const Style* Stil = nullptr;

  std::shared_ptr<TriggerAction> Finde(const std::u16string& name) const;
  bool operator==(const AktionsKontext&) const = default;
};

class TriggerAction {
public:
  virtual ~TriggerAction() = default;
  virtual void Fuehre(const AktionsKontext& kontext) = 0;
};

namespace Aktionen {

// Runs every action in order. A failing action does not stop the others: the failure is
// reported once; the first one the application does not mark handled is raised again
// after the last action.
void Fuehre(const VersiegelbareListe<TriggerAction>& aktionen, const AktionsKontext& kontext);
// Named actions of the given lists. No action of this toolkit carries a name, so the walk
// never finds one.
std::shared_ptr<TriggerAction> Finde(const std::u16string& name,
                                     std::span<const VersiegelbareListe<TriggerAction>* const> listen);
}  // namespace Aktionen

}  // namespace varnek::ui
