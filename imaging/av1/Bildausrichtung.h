#pragma once
// The EXIF orientation code of a picture turned by quarter turns and perhaps mirrored, as the
// HEIF transform properties describe it.
#include <cstdint>

namespace varnek::imaging::Bildausrichtung {

// q counts anticlockwise quarter turns, any integer; the result is 1 … 8.
std::int32_t Ausrichtung(bool gespiegelt, std::int64_t q) noexcept;

}  // namespace varnek::imaging::Bildausrichtung
