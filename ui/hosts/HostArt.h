#pragma once
#include <cstdint>
#include <string>

namespace varnek::ui {

// The host kind of a process; only the Windows and the headless host exist in this system.
enum class HostArt : std::uint8_t {
  Windows = 0,
  Linux = 1,
  MacOS = 2,
  Browser = 3,
  Android = 4,
  IOS = 5,
  Headless = 6,
};

// The member name ("Windows", "IOS"); the number for values without one.
std::string Text(HostArt art);

}  // namespace varnek::ui
