#pragma once
// The German reason for a failure the operating system reported (an errno value, a Win32 code
// or a std::error_code of the standard library), for messages people read: the system's own
// texts are English.
#include <optional>
#include <string>
#include <system_error>

namespace varnek::basis {

// A short clause such as "nicht vorhanden" or "Zugriff verweigert"; "Systemfehler <n>" for a
// failure without a German text.
std::string Systemgrund(const std::error_code& ec);

// The platform's own codes (Win32 on Windows); none for a code the platform layer leaves to
// the portable kinds.
std::optional<std::string> SystemgrundDerPlattform(const std::error_code& ec);

}  // namespace varnek::basis
