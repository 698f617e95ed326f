#include "ui/controls/editing/CodeSuchOptionen.h"

#include <array>
#include <string_view>

#include "ui/controls/editing/Codetext.h"

namespace varnek::ui {

std::size_t CodeSuchOptionen::GetHashCode() const noexcept {
  std::size_t h = 0;
  Codetext::Mische(h, GrossKlein ? 1 : 2);
  Codetext::Mische(h, GanzesWort ? 1 : 2);
  Codetext::Mische(h, Regex ? 1 : 2);
  return h;
}

std::u16string CodeSuchOptionen::ToString() const {
  std::u16string s = u"CodeSuchOptionen { ";
  Codetext::Feld(s, u"GrossKlein", true);
  Codetext::Wahr(s, GrossKlein);
  Codetext::Feld(s, u"GanzesWort", false);
  Codetext::Wahr(s, GanzesWort);
  Codetext::Feld(s, u"Regex", false);
  Codetext::Wahr(s, Regex);
  s += u" }";
  return s;
}

}  // namespace varnek::ui
