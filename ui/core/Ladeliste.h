#pragma once
// The elements of one laid-out root that wait for their Loaded event: inserted since the last
// layout pass. Entries always belong to the root's tree; removing a subtree purges its entries.
#include <vector>

namespace varnek::ui {

class UIElement;
class Visual;

class Ladeliste {
public:
  explicit Ladeliste(UIElement& wurzel) : wurzel_(wurzel) {}
  Ladeliste(const Ladeliste&) = delete;
  Ladeliste& operator=(const Ladeliste&) = delete;

  UIElement& Wurzel() const noexcept { return wurzel_; }
  void Merke(UIElement& element);
  // Drops every entry inside the removed subtree; true when `kind` itself was pending.
  bool VergissTeilbaum(Visual& kind);
  // Hands the pending list over into `ziel` (emptied first) and starts a new one.
  void Nimm(std::vector<UIElement*>& ziel);
  bool Leer() const noexcept { return ausstehend_.empty(); }
  std::size_t Anzahl() const noexcept { return ausstehend_.size(); }

private:
  UIElement& wurzel_;
  std::vector<UIElement*> ausstehend_;
};

}  // namespace varnek::ui
