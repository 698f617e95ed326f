/*
 * Sets up a control that takes no focus and shows itself as a single Border, coloured from the
 * control's brushes and spaced by its padding; one template object, built on first use, serves
 * later calls too.
 */
#include "ui/controls/more/Separator.h"

#include "ui/controls/base/Border.h"
#include "ui/controls/base/ControlTemplate.h"
#include "ui/controls/base/TextElement.h"

namespace varnek::ui {

Separator::Separator() {
  // Theme level, so a style's value wins.
  VarnekObject::SetValue(UIElement::FocusableProperty, false, Vorrang::Theme);
  VarnekObject::SetValue(Control::PaddingProperty, Thickness{0, 4, 0, 4}, Vorrang::Theme);
  Automation().Setze(AutomationFeld::Rolle, AutomationRolle::Trennlinie);
}

std::shared_ptr<ControlTemplate> Separator::StandardVorlage() const {
  static const std::shared_ptr<ControlTemplate> vorlage =
      ControlTemplate::Fuer<Separator>([](Separator&, VorlagenKontext& k) -> std::shared_ptr<FrameworkElement> {
        auto linie = FrameworkElement::Neu<Border>();
        linie->SetHeight(1);
        // Background wins when set, otherwise the effective foreground colours the line. The
        // result depends on both properties, so both are listed as sources.
        k.Binde<std::shared_ptr<const Brush>>(linie.get(), Border::BackgroundProperty,
                                              [](Control& c) {
                                                std::shared_ptr<const Brush> b = c.Background();
                                                return b ? b : TextElement::WirksamerVordergrund(&c);
                                              },
                                              {Control::BackgroundProperty, Control::ForegroundProperty});
        // The default padding of 0, 4, 0, 4 leaves four units above and below the line.
        k.Binde(linie.get(), FrameworkElement::MarginProperty, Control::PaddingProperty);
        return linie;
      });
  return vorlage;
}

}  // namespace varnek::ui
