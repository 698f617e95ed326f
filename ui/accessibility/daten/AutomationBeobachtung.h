#pragma once
// The process-wide hook through which a change of any accessibility record, or of what a peer
// computes from an element, reaches the accessibility tree of the element's window. While no
// tree is active anywhere it costs one atomic read.
#include <cstdint>

namespace varnek::ui {

class Fensterwurzel;
class UIElement;
class Visual;

namespace AutomationBeobachtung {

// Called by the trees: +1 when one is switched on, -1 when one is switched off. The count never
// falls below 0; an unbalanced switch-off is reported to the application, never raised.
void Zaehle(std::int32_t delta) noexcept;
// The number of active trees in the process.
std::int32_t Anzahl() noexcept;

// Tells the active tree of the element's window that something it shows of the element
// changed. Never fails: an error of the tree is reported and swallowed.
void Geaendert(UIElement* element) noexcept;
// The window root above the element (at most 1024 steps up the visual parents), or none.
Fensterwurzel* Wurzel(Visual* element) noexcept;

}  // namespace AutomationBeobachtung

}  // namespace varnek::ui
