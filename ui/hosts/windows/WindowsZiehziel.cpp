#include "ui/hosts/windows/WindowsZiehziel.h"

namespace varnek::ui {

std::u16string WindowsZiehziel::Abschnittsname(std::u16string_view kennung) {
  return u"Local\\Varnek.UI.Ziehen." + std::u16string(kennung);
}

std::u16string WindowsZiehziel::Ereignisname(std::u16string_view kennung) {
  return Abschnittsname(kennung) + u".Fertig";
}

std::int32_t WindowsZiehziel::Wirkung(std::int32_t effekt, bool umschalt) noexcept {
  if ((effekt & 3) == 0) return 0;
  return umschalt && (effekt & 2) != 0 ? 2 : 1;
}

}  // namespace varnek::ui
