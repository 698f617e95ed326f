#pragma once
// The protected folder's access list as bytes (a Windows ACL), built for the current user.
#include <cstdint>
#include <vector>

namespace varnek::fristwerk::installer::zugriffsliste {

std::vector<std::uint8_t> DreiRegeln();

}  // namespace varnek::fristwerk::installer::zugriffsliste
