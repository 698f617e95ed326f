#include "ui/theme/fluent/FluentMenue.h"

#include "basis/Fehler.h"
#include "ui/controls/base/Border.h"
#include "ui/controls/base/ContentControl.h"
#include "ui/controls/base/DockPanel.h"
#include "ui/controls/base/Grid.h"
#include "ui/controls/base/TextBlock.h"
#include "ui/controls/base/TextElement.h"
#include "ui/controls/more/ContextMenu.h"
#include "ui/controls/more/Menu.h"
#include "ui/controls/more/MenuItem.h"
#include "ui/controls/more/ToolTip.h"
#include "ui/theme/Fluent.h"
#include "ui/theme/Style.h"
#include "ui/theme/Theme.h"
#include "ui/theme/ThemeFarben.h"
#include "ui/theme/ThemeMasse.h"
#include "ui/theme/fluent/FluentGlyphe.h"
#include "ui/theme/fluent/FluentListen.h"
#include "ui/theme/fluent/FluentVorlagen.h"

namespace varnek::ui {

namespace {

const VarnekProperty<>* const menuezeile[] = {UIElement::IsPointerOverProperty, UIElement::IsFocusedProperty,
                                              UIElement::IsEnabledProperty, MenuItem::IsSubmenuOpenProperty,
                                              MenuItem::RoleProperty};
const VarnekProperty<>* const menuetext[] = {UIElement::IsEnabledProperty, UIElement::IsFocusedProperty,
                                             MenuItem::IsSubmenuOpenProperty, MenuItem::RoleProperty};

// Hit-testable, showing nothing: the whole row takes the pointer.
const ui::Pinsel& Durchsichtig() {
  static const ui::Pinsel p = std::make_shared<SolidColorBrush>(Color{0, 255, 255, 255});
  return p;
}

const MenuItem* Als(const Control& c) { return dynamic_cast<const MenuItem*>(&c); }
bool OffenerKopf(const Control& c) {
  const MenuItem* e = Als(c);
  return e && e->IsSubmenuOpen() && e->Role() == MenuItemRole::TopLevelHeader;
}
bool ImUntermenue(const Control& c) {
  const MenuItem* e = Als(c);
  return e && (e->Role() == MenuItemRole::SubmenuItem || e->Role() == MenuItemRole::SubmenuHeader);
}

}  // namespace

std::span<const VarnekProperty<>* const> FluentListen::Menuezustaende() { return menuezeile; }
std::span<const VarnekProperty<>* const> FluentListen::Menuetextzustaende() { return menuetext; }

ui::Pinsel FluentListen::MenueTextFarbe(const Control& c) {
  if (!c.IsEnabled()) return FluentVorlagen::Pinsel(c, Fluent_Farben::TextAus);
  if (OffenerKopf(c)) return FluentVorlagen::Pinsel(c, ThemeFarben::ZeileGewaehltText);
  if (c.IsFocused()) return FluentVorlagen::Pinsel(c, ThemeFarben::ZeileFokusText);
  return FluentVorlagen::Pinsel(c, Fluent_Farben::TextPrimaer);
}

ui::Pinsel FluentListen::Menueflaeche(const Control& c) {
  if (!c.IsEnabled()) return Durchsichtig();
  if (OffenerKopf(c)) return FluentVorlagen::Pinsel(c, ThemeFarben::ZeileGewaehltUeber);
  if (c.IsFocused()) return FluentVorlagen::Pinsel(c, ThemeFarben::ZeileFokus);
  const MenuItem* e = Als(c);
  if (c.IsPointerOver() || (e && e->IsSubmenuOpen())) return FluentVorlagen::Pinsel(c, ThemeFarben::ZeileUeber);
  return Durchsichtig();
}

std::shared_ptr<FrameworkElement> FluentListen::MenueEintrag(VorlagenKontext* k) {
  if (!k) throw basis::ArgumentNullFehler("k");
  auto zeile = FrameworkElement::Neu<Border>();
  k->Binde(zeile.get(), Border::CornerRadiusProperty, Control::CornerRadiusProperty);
  k->Binde(zeile.get(), Border::PaddingProperty, Control::PaddingProperty);
  k->Binde<Thickness>(
      zeile.get(), FrameworkElement::MarginProperty,
      [](Control& c) {
        return ImUntermenue(c) ? Thickness{4, 2, 4, 2} : Thickness{2, 0, 2, 0};
      },
      std::initializer_list<const VarnekProperty<>*>{MenuItem::RoleProperty});
  k->Binde<ui::Pinsel>(
      zeile.get(), Border::BackgroundProperty, [](Control& c) { return Menueflaeche(c); }, Listenwechsel(),
      Menuezustaende());

  auto haken = FrameworkElement::Neu<FluentGlyphe>();
  haken->SetWidth(16);
  haken->SetHeight(16);
  haken->SetForm(GlyphenForm::Haken);
  k->Binde<ui::Pinsel>(
      haken.get(), FluentGlyphe::FuellungProperty, [](Control& c) { return MenueTextFarbe(c); }, std::nullopt,
      Menuetextzustaende());
  auto pfeil = FrameworkElement::Neu<FluentGlyphe>();
  pfeil->SetWidth(12);
  pfeil->SetHeight(12);
  pfeil->SetForm(GlyphenForm::PfeilRechts);
  k->Binde<ui::Pinsel>(pfeil.get(), FluentGlyphe::FuellungProperty,
                       [](Control& c) { return FluentVorlagen::Pinsel(c, Fluent_Farben::TextSekundaer); });
  MenuItem::Zeile(k, zeile, haken, pfeil);

  // The row's dock panel carries the text colour; its one text block, the gesture, is quieter.
  if (auto* panel = dynamic_cast<DockPanel*>(zeile->Child().get())) {
    k->Binde<ui::Pinsel>(
        panel, TextElement::ForegroundProperty, [](Control& c) { return MenueTextFarbe(c); }, std::nullopt,
        Menuetextzustaende());
    for (std::int32_t i = 0; i < panel->Children().Count(); ++i)
      if (auto* geste = dynamic_cast<TextBlock*>(panel->Children()[i]))
        k->Binde<ui::Pinsel>(geste, TextElement::ForegroundProperty,
                             [](Control& c) { return FluentVorlagen::Pinsel(c, Fluent_Farben::TextSekundaer); });
  }

  auto wurzel = FrameworkElement::Neu<Grid>();
  wurzel->Children().Add(zeile);
  wurzel->Children().Add(MenuItem::Klappe(k, Flyout(k, 120)));
  return wurzel;
}

const std::shared_ptr<ControlTemplate>& FluentListen::MenuItemVorlage() {
  static const auto v = ControlTemplate::Fuer<MenuItem>(
      [](MenuItem&, VorlagenKontext& k) -> std::shared_ptr<FrameworkElement> { return MenueEintrag(&k); });
  return v;
}

const std::shared_ptr<Style>& FluentListen::MenuStil() {
  static const std::shared_ptr<Style> stil = [] {
    auto s = Style::Neu(&Menu::KlassenTyp());
    s->Setze(TextElement::ForegroundProperty, &Fluent_Farben::TextPrimaer)
        .Setze(Control::PaddingProperty, Thickness{4, 2, 4, 2});
    return s;
  }();
  return stil;
}

const std::shared_ptr<Style>& FluentListen::ContextMenuStil() {
  static const std::shared_ptr<Style> stil = [] {
    auto s = Style::Neu(&ContextMenu::KlassenTyp());
    s->Setze(Control::BackgroundProperty, &ThemeFarben::KlappFlaeche)
        .Setze(Control::BorderBrushProperty, &ThemeFarben::KlappRand)
        .Setze(Control::BorderThicknessProperty, Thickness{1, 1, 1, 1})
        .Setze(Control::CornerRadiusProperty, &ThemeMasse::KlappRadius)
        .Setze(Control::PaddingProperty, &ThemeMasse::KlappAbstand)
        .Setze(FrameworkElement::MinWidthProperty, 120.0)
        .Setze(TextElement::ForegroundProperty, &Fluent_Farben::TextPrimaer);
    return s;
  }();
  return stil;
}

const std::shared_ptr<Style>& FluentListen::MenuItemStil() {
  static const std::shared_ptr<Style> stil = [] {
    auto s = Style::Neu(&MenuItem::KlassenTyp());
    s->Setze(Control::TemplateProperty, MenuItemVorlage())
        .Setze(Control::PaddingProperty, &ThemeMasse::MenueAbstand)
        .Setze(Control::CornerRadiusProperty, &ThemeMasse::ZeileRadius)
        .Setze(TextElement::ForegroundProperty, &Fluent_Farben::TextPrimaer);
    return s;
  }();
  return stil;
}

void FluentListen::TrageMenueStile(Theme& theme) {
  theme.SetzeStil(&Menu::KlassenTyp(), MenuStil());
  theme.SetzeStil(&ContextMenu::KlassenTyp(), ContextMenuStil());
  theme.SetzeStil(&MenuItem::KlassenTyp(), MenuItemStil());
}

const std::shared_ptr<ControlTemplate>& FluentVorlagen::QuickInfoVorlage() {
  static const auto v =
      ControlTemplate::Fuer<ToolTip>([](ToolTip&, VorlagenKontext& k) -> std::shared_ptr<FrameworkElement> {
        auto rand = FrameworkElement::Neu<Border>();
        k.Binde(rand.get(), Border::BackgroundProperty, Control::BackgroundProperty);
        k.Binde(rand.get(), Border::BorderBrushProperty, Control::BorderBrushProperty);
        k.Binde(rand.get(), Border::BorderThicknessProperty, Control::BorderThicknessProperty);
        k.Binde(rand.get(), Border::CornerRadiusProperty, Control::CornerRadiusProperty);
        // The presenter's margin follows the padding already.
        rand->SetChild(ContentControl::Darsteller(&k));
        return rand;
      });
  return v;
}

const std::shared_ptr<Style>& FluentVorlagen::QuickInfoStil() {
  static const std::shared_ptr<Style> stil = [] {
    auto s = Style::Neu(&ToolTip::KlassenTyp());
    s->Setze(Control::TemplateProperty, QuickInfoVorlage())
        .Setze(Control::BackgroundProperty, &Fluent_Farben::ToolTipFlaeche)
        .Setze(Control::BorderBrushProperty, &Fluent_Farben::ToolTipRand)
        .Setze(Control::BorderThicknessProperty, Thickness{1, 1, 1, 1})
        .Setze(Control::CornerRadiusProperty, &ThemeMasse::QuickInfoRadius)
        .Setze(Control::PaddingProperty, &ThemeMasse::QuickInfoAbstand)
        .Setze(TextElement::ForegroundProperty, &ThemeFarben::QuickInfoText)
        .Setze(TextElement::FontSizeProperty, &ThemeMasse::QuickInfoSchrift)
        .Setze(FrameworkElement::MaxWidthProperty, &ThemeMasse::QuickInfoBreite);
    return s;
  }();
  return stil;
}

void FluentVorlagen::TrageQuickInfo(Theme& theme) { theme.SetzeStil(&ToolTip::KlassenTyp(), QuickInfoStil()); }

}  // namespace varnek::ui
