/*
 * Builds the Fluent element trees for expanders, group boxes, message and task cards,
 * notifications and snackbars, and registers the styles that carry them. A build function makes
 * the tree for one control, names the parts through `Teil` and ties their properties to the
 * control through `Binde`, listing the properties a computed value depends on. What it reads
 * directly while building, such as symbol, options or buttons, is fixed in that tree. Clicks and
 * toggles go the other way: the handlers climb the visual tree to the card and report to it. The
 * `Trage` functions are the way in and fetch the shared templates.
 */
#include "ui/theme/fluent/FluentKarten.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "basis/Fehler.h"
#include "ui/controls/base/Border.h"
#include "ui/controls/base/Button.h"
#include "ui/controls/base/CheckBox.h"
#include "ui/controls/base/DockPanel.h"
#include "ui/controls/base/Grid.h"
#include "ui/controls/base/HeaderedContentControl.h"
#include "ui/controls/base/PathIcon.h"
#include "ui/controls/base/RadioButton.h"
#include "ui/controls/base/ScrollViewer.h"
#include "ui/controls/base/StackPanel.h"
#include "ui/controls/base/Standardtexte.h"
#include "ui/controls/base/TextBlock.h"
#include "ui/controls/editing/DetailsAnsicht.h"
#include "ui/controls/editing/SelectableTextBlock.h"
#include "ui/controls/more/Aufgabenkarte.h"
#include "ui/controls/more/Card.h"
#include "ui/controls/more/Expander.h"
#include "ui/controls/more/Knopfreihe.h"
#include "ui/controls/more/Meldungsinhalt.h"
#include "ui/controls/more/Meldungskarte.h"
#include "ui/controls/more/NotificationCard.h"
#include "ui/controls/more/ProgressBar.h"
#include "ui/theme/Fluent.h"
#include "ui/theme/Style.h"
#include "ui/theme/Theme.h"
#include "ui/theme/ThemeFarben.h"
#include "ui/theme/ThemeMasse.h"
#include "ui/theme/fluent/FluentGlyphe.h"
#include "ui/theme/fluent/FluentKnoepfe.h"
#include "ui/theme/fluent/FluentListen.h"
#include "ui/theme/fluent/FluentVorlagen.h"

namespace varnek::ui {

namespace {

std::shared_ptr<const Brush> Farbe(const FrameworkElement& e, const RessourcenSchluessel<ui::Pinsel>& schluessel) {
  return FluentVorlagen::Pinsel(e, schluessel);
}

// The cast is unchecked, here and in `Offen`: both may be used only in trees whose templated
// control is an `Expander`.
bool AufwaertsOffen(const Control& c) {
  return static_cast<const Expander&>(c).ExpandDirection() == ExpandDirection::Up;
}
bool Offen(const Control& c) { return static_cast<const Expander&>(c).IsExpanded(); }

// A switch that is missing counts as off, the same as one that is set to false.
bool Schalter(const Control& c, const RessourcenSchluessel<bool>& schluessel) {
  bool an = false;
  return c.TryFindResource(&schluessel, an) && an;
}

// Centring works through the element's alignment: with Center the text takes only the width it
// needs and sits in the middle, with Stretch it fills the row and starts at its edge.
HorizontalAlignment Textausrichtung(const Control& c) {
  return Schalter(c, ThemeMasse::DialogTextMittig) ? HorizontalAlignment::Center : HorizontalAlignment::Stretch;
}

// Needs a `Dialogkarte`; the cast does not check. It is used in the parts that the message card
// and the task card share.
bool Schwebend(const Control& c) { return static_cast<const Dialogkarte&>(c).Schwebend(); }
double Eckenradius(const Control& c) { return FluentVorlagen::Mass(c, ThemeMasse::DialogEckenRadius, 8); }

// Collapsed, not Hidden: a part that is switched off also gives up its space, so the parts below
// move up.
ui::Visibility SichtbarWenn(bool ja) { return ja ? ui::Visibility::Visible : ui::Visibility::Collapsed; }

std::shared_ptr<FluentGlyphe> Glyphe(double seite) {
  auto g = FrameworkElement::Neu<FluentGlyphe>();
  g->SetWidth(seite);
  g->SetHeight(seite);
  return g;
}

// The card a template element belongs to: the first of the type above it.
template <typename K>
K* KarteUeber(UIElement& element) {
  // The walk starts at the parent, so the element itself is never the result. It ends with null
  // when there is no such card above, for example once the element has been taken out of the tree,
  // and the handlers check for that. Because they search at the time of the event, they need not
  // hold a pointer to the card, which could dangle or, as an owning one, form a cycle.
  for (Visual* v = element.VisualParent(); v; v = v->VisualParent())
    if (auto* k = dynamic_cast<K*>(v)) return k;
  return nullptr;
}

// The handler is copied into the button's event handler and lives as long as that, so it should
// capture values and not references to locals of the build function. It gets the event arguments
// too, so that it can mark the click as handled.
template <typename Handler>
void BeiKlick(const std::shared_ptr<Button>& knopf, Handler handler) {
  knopf->AddHandler(ButtonBase::ClickEvent, RoutedEventHandler<RoutedEventArgs>::Neu(
                                                [handler](UIElement& s, RoutedEventArgs& e) { handler(s, e); }));
}

// A selectable, wrapping text that is no tab stop.
std::shared_ptr<SelectableTextBlock> Lesetext() {
  auto t = FrameworkElement::Neu<SelectableTextBlock>();
  t->SetIsTabStop(false);
  t->SetTextWrapping(TextWrapping::Wrap);
  return t;
}

// A drawn path has no text to read out, so the symbol's text becomes the automation name. Each
// call makes a new element: a task card shows its symbol in up to three places, and an element can
// have only one visual parent.
std::shared_ptr<PathIcon> Symbolbild(const Aufgabenkarte::Kartensymbol& symbol, double seite) {
  auto bild = FrameworkElement::Neu<PathIcon>();
  bild->SetWidth(seite);
  bild->SetHeight(seite);
  bild->SetData(symbol.Icon);
  bild->Automation().Setze(AutomationFeld::Name, std::u16string(Standardtexte::Text(symbol.Text)));
  return bild;
}

// "PART_Karte": the dialog surface, bordered and rounded while floating.
std::shared_ptr<Border> Kartenflaeche(VorlagenKontext* k) {
  auto karte = k->Teil(u"PART_Karte", FrameworkElement::Neu<Border>());
  // The thickness stays 1 when the card is not floating; only the brush below becomes null. The
  // content therefore keeps its place when the state changes.
  karte->SetBorderThickness({1, 1, 1, 1});
  k->Binde<ui::Pinsel>(karte.get(), Border::BackgroundProperty,
                       [](Control& c) { return Farbe(c, ThemeFarben::DialogFlaeche); });
  // The function reads `Schwebend`, so that property is named as a source. The same goes for the
  // corner radius below; a function that reads a further property needs it in its list.
  k->Binde<ui::Pinsel>(karte.get(), Border::BorderBrushProperty,
                       [](Control& c) { return Schwebend(c) ? Farbe(c, ThemeFarben::DialogRand) : ui::Pinsel{}; },
                       {Dialogkarte::SchwebendProperty});
  k->Binde<ui::CornerRadius>(karte.get(), Border::CornerRadiusProperty,
                             [](Control& c) {
                               // A card that does not float has square corners, whatever radius
                               // the theme gives.
                               const double r = Schwebend(c) ? Eckenradius(c) : 0;
                               return ui::CornerRadius{r, r, r, r};
                             },
                             {Dialogkarte::SchwebendProperty});
  return karte;
}

// "PART_Fuss": the footer band, rounded at the bottom while floating.
std::shared_ptr<Border> Fussband(VorlagenKontext* k) {
  auto fuss = k->Teil(u"PART_Fuss", FrameworkElement::Neu<Border>());
  k->Binde<ui::Pinsel>(fuss.get(), Border::BackgroundProperty,
                       [](Control& c) { return Farbe(c, ThemeFarben::DialogFussFlaeche); });
  k->Binde<Thickness>(fuss.get(), Border::PaddingProperty, [](Control& c) { return FluentKarten::Fussabstand(c); });
  k->Binde<ui::CornerRadius>(fuss.get(), Border::CornerRadiusProperty,
                             [](Control& c) {
                               // Only the lower two corners are rounded, with the radius of the
                               // card itself, so that the footer's fill does not stick out of the
                               // card's lower corners. The header band in `Aufgabe` does the same
                               // for the upper two.
                               const double r = Schwebend(c) ? Eckenradius(c) : 0;
                               return ui::CornerRadius{0, 0, r, r};
                             },
                             {Dialogkarte::SchwebendProperty});
  return fuss;
}

// "PART_Inhalt" beside "PART_Symbol" in a scroll viewer: long texts scroll, the footer stays.
std::shared_ptr<ScrollViewer> Rollinhalt(VorlagenKontext* k, const Aufgabenkarte::Kartensymbol& symbol,
                                         const std::shared_ptr<StackPanel>& stapel) {
  auto rand = k->Teil(u"PART_Inhalt", FrameworkElement::Neu<Border>());
  k->Binde<Thickness>(rand.get(), Border::PaddingProperty, &FluentKarten::Dialogabstand);
  rand->SetChild(stapel);
  auto inhalt = FrameworkElement::Neu<Meldungsinhalt>();
  // Without an icon there is no "PART_Symbol" at all, and the text border is the only child. Code
  // that looks up this part has to reckon with null.
  if (symbol.Icon) {
    auto bild = k->Teil(u"PART_Symbol", Symbolbild(symbol, 32));
    bild->SetVerticalAlignment(VerticalAlignment::Top);
    // `symbol` refers to a local of the build function, which is gone when the binding runs later.
    // The pointer to the colour key is therefore copied out and captured by value; the key it
    // points to has to outlive the tree.
    const auto* farbe = symbol.Farbe;
    k->Binde<ui::Pinsel>(bild.get(), PathIcon::ForegroundProperty, [farbe](Control& c) { return Farbe(c, *farbe); });
    inhalt->Children().Add(bild);
  }
  inhalt->Children().Add(rand);
  auto rollen = FrameworkElement::Neu<ScrollViewer>();
  rollen->SetValue(ScrollViewer::VerticalScrollBarVisibilityProperty, ScrollBarVisibility::Auto);
  rollen->SetContent(inhalt);
  return rollen;
}

// A dialog button: the text button under Theme.DialogTextknoepfe, else the accent style on
// the default one.
std::shared_ptr<Button> Dialogknopf(Control& karte, std::u16string_view text, bool standard) {
  // The default flag and the look are separate: `SetIsDefault` is set in either look, while the
  // accent style is given only to the default button and only when text buttons are off. The theme
  // switch is read once here and not bound, so a button keeps the look it was built with.
  auto knopf = FrameworkElement::Neu<Button>();
  knopf->SetHorizontalAlignment(HorizontalAlignment::Stretch);
  knopf->SetContent(std::u16string(text));
  knopf->SetIsDefault(standard);
  if (Schalter(karte, ThemeMasse::DialogTextknoepfe))
    knopf->SetTemplate(FluentKarten::TextknopfVorlage());
  else if (standard)
    knopf->SetStyle(FluentVorlagen::AkzentStil());
  return knopf;
}

// A details view with the header of its expander; what it reports goes to `melde`.
template <typename Melde>
std::shared_ptr<DetailsAnsicht> Detailsblock(const std::u16string& text, Melde melde) {
  // Puts together the view, the header-only template for its expander and the two handlers. The
  // text starts with the header for closed details.
  auto details = FrameworkElement::Neu<DetailsAnsicht>();
  Expander& aufklapper = details->Aufklapper();
  aufklapper.SetTemplate(FluentKarten::KopfzeilenVorlage());
  aufklapper.SetHeader(std::u16string(Standardtexte::Text(Standardtext::DetailsEin)));
  details->Text().SetText(text);
  // One function for both directions, so that header, text and report cannot drift apart. The
  // order counts: caption and visibility are switched first, then `melde` runs, so the receiver
  // finds the block in its new state.
  auto umschalten = [melde](UIElement& s, bool offen) {
    auto& e = static_cast<Expander&>(s);
    e.SetHeader(std::u16string(Standardtexte::Text(offen ? Standardtext::DetailsAus : Standardtext::DetailsEin)));
    // The text is not content of the expander but lies beside it in the view, and the header
    // template shows no content, so it has to be shown and hidden by hand. Only the direct visual
    // parent is asked; if the expander were wrapped in a further element, the text would no longer
    // follow.
    if (auto* block = dynamic_cast<DetailsAnsicht*>(e.VisualParent())) block->Text().SetVisibility(SichtbarWenn(offen));
    melde(s, offen);
  };
  aufklapper.AddHandler(
      Expander::ExpandedEvent,
      RoutedEventHandler<RoutedEventArgs>::Neu([umschalten](UIElement& s, RoutedEventArgs&) { umschalten(s, true); }));
  aufklapper.AddHandler(
      Expander::CollapsedEvent,
      RoutedEventHandler<RoutedEventArgs>::Neu([umschalten](UIElement& s, RoutedEventArgs&) { umschalten(s, false); }));
  return details;
}

// Makes the heading for one of two places under the same part name, so a tree may call it only
// once; `Aufgabe` picks the place by whether there is a band. In the band it takes the band's text
// colour and stays visible even when empty. In the content it follows the text alignment and
// collapses when empty, so that no gap stays above the text.
std::shared_ptr<SelectableTextBlock> Ueberschrift(VorlagenKontext* k, bool imBand) {
  auto titel = k->Teil(u"PART_Ueberschrift", Lesetext());
  titel->SetValue(TextElement::FontSizeProperty, 20.0);
  titel->SetValue(TextElement::FontWeightProperty, 600);
  k->Binde(titel.get(), TextBlock::TextProperty, Aufgabenkarte::UeberschriftProperty);
  if (imBand) {
    titel->SetVerticalAlignment(VerticalAlignment::Center);
    k->Binde<ui::Pinsel>(titel.get(), TextElement::ForegroundProperty,
                         [](Control& c) { return Farbe(c, ThemeFarben::DialogKopfbandText); });
  } else {
    k->Binde<HorizontalAlignment>(titel.get(), FrameworkElement::HorizontalAlignmentProperty, &Textausrichtung);
    k->Binde<ui::Visibility>(
        titel.get(), UIElement::VisibilityProperty,
        [](Control& c) { return SichtbarWenn(!static_cast<Aufgabenkarte&>(c).Ueberschrift().empty()); },
        {Aufgabenkarte::UeberschriftProperty});
  }
  return titel;
}

// Null both for a missing brush and for one that is not a plain colour, as `dynamic_cast` passes
// null through; one test covers both.
const SolidColorBrush* Vollfarbe(const ui::Pinsel& p) { return dynamic_cast<const SolidColorBrush*>(p.get()); }

}  // namespace

// --- expanders and the group box -----------------------------------------------------------

std::shared_ptr<FrameworkElement> FluentKarten::Karte(VorlagenKontext* k) {
  if (!k) throw basis::ArgumentNullFehler("k");
  // The lists are static because a span only points at its elements and does not keep them.
  // `ecken` has one entry more than `quellen`: the corners of a closed header come from the
  // control's own radius, so a change of it matters there too.
  static const VarnekProperty<>* const quellen[] = {Expander::IsExpandedProperty, Expander::ExpandDirectionProperty};
  static const VarnekProperty<>* const ecken[] = {Expander::IsExpandedProperty, Expander::ExpandDirectionProperty,
                                                  Control::CornerRadiusProperty};
  const std::span<const VarnekProperty<>* const> q(quellen);

  auto kopf = k->Teil(u"PART_Kopfzeile", FrameworkElement::Neu<Border>());
  kopf->SetMinHeight(48);
  kopf->SetPadding({16, 0, 16, 0});
  k->Binde(kopf.get(), Border::BackgroundProperty, Control::BackgroundProperty);
  k->Binde(kopf.get(), Border::BorderBrushProperty, Control::BorderBrushProperty);
  k->Binde(kopf.get(), Border::BorderThicknessProperty, Control::BorderThicknessProperty);
  k->Binde<ui::CornerRadius>(
      kopf.get(), Border::CornerRadiusProperty,
      [](Control& c) {
        // Closed, the header is the whole card and takes the control's radius. Open, it is rounded
        // only on the side away from the content: opening downwards gives {4, 4, 0, 0}, upwards
        // {0, 0, 4, 4}. The content border below has the opposite pair, so both together look like
        // one card.
        if (!Offen(c)) return c.CornerRadius();
        return AufwaertsOffen(c) ? ui::CornerRadius{0, 0, 4, 4} : ui::CornerRadius{4, 4, 0, 0};
      },
      std::span<const VarnekProperty<>* const>(ecken));
  // The header docks on the side opposite to the opening direction: when the card opens upwards it
  // sits at the bottom and the content lies above it.
  k->Binde<Dock>(
      kopf.get(), DockPanel::DockProperty, [](Control& c) { return AufwaertsOffen(c) ? Dock::Bottom : Dock::Top; }, q);

  auto zeile = FrameworkElement::Neu<DockPanel>();
  auto pfeil = Glyphe(12);
  pfeil->SetMargin({16, 0, 0, 0});
  pfeil->SetVerticalAlignment(VerticalAlignment::Center);
  // The arrow is docked right and added before the title, because a `DockPanel` gives the last
  // child the space that is left. In the other order the title would not get the remaining width.
  DockPanel::SetDock(pfeil.get(), Dock::Right);
  k->Binde<ui::Pinsel>(pfeil.get(), FluentGlyphe::FuellungProperty,
                       [](Control& c) { return Farbe(c, Fluent_Farben::TextSekundaer); });
  k->Binde<GlyphenForm>(
      pfeil.get(), FluentGlyphe::FormProperty,
      [](Control& c) {
        // Opening upwards the chevron points the other way.
        const bool oben = Offen(c) != AufwaertsOffen(c);
        // Closed and downwards gives down, open and downwards up, closed and upwards up, open and
        // upwards down. The arrow thus points to where the edge of the card will move next.
        return oben ? GlyphenForm::PfeilOben : GlyphenForm::PfeilUnten;
      },
      q);
  zeile->FuegeHinzu(pfeil);
  auto titel = HeaderedContentControl::Kopfdarsteller(k);
  titel->SetVerticalAlignment(VerticalAlignment::Center);
  zeile->FuegeHinzu(titel);
  kopf->SetChild(zeile);

  auto inhalt = FrameworkElement::Neu<Border>();
  inhalt->SetChild(ContentControl::Darsteller(k));
  k->Binde<ui::Pinsel>(inhalt.get(), Border::BackgroundProperty,
                       [](Control& c) { return Farbe(c, Fluent_Farben::AltFlaeche); });
  k->Binde(inhalt.get(), Border::BorderBrushProperty, Control::BorderBrushProperty);
  k->Binde<Thickness>(
      inhalt.get(), Border::BorderThicknessProperty,
      [](Control& c) {
        // The side facing the header has no line of its own, since the header's border already
        // draws one there; with both the seam would be 2 px thick.
        return AufwaertsOffen(c) ? Thickness{1, 1, 1, 0} : Thickness{1, 0, 1, 1};
      },
      q);
  k->Binde<ui::CornerRadius>(
      inhalt.get(), Border::CornerRadiusProperty,
      [](Control& c) {
        return AufwaertsOffen(c) ? ui::CornerRadius{4, 4, 0, 0} : ui::CornerRadius{0, 0, 4, 4};
      },
      q);
  // The content is always built and only collapsed when closed, so opening does not build it anew.
  k->Binde<ui::Visibility>(
      inhalt.get(), UIElement::VisibilityProperty, [](Control& c) { return SichtbarWenn(Offen(c)); }, q);

  auto wurzel = FrameworkElement::Neu<DockPanel>();
  // The docked header goes in first and the content last, which lets the content fill the rest.
  wurzel->FuegeHinzu(kopf);
  wurzel->FuegeHinzu(inhalt);
  return wurzel;
}

// The reduced form of an expander: arrow and header in a row, with no presenter for the content.
// Whoever uses it shows the details in another way, as `Detailsblock` does. It reads only the open
// state for the arrow and ignores the opening direction.
std::shared_ptr<FrameworkElement> FluentKarten::Kopfzeile(VorlagenKontext* k) {
  if (!k) throw basis::ArgumentNullFehler("k");
  auto kopf = k->Teil(u"PART_Kopfzeile", FrameworkElement::Neu<Border>());
  kopf->SetPadding({0, 4, 0, 4});
  auto reihe = FrameworkElement::Neu<StackPanel>();
  reihe->SetOrientation(Orientation::Horizontal);
  reihe->SetSpacing(8);
  auto pfeil = Glyphe(12);
  k->Binde<GlyphenForm>(pfeil.get(), FluentGlyphe::FormProperty,
                        [](Control& c) { return Offen(c) ? GlyphenForm::PfeilOben : GlyphenForm::PfeilUnten; },
                        {Expander::IsExpandedProperty});
  k->Binde(pfeil.get(), FluentGlyphe::FuellungProperty, Control::ForegroundProperty);
  reihe->FuegeHinzu(pfeil);
  reihe->FuegeHinzu(HeaderedContentControl::Kopfdarsteller(k));
  kopf->SetChild(reihe);
  return kopf;
}

const std::shared_ptr<ControlTemplate>& FluentKarten::KarteVorlage() {
  // Made on the first call and then shared: every expander gets the same template object, and the
  // reference returned stays valid until the program ends. The lambda holds no state; it builds a
  // new tree for each control. The other template accessors here work in the same way.
  static const auto v = ControlTemplate::Fuer<Expander>(
      [](Expander&, VorlagenKontext& k) -> std::shared_ptr<FrameworkElement> { return Karte(&k); });
  return v;
}

const std::shared_ptr<ControlTemplate>& FluentKarten::KopfzeilenVorlage() {
  static const auto v = ControlTemplate::Fuer<Expander>(
      [](Expander&, VorlagenKontext& k) -> std::shared_ptr<FrameworkElement> { return Kopfzeile(&k); });
  return v;
}

const std::shared_ptr<ControlTemplate>& FluentKarten::GruppeVorlage() {
  static const auto v =
      ControlTemplate::Fuer<GroupBox>([](GroupBox&, VorlagenKontext& k) -> std::shared_ptr<FrameworkElement> {
        auto wurzel = GroupBox::Aufbau(&k);
        // The weight is set on the first visual child of what `GroupBox::Aufbau` returns, so the
        // order of children there decides which part becomes semibold. The root must have at least
        // one child.
        wurzel->GetVisualChild(0)->SetValue(TextElement::FontWeightProperty, 600);
        return wurzel;
      });
  return v;
}

// --- dialog cards ----------------------------------------------------------------------------

std::shared_ptr<const Brush> FluentKarten::Kopfband(const Control& c, std::uint8_t art) {
  // The kinds 6 to 9 have a colour of their own; every other value, 1 to 5 included, is blue. For
  // 0 `Aufgabe` builds no band, so the question of a colour does not come up while building.
  switch (art) {
    case 6: return Farbe(c, ThemeFarben::DialogKopfbandGrau);
    case 7: return Farbe(c, ThemeFarben::DialogKopfbandGelb);
    case 8: return Farbe(c, ThemeFarben::DialogKopfbandRot);
    case 9: return Farbe(c, ThemeFarben::DialogKopfbandGruen);
    default: return Farbe(c, ThemeFarben::DialogKopfbandBlau);
  }
}

Thickness FluentKarten::Dialogabstand(const Control& c) {
  return FluentListen::Abstand(c, ThemeMasse::DialogAbstand, {24, 24, 24, 24});
}

// The sides keep the full dialog margin, so the footer's content lines up with the text above. Top
// and bottom are halved but never go below 8: {24, 24, 24, 24} gives {24, 12, 24, 12}, while a top
// of 10 would give 8 and not 5.
Thickness FluentKarten::Fussabstand(const Control& c) {
  const Thickness a = Dialogabstand(c);
  return {a.Left, std::max(a.Top / 2, 8.0), a.Right, std::max(a.Bottom / 2, 8.0)};
}

// The fill is a thin veil of the accent colour. At rest there is none, and pressed goes before
// pointer-over. A control that is not a button can never count as pressed. If the accent is
// missing or is no plain colour there is no fill, as there is then no single colour to thin out.
std::shared_ptr<const Brush> FluentKarten::Textflaeche(const Control& c) {
  const auto* knopf = dynamic_cast<const ButtonBase*>(&c);
  const bool gedrueckt = knopf && knopf->IsPressed();
  if (!gedrueckt && !c.IsPointerOver()) return nullptr;
  const auto akzent = Farbe(c, Fluent_Farben::Akzent);
  const SolidColorBrush* voll = Vollfarbe(akzent);
  if (!voll) return nullptr;
  Color farbe = voll->Color();
  // Replaces the alpha of the accent instead of scaling it: 31 of 255 is about 12 percent for
  // pressed, 20 about 8 percent for pointer-over. `farbe` is a copy, so the theme's brush stays as
  // it is.
  farbe.A = gedrueckt ? 31 : 20;
  return std::make_shared<SolidColorBrush>(farbe);
}

std::shared_ptr<FrameworkElement> FluentKarten::Textknopf(VorlagenKontext* k) {
  if (!k) throw basis::ArgumentNullFehler("k");
  auto wurzel = FrameworkElement::Neu<Grid>();
  auto flaeche = k->Teil(u"PART_Flaeche", FrameworkElement::Neu<Border>());
  k->Binde(flaeche.get(), Border::CornerRadiusProperty, Control::CornerRadiusProperty);
  k->Binde<ui::Pinsel>(flaeche.get(), Border::BackgroundProperty, &Textflaeche, FluentVorlagen::Knopfzustaende());
  // Children of a `Grid` cell lie on top of one another in the order they are added: the fill
  // first, then the content, and the focus frame last so that nothing covers it.
  wurzel->Children().Add(flaeche);
  auto inhalt = ContentControl::Darsteller(k);
  k->Binde<ui::Pinsel>(
      inhalt.get(), TextElement::ForegroundProperty,
      [](Control& c) { return Farbe(c, c.IsEnabled() ? Fluent_Farben::Akzent : Fluent_Farben::TextAus); },
      FluentVorlagen::Knopfzustaende());
  wurzel->Children().Add(inhalt);
  wurzel->Children().Add(FluentVorlagen::Fokusrahmen(k));
  return wurzel;
}

const std::shared_ptr<ControlTemplate>& FluentKarten::TextknopfVorlage() {
  static const auto v = ControlTemplate::Fuer<ButtonBase>(
      [](ButtonBase&, VorlagenKontext& k) -> std::shared_ptr<FrameworkElement> { return Textknopf(&k); });
  return v;
}

std::shared_ptr<FrameworkElement> FluentKarten::Aufgabe(VorlagenKontext* k) {
  if (!k) throw basis::ArgumentNullFehler("k");
  // The tree relies on members of the task card, and its bindings cast to it without a check. The
  // type is therefore tested once here, and any other owner ends in an exception before anything
  // is built.
  auto* karte = dynamic_cast<Aufgabenkarte*>(&k->Besitzer());
  if (!karte) throw basis::ArgumentFehler("Die Vorlage gehört zu einer Aufgabenkarte.", "k");
  // Symbol and band are read once. Texts and colours are bound and follow later changes, but
  // whether there is a band, a details block, options, buttons or a check box is settled while
  // building; to change that, the tree has to be built again.
  const Aufgabenkarte::Kartensymbol symbol = Aufgabenkarte::Symbol(karte->Symbolart());
  const bool mitBand = karte->Kopfband() != 0;

  auto raster = FrameworkElement::Neu<Grid>();
  // Row 0 is for the band, row 1 for the scrolling content, row 2 for the footer. Without a band
  // row 0 stays empty and, being Auto, has no height, so the row numbers are the same in both
  // cases. The star row takes up what is left, which makes the content scroll and not the band or
  // the footer.
  raster->RowDefinitions().Add(std::make_shared<RowDefinition>(GridLength::Auto()));
  raster->RowDefinitions().Add(std::make_shared<RowDefinition>(GridLength::Star(1)));
  raster->RowDefinitions().Add(std::make_shared<RowDefinition>(GridLength::Auto()));

  if (mitBand) {
    auto band = k->Teil(u"PART_Kopfband", FrameworkElement::Neu<Border>());
    k->Binde<ui::Pinsel>(band.get(), Border::BackgroundProperty,
                         [](Control& c) { return Kopfband(c, static_cast<Aufgabenkarte&>(c).Kopfband()); },
                         {Aufgabenkarte::KopfbandProperty});
    k->Binde<Thickness>(band.get(), Border::PaddingProperty, &Dialogabstand);
    k->Binde<ui::CornerRadius>(band.get(), Border::CornerRadiusProperty,
                               [](Control& c) {
                                 const double r = Schwebend(c) ? Eckenradius(c) : 0;
                                 return ui::CornerRadius{r, r, 0, 0};
                               },
                               {Dialogkarte::SchwebendProperty});
    auto kopf = FrameworkElement::Neu<Grid>();
    kopf->ColumnDefinitions().Add(std::make_shared<ColumnDefinition>(GridLength::Auto()));
    kopf->ColumnDefinitions().Add(std::make_shared<ColumnDefinition>(GridLength::Star(1)));
    auto bild = k->Teil(u"PART_Kopfsymbol", Symbolbild(symbol, 28));
    bild->SetMargin({0, 0, 12, 0});
    k->Binde<ui::Pinsel>(bild.get(), PathIcon::ForegroundProperty,
                         [](Control& c) { return Farbe(c, ThemeFarben::DialogKopfbandText); });
    kopf->Children().Add(bild);
    auto titel = Ueberschrift(k, true);
    Grid::SetColumn(titel.get(), 1);
    kopf->Children().Add(titel);
    band->SetChild(kopf);
    raster->Children().Add(band);
  }

  auto stapel = FrameworkElement::Neu<StackPanel>();
  stapel->SetSpacing(8);
  // The heading goes into the content only when the band has not already taken it.
  if (!mitBand) stapel->FuegeHinzu(Ueberschrift(k, false));
  auto text = k->Teil(u"PART_Text", Lesetext());
  k->Binde(text.get(), TextBlock::TextProperty, Aufgabenkarte::TextProperty);
  k->Binde<HorizontalAlignment>(text.get(), FrameworkElement::HorizontalAlignmentProperty, &Textausrichtung);
  stapel->FuegeHinzu(text);
  if (!karte->Details().empty())
    stapel->FuegeHinzu(Detailsblock(karte->Details(), [](UIElement& s, bool offen) {
      // `s` is the expander inside the details view, so the search climbs past the view to the
      // card.
      if (auto* a = KarteUeber<Aufgabenkarte>(s)) a->MeldeDetails(offen);
    }));
  auto fortschritt = k->Teil(u"PART_Fortschritt", FrameworkElement::Neu<ProgressBar>());
  fortschritt->SetMargin({0, 4, 0, 4});
  // A progress that is not finite means that there is none. For NaN the bar gets 0.0, so no NaN
  // enters its range arithmetic, and the visibility binding below collapses it; for 40 it gets 40
  // and is shown. Both bindings name the same source, so they change together.
  k->Binde<double>(fortschritt.get(), RangeBase::ValueProperty,
                   [](Control& c) {
                     const double w = c.GetValue(Aufgabenkarte::FortschrittProperty);
                     return std::isfinite(w) ? w : 0.0;
                   },
                   {Aufgabenkarte::FortschrittProperty});
  k->Binde<ui::Visibility>(
      fortschritt.get(), UIElement::VisibilityProperty,
      [](Control& c) { return SichtbarWenn(std::isfinite(c.GetValue(Aufgabenkarte::FortschrittProperty))); },
      {Aufgabenkarte::FortschrittProperty});
  stapel->FuegeHinzu(fortschritt);
  // The property holds a pointer to the list, so null and an empty list both have to mean "no
  // options". The local copy of the pointer is used for the whole loop.
  if (const auto optionen = karte->GetValue(Aufgabenkarte::OptionenProperty); optionen && !optionen->empty()) {
    auto liste = FrameworkElement::Neu<StackPanel>();
    liste->SetSpacing(4);
    for (std::size_t i = 0; i < optionen->size(); ++i) {
      auto option = FrameworkElement::Neu<RadioButton>();
      option->SetContent((*optionen)[i]);
      // The card is told the zero-based position in the list, not the caption, so two options with
      // the same text stay distinct. The lambda captures the number by value, as `i` is gone when
      // the event comes.
      const auto nummer = static_cast<std::int32_t>(i);
      // Two handlers per option, one for each direction, with the direction captured in `an`. When
      // the choice moves from option 0 to option 2 the card thus hears of both: 0 with false and 2
      // with true.
      for (const bool an : {true, false})
        option->AddHandler(an ? ToggleButton::CheckedEvent : ToggleButton::UncheckedEvent,
                           RoutedEventHandler<RoutedEventArgs>::Neu([nummer, an](UIElement& s, RoutedEventArgs&) {
                             if (auto* a = KarteUeber<Aufgabenkarte>(s)) a->MeldeOption(nummer, an);
                           }));
      liste->FuegeHinzu(option);
    }
    stapel->FuegeHinzu(liste);
  }
  if (const auto eintraege = karte->GetValue(Aufgabenkarte::KnoepfeProperty); eintraege && !eintraege->empty()) {
    auto reihe = FrameworkElement::Neu<Knopfreihe>();
    // Only weak pointers go to the card. The row owns the buttons and the card owns the tree, so
    // strong ones would make a cycle that keeps everything alive.
    std::vector<std::weak_ptr<Control>> knoepfe;
    std::weak_ptr<Control> standard;
    for (std::size_t i = 0; i < eintraege->size(); ++i) {
      const auto nummer = static_cast<std::int32_t>(i);
      // The default button is given by its position. If the number matches no entry, no button
      // becomes the default and `standard` stays empty.
      auto knopf = Dialogknopf(*karte, (*eintraege)[i], nummer == karte->Standardknopf());
      BeiKlick(knopf, [nummer](UIElement& s, RoutedEventArgs& e) {
        // Marked as handled before the card is called, so the click does not travel further up,
        // whatever `Waehle` does with the card.
        e.SetHandled(true);
        if (auto* a = KarteUeber<Aufgabenkarte>(s)) a->Waehle(nummer);
      });
      if (nummer == karte->Standardknopf()) standard = knopf;
      knoepfe.push_back(knopf);
      reihe->Children().Add(knopf);
    }
    // Called after the loop, when the list is complete and in the order of the entries, so that a
    // position in it matches the number reported by `Waehle`.
    karte->NimmKnoepfe(std::move(knoepfe), standard);
    auto halter = FrameworkElement::Neu<StackPanel>();
    halter->SetSpacing(4);
    halter->FuegeHinzu(reihe);
    stapel->FuegeHinzu(halter);
  }
  // An empty caption means no check box at all. As with the options, each direction has its own
  // handler, so the new state comes from the captured flag and not from a query.
  if (!karte->Kaestchen().empty()) {
    auto halter = FrameworkElement::Neu<StackPanel>();
    halter->SetSpacing(8);
    auto kaestchen = FrameworkElement::Neu<CheckBox>();
    kaestchen->SetContent(karte->Kaestchen());
    for (const bool an : {true, false})
      kaestchen->AddHandler(an ? ToggleButton::CheckedEvent : ToggleButton::UncheckedEvent,
                            RoutedEventHandler<RoutedEventArgs>::Neu([an](UIElement& s, RoutedEventArgs&) {
                              if (auto* a = KarteUeber<Aufgabenkarte>(s)) a->MeldeKaestchen(an);
                            }));
    halter->FuegeHinzu(kaestchen);
    stapel->FuegeHinzu(halter);
  }

  auto rollen = Rollinhalt(k, symbol, stapel);
  Grid::SetRow(rollen.get(), 1);
  raster->Children().Add(rollen);

  auto fuss = Fussband(k);
  auto fussraster = FrameworkElement::Neu<Grid>();
  fussraster->SetMargin({0, 4, 0, 0});
  fussraster->ColumnDefinitions().Add(std::make_shared<ColumnDefinition>(GridLength::Auto()));
  fussraster->ColumnDefinitions().Add(std::make_shared<ColumnDefinition>(GridLength::Star(1)));
  // A card without an icon still gets a footer picture, the one for symbol 1, so the footer text
  // always has its place in the second column. It is a small 16 px picture in the secondary text
  // colour, not in the colour of the symbol.
  auto fussbild = Symbolbild(symbol.Icon ? symbol : Aufgabenkarte::Symbol(1), 16);
  fussbild->SetVerticalAlignment(VerticalAlignment::Center);
  fussbild->SetMargin({0, 0, 8, 0});
  k->Binde<ui::Pinsel>(fussbild.get(), PathIcon::ForegroundProperty,
                       [](Control& c) { return Farbe(c, Fluent_Farben::TextSekundaer); });
  fussraster->Children().Add(fussbild);
  auto fusszeile = k->Teil(u"PART_Fusszeile", Lesetext());
  fusszeile->SetValue(TextElement::FontSizeProperty, 12.0);
  k->Binde(fusszeile.get(), TextBlock::TextProperty, Aufgabenkarte::FusszeileProperty);
  k->Binde<ui::Pinsel>(fusszeile.get(), TextElement::ForegroundProperty,
                       [](Control& c) { return Farbe(c, Fluent_Farben::TextSekundaer); });
  Grid::SetColumn(fusszeile.get(), 1);
  fussraster->Children().Add(fusszeile);
  fuss->SetChild(fussraster);
  // The visibility is set on the whole band, not on the text alone: without a footer text the
  // fill, the padding and the picture go as well, and the Auto row shrinks to nothing.
  k->Binde<ui::Visibility>(fuss.get(), UIElement::VisibilityProperty,
                           [](Control& c) { return SichtbarWenn(!static_cast<Aufgabenkarte&>(c).Fusszeile().empty()); },
                           {Aufgabenkarte::FusszeileProperty});
  Grid::SetRow(fuss.get(), 2);
  raster->Children().Add(fuss);

  auto flaeche = Kartenflaeche(k);
  flaeche->SetChild(raster);
  return flaeche;
}

std::shared_ptr<FrameworkElement> FluentKarten::Meldung(VorlagenKontext* k) {
  if (!k) throw basis::ArgumentNullFehler("k");
  // The same guard as for the task card: the title binding and the shared dialog parts cast
  // without a check.
  auto* karte = dynamic_cast<Meldungskarte*>(&k->Besitzer());
  if (!karte) throw basis::ArgumentFehler("Die Vorlage gehört zu einer Meldungskarte.", "k");
  const Aufgabenkarte::Kartensymbol symbol = Aufgabenkarte::Symbol(karte->Symbolart());

  auto raster = FrameworkElement::Neu<Grid>();
  // Two rows only, as a message card has no header band: the content takes what is left, the
  // buttons what they need.
  raster->RowDefinitions().Add(std::make_shared<RowDefinition>(GridLength::Star(1)));
  raster->RowDefinitions().Add(std::make_shared<RowDefinition>(GridLength::Auto()));

  auto stapel = FrameworkElement::Neu<StackPanel>();
  auto titel = k->Teil(u"PART_Titel", Lesetext());
  titel->SetValue(TextElement::FontWeightProperty, 600);
  titel->SetMargin({0, 0, 0, 8});
  k->Binde(titel.get(), TextBlock::TextProperty, Meldungskarte::TitelProperty);
  k->Binde<HorizontalAlignment>(titel.get(), FrameworkElement::HorizontalAlignmentProperty, &Textausrichtung);
  // Two conditions: there must be a title, and the theme must want it inside the content. If
  // either fails, the title goes together with its 8 px bottom margin, and the text starts at the
  // top.
  k->Binde<ui::Visibility>(titel.get(), UIElement::VisibilityProperty,
                           [](Control& c) {
                             return SichtbarWenn(!static_cast<Meldungskarte&>(c).Titel().empty() &&
                                                 Schalter(c, ThemeMasse::DialogTitelImInhalt));
                           },
                           {Meldungskarte::TitelProperty});
  stapel->FuegeHinzu(titel);
  auto text = k->Teil(u"PART_Text", Lesetext());
  k->Binde(text.get(), TextBlock::TextProperty, Meldungskarte::TextProperty);
  k->Binde<HorizontalAlignment>(text.get(), FrameworkElement::HorizontalAlignmentProperty, &Textausrichtung);
  stapel->FuegeHinzu(text);

  auto rollen = Rollinhalt(k, symbol, stapel);
  raster->Children().Add(rollen);

  auto fuss = Fussband(k);
  auto reihe = FrameworkElement::Neu<Knopfreihe>();
  // With a null list the row simply stays empty; the binding on the footer below treats null and
  // empty alike and collapses the band.
  if (const auto arten = karte->GetValue(Meldungskarte::KnoepfeProperty)) {
    for (const MessageBoxResult art : *arten) {
      const bool standard = art == karte->Standardknopf();
      auto knopf = Dialogknopf(*karte, Meldungskarte::Beschriftung(art), standard);
      // `None` stands for "no cancel button" and is ruled out first, so that it cannot match an
      // entry by accident. One button may be both the default and the cancel button, as the two
      // tests are independent.
      if (karte->Abbruchart() != MessageBoxResult::None && art == karte->Abbruchart()) knopf->SetIsCancel(true);
      // The button reports its result value and not its position, so the order of the buttons can
      // change without effect on the result. The value is captured by copy, since the loop
      // variable ends with the pass.
      BeiKlick(knopf, [art](UIElement& s, RoutedEventArgs& e) {
        e.SetHandled(true);
        if (auto* m = KarteUeber<Meldungskarte>(s)) m->Waehle(art);
      });
      if (standard) karte->NimmStandardknopf(knopf);
      reihe->Children().Add(knopf);
    }
  }
  fuss->SetChild(reihe);
  k->Binde<ui::Visibility>(fuss.get(), UIElement::VisibilityProperty,
                           [](Control& c) {
                             const auto arten = c.GetValue(Meldungskarte::KnoepfeProperty);
                             return SichtbarWenn(arten && !arten->empty());
                           },
                           {Meldungskarte::KnoepfeProperty});
  Grid::SetRow(fuss.get(), 1);
  raster->Children().Add(fuss);

  auto flaeche = Kartenflaeche(k);
  flaeche->SetChild(raster);
  return flaeche;
}

const std::shared_ptr<ControlTemplate>& FluentKarten::AufgabeVorlage() {
  static const auto v = ControlTemplate::Fuer<Aufgabenkarte>(
      [](Aufgabenkarte&, VorlagenKontext& k) -> std::shared_ptr<FrameworkElement> { return Aufgabe(&k); });
  return v;
}

const std::shared_ptr<ControlTemplate>& FluentKarten::MeldungVorlage() {
  static const auto v = ControlTemplate::Fuer<Meldungskarte>(
      [](Meldungskarte&, VorlagenKontext& k) -> std::shared_ptr<FrameworkElement> { return Meldung(&k); });
  return v;
}

// --- notifications -----------------------------------------------------------------------------

std::shared_ptr<const Brush> FluentKarten::Kennfarbe(const Control& c) {
  // Success, warning and error have their own colours; every other type takes the accent colour.
  switch (c.GetValue(NotificationCard::NotificationTypeProperty)) {
    case NotificationType::Success: return Farbe(c, Fluent_Farben::Erfolg);
    case NotificationType::Warning: return Farbe(c, Fluent_Farben::Warnung);
    case NotificationType::Error: return Farbe(c, Fluent_Farben::Kritisch);
    default: return Farbe(c, Fluent_Farben::Akzent);
  }
}

std::shared_ptr<FrameworkElement> FluentKarten::Benachrichtigung(VorlagenKontext* k) {
  if (!k) throw basis::ArgumentNullFehler("k");
  auto aussen = FrameworkElement::Neu<Border>();
  aussen->SetPadding({12, 12, 12, 12});
  k->Binde<ui::Pinsel>(aussen.get(), Border::BackgroundProperty,
                       [](Control& c) { return Farbe(c, ThemeFarben::KlappknopfKlappeFlaeche); });
  k->Binde<ui::Pinsel>(aussen.get(), Border::BorderBrushProperty,
                       [](Control& c) { return Farbe(c, ThemeFarben::KlappknopfKlappeRand); });
  k->Binde<ui::CornerRadius>(aussen.get(), Border::CornerRadiusProperty, [](Control& c) {
    // The radius starts at 8, and the return value of the lookup is not used: the code counts on
    // `TryFindResource` leaving `r` untouched when the theme has no entry.
    ui::CornerRadius r{8, 8, 8, 8};
    c.TryFindResource(&ThemeMasse::BenachrichtigungRadius, r);
    return r;
  });
  k->Binde<Thickness>(aussen.get(), Border::BorderThicknessProperty, [](Control& c) {
    // With the shadow switch on, the bottom edge is 2 px instead of 1, which makes the lower line
    // heavier on that side. The other three edges stay at 1.
    return Thickness{1, 1, 1, Schalter(c, ThemeMasse::KlappknopfKlappeSchatten) ? 2.0 : 1.0};
  });

  auto raster = FrameworkElement::Neu<Grid>();
  // Coloured strip, texts, close button. Only the middle column is a star column, so long texts
  // wrap there while strip and button keep their width.
  raster->ColumnDefinitions().Add(std::make_shared<ColumnDefinition>(GridLength::Auto()));
  raster->ColumnDefinitions().Add(std::make_shared<ColumnDefinition>(GridLength::Star(1)));
  raster->ColumnDefinitions().Add(std::make_shared<ColumnDefinition>(GridLength::Auto()));

  auto streifen = FrameworkElement::Neu<Border>();
  streifen->SetWidth(4);
  streifen->SetMargin({0, 0, 12, 0});
  streifen->SetCornerRadius({2, 2, 2, 2});
  k->Binde<ui::Pinsel>(streifen.get(), Border::BackgroundProperty, &Kennfarbe,
                       {NotificationCard::NotificationTypeProperty});
  raster->Children().Add(streifen);

  auto stapel = FrameworkElement::Neu<StackPanel>();
  stapel->SetVerticalAlignment(VerticalAlignment::Center);
  auto titel = FrameworkElement::Neu<TextBlock>();
  titel->SetTextWrapping(TextWrapping::Wrap);
  titel->SetValue(TextElement::FontWeightProperty, 600);
  k->Binde(titel.get(), TextBlock::TextProperty, NotificationCard::TitleProperty);
  stapel->FuegeHinzu(titel);
  auto meldung = FrameworkElement::Neu<TextBlock>();
  meldung->SetTextWrapping(TextWrapping::Wrap);
  meldung->SetMargin({0, 2, 0, 0});
  k->Binde(meldung.get(), TextBlock::TextProperty, NotificationCard::MessageProperty);
  k->Binde<ui::Pinsel>(meldung.get(), TextElement::ForegroundProperty,
                       [](Control& c) { return Farbe(c, Fluent_Farben::TextSekundaer); });
  // A notification with just a title loses the message block along with its 2 px top margin, so
  // the title sits centred in the stack's height.
  k->Binde<ui::Visibility>(
      meldung.get(), UIElement::VisibilityProperty,
      [](Control& c) { return SichtbarWenn(!c.GetValue(NotificationCard::MessageProperty)->empty()); },
      {NotificationCard::MessageProperty});
  stapel->FuegeHinzu(meldung);
  // Empty and collapsed here, and nothing in this function fills it. Whoever adds buttons to this
  // part must also make it visible; until then its 8 px top margin takes no space.
  auto knoepfe = k->Teil(u"PART_Knoepfe", FrameworkElement::Neu<StackPanel>());
  knoepfe->SetOrientation(Orientation::Horizontal);
  knoepfe->SetSpacing(8);
  knoepfe->SetMargin({0, 8, 0, 0});
  knoepfe->SetVisibility(Visibility::Collapsed);
  stapel->FuegeHinzu(knoepfe);
  Grid::SetColumn(stapel.get(), 1);
  raster->Children().Add(stapel);

  auto schliessen = k->Teil(u"PART_Schliessen", FrameworkElement::Neu<Button>());
  schliessen->SetVerticalAlignment(VerticalAlignment::Top);
  // The negative values move the button into the 12 px padding of the border: it ends up 12 - 4 =
  // 8 px from the top and 12 - 6 = 6 px from the right edge, so that its cross and not its outline
  // seems to sit in the corner.
  schliessen->SetMargin({8, -4, -6, 0});
  schliessen->SetStyle(FluentVorlagen::LeistenknopfStil());
  // The content is only a drawn cross, so the button needs a name of its own for automation.
  schliessen->Automation().Setze(AutomationFeld::Name, std::u16string(u"Schliessen"));
  auto kreuz = FrameworkElement::Neu<PathIcon>();
  kreuz->SetWidth(12);
  kreuz->SetHeight(12);
  kreuz->SetData(Symbole::Schliessen());
  schliessen->SetContent(kreuz);
  Grid::SetColumn(schliessen.get(), 2);
  raster->Children().Add(schliessen);
  aussen->SetChild(raster);

  // The outer grid is there so that the focus frame can lie over the border; inside the border it
  // would be inset by the padding.
  auto wurzel = FrameworkElement::Neu<Grid>();
  wurzel->Children().Add(aussen);
  wurzel->Children().Add(FluentVorlagen::Fokusrahmen(k));
  return wurzel;
}

std::shared_ptr<FrameworkElement> FluentKarten::Snackbar(VorlagenKontext* k) {
  if (!k) throw basis::ArgumentNullFehler("k");
  auto rand = FrameworkElement::Neu<Border>();
  rand->SetPadding({16, 6, 16, 6});
  k->Binde<ui::CornerRadius>(rand.get(), Border::CornerRadiusProperty, [](Control& c) {
    ui::CornerRadius r{4, 4, 4, 4};
    c.TryFindResource(&ThemeMasse::SnackbarRadius, r);
    return r;
  });
  // The colours are swapped on purpose of contrast: the text colour is the fill and the window's
  // background is the text. The bar thus stands out against the window in a light and in a dark
  // theme.
  k->Binde<ui::Pinsel>(rand.get(), Border::BackgroundProperty,
                       [](Control& c) { return Farbe(c, Fluent_Farben::TextPrimaer); });
  auto raster = FrameworkElement::Neu<Grid>();
  raster->ColumnDefinitions().Add(std::make_shared<ColumnDefinition>(GridLength::Star(1)));
  raster->ColumnDefinitions().Add(std::make_shared<ColumnDefinition>(GridLength::Auto()));
  // Set on the grid, from where the message block below inherits it, as it sets no foreground
  // itself.
  k->Binde<ui::Pinsel>(raster.get(), TextElement::ForegroundProperty,
                       [](Control& c) { return Farbe(c, Fluent_Farben::FensterHintergrund); });
  auto meldung = FrameworkElement::Neu<TextBlock>();
  meldung->SetTextWrapping(TextWrapping::Wrap);
  meldung->SetVerticalAlignment(VerticalAlignment::Center);
  meldung->SetMargin({0, 6, 0, 6});
  k->Binde(meldung.get(), TextBlock::TextProperty, ui::Snackbar::MessageProperty);
  raster->Children().Add(meldung);
  auto aktion = k->Teil(u"PART_Aktion", FrameworkElement::Neu<Button>());
  aktion->SetVerticalAlignment(VerticalAlignment::Center);
  // The negative right margin takes back half of the 16 px padding, so the button ends 8 px from
  // the edge.
  aktion->SetMargin({12, 0, -8, 0});
  aktion->SetStyle(FluentVorlagen::LeistenknopfStil());
  aktion->SetValue(TextElement::FontWeightProperty, 600);
  // The button gets the swapped colour directly, because its style may bring a foreground that
  // would win over the inherited one.
  k->Binde<ui::Pinsel>(aktion.get(), TextElement::ForegroundProperty,
                       [](Control& c) { return Farbe(c, Fluent_Farben::FensterHintergrund); });
  // The content property takes an `Objekt`, so the text has to be wrapped and cannot be bound one
  // to one. The string is copied, and a later change of the text comes through the source
  // property.
  k->Binde<Objekt>(aktion.get(), ContentControl::ContentProperty,
                   [](Control& c) { return Objekt(std::u16string(*c.GetValue(ui::Snackbar::ActionTextProperty))); },
                   {ui::Snackbar::ActionTextProperty});
  // Without an action text the button collapses, its Auto column becomes empty and the message
  // gets the full width.
  k->Binde<ui::Visibility>(
      aktion.get(), UIElement::VisibilityProperty,
      [](Control& c) { return SichtbarWenn(!c.GetValue(ui::Snackbar::ActionTextProperty)->empty()); },
      {ui::Snackbar::ActionTextProperty});
  Grid::SetColumn(aktion.get(), 1);
  raster->Children().Add(aktion);
  rand->SetChild(raster);
  return rand;
}

const std::shared_ptr<ControlTemplate>& FluentKarten::BenachrichtigungVorlage() {
  static const auto v = ControlTemplate::Fuer<NotificationCard>(
      [](NotificationCard&, VorlagenKontext& k) -> std::shared_ptr<FrameworkElement> { return Benachrichtigung(&k); });
  return v;
}

const std::shared_ptr<ControlTemplate>& FluentKarten::SnackbarVorlage() {
  static const auto v = ControlTemplate::Fuer<ui::Snackbar>(
      [](ui::Snackbar&, VorlagenKontext& k) -> std::shared_ptr<FrameworkElement> { return Snackbar(&k); });
  return v;
}

// --- registration ------------------------------------------------------------------------------

void FluentKarten::TrageListenStile(Theme& theme) {
  // Both styles are made once and shared by all themes that are registered. This works because
  // colours are given as addresses of resource keys and not as brushes, so they do not tie the
  // style to one theme. A change to such a style would show in all of them.
  static const std::shared_ptr<Style> aufklapper = [] {
    // `Karte` binds background, border and radius of the header to the control, so the values here
    // end up there. The radius of 4 equals the fixed 4 that `Karte` uses for an open card; with
    // another value here, only the closed card would change.
    auto s = Style::Neu(&Expander::KlassenTyp());
    s->Setze(Control::TemplateProperty, KarteVorlage())
        .Setze(Control::BackgroundProperty, &Fluent_Farben::Flaeche)
        .Setze(Control::BorderBrushProperty, &Fluent_Farben::Rand)
        .Setze(Control::BorderThicknessProperty, Thickness{1, 1, 1, 1})
        .Setze(Control::CornerRadiusProperty, ui::CornerRadius{4, 4, 4, 4})
        .Setze(Control::PaddingProperty, Thickness{16, 16, 16, 16})
        .Setze(TextElement::ForegroundProperty, &Fluent_Farben::TextPrimaer);
    return s;
  }();
  static const std::shared_ptr<Style> gruppe = [] {
    auto s = Style::Neu(&GroupBox::KlassenTyp());
    s->Setze(Control::TemplateProperty, GruppeVorlage())
        .Setze(Control::BorderBrushProperty, &ThemeFarben::Trennlinie)
        .Setze(Control::BorderThicknessProperty, Thickness{1, 1, 1, 1})
        .Setze(Control::CornerRadiusProperty, ui::CornerRadius{4, 4, 4, 4})
        .Setze(Control::PaddingProperty, Thickness{12, 12, 12, 12})
        .Setze(TextElement::ForegroundProperty, &Fluent_Farben::TextPrimaer);
    return s;
  }();
  theme.SetzeStil(&Expander::KlassenTyp(), aufklapper);
  theme.SetzeStil(&GroupBox::KlassenTyp(), gruppe);
}

// The dialog styles carry nothing but the template. Surface, margins and radius come from the
// bindings inside the tree, which look them up in the theme.
void FluentKarten::TrageDialogStile(Theme& theme) {
  static const std::shared_ptr<Style> meldung = [] {
    auto s = Style::Neu(&Meldungskarte::KlassenTyp());
    s->Setze(Control::TemplateProperty, MeldungVorlage());
    return s;
  }();
  static const std::shared_ptr<Style> aufgabe = [] {
    auto s = Style::Neu(&Aufgabenkarte::KlassenTyp());
    s->Setze(Control::TemplateProperty, AufgabeVorlage());
    return s;
  }();
  theme.SetzeStil(&Meldungskarte::KlassenTyp(), meldung);
  theme.SetzeStil(&Aufgabenkarte::KlassenTyp(), aufgabe);
}

void FluentKarten::TrageBenachrichtigungsStile(Theme& theme) {
  // Unlike the two functions above, the styles here are made anew on each call, so each theme has
  // its own; only the templates are shared.
  auto benachrichtigung = Style::Neu(&NotificationCard::KlassenTyp());
  benachrichtigung->Setze(Control::TemplateProperty, BenachrichtigungVorlage())
      .Setze(FrameworkElement::MinWidthProperty, 240.0);
  theme.SetzeStil(&NotificationCard::KlassenTyp(), benachrichtigung);
  auto leiste = Style::Neu(&ui::Snackbar::KlassenTyp());
  // The bar grows with its text between 288 and 568 px; beyond that the message wraps.
  leiste->Setze(Control::TemplateProperty, SnackbarVorlage())
      .Setze(FrameworkElement::MinWidthProperty, 288.0)
      .Setze(FrameworkElement::MaxWidthProperty, 568.0);
  theme.SetzeStil(&ui::Snackbar::KlassenTyp(), leiste);
  // Sets only the radius and no template, and gives it as a key, so that each theme can supply its
  // own value.
  auto karte = Style::Neu(&Card::KlassenTyp());
  karte->Setze(Control::CornerRadiusProperty, &ThemeMasse::KarteRadius);
  theme.SetzeStil(&Card::KlassenTyp(), karte);
}

}  // namespace varnek::ui
