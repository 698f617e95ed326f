#pragma once
// Reader of the compact path notation (M, L, H, V, C, S, Q, T, A, Z; relative in lower case;
// optional fill-rule prefix F0/F1). Outside data: every refusal is one message with the
// position where it was found, and no partial geometry.
#include <memory>
#include <string>
#include <string_view>

#include "ui/graphics/PathGeometry.h"

namespace varnek::ui {

namespace Pfadleser {

inline constexpr std::size_t kHoechstlaenge = 1000000;

// The geometry, or none with the message of the first error.
std::shared_ptr<PathGeometry> Lies(std::u16string_view text, std::string& meldung);
}  // namespace Pfadleser

}  // namespace varnek::ui
