#pragma once
// Checks of absolute web addresses given by users and documents.
#include <string_view>

namespace varnek::fristwerk::installer {

// An absolute address with the scheme "http" or "https" (letter case ignored) and a host.
bool IstWebadresse(std::string_view adresse);
// As above, with the scheme "https" only.
bool IstHttpsAdresse(std::string_view adresse);

}  // namespace varnek::fristwerk::installer
