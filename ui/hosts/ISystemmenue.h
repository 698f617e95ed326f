#pragma once
// The menu that an element tree offers as its window's system menu. Menus come later in the
// build order; they implement this interface and install the search through which the window
// binding asks a tree for its current system menu.
#include <functional>
#include <memory>

namespace varnek::ui {

class UIElement;

class ISystemmenue {
public:
  using Suche = std::function<std::shared_ptr<ISystemmenue>(UIElement& wurzel)>;

  virtual ~ISystemmenue() = default;
  // Told when it becomes, or stops being, the shown system menu.
  virtual void AlsSystemmenue(bool gezeigt) = 0;

  // The search of the process; without one a tree has no system menu. Safe from any thread.
  static void SetzeSuche(Suche suche);
  static std::shared_ptr<ISystemmenue> Von(UIElement& wurzel);
};

}  // namespace varnek::ui
