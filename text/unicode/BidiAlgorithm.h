#pragma once
// Embedding levels and visual order of one paragraph by the Unicode Bidirectional Algorithm,
// with the whole input treated as one line.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace varnek::text {

struct BidiResult {
  std::int32_t ParagraphLevel = 0;
  std::vector<std::int32_t> Levels;       // per code point, logical order
  std::vector<std::int32_t> VisualOrder;  // logical index shown at each visual position

  bool operator==(const BidiResult&) const = default;
  std::string Text() const;
};

namespace BidiAlgorithm {

// direction: 0 left-to-right, 1 right-to-left, anything else automatic.
BidiResult Resolve(std::span<const char32_t> codepoints, std::int32_t direction);
// Only the levels, into `levels` (at least as long as the text; ArgumentFehler for "levels"
// otherwise), without the visual order; the paragraph level.
std::int32_t ResolveLevels(std::span<const char32_t> codepoints, std::int32_t direction,
                           std::span<std::int32_t> levels);
// A missing list raises ArgumentNullFehler for "codepoints".
BidiResult Resolve(const std::vector<char32_t>* codepoints, std::int32_t direction);

// 0 for L, 1 for R or AL, at isolate depth 0 within [from, to); 0 without a strong class.
std::int32_t FirstStrongLevel(std::span<const std::uint8_t> classes, std::size_t from, std::size_t to);

// The paragraph level of rules P2 and P3 (the first strong class outside isolates), without
// resolving the rest: what Resolve gives as ParagraphLevel for the automatic direction.
std::int32_t FirstStrongLevel(std::span<const char32_t> codepoints) noexcept;

// U+3008 and U+3009 stand for U+2329 and U+232A; every other code point for itself.
char32_t CanonicalBracket(char32_t codepoint) noexcept;
}  // namespace BidiAlgorithm

}  // namespace varnek::text
