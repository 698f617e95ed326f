#pragma once
// UTF-8 ⇄ UTF-16 at the boundary between the engine (UTF-8) and the toolkit (UTF-16).
#include <string>
#include <string_view>

namespace varnek::basis {

// What happens with ill-formed input: each call says it explicitly.
enum class Schlecht {
  Ablehnen,  // DatenFehler naming the position
  Ersetzen,  // U+FFFD for each maximal ill-formed subsequence
};

std::u16string Utf16(std::string_view utf8, Schlecht wie);
std::string Utf8(std::u16string_view utf16, Schlecht wie);

bool IstUtf8(std::string_view text);
bool IstUtf16(std::u16string_view text);

// One code point encoded onto the end of `ziel`; returns false for surrogates and values
// above U+10FFFF (nothing is appended then).
bool HaengeUtf8An(std::string& ziel, char32_t zeichen);
bool HaengeUtf16An(std::u16string& ziel, char32_t zeichen);

// Decodes the code point at `pos` and advances `pos`; ill-formed input yields U+FFFD and
// advances over the maximal ill-formed subsequence.
char32_t LiesUtf8(std::string_view text, std::size_t& pos, bool* gueltig = nullptr);
char32_t LiesUtf16(std::u16string_view text, std::size_t& pos, bool* gueltig = nullptr);

}  // namespace varnek::basis
