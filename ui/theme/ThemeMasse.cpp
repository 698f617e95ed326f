#include "ui/theme/ThemeMasse.h"

namespace varnek::ui {

// One translation unit defines every key, so they are created in declaration order.
#define VARNEK_THEMESCHLUESSEL(art, name) const ThemeMasse::art ThemeMasse::name{"Theme." #name};
#include "ui/theme/ThemeMasse.inc"
#undef VARNEK_THEMESCHLUESSEL

std::span<const Themeschluessel> ThemeMasse::Alle() {
  static const Themeschluessel alle[] = {
#define VARNEK_THEMESCHLUESSEL(art, name) &ThemeMasse::name,
#include "ui/theme/ThemeMasse.inc"
#undef VARNEK_THEMESCHLUESSEL
  };
  return alle;
}

}  // namespace varnek::ui
