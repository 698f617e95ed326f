/*
 * Opens and closes a popup's entry in the overlay layer and works out where its child goes. A
 * change of IsOpen leads through OffenRueckruf to Zeige or Verberge; whether the popup is really
 * open is read from the entry's visual parent, so IsOpen can be true before there is a window.
 * During layout the entry asks back for Lage and Hoechstgroesse, both reckoned from the target's
 * bounding rectangle. Zeige remembers the focused element before opening, and Verberge returns the
 * focus if it lay inside.
 */
#include "ui/controls/more/Popup.h"

#include <algorithm>
#include <exception>
#include <vector>

#include "basis/Fehler.h"
#include "ui/controls/base/Control.h"
#include "ui/core/Anwendung.h"
#include "ui/core/EingabeVerwaltung.h"
#include "ui/core/OverlayEbene.h"
#include "ui/theme/Fluent.h"

namespace varnek::ui {

namespace {

// Whether the element still lies in the tree below the root; compares addresses only, so a
// remembered element that was removed meanwhile is never touched.
bool ImBaum(const Visual* wurzel, const UIElement* gesucht) {
  // A stack of its own instead of recursion, so a deep tree does not use up the call stack. The
  // root is dereferenced and must not be null; null children are skipped.
  std::vector<const Visual*> offen{wurzel};
  while (!offen.empty()) {
    const Visual* v = offen.back();
    offen.pop_back();
    if (v == gesucht) return true;
    for (std::int32_t i = 0; i < v->KinderZahl(); ++i)
      if (const Visual* k = v->GetVisualChild(i)) offen.push_back(k);
  }
  return false;
}

}  // namespace

void Popup::OffenRueckruf(VarnekObject& o, const bool&, const bool& neu) {
  auto& p = static_cast<Popup&>(o);
  if (neu)
    p.Zeige();
  else
    p.Verberge();
}

Popup::Popup(std::shared_ptr<UIElement> kind) {
  eintrag_ = std::make_shared<PopupEintrag>(this);
  Haenge(std::move(kind));
}

Popup::~Popup() {
  // The entry keeps a pointer to its popup: it must not stay in a layer after it.
  if (OverlayEbene* ebene = dynamic_cast<OverlayEbene*>(eintrag_->VisualParent())) {
    // An exception leaving a destructor would end the program, so a failed close is only reported.
    // Closed is not raised on this path, as Verberge is not used.
    try {
      ebene->Schliesse(eintrag_.get());
    } catch (...) {
      Anwendung::MeldeAusnahme(std::current_exception());
    }
  }
}

bool Popup::IstOffen() const { return dynamic_cast<OverlayEbene*>(eintrag_->VisualParent()) != nullptr; }

void Popup::Haenge(std::shared_ptr<UIElement> kind) {
  // Checked before anything is changed, so a refused child leaves the popup as it was. The popup's
  // own child has a parent already, the entry or the frame, and is let through.
  if (kind && kind != kind_ && kind->VisualParent())
    throw basis::OperationFehler("Das Element hat schon ein Elternteil.");
  // Entry and frame both let go first, because the child may move from one to the other and can
  // have only one parent.
  eintrag_->SetChild(nullptr);
  if (rahmen_) rahmen_->SetChild(nullptr);
  kind_ = std::move(kind);
  if (kind_ && Deckend()) {
    if (!rahmen_) rahmen_ = FrameworkElement::Neu<Border>();
    rahmen_->SetChild(kind_);
    GestalteGrund();
    eintrag_->SetChild(rahmen_);
  } else {
    eintrag_->SetChild(kind_);
  }
}

// Runs on wrapping and again at each opening, so the brush and the child's corners are read
// afresh.
void Popup::GestalteGrund() {
  if (!rahmen_) return;
  std::shared_ptr<const Brush> grund;
  if (!TryFindResource(&Fluent_Farben::FensterHintergrund, grund)) grund = nullptr;
  rahmen_->VarnekObject::SetValue(Border::BackgroundProperty, grund, Vorrang::Lokal);
  // The frame takes over the child's corners so that it does not show behind rounded ones; a child
  // that is neither Border nor Control gets square corners.
  ui::CornerRadius ecken{};
  if (const auto* b = dynamic_cast<const Border*>(kind_.get()))
    ecken = b->CornerRadius();
  else if (const auto* c = dynamic_cast<const Control*>(kind_.get()))
    ecken = c->CornerRadius();
  rahmen_->VarnekObject::SetValue(Border::CornerRadiusProperty, ecken, Vorrang::Lokal);
}

void Popup::Neuplatzieren() {
  if (IstOffen()) eintrag_->InvalidateArrange();
}

void Popup::Zeige() {
  if (IstOffen()) return;
  OverlayEbene* ebene = OverlayEbene::Von(this);
  if (!ebene) {
    // Not in a window yet: the first measure there opens it.
    InvalidateMeasure();
    return;
  }
  EingabeVerwaltung* eingabe = EingabeVerwaltung::Von(this);
  // Read before the entry opens, since the focus may move once the child is in the layer.
  gemerkterFokus_ = eingabe ? eingabe->Fokus() : nullptr;
  try {
    if (Deckend()) GestalteGrund();
    ebene->Oeffne(eintrag_);
  } catch (...) {
    const std::exception_ptr fehler = std::current_exception();
    // Undoes the attempt: SetIsOpen(false) runs Verberge, which returns early while the entry is
    // in no layer, so Closed stays silent. An error that nobody handled goes on to the caller.
    gemerkterFokus_ = nullptr;
    SetIsOpen(false);
    if (!Anwendung::MeldeAusnahme(fehler)) std::rethrow_exception(fehler);
    return;
  }
  // Outside the try block, so an exception from an Opened handler does not count as a failed
  // opening.
  geoeffnet_.Ausloesen(*this);
}

void Popup::Verberge() {
  auto* ebene = dynamic_cast<OverlayEbene*>(eintrag_->VisualParent());
  if (!ebene) return;
  UIElement* gemerkt = gemerkterFokus_;
  gemerkterFokus_ = nullptr;
  EingabeVerwaltung* eingabe = EingabeVerwaltung::Von(this);
  bool fokusInnen = false;
  if (eingabe) {
    const Visual* v = eingabe->Fokus();
    // Has to run before the entry is closed, while the focus still lies where the user left it.
    // The step limit bounds the walk; a focus nested deeper counts as outside.
    for (std::int32_t n = 0; v && n < HoechsteFokustiefe; ++n, v = v->VisualParent())
      if (v == eintrag_.get()) {
        fokusInnen = true;
        break;
      }
  }
  ebene->Schliesse(eintrag_.get());
  // The remembered pointer may be stale, so it is looked up in the live tree before it is used.
  if (fokusInnen && gemerkt && eingabe && ImBaum(eingabe->Wurzel(), gemerkt)) eingabe->Fokussiere(gemerkt);
  geschlossen_.Ausloesen(*this);
}

Size Popup::MeasureOverride(Size) {
  // Catches up on an IsOpen that was set before the popup was in a window.
  if (IsOpen() && !IstOffen()) Zeige();
  return {0, 0};
}

Rect Popup::Huelle(const UIElement& element) {
  const Matrix m = element.LokalZuWurzel();
  const double w = element.Lage().Width;
  const double h = element.Lage().Height;
  // All four corners are needed, as under a rotation any of them can be the outermost: a 50 x 20
  // element turned by 90 degrees gives a 20 x 50 rectangle.
  const Point ecken[] = {m.Transform({0, 0}), m.Transform({w, 0}), m.Transform({0, h}), m.Transform({w, h})};
  double x0 = ecken[0].X, x1 = ecken[0].X, y0 = ecken[0].Y, y1 = ecken[0].Y;
  for (const Point& p : ecken) {
    x0 = std::min(x0, p.X);
    x1 = std::max(x1, p.X);
    y0 = std::min(y0, p.Y);
    y1 = std::max(y1, p.Y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

const UIElement& Popup::Zielelement() const {
  if (const UIElement* ziel = PlacementTarget()) return *ziel;
  if (const auto* eltern = dynamic_cast<const UIElement*>(VisualParent())) return *eltern;
  return *this;
}

Point Popup::Lage(Size viewport, Size kind) {
  const double h = HorizontalOffset();
  const double v = VerticalOffset();
  const PlacementMode modus = Placement();
  if (modus == PlacementMode::Absolute) return {h, v};
  const UIElement& ziel = Zielelement();
  const Rect t = Huelle(ziel);
  const auto* zielElement = dynamic_cast<const FrameworkElement*>(&ziel);
  const bool rtl = (zielElement ? zielElement->FlowDirection() : FlowDirection()) == ui::FlowDirection::RightToLeft;
  switch (modus) {
    case PlacementMode::Bottom:
    case PlacementMode::Top: {
      // The offset is a gap away from the target on either side: with 5, a 40 high child at a
      // target from 100 to 120 goes to 125 below or 55 above.
      const double unten = t.Y + t.Height + v;
      const double oben = t.Y - kind.Height - v;
      const bool untenPasst = viewport.Height >= kind.Height + unten;
      const bool obenPasst = oben >= 0;
      // The wanted side is left only if the child does not fit there and does fit on the other.
      const bool nachUnten = modus == PlacementMode::Bottom ? (untenPasst || !obenPasst) : (!obenPasst && untenPasst);
      const double x = rtl ? t.X + t.Width - kind.Width - h : t.X + h;
      return {x, nachUnten ? unten : oben};
    }
    case PlacementMode::Right:
    case PlacementMode::Left: {
      const double rechts = t.X + t.Width + h;
      const double links = t.X - kind.Width - h;
      const bool rechtsPasst = viewport.Width >= kind.Width + rechts;
      const bool linksPasst = links >= 0;
      // Right to left swaps the preferred side: Right then tries the left first, and Left the
      // right.
      const bool rechtsLieber = (modus == PlacementMode::Right) != rtl;
      const bool nachRechts = rechtsLieber ? (rechtsPasst || !linksPasst) : (!linksPasst && rechtsPasst);
      return {nachRechts ? rechts : links, t.Y + v};
    }
    default: return {t.X + (t.Width - kind.Width) * 0.5 + h, t.Y + (t.Height - kind.Height) * 0.5 + v};
  }
}

Size Popup::Hoechstgroesse(Size verfuegbar) {
  const PlacementMode modus = Placement();
  if (!BleibtNebenZiel() || (modus != PlacementMode::Bottom && modus != PlacementMode::Top)) return verfuegbar;
  const Rect t = Huelle(Zielelement());
  const double v = VerticalOffset();
  // The taller of the bands above and below the target, each less the offset. In a height of 300
  // with the target from 100 to 120 that is max(100, 180) = 180.
  const double band = std::max(t.Y - v, verfuegbar.Height - (t.Y + t.Height) - v);
  // A NaN band means no limit, not a height of zero.
  if (band != band) return verfuegbar;
  return {verfuegbar.Width, std::max(0.0, band)};
}

}  // namespace varnek::ui
