/*
 * The constructor fills a dock panel under the root border, and the order of adding counts:
 * toolbar and tab strip take the top edge one below the other, then the status bar takes the
 * bottom. The split container comes last without a dock side and gets the space between them.
 * Buttons and tabs are also kept in vectors, so that a test can reach them by index.
 */
#pragma once
// Tests only: a page of a toolbar, a tab strip, a split container and a status bar in the light
// Fluent theme, for the same picture in a headless and in a real window. The bars take the
// window's width.
#include <memory>
#include <string>
#include <vector>

#include "text/library/Schriftbibliothek.h"
#include "ui/controls/base/Border.h"
#include "ui/controls/base/Button.h"
#include "ui/controls/base/DockPanel.h"
#include "ui/controls/base/Selector.h"
#include "ui/controls/base/StackPanel.h"
#include "ui/controls/base/TextBlock.h"
#include "ui/controls/more/GridSplitter.h"
#include "ui/controls/more/Separator.h"
#include "ui/controls/more/SplitContainer.h"
#include "ui/controls/more/StatusBar.h"
#include "ui/controls/more/TabItem.h"
#include "ui/controls/more/ToolBar.h"
#include "ui/theme/fluent/testhilfe/Seitenwurzel.h"

namespace varnek::ui::test {

struct Leistenseite {
  std::shared_ptr<Border> Wurzel = FrameworkElement::Neu<Border>();
  std::shared_ptr<ToolBar> Leiste = FrameworkElement::Neu<ToolBar>();
  // Filled in the order of the texts below: index 0 is "Neu", index 4 is "Senden".
  std::vector<std::shared_ptr<Button>> Knoepfe;
  std::vector<std::shared_ptr<TabItem>> Reiter;
  std::shared_ptr<SplitContainer> Teilung = FrameworkElement::Neu<SplitContainer>();
  std::shared_ptr<StatusBar> Status = FrameworkElement::Neu<StatusBar>();

  explicit Leistenseite(const std::shared_ptr<text::Schriftbibliothek>& schriften) {
    RichteSeitenwurzelEin(*Wurzel, schriften);
    auto feld = FrameworkElement::Neu<DockPanel>();
    Wurzel->SetChild(feld);
    for (const char16_t* text : {u"Neu", u"Öffnen", u"Speichern", u"Drucken", u"Senden"}) {
      auto b = FrameworkElement::Neu<Button>();
      b->SetContent(Objekt(std::u16string(text)));
      Knoepfe.push_back(b);
      // Turned into a UIElement pointer first, so that the item holds an element and not the
      // derived button type.
      Leiste->Items().Add(Objekt(std::shared_ptr<UIElement>(b)));
    }
    Leiste->SetVerticalAlignment(VerticalAlignment::Top);
    DockPanel::SetDock(Leiste.get(), Dock::Top);
    feld->FuegeHinzu(Leiste);
    auto streifen = FrameworkElement::Neu<StackPanel>();
    streifen->SetOrientation(Orientation::Horizontal);
    streifen->SetMargin({0, 8, 0, 0});
    for (const char16_t* kopf : {u"Allgemein", u"Netz", u"Profil"}) {
      auto t = FrameworkElement::Neu<TabItem>();
      t->SetHeader(Objekt(std::u16string(kopf)));
      // Reiter is empty only on the first pass, because the tab is appended afterwards; so
      // "Allgemein" is selected. The tabs stand in a plain stack panel, hence the selection is set
      // by hand.
      if (Reiter.empty()) t->SetValue(Selector::IsSelectedProperty, true);
      Reiter.push_back(t);
      streifen->FuegeHinzu(t);
    }
    DockPanel::SetDock(streifen.get(), Dock::Top);
    feld->FuegeHinzu(streifen);
    for (const char16_t* text : {u"Bereit", u"Zeile 12, Spalte 4", u"UTF-8"}) {
      auto t = FrameworkElement::Neu<TextBlock>();
      t->SetText(text);
      t->SetMargin({6, 2, 6, 2});
      Status->Items().Add(Objekt(std::shared_ptr<UIElement>(t)));
      // A separator follows each text that does not begin with U: "Bereit" and "Zeile 12, Spalte
      // 4" get one, "UTF-8" at the end does not, which makes five items.
      if (text[0] != u'U') Status->Items().Add(Objekt(std::shared_ptr<UIElement>(FrameworkElement::Neu<Separator>())));
    }
    DockPanel::SetDock(Status.get(), Dock::Bottom);
    feld->FuegeHinzu(Status);
    Teilung->SetSplitterDistance(120);
    Teilung->SetMargin({0, 8, 0, 8});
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
  // The raw pointer owns nothing; it is good only while the split container keeps this template
  // part.
  GridSplitter* Teiler() const { return Teilung->GetTemplateChild<GridSplitter>(u"PART_Teiler", true).get(); }
};

}  // namespace varnek::ui::test
