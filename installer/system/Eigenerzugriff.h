#pragma once
// Windows only: the access list of a file that only the current user may reach.
#include <cstdint>
#include <vector>

namespace varnek::fristwerk::installer::eigenerzugriff {

// An ACL (as bytes) with one allow rule: full control (0x1F01FF) for the user of the
// process token, not inherited further. Raises the Win32 failure as a basis error.
std::vector<std::uint8_t> NurIch();

}  // namespace varnek::fristwerk::installer::eigenerzugriff
