/*
 * The member initialisers create the controls; the constructor then sets them up and hangs them in
 * one stack panel under the root border. The root gets its theme, background and font first, and
 * everything below it is drawn with these. The members share ownership with the tree, so a test
 * reaches a control directly instead of searching for it.
 */
#pragma once
// Tests only: a page of Fluent buttons in the light theme, one of each kind and a radio group,
// for the same picture in a headless and in a real window.
#include <memory>

#include "text/library/Schriftbibliothek.h"
#include "ui/controls/base/Border.h"
#include "ui/controls/base/Button.h"
#include "ui/controls/base/CheckBox.h"
#include "ui/controls/base/DropDownButton.h"
#include "ui/controls/base/HyperlinkButton.h"
#include "ui/controls/base/RadioButton.h"
#include "ui/controls/base/SplitButton.h"
#include "ui/controls/base/StackPanel.h"
#include "ui/controls/base/TextBlock.h"
#include "ui/controls/base/ToggleButton.h"
#include "ui/controls/base/ToggleSwitch.h"
#include "ui/theme/Fluent.h"
#include "ui/theme/fluent/FluentKnoepfe.h"
#include "ui/theme/fluent/FluentVorlagen.h"
#include "ui/theme/fluent/testhilfe/Seitenwurzel.h"

namespace varnek::ui::test {

struct Knopfseite {
  std::shared_ptr<Border> Wurzel = FrameworkElement::Neu<Border>();
  std::shared_ptr<Button> Knopf = FrameworkElement::Neu<Button>();
  std::shared_ptr<Button> Akzent = FrameworkElement::Neu<Button>();
  std::shared_ptr<ToggleButton> Umschalter = FrameworkElement::Neu<ToggleButton>();
  std::shared_ptr<CheckBox> Kaestchen = FrameworkElement::Neu<CheckBox>();
  // Written out one by one because an element left out would be a null pointer, which the
  // constructor's loop would dereference.
  std::shared_ptr<RadioButton> Optionen[3] = {
      FrameworkElement::Neu<RadioButton>(), FrameworkElement::Neu<RadioButton>(), FrameworkElement::Neu<RadioButton>()};
  std::shared_ptr<DropDownButton> Klappknopf = FrameworkElement::Neu<DropDownButton>();
  std::shared_ptr<SplitButton> Teilknopf = FrameworkElement::Neu<SplitButton>();
  std::shared_ptr<HyperlinkButton> Verweis = FrameworkElement::Neu<HyperlinkButton>();
  std::shared_ptr<ToggleSwitch> Schalter = FrameworkElement::Neu<ToggleSwitch>();
  std::shared_ptr<Button> Leistenknopf = FrameworkElement::Neu<Button>();

  explicit Knopfseite(const std::shared_ptr<text::Schriftbibliothek>& schriften) {
    RichteSeitenwurzelEin(*Wurzel, schriften);
    auto spalte = FrameworkElement::Neu<StackPanel>();
    Wurzel->SetChild(spalte);
    Knopf->SetContent(u"Weiter");
    Akzent->SetContent(u"Installieren");
    // Set by hand, as for Leistenknopf below; the other ten controls get no style here.
    Akzent->SetStyle(FluentVorlagen::AkzentStil());
    Umschalter->SetContent(u"Fett");
    Kaestchen->SetContent(u"Autostart");
    const char16_t* namen[] = {u"Lokal", u"In der Cloud", u"Mit Abonnement"};
    // The bound must match both the names and Optionen. The shared group name ties the three
    // together, so that checking one unchecks the others; none is checked here.
    for (int i = 0; i < 3; ++i) {
      Optionen[i]->SetContent(namen[i]);
      Optionen[i]->SetGroupName(u"Quelle");
    }
    Klappknopf->SetContent(u"Optionen");
    Teilknopf->SetContent(u"Speichern");
    Verweis->SetContent(u"Mehr erfahren");
    Schalter->SetContent(u"WLAN");
    Leistenknopf->SetContent(u"Kopieren");
    Leistenknopf->SetStyle(FluentVorlagen::LeistenknopfStil());
    // The order here is the order on the page. A new control must be entered here too, otherwise
    // it exists as a member but never reaches the tree.
    std::shared_ptr<Control> alle[] = {Knopf,       Akzent,     Umschalter, Kaestchen, Optionen[0], Optionen[1],
                                       Optionen[2], Klappknopf, Teilknopf,  Verweis,   Schalter,    Leistenknopf};
    for (auto& c : alle) {
      c->SetMargin({4, 3, 4, 3});
      spalte->Children().Add(c);
    }
  }
};

}  // namespace varnek::ui::test
