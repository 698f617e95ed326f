/*
 * Presents the splitter to assistive clients as a range value and as a movable element. It keeps
 * no copy of the position: readings go through Lies to the splitter, so they follow the current
 * layout. SetValue and Move share one order of refusals, first a disabled element, then missing
 * tracks, then bad arguments, and both end in SetzeBereich.
 */
#include "ui/controls/more/GridSplitterAutomationPeer.h"

#include <cmath>
#include <string>

#include "basis/Fehler.h"
#include "basis/Zahlen.h"
#include "ui/accessibility/daten/ElementNotEnabledException.h"
#include "ui/controls/base/Standardtexte.h"
#include "ui/controls/more/GridSplitter.h"
#include "ui/controls/more/RangeBaseAutomationPeer.h"

namespace varnek::ui {

// The owner is dereferenced here and kept as a reference, so it must not be null and must outlive
// the peer's use of it.
GridSplitterAutomationPeer::GridSplitterAutomationPeer(GridSplitter* owner)
    : UIElementAutomationPeer(owner), teiler_(*owner) {}

std::u16string GridSplitterAutomationPeer::GetName() {
  std::u16string name = UIElementAutomationPeer::GetName();
  if (name.empty()) name = Standardtexte::Text(Standardtext::Teiler);
  return name;
}

// Names the direction in which the bar itself runs, which is across the direction it moves in.
AutomationOrientation GridSplitterAutomationPeer::GetOrientation() {
  return teiler_.IstSpaltenTeiler() ? AutomationOrientation::Vertical : AutomationOrientation::Horizontal;
}

// The casts choose the base through which the pointer converts to IAutomationProvider, as this
// class has several.
IAutomationProvider* GridSplitterAutomationPeer::GetPattern(PatternInterface muster) {
  if (muster == PatternInterface::RangeValue) return static_cast<IRangeValueProvider*>(this);
  if (muster == PatternInterface::Transform) return static_cast<ITransformProvider*>(this);
  return UIElementAutomationPeer::GetPattern(muster);
}

GridSplitterAutomationPeer::Stand GridSplitterAutomationPeer::Lies() const {
  Stand s;
  s.spuren = teiler_.LiesBereich(s.wert, s.minimum, s.maximum);
  // Clears whatever a failed read left behind, so the three readings are 0 without tracks.
  if (!s.spuren) s = {};
  return s;
}

// The action's name opens the message, and the tests compare that text exactly.
GridSplitterAutomationPeer::Stand GridSplitterAutomationPeer::Spuren(std::string_view aktion) const {
  Stand s = Lies();
  if (!s.spuren)
    throw ElementNotEnabledException(std::string(aktion) +
                                     " ist nicht möglich: Der Teiler hat keine Spuren zu verschieben.");
  return s;
}

double GridSplitterAutomationPeer::Value() const { return Lies().wert; }
double GridSplitterAutomationPeer::Minimum() const { return Lies().minimum; }
double GridSplitterAutomationPeer::Maximum() const { return Lies().maximum; }
double GridSplitterAutomationPeer::SmallChange() const { return teiler_.KeyboardIncrement(); }
double GridSplitterAutomationPeer::LargeChange() const { return teiler_.KeyboardIncrement(); }
// A disabled splitter is read-only even when it has tracks.
bool GridSplitterAutomationPeer::IsReadOnly() const { return !teiler_.IsEnabled() || !Lies().spuren; }

void GridSplitterAutomationPeer::SetValue(double value) {
  ElementNotEnabledException::WennInaktiv(&teiler_, Aktionsname::WertSetzen);
  const Stand s = Spuren(Aktionsname::WertSetzen);
  // Throws for NaN and for values outside the range, so unlike Move this path does not clamp:
  // 280.5 is refused at a maximum of 280.
  RangeBaseAutomationPeer::PruefeWert(value, s.minimum, s.maximum);
  teiler_.SetzeBereich(value);
}

void GridSplitterAutomationPeer::Move(double x, double y) {
  ElementNotEnabledException::WennInaktiv(&teiler_, Aktionsname::Verschieben);
  const Stand s = Spuren(Aktionsname::Verschieben);
  // Both coordinates are checked, x first, although just one of them is used below.
  if (!std::isfinite(x)) throw basis::BereichFehler("Die Lage muss endlich sein.", "x", basis::ZahlText(x));
  if (!std::isfinite(y)) throw basis::BereichFehler("Die Lage muss endlich sein.", "y", basis::ZahlText(y));
  // The splitter's own rectangle in root coordinates. With its edge at 240 and a first track of
  // 200, a move to x = 290 gives a delta of 50 and a target of 250.
  const Rect lage = Visual::Transformiere({0, 0, teiler_.Lage().Width, teiler_.Lage().Height}, teiler_.LokalZuWurzel());
  const double delta = teiler_.IstSpaltenTeiler() ? x - lage.X : y - lage.Y;
  // A finite target can still meet an edge at infinity, for instance under an infinite scale;
  // there is no meaningful distance then, and the call ends without an error.
  if (!std::isfinite(delta)) return;
  // Not std::clamp: a range whose ends cross must not be undefined behaviour.
  double ziel = s.wert + delta;
  if (ziel > s.maximum) ziel = s.maximum;
  // Tested last, so the minimum wins if the two ends cross.
  if (ziel < s.minimum) ziel = s.minimum;
  teiler_.SetzeBereich(ziel);
}

}  // namespace varnek::ui
