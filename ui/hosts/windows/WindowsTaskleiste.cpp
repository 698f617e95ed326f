#include "ui/hosts/windows/WindowsTaskleiste.h"

namespace varnek::ui {

std::u16string WindowsTaskleiste::MenueText(std::u16string_view text, std::u16string_view kurztaste) {
  std::u16string aus;
  aus.reserve(text.size() + kurztaste.size() + 2);
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (c == u'_' && i + 1 < text.size()) {
      const char16_t d = text[++i];
      if (d == u'_')
        aus += u'_';
      else if (d == u'&')
        aus += u"&&";
      else {
        aus += u'&';
        aus += d;
      }
    } else if (c == u'&') {
      aus += u"&&";
    } else {
      aus += c;
    }
  }
  if (!kurztaste.empty()) {
    aus += u'\t';
    aus += kurztaste;
  }
  return aus;
}

}  // namespace varnek::ui
