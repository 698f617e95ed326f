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

// The thread's last Win32 error as an error code; none when it is 0 (and in the linux build).
std::optional<std::error_code> LetzterWindowscode();
void VergissWindowscode();

}  // namespace varnek::basis::plattform
