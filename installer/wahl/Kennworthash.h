#pragma once
// The product password as a salted Argon2id hash text, and its minimum-length rule.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace varnek::fristwerk::installer {

namespace Kennworthash {

inline constexpr std::string_view Vorsatz = "argon2id$v=19$m=65536,t=3,p=1$";
inline constexpr int Mindestlaenge = 10;

// The German reason why the password is not acceptable, or none. Never raises.
std::optional<std::string> Fehler(const std::optional<std::string>& kennwort);
std::optional<std::string> Fehler(std::u16string_view kennwort);

// Vorsatz + Base64(16 random salt bytes) + "$" + Base64(Wert); 99 characters.
std::string Erzeuge(const std::optional<std::string>& kennwort);
std::string Erzeuge(std::u16string_view kennwort);

// Argon2id over the UTF-8 bytes of the NFC form. Ill-formed text (UTF-8 or UTF-16) is
// refused with an ArgumentFehler rather than replaced, so that different passwords never
// share a hash.
std::array<std::uint8_t, 32> Wert(const std::optional<std::string>& kennwort, std::span<const std::uint8_t> salz);
std::array<std::uint8_t, 32> Wert(std::u16string_view kennwort, std::span<const std::uint8_t> salz);

}  // namespace Kennworthash

}  // namespace varnek::fristwerk::installer
