#pragma once
// For tests: the text display a content presenter gets from its slot while the text-block
// library is not linked: an element holding its text, 8 units wide per unit of text, 16 high.
#include <memory>
#include <string>

#include "ui/controls/base/ContentPresenter.h"
#include "ui/core/FrameworkElement.h"

namespace varnek::ui::test {

class Testtext : public FrameworkElement {
public:
  VARNEK_TYP(Testtext, FrameworkElement)
  std::u16string Text;
  int Gesetzt = 0;

  // Fills the presenter's slot; every test binary calls it once before showing text.
  static void Verbinde() {
    ContentPresenter::SetzeTextanzeige({[] { return FrameworkElement::Neu<Testtext>(); },
                                        [](FrameworkElement& e, const std::u16string& text) {
                                          auto& t = static_cast<Testtext&>(e);
                                          ++t.Gesetzt;
                                          if (t.Text == text) return;
                                          t.Text = text;
                                          t.Markiere(true);
                                        }});
  }

protected:
  Size MeasureOverride(Size) override { return {8.0 * static_cast<double>(Text.size()), 16}; }
};

}  // namespace varnek::ui::test
