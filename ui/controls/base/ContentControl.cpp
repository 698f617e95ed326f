/*
 * Keeps the read-only flags and the automation name in step with content and header, and builds
 * the template parts that display them. A property change runs a static callback, which writes the
 * flag through its key and then deals with the name. Display takes a separate path: the template
 * creates a presenter, and its bindings copy the control's properties into it.
 */
#include "ui/controls/base/ContentControl.h"

#include "ui/controls/base/ContentPresenter.h"
#include "ui/controls/base/HeaderedContentControl.h"

namespace varnek::ui {

namespace {

// The overrides run as a side effect of initialising this constant; its value carries no
// information.
const bool benutzerStandard = [] {
  UIElement::FocusableProperty->OverrideMetadata(&UserControl::KlassenTyp(), false);
  UIElement::IsTabStopProperty->OverrideMetadata(&UserControl::KlassenTyp(), false);
  return true;
}();

}  // namespace

void ContentControl::InhaltRueckruf(VarnekObject& o, const Objekt&, const Objekt& neu) {
  auto& c = static_cast<ContentControl&>(o);
  // The flag is set before the hook runs, so an override of OnContentChanged already sees the new
  // HasContent.
  c.SetValue(HasContentPropertyKey, !neu.IstNull());
  c.OnContentChanged(neu);
}

void ContentControl::OnContentChanged(const Objekt& neu) {
  if (const std::u16string* text = neu.Text()) Automation().Setze(AutomationFeld::Name, *text);
}

std::shared_ptr<ControlTemplate> ContentControl::StandardVorlage() const {
  // Built on the first call and then shared by the controls that use it, so the builder must keep
  // no state of a single control.
  static const std::shared_ptr<ControlTemplate> vorlage = ControlTemplate::Fuer<ContentControl>(
      [](ContentControl&, VorlagenKontext& k) -> std::shared_ptr<FrameworkElement> { return Darsteller(&k); });
  return vorlage;
}

std::shared_ptr<ContentPresenter> ContentControl::Darsteller(VorlagenKontext* k) {
  if (!k) throw basis::ArgumentNullFehler("k");
  auto p = k->Teil(u"PART_Inhalt", std::make_shared<ContentPresenter>());
  k->Binde(p.get(), ContentPresenter::ContentProperty, ContentProperty);
  k->Binde(p.get(), ContentPresenter::ContentTemplateProperty, ContentTemplateProperty);
  k->Binde(p.get(), ContentPresenter::ContentTemplateSelectorProperty, ContentTemplateSelectorProperty);
  k->Binde(p.get(), ContentPresenter::ContentStringFormatProperty, ContentStringFormatProperty);
  k->Binde(p.get(), FrameworkElement::MarginProperty, Control::PaddingProperty);
  k->Binde(p.get(), FrameworkElement::HorizontalAlignmentProperty, Control::HorizontalContentAlignmentProperty);
  k->Binde(p.get(), FrameworkElement::VerticalAlignmentProperty, Control::VerticalContentAlignmentProperty);
  return p;
}

void HeaderedContentControl::KopfRueckruf(VarnekObject& o, const Objekt&, const Objekt& neu) {
  auto& c = static_cast<HeaderedContentControl&>(o);
  c.SetValue(HasHeaderPropertyKey, !neu.IstNull());
  const std::u16string& name = c.Automation().Name();
  // The header may write the name only while it is empty or still equals what the header wrote
  // last. After "Optionen" a new header "Mehr" replaces it, but a name set elsewhere stays.
  if (!name.empty() && name != c.letzterKopfname_) return;
  const std::u16string* text = neu.Text();
  // A header that is not a string stores and writes an empty name, which leaves the field open for
  // the next string header.
  c.letzterKopfname_ = text ? *text : std::u16string();
  c.Automation().Setze(AutomationFeld::Name, c.letzterKopfname_);
}

std::shared_ptr<ContentPresenter> HeaderedContentControl::Kopfdarsteller(VorlagenKontext* k) {
  if (!k) throw basis::ArgumentNullFehler("k");
  auto p = k->Teil(u"PART_Kopf", std::make_shared<ContentPresenter>());
  k->Binde(p.get(), ContentPresenter::ContentProperty, HeaderProperty);
  k->Binde(p.get(), ContentPresenter::ContentTemplateProperty, HeaderTemplateProperty);
  k->Binde(p.get(), ContentPresenter::ContentStringFormatProperty, HeaderStringFormatProperty);
  return p;
}

// Naming the constant counts as a use of it, and its initialiser carries the metadata overrides.
UserControl::UserControl() { (void)benutzerStandard; }

}  // namespace varnek::ui
