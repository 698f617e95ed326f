#pragma once
// The JSON rules both package documents share: strict syntax (no comments, no trailing
// commas, nothing after the root), nesting bounded, integers read as the documents want.
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <span>

namespace varnek::trust::paketjson {

// False for a syntax error or nesting deeper than `tiefe` containers.
bool Parse(std::span<const std::uint8_t> daten, int tiefe, nlohmann::json& ziel);

// An integer literal within range, or none; JsonTypFehler when `wert` is no number at all.
std::optional<std::int32_t> Int32(const nlohmann::json& wert, const char* name);
std::optional<std::int64_t> Int64(const nlohmann::json& wert, const char* name);

}  // namespace varnek::trust::paketjson
