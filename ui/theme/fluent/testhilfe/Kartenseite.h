/*
 * The constructor fills one column from top to bottom: an expander around a scroll viewer with
 * forty lines of text, a raised clickable card, and a button carrying a small coloured shape as
 * its badge. The parts a test needs are members; the column, the text lines and the badge shape
 * are locals that live on only through the tree.
 */
#pragma once
// Tests only: a page of the card family in the light Fluent theme — a log expander whose content
// scrolls, a clickable card and a button with a badge — for the same picture in a headless and in
// a real window.
#include <memory>
#include <string>

#include "text/library/Schriftbibliothek.h"
#include "ui/controls/base/Border.h"
#include "ui/controls/base/Button.h"
#include "ui/controls/base/ScrollViewer.h"
#include "ui/controls/base/StackPanel.h"
#include "ui/controls/base/TextBlock.h"
#include "ui/controls/more/Badge.h"
#include "ui/controls/more/Card.h"
#include "ui/controls/more/Expander.h"
#include "ui/theme/Fluent.h"
#include "ui/theme/fluent/FluentVorlagen.h"
#include "ui/theme/fluent/testhilfe/Seitenwurzel.h"

namespace varnek::ui::test {

struct Kartenseite {
  std::shared_ptr<Border> Wurzel = FrameworkElement::Neu<Border>();
  std::shared_ptr<Expander> Aufklapper = FrameworkElement::Neu<Expander>();
  std::shared_ptr<ScrollViewer> Protokoll = FrameworkElement::Neu<ScrollViewer>();
  std::shared_ptr<Card> Karte = FrameworkElement::Neu<Card>();
  std::shared_ptr<Button> Knopf = FrameworkElement::Neu<Button>();

  explicit Kartenseite(const std::shared_ptr<text::Schriftbibliothek>& schriften) {
    RichteSeitenwurzelEin(*Wurzel, schriften);
    auto spalte = FrameworkElement::Neu<StackPanel>();
    spalte->SetSpacing(12);
    Wurzel->SetChild(spalte);

    auto zeilen = FrameworkElement::Neu<StackPanel>();
    for (int i = 1; i <= 40; ++i) {
      const std::string n = std::to_string(i);
      auto z = FrameworkElement::Neu<TextBlock>();
      // `std::to_string` gives ASCII digits and a sign at most, so widening char by char is a
      // correct conversion to UTF-16 here.
      z->SetText(std::make_shared<const std::u16string>(u"Datei " + std::u16string(n.begin(), n.end()) + u" kopiert"));
      zeilen->FuegeHinzu(z);
    }
    Protokoll->SetContent(zeilen);
    // The fixed height makes the content overflow: 40 lines in 120 units would leave 3 units a
    // line, far less than text needs.
    Protokoll->SetHeight(120);
    Aufklapper->SetHeader(u"Protokoll");
    Aufklapper->SetContent(Protokoll);
    spalte->FuegeHinzu(Aufklapper);

    Karte->SetIsClickable(true);
    Karte->SetElevation(2);
    Karte->SetPadding({12, 12, 12, 12});
    Karte->SetContent(u"Bescheid vom 3. März öffnen");
    spalte->FuegeHinzu(Karte);

    Knopf->SetContent(u"Meldungen");
    Knopf->SetHorizontalAlignment(HorizontalAlignment::Left);
    Knopf->SetMargin({0, 8, 0, 0});
    auto punkt = FrameworkElement::Neu<Border>();
    // Radius 9 is half the height of 18, so the ends are round; at the minimum width of 18 the
    // shape is a full circle.
    punkt->SetCornerRadius({9, 9, 9, 9});
    punkt->SetMinWidth(18);
    punkt->SetHeight(18);
    punkt->SetBackground(std::shared_ptr<const Brush>(Fluent::Pinsel(0xFFC42B1C)));
    Badge::SetInhalt(*Knopf, punkt);
    spalte->FuegeHinzu(Knopf);
  }
};

}  // namespace varnek::ui::test
