#pragma once
// The small text helpers every folder shares: ASCII letter case, hex digits, trimming.
// Letter case here is ASCII only (protocol names, file endings, hex digests); comparisons
// of user text or paths follow Unicode (basis/Pfad.h).
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace varnek::basis {

// 'A'–'Z' become 'a'–'z'; every other byte (UTF-8 included) stays as it is.
constexpr char KleinAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }
std::string KleinAscii(std::string_view text);
bool GleichOhneFallAscii(std::string_view a, std::string_view b);
bool EndetMitOhneFallAscii(std::string_view text, std::string_view ende);

// Two hex digits per byte, lower case unless `gross`.
std::string Hex(std::span<const std::uint8_t> daten, bool gross = false);
std::string Hex(const void* daten, std::size_t laenge, bool gross = false);

// Without white space at both ends: Unicode's White_Space characters.
std::string_view Getrimmt(std::string_view text);
// Without the ASCII white space at both ends (space, \t, \n, \v, \f, \r), for protocol and
// file formats that know no other.
std::string_view GetrimmtAscii(std::string_view text);

}  // namespace varnek::basis
