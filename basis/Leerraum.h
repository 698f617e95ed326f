#pragma once
// Blank in the sense of Unicode's White_Space property (ASCII blanks, no-break spaces, the
// ideographic space, line and paragraph separators …), for the checks of names that must not be
// null, empty or blank.
#include <string_view>

namespace varnek::basis {

bool IstLeerraum(char32_t zeichen) noexcept;
// True for the empty text and for a text of White_Space characters only. Ill-formed UTF-8 is
// not blank.
bool IstLeerOderLeerraum(std::string_view utf8);

}  // namespace varnek::basis
