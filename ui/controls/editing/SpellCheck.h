#pragma once
// The red zigzag under a misspelt word.
#include <cstdint>

#include "ui/graphics/DrawingContext.h"
#include "ui/graphics/Rect.h"

namespace varnek::ui::SpellCheck {

inline constexpr std::int32_t kHoechstSegmente = 10000;

// Zigzag of 2-unit steps along the bottom of the rectangle, at most kHoechstSegmente.
void Welle(DrawingContext& kontext, const Rect& rechteck);

}  // namespace varnek::ui::SpellCheck
