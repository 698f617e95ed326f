#include "ui/controls/editing/CodeFaltbereich.h"

#include <array>
#include <string_view>

#include "ui/controls/editing/Codetext.h"

namespace varnek::ui {

std::size_t CodeFaltbereich::GetHashCode() const noexcept {
  std::size_t h = 0;
  Codetext::Mische(h, std::hash<std::int32_t>{}(ErsteZeile));
  Codetext::Mische(h, std::hash<std::int32_t>{}(LetzteZeile));
  return h;
}

std::u16string CodeFaltbereich::ToString() const {
  std::u16string s = u"CodeFaltbereich { ";
  Codetext::Feld(s, u"ErsteZeile", true);
  Codetext::Zahl(s, ErsteZeile);
  Codetext::Feld(s, u"LetzteZeile", false);
  Codetext::Zahl(s, LetzteZeile);
  s += u" }";
  return s;
}

}  // namespace varnek::ui
