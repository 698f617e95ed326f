#pragma once
// Tests only: the root of a test page in the light Fluent theme — padding, the window's
// background, DejaVu Sans 14 from the given library — so that a page draws the same in a
// headless and in a real window.
#include <memory>
#include <string>

#include "text/library/Schriftbibliothek.h"
#include "ui/controls/base/Border.h"
#include "ui/controls/base/TextBlock.h"
#include "ui/theme/Fluent.h"
#include "ui/theme/fluent/FluentVorlagen.h"

namespace varnek::ui::test {

inline void RichteSeitenwurzelEin(Border& wurzel, const std::shared_ptr<text::Schriftbibliothek>& schriften) {
  // Text content is shown by a text block once the application has said so at start-up.
  TextBlock::AlsTextanzeige();
  wurzel.SetTheme(Fluent::Standardtheme(false));
  wurzel.SetPadding({12, 12, 12, 12});
  wurzel.SetBackground(FluentVorlagen::Pinsel(wurzel, Fluent_Farben::FensterHintergrund));
  if (schriften) wurzel.SetValue(TextElement::SchriftbibliothekProperty, schriften);
  wurzel.SetValue(TextElement::FontFamilyProperty, std::u16string(u"DejaVu Sans"));
  wurzel.SetValue(TextElement::FontSizeProperty, 14.0);
}

}  // namespace varnek::ui::test
