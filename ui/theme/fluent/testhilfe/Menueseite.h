#pragma once
// Tests only: the page of the menu screen tests — a text box, a button beside where menus open, a
// button with a tooltip, a surface with a context menu: "_Öffnen", "_Ansicht" with two entries,
// "_Liste" with 60.
#include <cstdint>
#include <memory>
#include <string>

#include "ui/controls/base/Border.h"
#include "ui/controls/base/Button.h"
#include "ui/controls/base/StackPanel.h"
#include "ui/controls/base/TextBlock.h"
#include "ui/controls/editing/TextBox.h"
#include "ui/controls/more/ContextMenu.h"
#include "ui/controls/more/MenuItem.h"
#include "ui/controls/more/ToolTip.h"
#include "ui/theme/fluent/testhilfe/Seitenwurzel.h"

namespace varnek::ui::test {

inline std::shared_ptr<MenuItem> Eintrag(const std::u16string& kopf, int* klicks = nullptr) {
  auto e = FrameworkElement::Neu<MenuItem>();
  e->SetHeader(Objekt(kopf));
  if (klicks)
    e->AddHandler(MenuItem::ClickEvent,
                  RoutedEventHandler<RoutedEventArgs>::Neu([klicks](UIElement&, RoutedEventArgs&) { ++*klicks; }));
  return e;
}

// A text box; a button that must not be clicked by the click that closes a menu; a button with
// a tooltip; a surface with a context menu: "_Öffnen", "_Ansicht" with two entries, "_Liste" with
// 60.
struct Menueseite {
  int Darunter = 0, Geoeffnet = 0;
  std::shared_ptr<Border> Wurzel = FrameworkElement::Neu<Border>();
  std::shared_ptr<TextBox> Feld = FrameworkElement::Neu<TextBox>();
  std::shared_ptr<Button> Knopf = FrameworkElement::Neu<Button>();
  std::shared_ptr<Button> Hilfe = FrameworkElement::Neu<Button>();
  std::shared_ptr<Border> Ziel = FrameworkElement::Neu<Border>();
  std::shared_ptr<ContextMenu> Menue = FrameworkElement::Neu<ContextMenu>();
  std::shared_ptr<MenuItem> Oeffnen = Eintrag(u"_Öffnen", &Geoeffnet);
  std::shared_ptr<MenuItem> Ansicht = Eintrag(u"_Ansicht");
  std::shared_ptr<MenuItem> Liste = Eintrag(u"_Liste");

  explicit Menueseite(const std::shared_ptr<text::Schriftbibliothek>& schriften) {
    RichteSeitenwurzelEin(*Wurzel, schriften);
    auto spalte = FrameworkElement::Neu<StackPanel>();
    spalte->SetSpacing(12);
    Wurzel->SetChild(spalte);
    Feld->SetText(u"Fristen im Blick");
    Feld->SetCaretBlinkzeit(0);
    Feld->SetWidth(240);
    Feld->SetHorizontalAlignment(HorizontalAlignment::Left);
    spalte->FuegeHinzu(Feld);
    Knopf->SetContent(Objekt(u"Darunter"));
    Knopf->AddHandler(ButtonBase::ClickEvent,
                      RoutedEventHandler<RoutedEventArgs>::Neu([this](UIElement&, RoutedEventArgs&) { ++Darunter; }));
    Hilfe->SetContent(Objekt(u"Hilfe"));
    ToolTipService::SetToolTip(Hilfe.get(), Objekt(u"Hilfe zum Knopf"));
    auto knoepfe = FrameworkElement::Neu<StackPanel>();
    knoepfe->SetOrientation(Orientation::Horizontal);
    knoepfe->SetSpacing(12);
    knoepfe->FuegeHinzu(Knopf);
    knoepfe->FuegeHinzu(Hilfe);
    spalte->FuegeHinzu(knoepfe);
    auto text = FrameworkElement::Neu<TextBlock>();
    text->SetText(u"Rechtsklick hier");
    text->SetMargin({8, 8, 8, 8});
    Ziel->SetChild(text);
    Ziel->SetHeight(40);
    Ziel->SetWidth(160);
    Ziel->SetHorizontalAlignment(HorizontalAlignment::Left);
    Ziel->SetBackground(FluentVorlagen::Pinsel(*Wurzel, Fluent_Farben::AltFlaeche));
    spalte->FuegeHinzu(Ziel);
    for (const char16_t* k : {u"_Groß", u"_Klein"}) Ansicht->Items().Add(Objekt(Eintrag(k)));
    for (int i = 1; i <= 60; ++i) Liste->Items().Add(Objekt(Eintrag(u"Eintrag " + Zahl(i))));
    for (const auto& e : {Oeffnen, Ansicht, Liste}) Menue->Items().Add(Objekt(e));
    ContextMenuService::SetContextMenu(Ziel.get(), Menue);
  }

  static std::u16string Zahl(int i) {
    const std::string s = std::to_string(i);
    return std::u16string(s.begin(), s.end());
  }
};

}  // namespace varnek::ui::test
