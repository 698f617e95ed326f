#include "basis/Systemfehler.h"
#include "basis/Systemfehler_plattform.h"

namespace varnek::basis {

namespace plattform {
std::optional<Plattformgrund> Windowsgrund(const std::error_code&) { return std::nullopt; }
}  // namespace plattform

}  // namespace varnek::basis
