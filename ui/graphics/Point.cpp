/*
 * Writes the text forms of Point and Size, the fields in the order of their declaration.
 */
#include "ui/graphics/Point.h"

#include "basis/Textform.h"

namespace varnek::ui {

std::string Point::Text() const { return basis::Textform("Point").Feld("X", X).Feld("Y", Y).Ende(); }

std::string Size::Text() const { return basis::Textform("Size").Feld("Width", Width).Feld("Height", Height).Ende(); }

}  // namespace varnek::ui
