/*
 * Translates between the viewer's offsets and the percentages, view sizes and steps an assistive
 * client works with. Queries read the viewer's current offset, extent and viewport on the spot,
 * since the peer stores nothing but a reference to it. The two commands first check that the
 * viewer is enabled, then that the requested directions can scroll, and make a single scroll call
 * at the end, so a refused request moves neither axis.
 */
#include "ui/controls/base/ScrollViewerAutomationPeer.h"

#include <cmath>

#include "basis/Fehler.h"
#include "basis/Zahlen.h"
#include "ui/accessibility/daten/ElementNotEnabledException.h"
#include "ui/controls/base/ScrollViewer.h"

namespace varnek::ui {

namespace {

// NaN becomes the lower end.
double Prozent(double wert) {
  // Negated on purpose: with wert <= 0 a NaN would slip through, fail the comparison below as well
  // and come out as 100.
  if (!(wert > 0)) return 0;
  return wert < 100 ? wert : 100;
}

// -1 stands for an axis that cannot scroll. The flag also guards the division, because a
// scrollable axis has an extent larger than its viewport: 200 / (1000 - 200) * 100 = 25.
double Anteil(double versatz, double ausdehnung, double sicht, bool schiebbar) {
  return schiebbar ? Prozent(versatz / (ausdehnung - sicht) * 100) : -1;
}

// A viewport of 200 on an extent of 1000 gives 20. An extent of 0 counts as fully in view instead
// of dividing by zero, and a viewport larger than the extent is capped at 100.
double Sichtanteil(double sicht, double ausdehnung) { return ausdehnung > 0 ? Prozent(sicht / ausdehnung * 100) : 100; }

// A large step is one viewport length, a small one is fixed. NoAmount and values outside the enum
// give 0, which leaves the axis where it is.
double Schritt(ScrollAmount code, double seite) {
  switch (code) {
    case ScrollAmount::LargeDecrement: return -seite;
    case ScrollAmount::SmallDecrement: return -ScrollViewerAutomationPeer::Zeile;
    case ScrollAmount::LargeIncrement: return seite;
    case ScrollAmount::SmallIncrement: return ScrollViewerAutomationPeer::Zeile;
    default: return 0;
  }
}

[[noreturn]] void KeinBildlauf() { throw basis::OperationFehler("In dieser Richtung gibt es keinen Bildlauf."); }

// Inverse of Anteil: 25 percent of 1000 - 200 is an offset of 200. The direction is checked before
// the number, so an axis that cannot scroll reports that even for a NaN. The range test is phrased
// positively so that NaN fails it.
double Position(double prozent, double ausdehnung, double sicht, bool schiebbar) {
  if (!schiebbar) KeinBildlauf();
  if (!(prozent >= 0 && prozent <= 100))
    throw basis::BereichFehler("Erlaubt ist 0 bis 100.", "prozent", basis::ZahlText(prozent));
  return (ausdehnung - sicht) * prozent / 100;
}

}  // namespace

ScrollViewerAutomationPeer::ScrollViewerAutomationPeer(ScrollViewer* owner)
    : UIElementAutomationPeer(owner), viewer_(*owner) {}

IAutomationProvider* ScrollViewerAutomationPeer::GetPattern(PatternInterface muster) {
  // The peer has several bases, so the cast names the one whose interface the caller gets.
  if (muster == PatternInterface::Scroll) return static_cast<IScrollProvider*>(this);
  return UIElementAutomationPeer::GetPattern(muster);
}

bool ScrollViewerAutomationPeer::HorizontallyScrollable() const {
  return viewer_.HorizontalScrollBarVisibility() != ScrollBarVisibility::Disabled &&
         viewer_.Extent().Width > viewer_.Viewport().Width;
}

bool ScrollViewerAutomationPeer::VerticallyScrollable() const {
  return viewer_.VerticalScrollBarVisibility() != ScrollBarVisibility::Disabled &&
         viewer_.Extent().Height > viewer_.Viewport().Height;
}

double ScrollViewerAutomationPeer::HorizontalScrollPercent() const {
  return Anteil(viewer_.Offset().X, viewer_.Extent().Width, viewer_.Viewport().Width, HorizontallyScrollable());
}

double ScrollViewerAutomationPeer::VerticalScrollPercent() const {
  return Anteil(viewer_.Offset().Y, viewer_.Extent().Height, viewer_.Viewport().Height, VerticallyScrollable());
}

double ScrollViewerAutomationPeer::HorizontalViewSize() const {
  return Sichtanteil(viewer_.Viewport().Width, viewer_.Extent().Width);
}

double ScrollViewerAutomationPeer::VerticalViewSize() const {
  return Sichtanteil(viewer_.Viewport().Height, viewer_.Extent().Height);
}

void ScrollViewerAutomationPeer::Scroll(ScrollAmount horizontal, ScrollAmount vertical) {
  // Comes before the other checks, so a disabled viewer refuses even a request that would move
  // nothing.
  ElementNotEnabledException::WennInaktiv(&viewer_, Aktionsname::Bildlauf);
  // Both directions are judged before anything moves: a valid vertical step is dropped too when
  // the horizontal one is impossible.
  if ((horizontal != ScrollAmount::NoAmount && !HorizontallyScrollable()) ||
      (vertical != ScrollAmount::NoAmount && !VerticallyScrollable()))
    KeinBildlauf();
  viewer_.ScrolleUm(Schritt(horizontal, viewer_.Viewport().Width), Schritt(vertical, viewer_.Viewport().Height));
}

void ScrollViewerAutomationPeer::SetScrollPercent(double horizontal, double vertical) {
  ElementNotEnabledException::WennInaktiv(&viewer_, Aktionsname::Bildlauf);
  // Starts from the current offset so that an axis given as -1 keeps its place. Just the exact
  // value -1 means that; -1.5 goes to Position and is rejected.
  Point ziel = viewer_.Offset();
  if (horizontal != -1)
    ziel.X = Position(horizontal, viewer_.Extent().Width, viewer_.Viewport().Width, HorizontallyScrollable());
  if (vertical != -1)
    ziel.Y = Position(vertical, viewer_.Extent().Height, viewer_.Viewport().Height, VerticallyScrollable());
  viewer_.ScrolleZu(ziel);
}

}  // namespace varnek::ui
