#include "ui/hosts/Plattformhost.h"

#include "ui/hosts/windows/WindowsHost.h"

namespace varnek::ui {

std::unique_ptr<IVarnekHost> ErzeugePlattformhost(HostArt art) {
  if (art == HostArt::Windows) return std::make_unique<WindowsHost>();
  return nullptr;
}

}  // namespace varnek::ui
