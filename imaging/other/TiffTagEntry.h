#pragma once
// One entry of a TIFF directory: where its values lie, whatever the layout.
#include <cstdint>
#include <string>

namespace varnek::imaging {

struct TiffTagEntry {
  std::int32_t Type = 0;
  std::int64_t Count = 0;
  // The first value byte: the entry's own value field when the values fit there.
  std::int64_t ValueOffset = 0;
  bool Inline = false;

  bool operator==(const TiffTagEntry&) const = default;
  std::string Text() const;
};

}  // namespace varnek::imaging
