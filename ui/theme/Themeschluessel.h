#pragma once
// The value types of the theme keys and a reference to any one of them, for code that walks
// the key classes (checks and tools); templates use the typed keys directly.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <variant>

#include "ui/graphics/Brush.h"
#include "ui/graphics/CornerRadius.h"
#include "ui/graphics/PathGeometry.h"
#include "ui/graphics/Thickness.h"
#include "ui/theme/RessourcenSchluessel.h"

namespace varnek::ui {

namespace themeschluessel {
using Pinsel = RessourcenSchluessel<std::shared_ptr<const Brush>>;
using Schalter = RessourcenSchluessel<bool>;
using Zahl = RessourcenSchluessel<double>;
using Ganzzahl = RessourcenSchluessel<std::int32_t>;
using Ecken = RessourcenSchluessel<CornerRadius>;
using Dicke = RessourcenSchluessel<Thickness>;
using Form = RessourcenSchluessel<std::shared_ptr<const PathGeometry>>;
using Text = RessourcenSchluessel<std::u16string>;
}  // namespace themeschluessel

using Themeschluessel =
    std::variant<const themeschluessel::Pinsel*, const themeschluessel::Schalter*, const themeschluessel::Zahl*,
                 const themeschluessel::Ganzzahl*, const themeschluessel::Ecken*, const themeschluessel::Dicke*,
                 const themeschluessel::Form*, const themeschluessel::Text*>;

// The name of the key behind the reference.
inline const std::string& NameVon(const Themeschluessel& s) {
  return std::visit([](const auto* k) -> const std::string& { return k->Name(); }, s);
}

}  // namespace varnek::ui
