/*
 * Defines the three revocation verdicts and declares their text form.
 */
#pragma once
#include <cstdint>
#include <string>

namespace varnek::trust {

enum class Sperrstand : std::int32_t { Gut = 0, Gesperrt = 1, Unbekannt = 2 };

std::string Text(Sperrstand stand);

}  // namespace varnek::trust
