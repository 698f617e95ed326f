#pragma once
// The platform's own host, where this build has one.
#include <memory>

#include "ui/hosts/HostArt.h"
#include "ui/hosts/IVarnekHost.h"

namespace varnek::ui {

// None when this build has no host of that kind.
std::unique_ptr<IVarnekHost> ErzeugePlattformhost(HostArt art);

}  // namespace varnek::ui
