#pragma once
// The table walk both layout engines share: the LookupList with its subtables (extension
// subtables replaced by their targets) and the FeatureList as a map from tag to lookups.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "fonts/Bytes.h"

namespace varnek::text {

// One LookupList entry: an extension lookup carries the type it wraps.
struct Lookup {
  std::int32_t Type = 0;
  std::shared_ptr<const std::vector<std::int64_t>> SubOffsets;

  bool operator==(const Lookup& b) const { return Type == b.Type && SubOffsets == b.SubOffsets; }
  std::string Text() const;
};

namespace layout {

struct LayoutTabelle {
  std::vector<Lookup> lookups;
  std::unordered_map<std::string, std::vector<std::int32_t>> features;
};

inline constexpr std::int64_t SubtabellenGrenze = 65536;
inline constexpr std::int64_t FeatureIndexGrenze = 65536;
inline constexpr std::int32_t ArbeitsGrenze = 0x100000;
inline constexpr std::int32_t TiefenGrenze = 16;

// None when the table cannot be read whole, is beyond the limits or has no lookups or
// features.
std::optional<LayoutTabelle> LiesLayout(fonts::ByteSpan d, std::int64_t tabelle, std::uint16_t extensionTyp);

// The lookups of the requested tags, each once, ascending.
std::vector<std::int32_t> LookupMenge(const LayoutTabelle& t, std::span<const std::string_view> features);

// Linear over the table as stored; -1 when not covered. Sorted formats may take a binary
// search with the same result.
std::int32_t CoverageIndex(fonts::ByteSpan d, std::int64_t o, std::int32_t glyph);
std::int32_t ClassOf(fonts::ByteSpan d, std::int64_t o, std::int32_t glyph);

}  // namespace layout
}  // namespace varnek::text

template <>
struct std::hash<varnek::text::Lookup> {
  std::size_t operator()(const varnek::text::Lookup& l) const noexcept {
    return std::hash<std::int32_t>{}(l.Type) * 31 + std::hash<const void*>{}(l.SubOffsets.get());
  }
};
