#pragma once
// Caret stops in UTF-16 text: grapheme boundaries (one caret step), word stops (Ctrl+arrow)
// and the word around a position (double click). Positions are clamped into the text. Backward
// searches look at one bounded window behind the position at a time; nothing allocates.
#include <cstdint>
#include <span>
#include <string_view>
#include <utility>

namespace varnek::ui::Wortgrenzen {

// Character classes.
inline constexpr std::uint8_t kLeerraum = 0;
inline constexpr std::uint8_t kWort = 1;
inline constexpr std::uint8_t kAnderes = 2;
inline constexpr std::uint8_t kZeilenumbruch = 3;

inline constexpr std::int32_t kFenster = 1025;
inline constexpr std::int32_t kHoechstAnfaenge = kFenster + 1;

std::uint8_t Von(char32_t zeichen) noexcept;
// The class of the scalar value at the position (an unpaired surrogate counts as U+FFFD); 0 at
// the end.
std::uint8_t Art(std::u16string_view text, std::int32_t position) noexcept;
// The length of the grapheme cluster at the position; 0 at the end.
std::int32_t GraphemBreite(std::u16string_view text, std::int32_t position) noexcept;

std::int32_t NaechsteGrenze(std::u16string_view text, std::int32_t position) noexcept;
std::int32_t VorigeGrenze(std::u16string_view text, std::int32_t position) noexcept;
std::int32_t NaechstesWort(std::u16string_view text, std::int32_t position) noexcept;
std::int32_t VorigesWort(std::u16string_view text, std::int32_t position) noexcept;
// The run of same-class clusters around the position, as (start, end).
std::pair<std::int32_t, std::int32_t> WortBei(std::u16string_view text, std::int32_t position) noexcept;

// The cluster starts of the window before the position, in order, into `anfaenge` (room for
// kHoechstAnfaenge); their number.
std::int32_t Sammle(std::u16string_view text, std::int32_t position, std::span<std::int32_t> anfaenge) noexcept;
// The start of the run of clusters of the class that ends at the position.
std::int32_t ZurueckSolange(std::u16string_view text, std::int32_t position, std::uint8_t klasse) noexcept;

}  // namespace varnek::ui::Wortgrenzen
