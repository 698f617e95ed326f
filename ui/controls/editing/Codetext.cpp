#include "ui/controls/editing/Codetext.h"

namespace varnek::ui::Codetext {

void Zahl(std::u16string& ziel, std::int64_t wert) {
  char16_t ziffern[24];
  std::size_t n = 0;
  std::uint64_t rest = wert < 0 ? 0 - static_cast<std::uint64_t>(wert) : static_cast<std::uint64_t>(wert);
  do {
    ziffern[n++] = static_cast<char16_t>(u'0' + rest % 10);
    rest /= 10;
  } while (rest != 0);
  if (wert < 0) ziel += u'-';
  while (n > 0) ziel += ziffern[--n];
}

void Glied(std::u16string& ziel, std::uint8_t wert, std::span<const std::u16string_view> namen) {
  if (wert < namen.size())
    ziel += namen[wert];
  else
    Zahl(ziel, wert);
}

void Feld(std::u16string& ziel, std::u16string_view name, bool erstes) {
  if (!erstes) ziel += u", ";
  ziel += name;
  ziel += u" = ";
}

}  // namespace varnek::ui::Codetext
