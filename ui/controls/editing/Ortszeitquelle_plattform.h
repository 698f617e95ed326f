#pragma once
// The system's side of the local-time source: one file per system.
#include <cstdint>

namespace varnek::ui::Ortszeitsystem {

inline constexpr std::int64_t TicksProSekunde = 10'000'000;
inline constexpr std::int64_t UnixTicks = 621'355'968'000'000'000;

std::int64_t JetztUtc();
// The local clock time of an instant.
std::int64_t UtcNachLokal(std::int64_t utc);
// The system's instant for a local clock time (in a gap or a repeat, whichever it picks).
std::int64_t LokalNachUtcRoh(std::int64_t lokal);

}  // namespace varnek::ui::Ortszeitsystem
