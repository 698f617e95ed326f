#pragma once
// Windows animated cursors (RIFF form ACON): every icon chunk is an ICO or CUR file of its
// own; damaged frames are skipped and cut-off chunks end the walk quietly.
#include <cstdint>
#include <span>

#include "imaging/AniCursor.h"

namespace varnek::imaging::AniDecoder {

bool IstAni(std::span<const std::uint8_t> bytes) noexcept;
AniCursor Decode(std::span<const std::uint8_t> bytes);

}  // namespace varnek::imaging::AniDecoder
