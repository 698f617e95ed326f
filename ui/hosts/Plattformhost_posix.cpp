#include "ui/hosts/Plattformhost.h"

namespace varnek::ui {

std::unique_ptr<IVarnekHost> ErzeugePlattformhost(HostArt) { return nullptr; }

}  // namespace varnek::ui
