#pragma once
#include <optional>
#include <string_view>

#include "ui/hosts/HostArt.h"
#include "ui/theme/PlattformMerkmale.h"

namespace varnek::ui {

// Which host a process gets: the platform's own, or the headless one when VARNEK_UI_HOST asks.
class Hostwahl {
public:
  Hostwahl() = delete;

  // From the platform traits and the environment variable VARNEK_UI_HOST.
  static std::optional<HostArt> Aktuell();
  // `variable` is UTF-8; none when the variable is not set.
  static std::optional<HostArt> Waehle(Plattform plattform, std::optional<std::string_view> variable);
};

}  // namespace varnek::ui
