#include "ui/theme/fluent/FluentListen.h"

#include <algorithm>
#include <cmath>

#include "basis/Fehler.h"
#include "ui/controls/base/Border.h"
#include "ui/controls/base/DockPanel.h"
#include "ui/controls/base/Grid.h"
#include "ui/controls/base/Interpolationen.h"
#include "ui/controls/base/ListBox.h"
#include "ui/controls/base/Selector.h"
#include "ui/controls/listen/ComboBox.h"
#include "ui/controls/listen/TreeView.h"
#include "ui/theme/Fluent.h"
#include "ui/theme/Style.h"
#include "ui/theme/Theme.h"
#include "ui/theme/ThemeFarben.h"
#include "ui/theme/ThemeMasse.h"
#include "ui/theme/fluent/FluentGlyphe.h"
#include "ui/theme/fluent/FluentKarten.h"
#include "ui/theme/fluent/FluentRand.h"
#include "ui/theme/fluent/FluentVorlagen.h"

namespace varnek::ui {

namespace {
const VarnekProperty<>* const zeile[] = {UIElement::IsPointerOverProperty,    UIElement::IsFocusedProperty,
                                         UIElement::IsEnabledProperty,        Selector::IsSelectedProperty,
                                         ComboBoxItem::IsHighlightedProperty, TreeViewItem::IsSelectedProperty};
const VarnekProperty<>* const zeilentext[] = {UIElement::IsEnabledProperty, Selector::IsSelectedProperty,
                                              TreeViewItem::IsSelectedProperty, TextElement::ForegroundProperty,
                                              ComboBoxItem::IsHighlightedProperty};

bool Nutzbar(double v) { return std::isfinite(v) && v >= 0; }
double Kappe(double v) { return std::min(v, FluentVorlagen::HoechstesMass); }

bool Hervor(const Control& c) {
  const auto* z = dynamic_cast<const ComboBoxItem*>(&c);
  return z && z->IsHighlighted();
}

// The transparent brush rows share: hit-testable, showing nothing.
const ui::Pinsel& Durchsichtig() {
  static const ui::Pinsel p = std::make_shared<SolidColorBrush>(Color{0, 255, 255, 255});
  return p;
}
}  // namespace

const Uebergang<ui::Pinsel>& FluentListen::Listenwechsel() {
  static const Uebergang<ui::Pinsel> u(Zeitspanne{830'000}, &Interpolationen::Pinselmischung);
  return u;
}

std::span<const VarnekProperty<>* const> FluentListen::Zeilenzustaende() { return zeile; }
std::span<const VarnekProperty<>* const> FluentListen::Zeilentextzustaende() { return zeilentext; }

// A tree row carries its own selection flag, not the selector's.
bool FluentListen::Gewaehlt(const Control& c) {
  const auto* zeile = dynamic_cast<const TreeViewItem*>(&c);
  return c.GetValue(Selector::IsSelectedProperty) || (zeile && zeile->IsSelected());
}
bool FluentListen::Hervorgehoben(const Control& c) { return c.IsPointerOver() || Hervor(c); }

ui::Pinsel FluentListen::Zeilenflaeche(const Control& c) {
  if (!c.IsEnabled()) return nullptr;
  if (Gewaehlt(c))
    return FluentVorlagen::Pinsel(c, Hervorgehoben(c) ? ThemeFarben::ZeileGewaehltUeber : ThemeFarben::ZeileGewaehlt);
  if (Hervor(c)) return FluentVorlagen::Pinsel(c, ThemeFarben::ZeileFokus);
  if (c.IsPointerOver()) return FluentVorlagen::Pinsel(c, ThemeFarben::ZeileUeber);
  return Durchsichtig();
}

ui::Pinsel FluentListen::Zeilentext(const Control& c) {
  if (c.IsEnabled() && Gewaehlt(c)) return FluentVorlagen::Pinsel(c, ThemeFarben::ZeileGewaehltText);
  if (c.IsEnabled() && Hervor(c)) return FluentVorlagen::Pinsel(c, ThemeFarben::ZeileFokusText);
  return c.GetValue(TextElement::ForegroundProperty);
}

double FluentListen::MarkeBreite(const Control& c) {
  double v = 0;
  return c.TryFindResource(&ThemeMasse::MarkeBreite, v) && Brauchbar(v) ? v : 3;
}

Visibility FluentListen::Markensicht(const Control& c) {
  if (!Gewaehlt(c)) return Visibility::Hidden;
  return MarkeBreite(c) > 0 ? Visibility::Visible : Visibility::Hidden;
}

std::shared_ptr<FrameworkElement> FluentListen::Eintrag(VorlagenKontext* k,
                                                        const std::shared_ptr<FrameworkElement>& zeile) {
  if (!k) throw basis::ArgumentNullFehler("k");
  if (!zeile) throw basis::ArgumentNullFehler("zeile");
  auto wurzel = FrameworkElement::Neu<Grid>();

  auto flaeche = k->Teil(u"PART_Flaeche", FrameworkElement::Neu<Border>());
  flaeche->SetMargin({4, 2, 4, 2});
  k->Binde(flaeche.get(), Border::CornerRadiusProperty, Control::CornerRadiusProperty);
  k->Binde<ui::Pinsel>(
      flaeche.get(), Border::BackgroundProperty, [](Control& c) { return Zeilenflaeche(c); }, Listenwechsel(),
      Zeilenzustaende());
  wurzel->Children().Add(flaeche);

  auto marke = k->Teil(u"PART_Auswahl", FrameworkElement::Neu<Border>());
  marke->SetMargin({4, 0, 0, 0});
  marke->SetHorizontalAlignment(HorizontalAlignment::Left);
  marke->SetVerticalAlignment(VerticalAlignment::Center);
  k->Binde<double>(marke.get(), FrameworkElement::WidthProperty, [](Control& c) { return MarkeBreite(c); });
  k->Binde<double>(marke.get(), FrameworkElement::HeightProperty,
                   [](Control& c) { return FluentVorlagen::Mass(c, ThemeMasse::MarkeHoehe, 16); });
  k->Binde<ui::CornerRadius>(marke.get(), Border::CornerRadiusProperty, [](Control& c) {
    const double r = MarkeBreite(c) / 2;
    return ui::CornerRadius{r, r, r, r};
  });
  k->Binde<ui::Pinsel>(marke.get(), Border::BackgroundProperty,
                       [](Control& c) { return FluentVorlagen::Pinsel(c, ThemeFarben::ZeileMarke); });
  k->Binde<Visibility>(
      marke.get(), UIElement::VisibilityProperty, [](Control& c) { return Markensicht(c); }, Zeilenzustaende());
  wurzel->Children().Add(marke);

  zeile->SetMargin({4, 2, 4, 2});
  if (auto* rand = dynamic_cast<Border*>(zeile.get())) rand->SetBackground(nullptr);
  k->Binde<TextElement::Pinsel>(
      zeile.get(), TextElement::ForegroundProperty, [](Control& c) { return Zeilentext(c); }, Zeilentextzustaende());
  wurzel->Children().Add(zeile);
  wurzel->Children().Add(FluentVorlagen::Fokusrahmen(k));
  return wurzel;
}

const std::shared_ptr<ControlTemplate>& FluentListen::ListBoxItemVorlage() {
  static const std::shared_ptr<ControlTemplate> vorlage =
      ControlTemplate::Fuer<ListBoxItem>([](ListBoxItem& z, VorlagenKontext& k) -> std::shared_ptr<FrameworkElement> {
        // The row's own surface stays unpainted at every theme: the list row paints under it.
        return Eintrag(&k, ListBoxItem::Zeile(z, k, false));
      });
  return vorlage;
}

bool FluentListen::Brauchbar(double v) { return std::isfinite(v) && v >= 0 && v <= FluentVorlagen::HoechstesMass; }

ui::CornerRadius FluentListen::Radius(const FrameworkElement& element, const themeschluessel::Ecken& schluessel,
                                      const ui::CornerRadius& ersatz) {
  ui::CornerRadius r;
  if (!element.TryFindResource(&schluessel, r)) return ersatz;
  if (!Nutzbar(r.TopLeft) || !Nutzbar(r.TopRight) || !Nutzbar(r.BottomRight) || !Nutzbar(r.BottomLeft)) return ersatz;
  return {Kappe(r.TopLeft), Kappe(r.TopRight), Kappe(r.BottomRight), Kappe(r.BottomLeft)};
}

Thickness FluentListen::Abstand(const FrameworkElement& element, const themeschluessel::Dicke& schluessel,
                                const Thickness& ersatz) {
  Thickness t;
  if (!element.TryFindResource(&schluessel, t)) return ersatz;
  if (!Nutzbar(t.Left) || !Nutzbar(t.Top) || !Nutzbar(t.Right) || !Nutzbar(t.Bottom)) return ersatz;
  return {Kappe(t.Left), Kappe(t.Top), Kappe(t.Right), Kappe(t.Bottom)};
}

std::shared_ptr<Border> FluentListen::Flyout(VorlagenKontext* k, double mindestBreite) {
  if (!k) throw basis::ArgumentNullFehler("k");
  auto rahmen = FrameworkElement::Neu<Border>();
  rahmen->SetBorderThickness({1, 1, 1, 1});
  rahmen->SetMinWidth(mindestBreite);
  k->Binde<ui::CornerRadius>(rahmen.get(), Border::CornerRadiusProperty, [](Control& c) {
    return Radius(c, ThemeMasse::KlappRadius, {8, 8, 8, 8});
  });
  k->Binde<Thickness>(rahmen.get(), Border::PaddingProperty, [](Control& c) {
    return Abstand(c, ThemeMasse::KlappAbstand, {0, 2, 0, 2});
  });
  k->Binde<ui::Pinsel>(rahmen.get(), Border::BackgroundProperty,
                       [](Control& c) { return FluentVorlagen::Pinsel(c, ThemeFarben::KlappFlaeche); });
  k->Binde<ui::Pinsel>(rahmen.get(), Border::BorderBrushProperty,
                       [](Control& c) { return FluentVorlagen::Pinsel(c, ThemeFarben::KlappRand); });
  return rahmen;
}

ui::Pinsel FluentListen::Klappflaeche(const Control& c) {
  if (!c.IsEnabled()) return FluentVorlagen::Pinsel(c, Fluent_Farben::FlaecheAus);
  if (c.GetValue(ComboBox::IsDropDownOpenProperty)) return FluentVorlagen::Pinsel(c, Fluent_Farben::FlaecheGedrueckt);
  if (c.IsPointerOver()) return FluentVorlagen::Pinsel(c, Fluent_Farben::FlaecheUeber);
  return c.GetValue(Control::BackgroundProperty);
}

std::shared_ptr<FrameworkElement> FluentListen::Klappfeld(VorlagenKontext* k) {
  if (!k) throw basis::ArgumentNullFehler("k");
  static const VarnekProperty<>* const quellen[] = {UIElement::IsPointerOverProperty, UIElement::IsEnabledProperty,
                                                    ComboBox::IsDropDownOpenProperty, Control::BackgroundProperty};
  auto wurzel = FrameworkElement::Neu<Grid>();

  auto flaeche = k->Teil(u"PART_Flaeche", FrameworkElement::Neu<Border>());
  k->Binde(flaeche.get(), Border::CornerRadiusProperty, Control::CornerRadiusProperty);
  k->Binde<ui::Pinsel>(
      flaeche.get(), Border::BackgroundProperty, [](Control& c) { return Klappflaeche(c); }, Listenwechsel(),
      std::span<const VarnekProperty<>* const>(quellen));
  wurzel->Children().Add(flaeche);

  auto rand = FrameworkElement::Neu<FluentRand>();
  k->Binde(rand.get(), FluentRand::CornerRadiusProperty, Control::CornerRadiusProperty);
  k->Binde<ui::Pinsel>(rand.get(), FluentRand::RandProperty,
                       [](Control& c) { return FluentVorlagen::Pinsel(c, Fluent_Farben::Rand); });
  k->Binde<ui::Pinsel>(rand.get(), FluentRand::UntenProperty,
                       [](Control& c) { return FluentVorlagen::Pinsel(c, Fluent_Farben::RandUnten); });
  wurzel->Children().Add(rand);

  auto dock = FrameworkElement::Neu<DockPanel>();
  auto pfeil = FrameworkElement::Neu<FluentGlyphe>();
  pfeil->SetWidth(12);
  pfeil->SetHeight(12);
  pfeil->SetForm(GlyphenForm::PfeilUnten);
  pfeil->SetMargin({0, 0, 11, 0});
  pfeil->SetVerticalAlignment(VerticalAlignment::Center);
  pfeil->SetValue(DockPanel::DockProperty, Dock::Right, Vorrang::Lokal);
  k->Binde<ui::Pinsel>(pfeil.get(), FluentGlyphe::FuellungProperty,
                       [](Control& c) {
                         return FluentVorlagen::Pinsel(
                             c, c.IsEnabled() ? Fluent_Farben::TextSekundaer : Fluent_Farben::TextAus);
                       },
                       {UIElement::IsEnabledProperty});
  dock->Children().Add(pfeil);
  // The host never paints: the face above lies under it at every theme and state.
  dock->Children().Add(ComboBox::Box(k, false));
  wurzel->Children().Add(dock);

  wurzel->Children().Add(FluentVorlagen::Fokusrahmen(k));
  auto klappe = ComboBox::Klappe(k, Flyout(k, 0));
  klappe->SetVerticalOffset(4);
  wurzel->Children().Add(klappe);
  return wurzel;
}

const std::shared_ptr<ControlTemplate>& FluentListen::ComboBoxVorlage() {
  static const std::shared_ptr<ControlTemplate> vorlage =
      ControlTemplate::Fuer<ComboBox>([](ComboBox&, VorlagenKontext& k) { return Klappfeld(&k); });
  return vorlage;
}

const std::shared_ptr<Style>& FluentListen::ComboBoxStil() {
  static const std::shared_ptr<Style> stil = [] {
    auto s = Style::Neu(&ComboBox::KlassenTyp());
    s->Setze(Control::TemplateProperty, ComboBoxVorlage())
        .Setze(Control::BackgroundProperty, &Fluent_Farben::Flaeche)
        .Setze(TextElement::ForegroundProperty, &Fluent_Farben::TextPrimaer)
        .Setze(Control::PaddingProperty, &ThemeMasse::Innenabstand)
        .Setze(Control::CornerRadiusProperty, &ThemeMasse::Eckenradius)
        .Setze(Control::BorderThicknessProperty, Thickness{1, 1, 1, 1})
        .Setze(FrameworkElement::MinHeightProperty, &ThemeMasse::Schaltflaechenhoehe)
        .Setze(FrameworkElement::MinWidthProperty, 64.0)
        .Setze(FrameworkElement::HorizontalAlignmentProperty, HorizontalAlignment::Left)
        .Setze(FrameworkElement::VerticalAlignmentProperty, VerticalAlignment::Center)
        .Setze(Control::HorizontalContentAlignmentProperty, HorizontalAlignment::Left)
        .Setze(Control::VerticalContentAlignmentProperty, VerticalAlignment::Center);
    return s;
  }();
  return stil;
}

bool FluentListen::AufAkzent(const Control& c) {
  const auto* zeile = dynamic_cast<const TreeViewItem*>(&c);
  if (!c.IsEnabled() || !(Gewaehlt(c) || (zeile && zeile->IsSelected()))) return false;
  const auto* a = dynamic_cast<const SolidColorBrush*>(FluentVorlagen::Pinsel(c, ThemeFarben::ZeileGewaehlt).get());
  const auto* b = dynamic_cast<const SolidColorBrush*>(FluentVorlagen::Pinsel(c, Fluent_Farben::Akzent).get());
  return a && b && a->Color() == b->Color();
}

const std::shared_ptr<ControlTemplate>& FluentListen::TreeViewItemVorlage() {
  static const std::shared_ptr<ControlTemplate> vorlage =
      ControlTemplate::Fuer<TreeViewItem>([](TreeViewItem&, VorlagenKontext& k) -> std::shared_ptr<FrameworkElement> {
        auto pfeil = FrameworkElement::Neu<FluentGlyphe>();
        pfeil->SetWidth(12);
        pfeil->SetHeight(12);
        k.Binde<GlyphenForm>(pfeil.get(), FluentGlyphe::FormProperty,
                             [](Control& c) {
                               return c.GetValue(TreeViewItem::IsExpandedProperty) ? GlyphenForm::PfeilUnten
                                                                                   : GlyphenForm::PfeilRechts;
                             },
                             {TreeViewItem::IsExpandedProperty});
        k.Binde<ui::Pinsel>(pfeil.get(), FluentGlyphe::FuellungProperty,
                            [](Control& c) { return FluentVorlagen::Pinsel(c, Fluent_Farben::TextSekundaer); });
        auto haken = FrameworkElement::Neu<CheckBox>();
        haken->Automation().Setze(AutomationFeld::Rolle, AutomationRolle::Kontrollkaestchen);
        auto kaestchen = TreeViewItem::Kaestchen(&k, haken);
        const auto quellen = Zeilentextzustaende();
        k.Binde<ui::Pinsel>(
            kaestchen.get(), Border::BorderBrushProperty,
            [](Control& c) {
              return AufAkzent(c) ? FluentVorlagen::Pinsel(c, ThemeFarben::ZeileGewaehltText) : ui::Pinsel{};
            },
            std::nullopt, quellen);
        k.Binde<Thickness>(
            kaestchen.get(), Border::BorderThicknessProperty,
            [](Control& c) {
              return AufAkzent(c) ? Thickness{1, 1, 1, 1} : Thickness{};
            },
            std::nullopt, quellen);
        k.Binde<ui::CornerRadius>(
            kaestchen.get(), Border::CornerRadiusProperty,
            [](Control& c) {
              return AufAkzent(c) ? ui::CornerRadius{5, 5, 5, 5} : ui::CornerRadius{};
            },
            std::nullopt, quellen);
        k.Binde<Thickness>(
            kaestchen.get(), FrameworkElement::MarginProperty,
            [](Control& c) {
              return AufAkzent(c) ? Thickness{-1, -1, 3, -1} : Thickness{0, 0, 4, 0};
            },
            std::nullopt, quellen);
        // The row's own border paints nothing: the list row's surface lies under it.
        return Eintrag(&k, TreeViewItem::Zeile(&k, pfeil, {kaestchen}, false));
      });
  return vorlage;
}

void FluentListen::Trage(Theme& theme) {
  static const std::shared_ptr<Style> liste = [] {
    auto s = Style::Neu(&ListBox::KlassenTyp());
    s->Setze(TextElement::ForegroundProperty, &Fluent_Farben::TextPrimaer)
        .Setze(Control::PaddingProperty, Thickness{0, 2, 0, 2});
    return s;
  }();
  theme.SetzeStil(&ListBox::KlassenTyp(), liste);
  // Also the rows of a combo box's drop-down: its items are list rows.
  static const std::shared_ptr<Style> listenzeile = [] {
    auto s = Style::Neu(&ListBoxItem::KlassenTyp());
    s->Setze(Control::TemplateProperty, ListBoxItemVorlage())
        .Setze(Control::PaddingProperty, &ThemeMasse::ZeileAbstand)
        .Setze(Control::CornerRadiusProperty, &ThemeMasse::ZeileRadius)
        .Setze(FrameworkElement::MinHeightProperty, &ThemeMasse::ZeileHoehe)
        .Setze(Control::HorizontalContentAlignmentProperty, HorizontalAlignment::Left)
        .Setze(Control::VerticalContentAlignmentProperty, VerticalAlignment::Center);
    return s;
  }();
  theme.SetzeStil(&ListBoxItem::KlassenTyp(), listenzeile);
  theme.SetzeStil(&ComboBox::KlassenTyp(), ComboBoxStil());
  static const std::shared_ptr<Style> baumzeile = [] {
    auto s = Style::Neu(&TreeViewItem::KlassenTyp());
    s->Setze(Control::TemplateProperty, TreeViewItemVorlage())
        .Setze(Control::PaddingProperty, &ThemeMasse::BaumAbstand)
        .Setze(Control::CornerRadiusProperty, &ThemeMasse::ZeileRadius)
        .Setze(FrameworkElement::MinHeightProperty, &ThemeMasse::ZeileHoehe)
        .Setze(Control::VerticalContentAlignmentProperty, VerticalAlignment::Center);
    return s;
  }();
  theme.SetzeStil(&TreeViewItem::KlassenTyp(), baumzeile);
  static const std::shared_ptr<Style> baum = [] {
    auto s = Style::Neu(&TreeView::KlassenTyp());
    s->Setze(TextElement::ForegroundProperty, &Fluent_Farben::TextPrimaer)
        .Setze(TreeView::EinrueckungProperty, &ThemeMasse::Einrueckung)
        .Setze(Control::PaddingProperty, Thickness{0, 2, 0, 2});
    return s;
  }();
  theme.SetzeStil(&TreeView::KlassenTyp(), baum);
  FluentKarten::TrageListenStile(theme);
}

}  // namespace varnek::ui
