#pragma once
// What the shared rule of Systemfehler.cpp asks of the platform.
#include <optional>
#include <system_error>

namespace varnek::basis::plattform {

struct Plattformgrund {
  bool zugriff;
  const char* text;
};

// The Win32 code's kind and reason when `ec` carries one the table knows; none elsewhere
// (and always none in the linux build).
std::optional<Plattformgrund> Windowsgrund(const std::error_code& ec);

}  // namespace varnek::basis::plattform
