#pragma once
#include <optional>
#include <string>

namespace varnek::basis {

// The full path of the running executable (UTF-8), none when the system does not tell.
std::optional<std::string> EigenesProgramm();

}  // namespace varnek::basis
