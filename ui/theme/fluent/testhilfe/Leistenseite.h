#pragma once
// Tests only: a page of a toolbar over a split container in the light Fluent theme, for the same
// picture in a headless and in a real window. The toolbar takes the window's width.
#include <memory>
#include <string>
#include <vector>

#include "text/library/Schriftbibliothek.h"
#include "ui/controls/base/Border.h"
#include "ui/controls/base/Button.h"
#include "ui/controls/base/DockPanel.h"
#include "ui/controls/base/TextBlock.h"
#include "ui/controls/more/GridSplitter.h"
#include "ui/controls/more/SplitContainer.h"
#include "ui/controls/more/ToolBar.h"
#include "ui/theme/fluent/testhilfe/Seitenwurzel.h"

namespace varnek::ui::test {

struct Leistenseite {
  std::shared_ptr<Border> Wurzel = FrameworkElement::Neu<Border>();
  std::shared_ptr<ToolBar> Leiste = FrameworkElement::Neu<ToolBar>();
  std::vector<std::shared_ptr<Button>> Knoepfe;
  std::shared_ptr<SplitContainer> Teilung = FrameworkElement::Neu<SplitContainer>();

  explicit Leistenseite(const std::shared_ptr<text::Schriftbibliothek>& schriften) {
    RichteSeitenwurzelEin(*Wurzel, schriften);
    auto feld = FrameworkElement::Neu<DockPanel>();
    Wurzel->SetChild(feld);
    for (const char16_t* text : {u"Neu", u"Öffnen", u"Speichern", u"Drucken", u"Senden"}) {
      auto b = FrameworkElement::Neu<Button>();
      b->SetContent(Objekt(std::u16string(text)));
      Knoepfe.push_back(b);
      Leiste->Items().Add(Objekt(std::shared_ptr<UIElement>(b)));
    }
    Leiste->SetVerticalAlignment(VerticalAlignment::Top);
    DockPanel::SetDock(Leiste.get(), Dock::Top);
    feld->FuegeHinzu(Leiste);
    Teilung->SetSplitterDistance(120);
    Teilung->SetMargin({0, 12, 0, 0});
    const char16_t* namen[] = {u"Ordner", u"Dateien"};
    for (int i = 0; i < 2; ++i) {
      auto t = FrameworkElement::Neu<TextBlock>();
      t->SetText(namen[i]);
      t->SetMargin({8, 8, 8, 8});
      if (i == 0)
        Teilung->SetPanel1(Objekt(std::shared_ptr<UIElement>(t)));
      else
        Teilung->SetPanel2(Objekt(std::shared_ptr<UIElement>(t)));
    }
    feld->FuegeHinzu(Teilung);
  }
  GridSplitter* Teiler() const { return Teilung->GetTemplateChild<GridSplitter>(u"PART_Teiler", true).get(); }
};

}  // namespace varnek::ui::test
