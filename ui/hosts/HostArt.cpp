/*
 * Turns a HostArt into its enumerator's name; a value outside the enumeration, such as 9, comes
 * out as its decimal number.
 */
#include "ui/hosts/HostArt.h"

namespace varnek::ui {

std::string Text(HostArt art) {
  switch (art) {
    case HostArt::Windows: return "Windows";
    case HostArt::Linux: return "Linux";
    case HostArt::MacOS: return "MacOS";
    case HostArt::Browser: return "Browser";
    case HostArt::Android: return "Android";
    case HostArt::IOS: return "IOS";
    case HostArt::Headless: return "Headless";
  }
  return std::to_string(static_cast<int>(art));
}

}  // namespace varnek::ui
