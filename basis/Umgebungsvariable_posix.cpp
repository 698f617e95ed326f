#include <cstdlib>

#include "basis/Umgebungsvariable.h"

namespace varnek::basis {

std::optional<std::string> Umgebungsvariable(std::string_view name) {
  const char* wert = std::getenv(std::string(name).c_str());
  if (!wert) return std::nullopt;
  return std::string(wert);
}

}  // namespace varnek::basis
