/*
 * Ties a small overlay entry to an element and keeps it in step with the content property. A
 * content change comes through InhaltRueckruf into Gewechselt, which drops the old entry, stores a
 * new one on the element and tries to open it; the arrange hook Angeordnet tries again later while
 * the entry is closed. Platziere supplies the entry's position and its visibility.
 */
#include "ui/controls/more/Badge.h"

#include "basis/Fehler.h"
#include "ui/core/Anwendung.h"
#include "ui/core/OverlayEbene.h"

namespace varnek::ui {

namespace {
OverlayEbene* OffenIn(const OverlayEintrag& eintrag) { return dynamic_cast<OverlayEbene*>(eintrag.VisualParent()); }
}  // namespace

bool Badge::Eintrag::Sichtbar(const UIElement* element) {
  const Visual* v = element;
  // A walk that reaches the bound ends as visible, and so does a null element.
  for (int n = 0; v && n < HoechsteVorfahren; ++n, v = v->VisualParent())
    if (v->Visibility() != ui::Visibility::Visible) return false;
  return true;
}

Point Badge::Eintrag::Platziere(Size, Size kindgroesse) {
  FrameworkElement* besitzer = Besitzer();
  const ui::Visibility sicht = Sichtbar(besitzer) ? ui::Visibility::Visible : ui::Visibility::Hidden;
  if (Visibility() != sicht) SetVisibility(sicht);
  if (!besitzer) return {};
  // The layer keeps the point inside the window; here it is the plain corner.
  const Point ecke = besitzer->LokalZuWurzel().Transform({besitzer->Lage().Width, 0});
  // An owner 100 wide at the origin with a child of 20 x 20 gives {100 - 10, 0 - 10} = {90, -10}.
  return {ecke.X - kindgroesse.Width / 2, ecke.Y - kindgroesse.Height / 2};
}

void Badge::Eintrag::OnBesitzerVerloren() {
  OverlayEintrag::OnBesitzerVerloren();
  if (FrameworkElement* besitzer = Besitzer()) besitzer->InvalidateArrange();
}

void Badge::InhaltRueckruf(VarnekObject& o, const std::shared_ptr<UIElement>&, const std::shared_ptr<UIElement>& neu) {
  auto* element = dynamic_cast<UIElement*>(&o);
  if (!element) throw basis::ArgumentFehler("Ein Badge gehört an ein Element.", "element");
  Gewechselt(*element, neu);
}

void Badge::Gewechselt(UIElement& element, const std::shared_ptr<UIElement>& inhalt) {
  static const bool haken = (UIElement::SetzeAnordnungshaken(&Badge::Angeordnet), true);
  (void)haken;
  if (auto alt = EintragVon(element)) {
    // Closing and emptying the old entry frees its content before the new one is made.
    if (OverlayEbene* ebene = OffenIn(*alt)) ebene->Schliesse(alt.get());
    alt->SetChild(nullptr);
    element.ClearValue(BadgeEintragProperty, Vorrang::Lokal);
  }
  element.SetzeBadge(inhalt != nullptr);
  if (!inhalt) return;
  auto* besitzer = dynamic_cast<FrameworkElement*>(&element);
  // Content with a visual parent is refused before an entry exists, so the flag set above is taken
  // back first.
  if (!besitzer || inhalt->VisualParent()) {
    element.SetzeBadge(false);
    if (!besitzer) throw basis::ArgumentFehler("Ein Badge braucht ein Element mit Layout als Besitzer.", "element");
    throw basis::OperationFehler("Der Inhalt des Badges hängt schon an anderer Stelle; zuerst dort entfernen.");
  }
  auto eintrag = std::make_shared<Eintrag>(besitzer);
  eintrag->SetChild(inhalt);
  element.SetValue(BadgeEintragProperty, std::move(eintrag));
  // Reads the entry back from the element, so the SetValue above has to come first.
  Angeordnet(element);
  element.InvalidateArrange();
}

void Badge::Angeordnet(UIElement& element) {
  const std::shared_ptr<Eintrag> eintrag = EintragVon(element);
  if (!eintrag || eintrag->VisualParent()) return;
  OverlayEbene* ebene = OverlayEbene::Von(&element);
  if (!ebene) return;
  try {
    ebene->Oeffne(eintrag);
  } catch (...) {
    // Raised from the arrange it would end every layout pass of the window.
    if (eintrag->abgewiesen_) return;
    // Mutes the report alone; a later arrange still tries to open.
    eintrag->abgewiesen_ = true;
    Anwendung::MeldeAusnahme(std::current_exception());
  }
}

}  // namespace varnek::ui
