#pragma once
// The visible text that labels an input field: the text block just before it in its panel,
// else the field's placeholder.
#include <optional>
#include <string>

namespace varnek::ui {

class UIElement;

namespace Beschriftung {

// The label before the field, else a text box's placeholder, trimmed; "" when there is none.
// feld null: argument-null error naming "feld".
std::u16string Von(UIElement* feld);
// The text of the nearest visible sibling before the element when that is a text block,
// trimmed of white space and trailing colons; none otherwise.
std::optional<std::u16string> Davor(UIElement* element);

}  // namespace Beschriftung

}  // namespace varnek::ui
