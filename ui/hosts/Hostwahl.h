#pragma once
#include <optional>
#include <string_view>

#include "ui/hosts/HostArt.h"
#include "ui/theme/PlattformMerkmale.h"

namespace varnek::ui {

// Which host a process gets: the platform's own, or the headless one when VARNEK_UI_HOST asks.
namespace Hostwahl {

// From the platform traits and the environment variable VARNEK_UI_HOST.
std::optional<HostArt> Aktuell();
// `variable` is UTF-8; none when the variable is not set.
std::optional<HostArt> Waehle(Plattform plattform, std::optional<std::string_view> variable);
}  // namespace Hostwahl

}  // namespace varnek::ui
