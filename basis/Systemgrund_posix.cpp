#include "basis/Systemgrund.h"

namespace varnek::basis {

// errno values are the portable kinds here.
std::optional<std::string> SystemgrundDerPlattform(const std::error_code&) { return std::nullopt; }

}  // namespace varnek::basis
