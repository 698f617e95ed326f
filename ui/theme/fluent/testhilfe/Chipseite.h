/*
 * The constructor builds the whole tree at once: a prepared root, one column in it, and in the
 * column a checkable chip, a chip with a close icon and a bar of three segments. The controls stay
 * reachable as members that share ownership with the tree, so a test can drive them once the page
 * is in a window.
 */
#pragma once
// Tests only: a page of chips and a segment bar in the light Fluent theme, for the same picture
// in a headless and in a real window.
#include <memory>

#include "text/library/Schriftbibliothek.h"
#include "ui/controls/base/Border.h"
#include "ui/controls/base/StackPanel.h"
#include "ui/controls/base/TextBlock.h"
#include "ui/controls/more/Chip.h"
#include "ui/controls/more/SegmentedControl.h"
#include "ui/theme/Fluent.h"
#include "ui/theme/fluent/FluentVorlagen.h"
#include "ui/theme/fluent/testhilfe/Seitenwurzel.h"

namespace varnek::ui::test {

struct Chipseite {
  std::shared_ptr<Border> Wurzel = FrameworkElement::Neu<Border>();
  std::shared_ptr<Chip> Waehlbar = FrameworkElement::Neu<Chip>();
  std::shared_ptr<Chip> Schliessbar = FrameworkElement::Neu<Chip>();
  std::shared_ptr<SegmentedControl> Leiste = FrameworkElement::Neu<SegmentedControl>();
  // One `Neu` call per slot: a repeated pointer would put the same element into the bar three
  // times.
  std::shared_ptr<SegmentedControlItem> Segmente[3] = {FrameworkElement::Neu<SegmentedControlItem>(),
                                                       FrameworkElement::Neu<SegmentedControlItem>(),
                                                       FrameworkElement::Neu<SegmentedControlItem>()};

  explicit Chipseite(const std::shared_ptr<text::Schriftbibliothek>& schriften) {
    RichteSeitenwurzelEin(*Wurzel, schriften);
    auto spalte = FrameworkElement::Neu<StackPanel>();
    spalte->SetSpacing(16);
    Wurzel->SetChild(spalte);
    Waehlbar->SetContent(u"Nur offene Fristen");
    Waehlbar->SetIsCheckable(true);
    Waehlbar->SetHorizontalAlignment(HorizontalAlignment::Left);
    spalte->FuegeHinzu(Waehlbar);
    Schliessbar->SetContent(u"Finanzamt");
    Schliessbar->SetIsCloseIconVisible(true);
    Schliessbar->SetHorizontalAlignment(HorizontalAlignment::Left);
    spalte->FuegeHinzu(Schliessbar);
    // Names and segments share an index, so `Segmente[1]` reads "Woche"; the bound 3 is the length
    // of both arrays and changes with them.
    const char16_t* namen[] = {u"Tag", u"Woche", u"Monat"};
    for (int i = 0; i < 3; ++i) {
      Segmente[i]->SetContent(namen[i]);
      // The cast to `UIElement` only shares ownership; `Segmente[i]` still points to the very item
      // in the bar.
      Leiste->Items().Add(Objekt(std::shared_ptr<UIElement>(Segmente[i])));
    }
    Leiste->SetHorizontalAlignment(HorizontalAlignment::Left);
    spalte->FuegeHinzu(Leiste);
  }
};

}  // namespace varnek::ui::test
