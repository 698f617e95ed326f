#pragma once
// The Bidi_Mirroring_Glyph mapping: what a right-to-left run shows for a mirrored character
// such as a parenthesis, when the font has that glyph.
namespace varnek::text {

namespace BidiMirroring {

// The mirror of a code point, or the code point itself when it has none.
char32_t Of(char32_t codepoint) noexcept;
}  // namespace BidiMirroring

}  // namespace varnek::text
