#include "ui/controls/more/Schliessknopf.h"

#include <algorithm>
#include <cmath>

#include "ui/controls/base/Border.h"
#include "ui/controls/base/ContentPresenter.h"
#include "ui/controls/base/ControlTemplate.h"
#include "ui/controls/base/PathIcon.h"
#include "ui/controls/base/Symbole.h"
#include "ui/controls/more/Chip.h"
#include "ui/controls/more/SchliessknopfAutomationPeer.h"
#include "ui/core/EingabeVerwaltung.h"

namespace varnek::ui {

namespace {
const std::shared_ptr<ControlTemplate>& Knopfvorlage() {
  static const std::shared_ptr<ControlTemplate> vorlage =
      ControlTemplate::Fuer<Schliessknopf>([](Schliessknopf&, VorlagenKontext& k) -> std::shared_ptr<FrameworkElement> {
        auto rand = FrameworkElement::Neu<Border>();
        // Transparent, not empty: the whole button takes hits.
        static const std::shared_ptr<const Brush> durchsichtig = std::make_shared<SolidColorBrush>(Color{0, 0, 0, 0});
        rand->SetBackground(durchsichtig);
        k.Binde(rand.get(), Border::PaddingProperty, Control::PaddingProperty);
        auto inhalt = k.Teil(u"PART_Inhalt", std::make_shared<ContentPresenter>());
        k.Binde(inhalt.get(), ContentPresenter::ContentProperty, ContentControl::ContentProperty);
        rand->SetChild(inhalt);
        return rand;
      });
  return vorlage;
}
}  // namespace

Schliessknopf::Schliessknopf() {
  SetFocusable(false);
  SetIsTabStop(false);
  SetTemplate(Knopfvorlage());
  SetPadding(Thickness{2, 2, 2, 2});
  SetMinWidth(0);
  SetMinHeight(0);
  SetVerticalAlignment(VerticalAlignment::Center);
  auto kreuz = FrameworkElement::Neu<PathIcon>();
  kreuz->SetWidth(12);
  kreuz->SetHeight(12);
  kreuz->SetData(Symbole::Schliessen());
  SetContent(Objekt(std::shared_ptr<UIElement>(std::move(kreuz))));
}

bool Schliessknopf::InZone(const Schliessknopf& knopf, Point punkt, ZeigerArt art) {
  const double z = art == ZeigerArt::Touch ? Touchzone : Zone;
  const double w = knopf.Lage().Width, h = knopf.Lage().Height;
  // Written so that NaN compares false.
  return std::abs(punkt.X - w / 2) <= std::max(w, z) / 2 && std::abs(punkt.Y - h / 2) <= std::max(h, z) / 2;
}

bool Schliessknopf::HitTestCore(Point punkt) { return InZone(*this, punkt, EingabeVerwaltung::TrefferZeigerArt()); }

bool Schliessknopf::ImKlickbereich(Point punkt, ZeigerArt art) const { return InZone(*this, punkt, art); }

std::unique_ptr<AutomationPeer> Schliessknopf::OnCreateAutomationPeer() {
  return std::make_unique<SchliessknopfAutomationPeer>(this);
}

Chip* Schliessknopf::Besitzer() const {
  for (Visual* v = VisualParent(); v; v = v->VisualParent())
    if (auto* chip = dynamic_cast<Chip*>(v)) return chip;
  return nullptr;
}

}  // namespace varnek::ui
