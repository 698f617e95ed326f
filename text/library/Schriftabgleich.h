#pragma once
// The choice among the faces of one family: width class first, then the style (upright or
// italic), then the weight, by the matching rules of CSS Fonts.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "text/library/SchriftEintrag.h"

namespace varnek::text::Schriftabgleich {

using Kandidaten = std::vector<std::shared_ptr<SchriftEintrag>>;

// The best entry for the request. `kandidaten` is a working copy that is narrowed down in
// place; none for an empty list. Among equals the first in registration order wins.
std::shared_ptr<SchriftEintrag> Waehle(Kandidaten& kandidaten, std::int32_t gewicht, std::int32_t breite, bool kursiv);

// The width class and the weight to take for a request.
std::int32_t BesteBreite(const Kandidaten& kandidaten, std::int32_t breite);
std::int32_t BestesGewicht(const Kandidaten& kandidaten, std::int32_t gewicht);

// The largest (smallest) value among the entries whose value passes the test; the smallest
// (largest) 32-bit value when none does.
std::int32_t Groesste(const Kandidaten& kandidaten, const std::function<std::int32_t(const SchriftEintrag&)>& wert,
                      const std::function<bool(std::int32_t)>& test);
std::int32_t Kleinste(const Kandidaten& kandidaten, const std::function<std::int32_t(const SchriftEintrag&)>& wert,
                      const std::function<bool(std::int32_t)>& test);

}  // namespace varnek::text::Schriftabgleich
