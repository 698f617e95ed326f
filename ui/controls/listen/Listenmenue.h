#pragma once
// The default context menu of list boxes: one per list box, kept in a process-wide table that
// does not keep the list box alive, rebuilt at every opening with "Kopieren" and, for lists
// that select more than one item, "Alles auswählen". The context-menu service finds it through
// the hook that Anmelden installs.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "ui/controls/base/ListBox.h"
#include "ui/controls/more/ContextMenu.h"
#include "ui/controls/more/MenuItem.h"

namespace varnek::ui::Listenmenue {

// The list box's menu, made at the first request; none for anything but a list box.
std::shared_ptr<ContextMenu> Von(UIElement* element);
// A new menu that refers to the list box weakly and rebuilds its entries when it opens.
std::shared_ptr<ContextMenu> Erzeuge(ListBox& box);
// An entry whose click runs the action.
std::shared_ptr<MenuItem> Eintrag(const std::u16string& kopf, bool aktiv, std::function<void()> aktion,
                                  const std::u16string& geste);
// Installs the look-up in the context-menu service (again, when called again).
void Anmelden();
// The menus the table holds now (for tests: gone list boxes leave it at the next look-up).
std::size_t Tabellengroesse();

}  // namespace varnek::ui::Listenmenue
