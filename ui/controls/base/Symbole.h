#pragma once
// The toolkit's 70 built-in icons: immutable filled geometries on the 16 x 16 grid, each parsed
// once, all of them together on first use, and shared by every control that shows them.
// Identity matters: HatRichtung compares objects, not shapes.
#include <memory>
#include <span>
#include <string_view>
#include <utility>

#include "ui/graphics/PathGeometry.h"

namespace varnek::ui::Symbole {

using Symbol = std::shared_ptr<const PathGeometry>;

#define VARNEK_SYMBOL(name, pfad) const Symbol& name();
#include "ui/controls/base/Symbole.inc"
#undef VARNEK_SYMBOL

inline constexpr std::size_t Anzahl = 70;

// Every icon in its order.
std::span<const Symbol, Anzahl> Alle();

// The 26 named icons as (name, icon), from Haken to Wiederherstellen.
std::span<const std::pair<std::u16string_view, Symbol>> Benannte();

// True for the very objects that point in a reading direction (mirrored in right-to-left
// layouts): ChevronLinks, ChevronRechts, PfeilLinks, PfeilRechts, SternHalb. False for null and
// for any other geometry, an equal shape parsed elsewhere included.
bool HatRichtung(const PathGeometry* geometrie);
inline bool HatRichtung(const Symbol& geometrie) { return HatRichtung(geometrie.get()); }

}  // namespace varnek::ui::Symbole
