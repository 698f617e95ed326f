#pragma once
// Named resources carried inside the program (rule sets, model catalogue, the maker's root).
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace varnek::fristwerk::installer {

// The resource's bytes, none when the program carries no resource of that name.
std::optional<std::span<const std::uint8_t>> EingebauteRessource(std::string_view name);

}  // namespace varnek::fristwerk::installer
