#pragma once
// Numbers in the invariant form: no locale ever changes how they are written or read.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace varnek::basis {

// Shortest text that reads back as the same double ("0.1", "1e+20").
// NaN is "NaN", infinities "∞" and "-∞".
std::string ZahlText(double wert);
// Fixed number of decimals with the given decimal mark ("12,5" for Dezimal(12.46, 1, ',')),
// rounded half away from zero.
std::string Dezimal(double wert, int stellen, char komma = '.');

// Strict readers: the whole text must be the number, no blanks, no sign unless allowed.
std::optional<std::uint64_t> LiesNatuerlich(std::string_view text);  // digits only
std::optional<std::int64_t> LiesGanzzahl(std::string_view text);     // optional leading '-'
std::optional<double> LiesZahl(std::string_view text);               // invariant decimal
std::optional<std::uint64_t> LiesHex(std::string_view text);         // hex digits only

}  // namespace varnek::basis
