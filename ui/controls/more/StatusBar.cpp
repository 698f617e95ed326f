#include "ui/controls/more/StatusBar.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "basis/Fehler.h"
#include "ui/controls/base/Border.h"
#include "ui/controls/base/ControlTemplate.h"
#include "ui/controls/more/Separator.h"
#include "ui/theme/Style.h"

namespace varnek::ui {

const ImpliziteRessourcen::StilSchluessel StatusBar::SeparatorStyleKey{"StatusBar.Separator"};

StatusBar::StatusBar() {
  SetValue(ItemsPanelProperty, Panelvorlage(), Vorrang::Theme);
  Automation().Setze(AutomationFeld::Rolle, AutomationRolle::Statusleiste);
}

const std::shared_ptr<ItemsPanelTemplate>& StatusBar::Panelvorlage() {
  static const auto vorlage = std::make_shared<ItemsPanelTemplate>(
      [] { return std::static_pointer_cast<Panel>(FrameworkElement::Neu<StatusBarPanel>()); });
  return vorlage;
}

namespace {
bool IstTrenner(const UIElement& e) { return &e.ObjektTyp() == &Separator::KlassenTyp(); }
}  // namespace

void StatusBar::PrepareContainerForItemOverride(UIElement& container, const Objekt& element) {
  ItemsControl::PrepareContainerForItemOverride(container, element);
  std::shared_ptr<ui::Style> stil;
  if (IstTrenner(container) && TryFindResource(&SeparatorStyleKey, stil) && stil)
    container.SetValue(FrameworkElement::StyleProperty, stil, Vorrang::Theme);
}

void StatusBar::ClearContainerForItemOverride(UIElement& container, const Objekt& element) {
  std::shared_ptr<ui::Style> stil;
  if (IstTrenner(container) && TryFindResource(&SeparatorStyleKey, stil) && stil &&
      container.GetValue(FrameworkElement::StyleProperty) == stil)
    container.ClearValue(FrameworkElement::StyleProperty, Vorrang::Theme);
  ItemsControl::ClearContainerForItemOverride(container, element);
}

std::shared_ptr<FrameworkElement> StatusBar::Baue(VorlagenKontext* k) {
  if (!k) throw basis::ArgumentNullFehler("k");
  auto rand = FrameworkElement::Neu<Border>();
  k->Binde<std::shared_ptr<const Brush>>(rand.get(), Border::BackgroundProperty, Control::BackgroundProperty);
  k->Binde<std::shared_ptr<const Brush>>(rand.get(), Border::BorderBrushProperty, Control::BorderBrushProperty);
  k->Binde(rand.get(), Border::BorderThicknessProperty, Control::BorderThicknessProperty);
  k->Binde(rand.get(), Border::PaddingProperty, Control::PaddingProperty);
  rand->SetChild(ItemsControl::ElementPanel(k));
  return rand;
}

std::shared_ptr<ControlTemplate> StatusBar::StandardVorlage() const {
  static const std::shared_ptr<ControlTemplate> vorlage = ControlTemplate::Fuer<StatusBar>(
      [](StatusBar&, VorlagenKontext& k) -> std::shared_ptr<FrameworkElement> { return Baue(&k); });
  return vorlage;
}

namespace {
bool Sichtbar(const UIElement* kind) { return kind && kind->Visibility() != Visibility::Collapsed; }
}  // namespace

Size StatusBarPanel::MeasureOverride(Size verfuegbar) {
  const double unendlich = std::numeric_limits<double>::infinity();
  const double w = verfuegbar.Width, h = verfuegbar.Height;
  double summe = 0, hoehe = 0;
  VisualStand stand = NimmKinderStand();
  natur_.resize(static_cast<std::size_t>(std::max<std::int32_t>(stand.Anzahl, 0)));
  for (std::int32_t i = 0; i < stand.Anzahl; ++i) {
    auto* kind = dynamic_cast<UIElement*>(stand.Item(i));
    Naturmass& n = natur_[static_cast<std::size_t>(i)];
    if (!kind) {
      n = {};
      continue;
    }
    if (n.Teil != kind || !n.Gekuerzt || n.Hoehe != h || kind->MessungUngueltig()) {
      kind->Measure({unendlich, h});
      n = {kind, h, kind->GemesseneGroesse(), false};
    }
    if (!Sichtbar(kind)) continue;
    summe += n.Groesse.Width;
    hoehe = std::max(hoehe, n.Groesse.Height);
  }
  const bool eng = std::isfinite(w) && summe > w;
  double rest = w;
  for (std::int32_t i = 0; i < stand.Anzahl; ++i) {
    auto* kind = dynamic_cast<UIElement*>(stand.Item(i));
    Naturmass& n = natur_[static_cast<std::size_t>(i)];
    if (!Sichtbar(kind)) continue;
    const double vorher = n.Groesse.Width;
    const double frei = std::max(rest, 0.0);
    if (eng && vorher > rest) {
      Kuerze(*kind, frei, h);
      n.Gekuerzt = true;
    } else if (n.Gekuerzt) {
      kind->Measure({unendlich, h});
      n.Gekuerzt = false;
    }
    rest -= std::min(vorher, frei);
  }
  if (eng) return {w, hoehe};
  return {std::isfinite(w) ? std::min(summe, w) : summe, hoehe};
}

Size StatusBarPanel::ArrangeOverride(Size endgroesse) {
  double x = 0;
  VisualStand stand = NimmKinderStand();
  for (std::int32_t i = 0; i < stand.Anzahl; ++i) {
    auto* kind = dynamic_cast<UIElement*>(stand.Item(i));
    if (!kind) continue;
    if (!Sichtbar(kind)) {
      kind->Arrange({0, 0, 0, 0});
      continue;
    }
    const double b = kind->GemesseneGroesse().Width;
    kind->Arrange({x, 0, b, endgroesse.Height});
    x += b;
  }
  return endgroesse;
}

}  // namespace varnek::ui
