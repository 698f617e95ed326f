#pragma once
// The traits of the platform the process runs on, as the hosts and the themes read them.
#include <cstdint>
#include <optional>
#include <string>

namespace varnek::ui {

// 1 Windows, 2 macOS, 3 Linux, 5 Android, 6 iOS, 7 browser; other values are unknown.
enum class Plattform : std::uint8_t {
  Windows = 1,
  MacOS = 2,
  Linux = 3,
  Android = 5,
  IOS = 6,
  Browser = 7,
};

struct PlattformMerkmale {
  std::optional<std::string> Desktopname;
  // The theme override exactly as the environment holds it.
  std::optional<std::string> Themenvorgabe;
  Plattform Plattformart = Plattform::Windows;

  // Read afresh on every call: XDG_CURRENT_DESKTOP, else DESKTOP_SESSION (blank counts as
  // none), VARNEK_UI_THEME, and the system this program was built for.
  static PlattformMerkmale Aktuell();

  bool operator==(const PlattformMerkmale&) const = default;
  std::string Text() const;
};

// The platform of this build.
Plattform EigenePlattform() noexcept;

}  // namespace varnek::ui
