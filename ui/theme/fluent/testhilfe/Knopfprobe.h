#pragma once
// Tests only: buttons in the probe theme with every Fluent button style registered, laid out
// and put into a state without a window (pointer over and pressed set as the input would).
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>

#include "ui/controls/base/ButtonBase.h"
#include "ui/controls/base/ContentControl.h"
#include "ui/theme/Theme.h"
#include "ui/theme/fluent/FluentAuswahl.h"
#include "ui/theme/fluent/FluentEingabe.h"
#include "ui/theme/fluent/FluentKnoepfe.h"
#include "ui/theme/fluent/FluentVerweis.h"
#include "ui/theme/fluent/testhilfe/Probetheme.h"

namespace varnek::ui::test {

inline std::shared_ptr<Theme> Knopftheme(std::initializer_list<const Pinselschluessel*> ohne = {}) {
  auto theme = Probetheme(ohne);
  FluentVorlagen::TrageKnopfStil(*theme);
  FluentVorlagen::TrageKaestchenStil(*theme);
  FluentVorlagen::TrageOptionsStil(*theme);
  FluentVorlagen::TrageVerweisStile(*theme);
  FluentVorlagen::TrageKlappknopfStile(*theme);
  FluentEingabe::Trage(*theme);
  return theme;
}

enum class Zustand : std::uint8_t { Ruhe, Ueber, Gedrueckt, Aus, AusGedrueckt };

inline void Setze(Control& c, Zustand z) {
  auto* knopf = dynamic_cast<ButtonBase*>(&c);
  c.SetValue(UIElement::IsPointerOverKey, z == Zustand::Ueber || z == Zustand::Gedrueckt);
  if (knopf) knopf->SetValue(ButtonBase::IsPressedPropertyKey, z == Zustand::Gedrueckt || z == Zustand::AusGedrueckt);
  c.SetIsEnabled(z != Zustand::Aus && z != Zustand::AusGedrueckt);
}

inline void Lege(ContentControl& c, const std::shared_ptr<Theme>& theme, const char16_t* inhalt) {
  c.SetTheme(theme);
  c.SetContent(inhalt);
  c.Measure({240, 60});
  c.Arrange({0, 0, 240, 60});
}

// The element that carries the content's text colour: the presenter, or the wrapper that adds
// the drop-down chevron to it.
inline FrameworkElement* Inhaltsteil(Control& c) {
  auto* teil = c.GetTemplateChild<FrameworkElement>(u"PART_Inhalt", true).get();
  auto* eltern = teil->VisualParent();
  if (eltern && eltern != c.Vorlagenwurzel().get()) return static_cast<FrameworkElement*>(eltern);
  return teil;
}

}  // namespace varnek::ui::test
