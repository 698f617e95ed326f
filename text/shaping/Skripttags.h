#pragma once
// The tags a font's ScriptList gives a script, best first.
#include <cstdint>

#include "text/shaping/LayoutTabelle.h"

namespace varnek::text::Skripttags {

// For a script code of ScriptTable; unknown codes as Unknown ("DFLT").
layout::Skriptwahl Von(std::uint8_t script);

}  // namespace varnek::text::Skripttags
