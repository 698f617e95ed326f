/*
 * Translates between an assistive client and the segmented field. A cell's peer stores no copy of
 * the field's state: each question goes through the cell to its field with the cell's index, so
 * answers follow every change. Writes first pass Pruefe, which refuses by exception, and then go
 * to the field's part operations, which clamp them. Without a field, reads give 0 or empty text
 * and writes do nothing.
 */
#include "ui/controls/editing/SegmentfeldPeer.h"

#include <cmath>
#include <limits>

#include "ui/accessibility/daten/ElementNotEnabledException.h"
#include "ui/controls/base/Standardtexte.h"
#include "ui/controls/editing/Segmentfeld.h"

namespace varnek::ui {

namespace {

// Halves go to the even neighbour whatever the floating-point environment says; the result
// stays inside 32 bits.
std::int32_t GerundetBegrenzt(double x) {
  // Both limits are exact as doubles, and testing them before the cast matters because converting
  // an out-of-range double is undefined. NaN fails both comparisons, so callers must filter it out
  // first.
  constexpr double unten = std::numeric_limits<std::int32_t>::min();
  constexpr double oben = std::numeric_limits<std::int32_t>::max();
  if (x <= unten) return std::numeric_limits<std::int32_t>::min();
  if (x >= oben) return std::numeric_limits<std::int32_t>::max();
  double r = std::floor(x);
  const double rest = x - r;
  // floor leaves a remainder from 0 up to below 1, also for negative numbers. 2.5 gives 2 and 0.5,
  // and the even 2 stays; 3.5 gives 3 and 0.5, and the odd 3 becomes 4; -2.5 gives -3 and becomes
  // -2.
  if (rest > 0.5 || (rest == 0.5 && std::fmod(r, 2.0) != 0.0)) r += 1.0;
  return static_cast<std::int32_t>(r);
}

std::u16string_view Zellname(Segmentart art) {
  switch (art) {
    case Segmentart::Tag: return Standardtexte::Text(Standardtext::Tag);
    case Segmentart::MonatZahl:
    case Segmentart::MonatName: return Standardtexte::Text(Standardtext::Monat);
    case Segmentart::JahrKurz:
    case Segmentart::JahrVoll: return Standardtexte::Text(Standardtext::Jahr);
    case Segmentart::Stunde:
    case Segmentart::StundeZwoelf: return Standardtexte::Text(Standardtext::Stunde);
    case Segmentart::Minute: return Standardtexte::Text(Standardtext::Minute);
    case Segmentart::Sekunde: return Standardtexte::Text(Standardtext::Sekunde);
    case Segmentart::Tageshaelfte: return Standardtexte::Text(Standardtext::Tageszeit);
    // Neither has a fixed name: a literal stays nameless and the weekday is named by its shown
    // text in GetName.
    case Segmentart::Literal:
    case Segmentart::Wochentag: break;
  }
  return u"";
}

}  // namespace

SegmentfeldPeer::SegmentfeldPeer(Segmentfeld* owner) : UIElementAutomationPeer(owner) {}

AutomationPeer* SegmentfeldPeer::GetFokusNachfahre() {
  auto& feld = static_cast<Segmentfeld&>(Owner());
  if (!feld.HatTastaturfokus()) return nullptr;
  Segmentzelle* zelle = feld.Zelle(feld.Aktiv());
  return zelle ? CreatePeerForElement(zelle) : nullptr;
}

// Owned by the peer it refers to, so the reference holds for as long as this object exists.
class SegmentzellePeer::Wert final : public IValueProvider {
public:
  explicit Wert(SegmentzellePeer& peer) : peer_(peer) {}
  std::u16string Value() const override {
    const Segmentfeld* feld = peer_.Feld();
    return feld ? feld->TextVon(peer_.zelle_.Index()) : u"";
  }
  bool IsReadOnly() const override { return peer_.Schreibgeschuetzt(); }
  void SetValue(const std::u16string& value) override {
    Segmentfeld* feld = peer_.Feld();
    if (!feld) return;
    peer_.Pruefe(*feld);
    feld->SetzeSegmentText(peer_.zelle_.Index(), value);
  }

private:
  SegmentzellePeer& peer_;
};

class SegmentzellePeer::Bereich final : public IRangeValueProvider {
public:
  explicit Bereich(SegmentzellePeer& peer) : peer_(peer) {}
  double Value() const override {
    const Segmentfeld* feld = peer_.Feld();
    return feld ? feld->Zahl(peer_.zelle_.Index()) : 0;
  }
  double Minimum() const override {
    const Segmentfeld* feld = peer_.Feld();
    return feld ? feld->Bereich(peer_.zelle_.Index()).first : 0;
  }
  double Maximum() const override {
    const Segmentfeld* feld = peer_.Feld();
    return feld ? feld->Bereich(peer_.zelle_.Index()).second : 0;
  }
  double SmallChange() const override { return 1; }
  double LargeChange() const override { return 1; }
  bool IsReadOnly() const override { return peer_.Schreibgeschuetzt(); }
  void SetValue(double value) override {
    Segmentfeld* feld = peer_.Feld();
    if (!feld) return;
    peer_.Pruefe(*feld);
    // Stands after Pruefe on purpose: NaN or infinity on a disabled or read-only field still
    // raises, while on a writable field it is ignored.
    if (!std::isfinite(value)) return;
    feld->SetzeSegment(peer_.zelle_.Index(), GerundetBegrenzt(value));
  }

private:
  SegmentzellePeer& peer_;
};

SegmentzellePeer::SegmentzellePeer(Segmentzelle* owner) : UIElementAutomationPeer(owner), zelle_(*owner) {}

// Defined here because deleting through the unique_ptr members needs the complete Wert and
// Bereich, which the header only declares.
SegmentzellePeer::~SegmentzellePeer() = default;

Segmentfeld* SegmentzellePeer::Feld() const noexcept { return zelle_.Feld(); }

bool SegmentzellePeer::Bearbeitbar() const noexcept { return Segmente::IstBearbeitbar(zelle_.Art()); }

bool SegmentzellePeer::Schreibgeschuetzt() const noexcept {
  const Segmentfeld* feld = Feld();
  // A cell without a field counts as read-only, which matches its SetValue doing nothing.
  return !feld || feld->Schreibgeschuetzt() || !feld->IsEnabled();
}

void SegmentzellePeer::Pruefe(Segmentfeld& feld) const {
  // The order decides the message: a field both inactive and read-only is reported as inactive.
  ElementNotEnabledException::WennInaktiv(&feld, Aktionsname::WertSetzen);
  if (feld.Schreibgeschuetzt())
    throw ElementNotEnabledException("Wert setzen ist nicht möglich: Das Feld ist schreibgeschützt.");
}

AutomationRolle SegmentzellePeer::GetRolle() {
  switch (zelle_.Art()) {
    case Segmentart::Literal: return AutomationRolle::Keine;
    case Segmentart::Wochentag: return AutomationRolle::Text;
    // Each kind not named above becomes a spinner, including one added later.
    default: return AutomationRolle::Drehfeld;
  }
}

std::u16string SegmentzellePeer::GetName() {
  // The weekday offers no value pattern, so its text reaches the client as the name, such as
  // "Sunday".
  if (zelle_.Art() == Segmentart::Wochentag) {
    const Segmentfeld* feld = Feld();
    return feld ? feld->TextVon(zelle_.Index()) : u"";
  }
  return std::u16string(Zellname(zelle_.Art()));
}

AutomationZustand SegmentzellePeer::GetZustand() {
  // The base's focus bits are dropped because the keyboard focus rests on the field, never on a
  // cell; both are worked out again below from the field's state.
  AutomationZustand z =
      UIElementAutomationPeer::GetZustand() & ~(AutomationZustand::Fokussierbar | AutomationZustand::Fokussiert);
  const Segmentfeld* feld = Feld();
  if (!feld) return z;
  if (Bearbeitbar()) z = z | AutomationZustand::Fokussierbar;
  if (feld->HatTastaturfokus() && feld->Aktiv() == zelle_.Index()) z = z | AutomationZustand::Fokussiert;
  if (feld->Schreibgeschuetzt()) z = z | AutomationZustand::Schreibgeschuetzt;
  return z;
}

std::int32_t SegmentzellePeer::GetPositionInSet() {
  const Segmentfeld* feld = Feld();
  return feld ? feld->Position(zelle_.Index()).first : 0;
}

std::int32_t SegmentzellePeer::GetSizeOfSet() {
  const Segmentfeld* feld = Feld();
  return feld ? feld->Position(zelle_.Index()).second : 0;
}

bool SegmentzellePeer::SetFocus() {
  Segmentfeld* feld = Feld();
  return feld && feld->Aktiviere(zelle_.Index());
}

IAutomationProvider* SegmentzellePeer::GetPattern(PatternInterface muster) {
  // The decision rests on the cell's kind alone, so a cell without a field still offers its
  // patterns. Each object is made on first request and kept, so the returned raw pointer stays
  // valid while the peer lives.
  if (muster == PatternInterface::Value && Bearbeitbar()) {
    if (!wert_) wert_ = std::make_unique<Wert>(*this);
    return wert_.get();
  }
  if (muster == PatternInterface::RangeValue && Bearbeitbar()) {
    if (!bereich_) bereich_ = std::make_unique<Bereich>(*this);
    return bereich_.get();
  }
  return UIElementAutomationPeer::GetPattern(muster);
}

}  // namespace varnek::ui
