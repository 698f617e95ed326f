#pragma once
// The current user's shortcut places.
#include <string>

namespace varnek::fristwerk::installer {

struct WindowsOrte {
  std::string Autostart;   // Startup folder
  std::string Desktop;     // file-system desktop folder
  std::string Startmenue;  // Programs folder of the Start menu

  // Read from the known-folder table of the current user; creates nothing.
  static WindowsOrte Eigene();

  bool operator==(const WindowsOrte&) const = default;
  std::string Text() const;
};

}  // namespace varnek::fristwerk::installer
