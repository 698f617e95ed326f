/*
 * Holds together the two halves of scrolling: layout, which works out viewport and extent, and the
 * input handlers and scroll calls, which ask for an offset inside the range those two leave.
 * Positions are offsets into the content, so 1000 of extent in a viewport of 200 gives offsets
 * from 0 to 800. The viewer also hands itself out as the carrier of its scroll layer and answers
 * for the finger that pans it. Offset, bars, finger tracking and inertia share one object's
 * fields, so a change to one group has to keep the others in step.
 */
#pragma once
// Shows one content element through a viewport at minus its scroll offset, with overlay scroll
// bars, the wheel, touch panning with inertia and bring-into-view. The first scroll gives it a
// scroll layer, so that the renderer can move pixels instead of redrawing the content. A
// virtualising stack as content scrolls itself; the viewer only drives it.
#include <cstdint>
#include <memory>

#include "ui/core/EingabeVerwaltung.h"
#include "ui/core/Eingabeargumente.h"
#include "ui/core/FrameworkElement.h"
#include "ui/core/IFingerSchieber.h"
#include "ui/core/Verschiebeebene.h"

namespace varnek::ui {

// Forward declarations are enough here, because the header names both types just as pointers or
// shared_ptr arguments; code that calls their members needs the full headers.
class ScrollBar;
class VirtualizingStackPanel;

// IstSichtbarkeit relies on the values running from 0 to 3 without a gap, so a new member needs
// its limit raised as well.
enum class ScrollBarVisibility : std::uint8_t { Disabled = 0, Auto = 1, Hidden = 2, Visible = 3 };

class ScrollChangedEventArgs : public RoutedEventArgs {
public:
  using RoutedEventArgs::RoutedEventArgs;
  Point Offset{};
  Size Extent{};
  Size Viewport{};
  Point OffsetChange{};
  Size ExtentChange{};
  Size ViewportChange{};

  // Takes the new offset, extent and viewport first, then the old ones in the same order. Extent
  // and viewport are both Size, so the compiler does not notice when they are swapped.
  void Setze(Point versatz, Size ausdehnung, Size sicht, Point alterVersatz, Size alteAusdehnung, Size alteSicht);
};

class ScrollViewer : public FrameworkElement, public IEbenentraeger, public IFingerSchieber {
public:
  VARNEK_TYP(ScrollViewer, FrameworkElement)

  static constexpr double Radschritt = 48;
  static constexpr double Schlupf = 8;
  static constexpr double HoechsteGeschwindigkeit = 20000;
  static constexpr double Ruhegeschwindigkeit = 20;
  static constexpr std::int32_t HoechsteVerschachtelung = 24;

private:
  // Change callback for both visibility properties: visibility affects the extent, so a new value
  // needs a new measure pass. It and IstSichtbarkeit stand above the properties because the
  // in-class initialiser of a static member sees only names declared before it.
  static void NeuMessen(VarnekObject& o, const ScrollBarVisibility&, const ScrollBarVisibility&) {
    static_cast<UIElement&>(o).InvalidateMeasure();
  }
  // A cast can put any byte into the enum, so the value is checked as a number: 3 passes, 4 and
  // 255 are refused.
  static bool IstSichtbarkeit(const ScrollBarVisibility& v) { return static_cast<std::uint8_t>(v) < 4; }

public:
  // With this default a viewer scrolls vertically alone until it is told otherwise. On a disabled
  // axis the extent equals the viewport, which leaves no range to scroll there.
  static inline VarnekProperty<ScrollBarVisibility>* const HorizontalScrollBarVisibilityProperty =
      VarnekProperty<ScrollBarVisibility>::Register<ScrollViewer>(
          "HorizontalScrollBarVisibility", PropertyMetadata<ScrollBarVisibility>(ScrollBarVisibility::Disabled)
                                               .MitPruefe(&IstSichtbarkeit)
                                               .MitGeaendert(&NeuMessen));
  static inline VarnekProperty<ScrollBarVisibility>* const VerticalScrollBarVisibilityProperty =
      VarnekProperty<ScrollBarVisibility>::Register<ScrollViewer>(
          "VerticalScrollBarVisibility", PropertyMetadata<ScrollBarVisibility>(ScrollBarVisibility::Visible)
                                             .MitPruefe(&IstSichtbarkeit)
                                             .MitGeaendert(&NeuMessen));
  static RoutedEventVon<ScrollChangedEventArgs>* const ScrollChangedEvent;

  ScrollViewer();
  ~ScrollViewer() override;

  ScrollBarVisibility HorizontalScrollBarVisibility() const { return GetValue(HorizontalScrollBarVisibilityProperty); }
  void SetHorizontalScrollBarVisibility(ScrollBarVisibility v) { SetValue(HorizontalScrollBarVisibilityProperty, v); }
  ScrollBarVisibility VerticalScrollBarVisibility() const { return GetValue(VerticalScrollBarVisibilityProperty); }
  void SetVerticalScrollBarVisibility(ScrollBarVisibility v) { SetValue(VerticalScrollBarVisibilityProperty, v); }

  // Borrowed pointer, null while no content is set; the viewer keeps its own share in inhalt_.
  UIElement* Content() const noexcept { return inhalt_.get(); }
  void SetContent(std::shared_ptr<UIElement> inhalt);

  Point Offset() const;
  // This and Extent return references to the live fields, so copy the value if it must survive a
  // later layout pass; Offset returns a copy.
  const Size& Viewport() const noexcept { return sicht_; }
  const Size& Extent() const noexcept { return ausdehnung_; }
  // Per axis: not a number takes the fallback's component, the rest is clamped to the range.
  Point Begrenze(Point gewuenscht, Point ersatz) const;
  // Takes an absolute offset, while ScrolleUm takes a distance from the current one. A target
  // beyond the range ends at its edge: from 700 a step of 200 stops at 800 when 800 is the limit,
  // and from 20 a step of -48 stops at 0.
  void ScrolleZu(Point versatz);
  void ScrolleUm(double dx, double dy);
  void ScrollIntoView(const Rect& rechteck);

  // Null as long as the vertical slot holds no bar, so callers have to check. The viewer owns the
  // bar.
  ScrollBar* VertikaleLeiste() const noexcept { return senkrecht_.get(); }
  ScrollBar* HorizontaleLeiste() const noexcept { return waagrecht_.get(); }
  bool Schiebt() const noexcept { return schiebt_; }
  bool Traege() const noexcept { return traege_; }
  Point Geschwindigkeit() const noexcept { return geschwindigkeit_; }

  // The scroll layer.
  IEbenentraeger* Ebenentraeger() noexcept override { return this; }
  Visual* EbenenInhalt() const override { return inhalt_.get(); }
  Point EbenenUrsprung() const override;
  Rect InInhalt(const Visual* inhalt, const Rect& rect) const override;
  bool EbeneMoeglich() const override;
  bool OrdnetInhaltAn() const override { return ordnet_; }
  void BereiteEbeneVor();

  bool SchiebtFinger(std::uint32_t zeigerId) const override;
  bool SchiebtOderFaengt(const PointerEventArgs& e) const override;

  // The inertia's frame tick: whether more ticks are wanted.
  bool Takt(std::int64_t zeit);

protected:
  Size MeasureOverride(Size verfuegbar) override;
  Size ArrangeOverride(Size endgroesse) override;
  void KindEntfernt(Visual& kind) override;
  std::unique_ptr<AutomationPeer> OnCreateAutomationPeer() override;

private:
  // Declared but not defined here; the shared_ptr member vertreter_ can hold an incomplete type.
  class Vertreter;

  VirtualizingStackPanel* Panel() const noexcept;
  void OrdneLeisten(Size endgroesse);
  // The slot comes in by reference so that one routine can serve senkrecht_ as well as waagrecht_
  // and fill the one it is given.
  ScrollBar* Leiste(std::shared_ptr<ScrollBar>& platz, bool zeigen, bool senkrecht, Size endgroesse);
  std::shared_ptr<ScrollBar> NeueLeiste(bool senkrecht);
  void Fuehre(ScrollBar& leiste, double ausdehnung, double sicht, double versatz);
  void LeistenNachOben();
  bool InLeiste(const Visual* element) const;
  void MeldeBildlauf();
  bool KannFangen(Point weg) const;
  bool InnererUebernimmt(const PointerEventArgs& e) const;
  void HalteAn();

  // The handlers are static, so they have no viewer of their own and must reach it through the
  // element passed as s.
  static void Rad(UIElement& s, PointerWheelEventArgs& e);
  static void FingerAuf(UIElement& s, PointerEventArgs& e);
  static void FingerBewegt(UIElement& s, PointerEventArgs& e);
  static void FingerAb(UIElement& s, PointerEventArgs& e);
  static void FangVerloren(UIElement& s, PointerEventArgs& e);
  static void BringeInSicht(UIElement& s, RequestBringIntoViewEventArgs& e);

  std::shared_ptr<UIElement> inhalt_;
  Point versatz_{};
  Size sicht_{};
  Size ausdehnung_{};
  bool hatClip_ = false;
  Size clipGroesse_{};
  double letzterPanelVersatz_ = 0;
  // These three mirror the old values that ScrollChangedEventArgs::Setze expects, kept apart from
  // the current offset, extent and viewport.
  Point gemeldeterVersatz_{};
  Size gemeldeteAusdehnung_{};
  Size gemeldeteSicht_{};
  std::shared_ptr<ScrollChangedEventArgs> argumente_;
  std::shared_ptr<ScrollBar> senkrecht_;
  std::shared_ptr<ScrollBar> waagrecht_;
  basis::Abo abos_[2];
  bool ordnet_ = false;
  bool fuehrt_ = false;

  bool verfolgt_ = false;
  // The default 0 is also a possible pointer id, so the number alone cannot tell whether a finger
  // is being followed.
  std::uint32_t finger_ = 0;
  bool schiebt_ = false;
  Point start_{};
  Point letzte_{};
  Point startVersatz_{};
  std::int64_t letzteZeit_ = 0;
  Point geschwindigkeit_{};

  bool traege_ = false;
  // Not owned, unlike the shared_ptr members around it.
  EingabeVerwaltung* verwaltung_ = nullptr;
  std::int64_t taktZeit_ = 0;
  bool taktZeitGesetzt_ = false;
  std::int32_t stillstand_ = 0;
  std::shared_ptr<Vertreter> vertreter_;
};

}  // namespace varnek::ui
