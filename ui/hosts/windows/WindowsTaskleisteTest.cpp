#include "ui/hosts/windows/WindowsTaskleiste.h"

#include <gtest/gtest.h>

#include "basis/Textform.h"

namespace varnek::ui {
namespace {

TEST(WindowsTaskleiste, MenueTextMachtAusZugriffstastenWindowsMarken) {
  const struct {
    std::u16string text, kurztaste, erwartet;
  } faelle[] = {
      {u"_Datei", u"", u"&Datei"}, {u"A__B & C", u"Strg+S", u"A_B && C\tStrg+S"},
      {u"_&x", u"", u"&&x"},       {u"Ende_", u"", u"Ende_"},
      {u"_", u"", u"_"},           {u"__", u"", u"_"},
      {u"x_y_z", u"", u"x&y&z"},   {u"a&b", u"", u"a&&b"},
      {u"", u"F1", u"\tF1"},       {u"_\U0001F600", u"", u"&\U0001F600"},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(basis::TextformUtf16(f.text));
    EXPECT_EQ(WindowsTaskleiste::MenueText(f.text, f.kurztaste), f.erwartet);
  }
}

}  // namespace
}  // namespace varnek::ui
