#pragma once
// The charset of a CFF table: the string id of every glyph.
#include <cstdint>
#include <vector>

#include "fonts/Bytes.h"

namespace varnek::fonts {

namespace CffOpenTypeWrapper {

// `sids` comes sized to the glyph count; data that end early leave the rest at 0.
void ReadCharset(ByteSpan table, std::int64_t offset, std::vector<std::int32_t>& sids);
}  // namespace CffOpenTypeWrapper

}  // namespace varnek::fonts
