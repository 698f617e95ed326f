#pragma once
// Tests only: a node of the wizard's accessibility tree found by role and the start of its name.
#include <cstdint>
#include <string_view>

#include "ui/accessibility/baum/Barrierebaum.h"

namespace varnek::fristwerk::installer::wizard::test {

// The first node in child order of the role whose name, or a text child's name, begins with
// `name`.
inline const ui::BarriereKnoten* Finde(const ui::BarriereStand& s, const ui::BarriereKnoten& k,
                                       ui::AutomationRolle rolle, std::u16string_view name = u"") {
  if (k.Rolle == rolle) {
    if (k.Name.starts_with(name)) return &k;
    for (const std::int32_t id : k.Kinder)
      if (const ui::BarriereKnoten* t = s.Knoten.Finde(id);
          t && t->Rolle == ui::AutomationRolle::Text && t->Name.starts_with(name))
        return &k;
  }
  for (const std::int32_t id : k.Kinder)
    if (const ui::BarriereKnoten* kind = s.Knoten.Finde(id))
      if (const ui::BarriereKnoten* f = Finde(s, *kind, rolle, name)) return f;
  return nullptr;
}

}  // namespace varnek::fristwerk::installer::wizard::test
