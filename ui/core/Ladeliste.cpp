#include "ui/core/Ladeliste.h"

#include <algorithm>

#include "ui/core/UIElement.h"

namespace varnek::ui {

void Ladeliste::Merke(UIElement& element) { ausstehend_.push_back(&element); }

bool Ladeliste::VergissTeilbaum(Visual& kind) {
  bool selbst = false;
  std::erase_if(ausstehend_, [&](UIElement* e) {
    if (e == &kind) {
      selbst = true;
      return true;
    }
    const Visual* v = e;
    for (std::int32_t n = 0; v && n < Visual::HoechsteTiefe; ++n, v = v->VisualParent())
      if (v == &kind) return true;
    return false;
  });
  return selbst;
}

void Ladeliste::Nimm(std::vector<UIElement*>& ziel) {
  ziel.clear();
  ziel.swap(ausstehend_);
}

}  // namespace varnek::ui
