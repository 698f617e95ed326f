#pragma once
// The Punycode encoding of one label of a domain name (the bootstring figures of RFC 3492).
#include <optional>
#include <span>
#include <string>

namespace varnek::ui::Punycode {

// The encoded label without the "xn--" prefix; none when a counter would overflow or a code
// point lies outside U+0000..U+10FFFF.
std::optional<std::string> Kodiere(std::span<const char32_t> zeichen);

}  // namespace varnek::ui::Punycode
