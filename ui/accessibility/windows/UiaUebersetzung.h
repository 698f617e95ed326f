#pragma once
// How the tree's nodes look to UI Automation: pattern ids to pattern bits, roles to control
// types, property ids to values, change flags to the property ids of change events.
#include <cstdint>
#include <string>
#include <vector>

#include "ui/accessibility/baum/BarriereKnoten.h"
#include "ui/accessibility/windows/UiaWert.h"

namespace varnek::ui::UiaUebersetzung {

inline constexpr std::int32_t HoechsteEigenschaften = 16;

// The bit of a pattern id; Keine for every id UI Automation never gets offered.
BarriereMuster Muster(std::int32_t musterId) noexcept;
std::int32_t Steuerelementart(const BarriereKnoten& knoten) noexcept;
// "Varnek.UI." and the role's name (its number when it has none).
std::u16string Klassenname(AutomationRolle rolle);
// A rectangle without area is always off screen; else when it does not overlap the reference.
bool Ausserhalb(const Rect& rechteck, const Rect& bezug) noexcept;
// The property's value; nothing for an id outside the table, so UI Automation uses its default.
UiaWert Wert(const BarriereKnoten& knoten, std::int32_t eigenschaft, bool fokus, const Rect& bezug);
// The property ids a change of these groups raises, in order.
std::vector<std::int32_t> Eigenschaften(const BarriereKnoten& knoten, BarriereEigenschaft geaendert);
// Whether a selection item counts as selected: a radio button is by being checked, which its
// node states as checked, not as selected.
bool Gewaehlt(const BarriereKnoten& knoten) noexcept;
// The new value a property-changed event carries (no reference rectangle there).
UiaWert NeuerWert(const BarriereKnoten& knoten, std::int32_t eigenschaft, bool fokus);

}  // namespace varnek::ui::UiaUebersetzung
