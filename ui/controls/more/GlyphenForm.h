#pragma once
// The forms of the small template glyphs: a check mark, a dash and four arrow heads. The
// controls name them; the theme draws them.
#include <cstdint>

namespace varnek::ui {

enum class GlyphenForm : std::uint8_t {
  Keine = 0,
  Haken = 1,
  Strich = 2,
  PfeilOben = 3,
  PfeilUnten = 4,
  PfeilLinks = 5,
  PfeilRechts = 6,
};

}  // namespace varnek::ui
