#pragma once
// Font-variation settings text ("wght" 700, 'wdth' 75, slnt -12) read into axis values.
#include <memory>
#include <string_view>

#include "fonts/variable/VariableFont.h"

namespace varnek::text {

// Axis tag (four characters U+0020–U+007E, case-sensitive) → finite value.
using Variationswerte = fonts::VariableFont::Koordinaten;

namespace Schriftvariationen {

// Never fails: malformed parts are skipped. No settings give the one shared empty map.
std::shared_ptr<const Variationswerte> Lies(std::u16string_view text);

// The shared empty map that stands for no settings.
const std::shared_ptr<const Variationswerte>& Keine();

}  // namespace Schriftvariationen

}  // namespace varnek::text
