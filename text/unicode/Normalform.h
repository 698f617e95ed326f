#pragma once
// Unicode normalisation form C (canonical decomposition, ordering, composition) on UTF-16.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace varnek::text {

namespace Normalform {

// The NFC form. A text that cannot change is handed back as the very same string (moved,
// so its buffer is kept). Unpaired surrogates become U+FFFD.
std::u16string Nfc(std::u16string text);

// True when no unit is at or above U+0300: such a text is already in form C.
bool BrauchtNichts(std::u16string_view text);

// Fully decomposed and canonically ordered code points.
std::vector<char32_t> Zerlege(std::u16string_view text);
void ZerlegeZeichen(char32_t zeichen, std::vector<char32_t>& liste);
// Canonical composition of an ordered list, in place.
void Setze(std::vector<char32_t>& liste);
// The primary composite of a pair, or -1.
std::int32_t Zusammen(char32_t erstes, char32_t zweites);
int Klasse(char32_t zeichen);
// Index of the element whose value shifted right by `verschiebung` equals `schluessel`, or -1.
std::ptrdiff_t Suche(std::span<const std::uint64_t> tabelle, std::uint64_t schluessel, int verschiebung);
std::ptrdiff_t Suche(std::span<const std::uint32_t> tabelle, std::uint32_t schluessel, int verschiebung);
std::u16string AlsText(std::span<const char32_t> liste);
}  // namespace Normalform

}  // namespace varnek::text
