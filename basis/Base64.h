#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace varnek::basis {

// Standard alphabet with padding (RFC 4648, section 4).
std::string Base64(std::span<const std::uint8_t> daten);
std::string Base64(std::string_view daten);

// Strict: only the alphabet, correct padding, no blanks, unused bits zero.
// Damaged text raises DatenFehler "Base64: …".
std::vector<std::uint8_t> LiesBase64(std::string_view text);

}  // namespace varnek::basis
