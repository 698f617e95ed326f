#include "basis/Systemfehler.h"
#include "basis/Systemfehler_plattform.h"

namespace varnek::basis {

namespace plattform {
std::optional<Plattformgrund> Windowsgrund(const std::error_code&) { return std::nullopt; }
std::optional<std::error_code> LetzterWindowscode() { return std::nullopt; }
void VergissWindowscode() {}
}  // namespace plattform

}  // namespace varnek::basis
