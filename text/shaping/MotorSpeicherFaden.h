#pragma once
// The calling thread's engine map. Thread-local objects with destructors are freed unreliably
// by the Windows toolchain's thread exit, so each platform keeps the map its own way.
#include <unordered_map>

#include "text/shaping/MotorSpeicher.h"

namespace varnek::text::detail {

using Motorkarte = std::unordered_map<const fonts::TrueTypeFont*, MotorSpeicher::Eintrag>;
Motorkarte& FadenKarte();

}  // namespace varnek::text::detail
