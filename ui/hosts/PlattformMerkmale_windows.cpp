#include "ui/hosts/PlattformMerkmale.h"

namespace varnek::ui {

Plattform EigenePlattform() noexcept { return Plattform::Windows; }

}  // namespace varnek::ui
