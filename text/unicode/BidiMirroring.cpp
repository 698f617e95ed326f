/*
 * Finds a character's mirror by binary search over the pairs of kSpiegel, which must therefore
 * ascend by their first element; lower_bound may stop at a larger key, so the key found is
 * compared again.
 */
#include "text/unicode/BidiMirroring.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

#include "text/unicode/UnicodeTabellen.inc"

namespace varnek::text {

char32_t BidiMirroring::Of(char32_t codepoint) noexcept {
  const auto* anfang = std::begin(tabellen::kSpiegel);
  const auto* ende = std::end(tabellen::kSpiegel);
  const auto* it = std::lower_bound(anfang, ende, static_cast<std::uint32_t>(codepoint),
                                    [](const std::uint32_t(&paar)[2], std::uint32_t c) { return paar[0] < c; });
  return it != ende && (*it)[0] == codepoint ? static_cast<char32_t>((*it)[1]) : codepoint;
}

}  // namespace varnek::text
