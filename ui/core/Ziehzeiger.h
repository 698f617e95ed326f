#pragma once
// The three drag cursors: an arrow with a badge below it, dashed for move, with a plus for
// copy and with a bent arrow for link.
#include <cstdint>
#include <memory>

#include "ui/core/Cursor.h"

namespace varnek::ui::Ziehzeiger {

inline constexpr std::int32_t Verschieben = 0;
inline constexpr std::int32_t Kopieren = 1;
inline constexpr std::int32_t Verknuepfen = 2;

// A 32 × 32 image cursor at 96 dpi with its hot spot at the arrow tip (0, 0); a kind other
// than 0, 1 or 2 raises BereichFehler ("art").
std::shared_ptr<const Cursor> Erzeuge(std::int32_t art);

}  // namespace varnek::ui::Ziehzeiger
