#pragma once
// The left and right arrow keys seen in an element's writing direction: controls map the key
// before they interpret it, so that "Left" moves towards the start of a right-to-left line.
#include "ui/core/Tasten.h"

namespace varnek::ui {

class UIElement;

namespace Schreibrichtung {
// Left and Right swap for a right-to-left element; other keys stay. A missing element raises
// ArgumentNullFehler ("element").
Key Waagrecht(const UIElement* element, Key key);
}  // namespace Schreibrichtung

}  // namespace varnek::ui
