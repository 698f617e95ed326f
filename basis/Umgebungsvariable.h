#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace varnek::basis {

// The process environment's value (UTF-8), none when the variable is not set.
std::optional<std::string> Umgebungsvariable(std::string_view name);

}  // namespace varnek::basis
