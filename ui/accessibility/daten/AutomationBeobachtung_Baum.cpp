/*
 * Passes a change of an element on to the observer of its window root, found by a climb up the
 * visual parents. An element outside a window, or one whose window has no active observer, ends
 * the call quietly.
 */
#include <exception>

#include "ui/accessibility/daten/AutomationBeobachtung.h"
#include "ui/core/Anwendung.h"
#include "ui/core/Fensterwurzel.h"
#include "ui/core/IBarrierebeobachter.h"

namespace varnek::ui::AutomationBeobachtung {

Fensterwurzel* Wurzel(Visual* element) noexcept {
  if (!element) return nullptr;
  Visual* v = element;
  // Giving up past the bound returns none, so even a cycle of parents could not loop forever.
  for (std::int32_t schritte = 0; Visual* eltern = v->VisualParent(); v = eltern)
    if (++schritte > Visual::HoechsteTiefe) return nullptr;
  return dynamic_cast<Fensterwurzel*>(v);
}

void Geaendert(UIElement* element) noexcept {
  // The count is asked first, so that with 0 active trees nothing of the element is read.
  if (Anzahl() == 0 || !element) return;
  Fensterwurzel* wurzel = Wurzel(element);
  if (!wurzel) return;
  IBarrierebeobachter* baum = wurzel->Beobachter();
  if (!baum || !baum->Aktiv()) return;
  try {
    baum->ElementGeaendert();
  } catch (...) {
    try {
      Anwendung::MeldeAusnahme(std::current_exception());
    } catch (...) {
      // Whatever the report does, the change of a field never fails because of the tree.
    }
  }
}

}  // namespace varnek::ui::AutomationBeobachtung
