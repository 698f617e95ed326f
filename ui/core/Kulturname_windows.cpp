#include <windows.h>

#include <string>

#include "ui/core/Anwendung.h"

namespace varnek::ui {

std::u16string UiKulturname() {
  wchar_t name[LOCALE_NAME_MAX_LENGTH] = {};
  const LCID sprache = MAKELCID(GetUserDefaultUILanguage(), SORT_DEFAULT);
  const int laenge = LCIDToLocaleName(sprache, name, LOCALE_NAME_MAX_LENGTH, 0);
  if (laenge <= 1) return {};
  return std::u16string(reinterpret_cast<const char16_t*>(name), static_cast<std::size_t>(laenge - 1));
}

}  // namespace varnek::ui
