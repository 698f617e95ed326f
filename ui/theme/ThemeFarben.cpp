#include "ui/theme/ThemeFarben.h"

namespace varnek::ui {

// One translation unit defines every key, so they are created in declaration order.
#define VARNEK_THEMESCHLUESSEL(art, name) const ThemeFarben::art ThemeFarben::name{"Theme." #name};
#include "ui/theme/ThemeFarben.inc"
#undef VARNEK_THEMESCHLUESSEL

std::span<const Themeschluessel> ThemeFarben::Alle() {
  static const Themeschluessel alle[] = {
#define VARNEK_THEMESCHLUESSEL(art, name) &ThemeFarben::name,
#include "ui/theme/ThemeFarben.inc"
#undef VARNEK_THEMESCHLUESSEL
  };
  return alle;
}

}  // namespace varnek::ui
