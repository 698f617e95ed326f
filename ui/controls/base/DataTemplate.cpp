/*
 * Runs the stored builder and throws when it yields null, so callers need no check.
 */
#include "ui/controls/base/DataTemplate.h"

namespace varnek::ui {

std::shared_ptr<UIElement> DataTemplate::Baue(const Objekt& inhalt) const {
  auto element = baue_(inhalt);
  if (!element) throw basis::OperationFehler("Die Datenvorlage hat kein Element gebaut.");
  return element;
}

}  // namespace varnek::ui
