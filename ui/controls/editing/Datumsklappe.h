#pragma once
// What the three pickers share: the closed drop-down their templates end with, and whether the
// focus stands inside one of their parts.
#include <memory>

#include "ui/controls/base/Border.h"
#include "ui/controls/base/VorlagenKontext.h"
#include "ui/controls/more/Popup.h"

namespace varnek::ui::Datumsklappe {

// A closed popup below the templated control around the surface, or around a plain Border
// when there is none. The caller has checked the context.
std::shared_ptr<Popup> Baue(VorlagenKontext& k, std::shared_ptr<Border> flaeche);

// Whether the element is the part or lies below it in the visual tree; false without a part.
bool Innerhalb(const UIElement* element, const UIElement* teil) noexcept;

}  // namespace varnek::ui::Datumsklappe
