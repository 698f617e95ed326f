/*
 * Keeps a button and its assigned flyout in step. The flyout counts as open here exactly when its
 * Ziel is this button, and AktualisiereOffen copies that answer into the read-only IsFlyoutOpen
 * property. Clicks and keys both end in OeffneFlyout or SchliesseFlyout, while a close from
 * elsewhere arrives through the subscription in geschlossen_. A newly assigned flyout first passes
 * FlyoutBegrenzen, which may refuse it; FlyoutGewechselt then moves ownership and subscription
 * from the old one to the new.
 */
#include "ui/controls/base/DropDownButton.h"

#include "basis/Fehler.h"
#include "ui/controls/base/Border.h"
#include "ui/controls/base/ContentPresenter.h"
#include "ui/controls/base/ControlTemplate.h"
#include "ui/controls/base/DockPanel.h"
#include "ui/controls/base/Klappteil.h"
#include "ui/controls/base/PathIcon.h"
#include "ui/controls/base/Symbole.h"
#include "ui/controls/base/VorlagenKontext.h"

namespace varnek::ui {

DropDownButton::DropDownButton() {
  // The initialiser of a local static runs once, even when threads construct buttons at the same
  // time. The handler belongs to the type, so later instances register nothing.
  static const bool einmal = [] {
    EventManager::RegisterClassHandler<KeyEventArgs>(&KlassenTyp(), UIElement::KeyDownEvent, &TasteRunter);
    return true;
  }();
  (void)einmal;
}

DropDownButton::~DropDownButton() {
  // Comes first, so that the closed notice from Verberge below cannot call back into a button
  // being destroyed.
  geschlossen_.Kuendigen();
  if (const auto flyout = Flyout()) {
    if (Klappteil::KlappknopfBesitzer(flyout) == this) Klappteil::SetKlappknopfBesitzer(flyout, nullptr);
    if (flyout->Ziel() == this) {
      // Destructors are noexcept by default, so an exception leaving here would end the program.
      try {
        flyout->Verberge();
      } catch (...) {
        // A closed-notice handler that throws while the button dies is dropped.
      }
    }
  }
}

// Passes null and a flyout already owned by o; one owned by another button throws before the value
// is stored, so the old flyout stays assigned.
std::shared_ptr<FlyoutBase> DropDownButton::FlyoutBegrenzen(VarnekObject& o, const std::shared_ptr<FlyoutBase>& neu) {
  return Klappteil::PruefeBesitz(o, neu);
}

void DropDownButton::FlyoutRueckruf(VarnekObject& o, const std::shared_ptr<FlyoutBase>& alt,
                                    const std::shared_ptr<FlyoutBase>& neu) {
  static_cast<DropDownButton&>(o).FlyoutGewechselt(alt, neu);
}

void DropDownButton::FlyoutGewechselt(const std::shared_ptr<FlyoutBase>& alt, const std::shared_ptr<FlyoutBase>& neu) {
  // The old notice is dropped before alt is hidden below, so hiding it does not update the flag
  // halfway through the change.
  geschlossen_.Kuendigen();
  if (alt) {
    if (Klappteil::KlappknopfBesitzer(alt) == this) Klappteil::SetKlappknopfBesitzer(alt, nullptr);
    // The replaced flyout does not stay open at a button that no longer names it.
    if (alt->Ziel() == this) alt->Verberge();
  }
  if (neu) {
    Klappteil::SetKlappknopfBesitzer(neu, this);
    geschlossen_ = neu->Geschlossen().Abonniere([this] { AktualisiereOffen(); });
  }
  // Needed even when neu is null: the subscription to alt is gone, so its closing has not updated
  // the flag.
  AktualisiereOffen();
}

void DropDownButton::AktualisiereOffen() {
  const auto flyout = Flyout();
  SetValue(IsFlyoutOpenPropertyKey, flyout && flyout->Ziel() == this);
}

void DropDownButton::OeffneFlyout() {
  const auto flyout = Flyout();
  if (!flyout || !IsEnabled()) return;
  flyout->ZeigeBei(*this);
  // The subscription reports closing only, so opening has to refresh the flag itself.
  AktualisiereOffen();
}

void DropDownButton::SchliesseFlyout() {
  const auto flyout = Flyout();
  // A flyout currently shown at some other element is left open.
  if (flyout && flyout->Ziel() == this) flyout->Verberge();
  AktualisiereOffen();
}

void DropDownButton::OnClick() {
  // Runs before the flyout is read, so a flyout assigned by a Click handler is opened by that same
  // click.
  Button::OnClick();
  const auto flyout = Flyout();
  if (flyout && flyout->Ziel() == this)
    SchliesseFlyout();
  else
    OeffneFlyout();
}

void DropDownButton::TasteRunter(UIElement& s, KeyEventArgs& e) {
  if (e.Handled()) return;
  auto& knopf = static_cast<DropDownButton&>(s);
  const auto flyout = knopf.Flyout();
  if (!flyout) return;
  const bool offen = flyout->Ziel() == &knopf;
  const ModifierKeys m = e.Modifikatoren();
  // The modifiers must match exactly: F4 with Alt held is no toggle and stays unhandled.
  const bool umschalten =
      (e.Key() == Key::F4 && m == ModifierKeys::None) || (e.Key() == Key::Down && m == ModifierKeys::Alt);
  if (umschalten) {
    e.SetHandled(true);
    // A held key repeats; without this the flyout would flip open and closed. The repeat still
    // counts as handled.
    if (e.Wiederholung()) return;
    if (offen)
      knopf.SchliesseFlyout();
    else
      knopf.OeffneFlyout();
  } else if (e.Key() == Key::Escape && offen) {
    e.SetHandled(true);
    knopf.SchliesseFlyout();
  }
}

std::shared_ptr<FrameworkElement> DropDownButton::MitPfeil(std::shared_ptr<FrameworkElement> inhalt) {
  if (!inhalt) throw basis::ArgumentNullFehler("inhalt");
  auto leiste = FrameworkElement::Neu<DockPanel>();
  auto pfeil = FrameworkElement::Neu<PathIcon>();
  pfeil->SetWidth(12);
  pfeil->SetHeight(12);
  pfeil->SetMargin(Thickness{8, 0, 0, 0});
  pfeil->SetVerticalAlignment(VerticalAlignment::Center);
  pfeil->SetData(Symbole::ChevronUnten());
  // The arrow goes in first because a DockPanel gives its last child the remaining space, which is
  // meant for the content.
  DockPanel::SetDock(pfeil.get(), Dock::Right);
  leiste->FuegeHinzu(std::move(pfeil));
  leiste->FuegeHinzu(std::move(inhalt));
  return leiste;
}

std::shared_ptr<ControlTemplate> DropDownButton::StandardVorlage() const {
  // One template serves all buttons, so the builder captures nothing and takes each button's
  // values through the bindings.
  static const std::shared_ptr<ControlTemplate> vorlage = ControlTemplate::Fuer<DropDownButton>(
      [](DropDownButton&, VorlagenKontext& k) -> std::shared_ptr<FrameworkElement> {
        auto rand = std::make_shared<Border>();
        k.Binde<std::shared_ptr<const Brush>>(rand.get(), Border::BackgroundProperty, Control::BackgroundProperty);
        k.Binde<std::shared_ptr<const Brush>>(rand.get(), Border::BorderBrushProperty, Control::BorderBrushProperty);
        k.Binde(rand.get(), Border::BorderThicknessProperty, Control::BorderThicknessProperty);
        k.Binde(rand.get(), Border::CornerRadiusProperty, Control::CornerRadiusProperty);
        k.Binde(rand.get(), Border::PaddingProperty, Control::PaddingProperty);
        // The presenter of ContentControl without its margin: the border already pads.
        auto inhalt = k.Teil(u"PART_Inhalt", std::make_shared<ContentPresenter>());
        k.Binde(inhalt.get(), ContentPresenter::ContentProperty, ContentControl::ContentProperty);
        k.Binde(inhalt.get(), ContentPresenter::ContentTemplateProperty, ContentControl::ContentTemplateProperty);
        k.Binde(inhalt.get(), ContentPresenter::ContentTemplateSelectorProperty,
                ContentControl::ContentTemplateSelectorProperty);
        k.Binde(inhalt.get(), ContentPresenter::ContentStringFormatProperty,
                ContentControl::ContentStringFormatProperty);
        k.Binde(inhalt.get(), FrameworkElement::HorizontalAlignmentProperty,
                Control::HorizontalContentAlignmentProperty);
        k.Binde(inhalt.get(), FrameworkElement::VerticalAlignmentProperty, Control::VerticalContentAlignmentProperty);
        // Must follow the bindings: after the move inhalt is empty and inhalt.get() would be null.
        rand->SetChild(MitPfeil(std::move(inhalt)));
        return rand;
      });
  return vorlage;
}

}  // namespace varnek::ui
