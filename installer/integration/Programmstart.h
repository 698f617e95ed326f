#pragma once
// Opening the desktop program of an installation (or the product's browser interface
// instead), with the system's view of which program build it runs.
#include <cstdint>
#include <optional>
#include <string>

namespace varnek::fristwerk::installer {

class ISystem;
class Kontext;

namespace programmstart {

// The desktop program of the run, when it exists.
std::optional<std::string> Fuer(const Kontext* k);
// Starts the desktop program (true) or opens the browser address instead (false).
bool Oeffnen(ISystem* s, const std::string& programmordner, std::int32_t port);

}  // namespace programmstart
}  // namespace varnek::fristwerk::installer
