#pragma once
// The name of a header or content object as the peers give it: a text as it is, an element by
// its peer's name, anything else "".
#include <string>

#include "ui/controls/base/Objekt.h"

namespace varnek::ui {

std::u16string Objektname(const Objekt& objekt);

}  // namespace varnek::ui
