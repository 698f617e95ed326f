/*
 * Answers Windows as the platform of builds that link it.
 */
#include "ui/theme/PlattformMerkmale.h"

namespace varnek::ui {

Plattform EigenePlattform() noexcept { return Plattform::Windows; }

}  // namespace varnek::ui
