#pragma once
// The base of every concrete node: the two-pass layout protocol (measure, then arrange) with
// dirty flags marked towards the root, pixel snapping of arranged rectangles, the element-level
// input properties and the routed-event handlers of one element.
#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "ui/accessibility/daten/AutomationDaten.h"
#include "ui/core/Cursor.h"
#include "ui/core/DragEventArgs.h"
#include "ui/core/Eingabeargumente.h"
#include "ui/core/Gestenargumente.h"
#include "ui/core/RoutedEvent.h"
#include "ui/core/Visual.h"
#include "ui/graphics/Point.h"

namespace varnek::ui {

class AutomationPeer;
class EingabeVerwaltung;
class OverlayEintrag;
class UIElementAutomationPeer;

class UIElement : public Visual {
public:
  VARNEK_TYP(UIElement, Visual)

  // A store that a library above the core keeps on an element (the animation runs); it goes
  // with the element.
  class Fach {
  public:
    virtual ~Fach() = default;
  };
  // What a library above the core does when a child subtree leaves its parent: after the input
  // clean-up, before the overlay clean-up, in rank order. `verwaltung` is the input manager of
  // the tree the child left, or none.
  using Entfernhaken = void (*)(UIElement& eltern, Visual& kind, EingabeVerwaltung* verwaltung);
  static constexpr std::int32_t HoechsteEntfernhaken = 8;
  // Ranks the core gives: the animations first, then the radio groups, then the access keys.
  static constexpr std::int32_t RangAnimationen = 100;
  static constexpr std::int32_t RangRadiogruppen = 200;
  static constexpr std::int32_t RangZugriffstasten = 300;
  // Once per hook; a hook registered again or a full list is refused.
  static void RegistriereEntfernhaken(std::int32_t rang, Entfernhaken haken);
  // What a library above the core does after each arrange of an element whose badge flag is
  // set; other elements pay the flag test only. Once: another hook is refused.
  using Anordnungshaken = void (*)(UIElement& element);
  static void SetzeAnordnungshaken(Anordnungshaken haken);

private:
  static bool BegrenzeIsEnabled(VarnekObject& o, const bool& wert);
  static double BegrenzeSkalierung(VarnekObject&, const double& v);
  template <typename T>
  static void AnordnungRueckruf(VarnekObject& o, const T&, const T&) {
    static_cast<UIElement&>(o).Markiere(false);
  }
  template <typename T>
  static void CursorRueckruf(VarnekObject& o, const T&, const T&) {
    static_cast<UIElement&>(o).CursorGeaendert();
  }
  static void EnabledRueckruf(VarnekObject& o, const bool& alt, const bool& neu);
  static void FocusableRueckruf(VarnekObject& o, const bool& alt, const bool& neu);

public:
  struct InstanzHandler {
    const RoutedEvent* Ereignis = nullptr;
    Handlerzeiger Handler;
    bool AuchBehandelte = false;

    bool operator==(const InstanzHandler&) const = default;
    std::string Text() const;
  };

  static inline VarnekProperty<bool>* const IsEnabledProperty =
      VarnekProperty<bool>::Register<UIElement>("IsEnabled", PropertyMetadata<bool>(true)
                                                                 .MitVererbt()
                                                                 .MitBegrenze(&BegrenzeIsEnabled)
                                                                 .MitBegrenzeStandard()
                                                                 .MitGeaendert(&EnabledRueckruf));
  static inline VarnekProperty<bool>* const FocusableProperty = VarnekProperty<bool>::Register<UIElement>(
      "Focusable", PropertyMetadata<bool>(false).MitGeaendert(&FocusableRueckruf));
  static inline VarnekProperty<std::shared_ptr<const ui::Cursor>>* const CursorProperty =
      VarnekProperty<std::shared_ptr<const ui::Cursor>>::Register<UIElement>(
          "Cursor", PropertyMetadata<std::shared_ptr<const ui::Cursor>>(nullptr).MitGeaendert(
                        &CursorRueckruf<std::shared_ptr<const ui::Cursor>>));
  static inline VarnekProperty<bool>* const ForceCursorProperty = VarnekProperty<bool>::Register<UIElement>(
      "ForceCursor", PropertyMetadata<bool>(false).MitGeaendert(&CursorRueckruf<bool>));
  static inline VarnekProperty<bool>* const IsTabStopProperty =
      VarnekProperty<bool>::Register<UIElement>("IsTabStop", PropertyMetadata<bool>(true));
  static inline VarnekProperty<std::int32_t>* const TabIndexProperty =
      VarnekProperty<std::int32_t>::Register<UIElement>("TabIndex", PropertyMetadata<std::int32_t>(2147483647));
  // Written by the input manager and the focus handling only.
  static inline const VarnekPropertyKey<bool> IsPointerOverKey =
      VarnekProperty<bool>::RegisterReadOnly<UIElement>("IsPointerOver", PropertyMetadata<bool>(false));
  static inline VarnekProperty<bool>* const IsPointerOverProperty = IsPointerOverKey.Eigenschaft();
  static inline const VarnekPropertyKey<bool> IsFocusedKey =
      VarnekProperty<bool>::RegisterReadOnly<UIElement>("IsFocused", PropertyMetadata<bool>(false));
  static inline VarnekProperty<bool>* const IsFocusedProperty = IsFocusedKey.Eigenschaft();
  static inline VarnekProperty<std::uint16_t>* const ManipulationModeProperty =
      VarnekProperty<std::uint16_t>::Register<UIElement>(
          "ManipulationMode",
          PropertyMetadata<std::uint16_t>(0).MitPruefe([](const std::uint16_t& m) { return m < 256; }));
  static inline VarnekProperty<bool>* const AllowDropProperty =
      VarnekProperty<bool>::Register<UIElement>("AllowDrop", PropertyMetadata<bool>(false));
  static inline VarnekProperty<bool>* const UseLayoutRoundingProperty = VarnekProperty<bool>::Register<UIElement>(
      "UseLayoutRounding", PropertyMetadata<bool>(true).MitVererbt().MitGeaendert(&AnordnungRueckruf<bool>));
  static inline VarnekProperty<double>* const SkalierungProperty =
      VarnekProperty<double>::Register<UIElement>("Skalierung", PropertyMetadata<double>(1.0)
                                                                    .MitVererbt()
                                                                    .MitBegrenze(&BegrenzeSkalierung)
                                                                    .MitGeaendert(&AnordnungRueckruf<double>));

  // The input events; "Preview" events tunnel, their partners bubble.
  static RoutedEventVon<PointerEventArgs>* const PreviewPointerPressedEvent;
  static RoutedEventVon<PointerEventArgs>* const PointerPressedEvent;
  static RoutedEventVon<PointerEventArgs>* const PreviewPointerMovedEvent;
  static RoutedEventVon<PointerEventArgs>* const PointerMovedEvent;
  static RoutedEventVon<PointerEventArgs>* const PreviewPointerReleasedEvent;
  static RoutedEventVon<PointerEventArgs>* const PointerReleasedEvent;
  static RoutedEventVon<PointerWheelEventArgs>* const PreviewPointerWheelChangedEvent;
  static RoutedEventVon<PointerWheelEventArgs>* const PointerWheelChangedEvent;
  static RoutedEventVon<PointerEventArgs>* const PointerEnteredEvent;
  static RoutedEventVon<PointerEventArgs>* const PointerExitedEvent;
  static RoutedEventVon<PointerEventArgs>* const PointerCaptureLostEvent;
  static RoutedEventVon<KeyEventArgs>* const PreviewKeyDownEvent;
  static RoutedEventVon<KeyEventArgs>* const KeyDownEvent;
  static RoutedEventVon<KeyEventArgs>* const PreviewKeyUpEvent;
  static RoutedEventVon<KeyEventArgs>* const KeyUpEvent;
  static RoutedEventVon<TextInputEventArgs>* const PreviewTextInputEvent;
  static RoutedEventVon<TextInputEventArgs>* const TextInputEvent;
  static RoutedEventVon<TextCompositionEventArgs>* const PreviewTextCompositionEvent;
  static RoutedEventVon<TextCompositionEventArgs>* const TextCompositionEvent;
  static RoutedEventVon<RoutedEventArgs>* const GotFocusEvent;
  static RoutedEventVon<RoutedEventArgs>* const LostFocusEvent;
  static RoutedEventVon<ManipulationStartedEventArgs>* const ManipulationStartedEvent;
  static RoutedEventVon<ManipulationDeltaEventArgs>* const ManipulationDeltaEvent;
  static RoutedEventVon<ManipulationInertiaStartingEventArgs>* const ManipulationInertiaStartingEvent;
  static RoutedEventVon<ManipulationCompletedEventArgs>* const ManipulationCompletedEvent;
  static RoutedEventVon<TappedEventArgs>* const TappedEvent;
  static RoutedEventVon<TappedEventArgs>* const DoubleTappedEvent;
  static RoutedEventVon<GewischtEventArgs>* const GewischtEvent;
  static RoutedEventVon<RoutedEventArgs>* const PreviewZurueckEvent;
  static RoutedEventVon<DragEventArgs>* const PreviewDragEnterEvent;
  static RoutedEventVon<DragEventArgs>* const DragEnterEvent;
  static RoutedEventVon<DragEventArgs>* const PreviewDragOverEvent;
  static RoutedEventVon<DragEventArgs>* const DragOverEvent;
  static RoutedEventVon<DragEventArgs>* const PreviewDragLeaveEvent;
  static RoutedEventVon<DragEventArgs>* const DragLeaveEvent;
  static RoutedEventVon<DragEventArgs>* const PreviewDropEvent;
  static RoutedEventVon<DragEventArgs>* const DropEvent;
  static RoutedEventVon<RoutedEventArgs>* const ZurueckEvent;

  ~UIElement() override;

  bool IsEnabled() const { return GetValue(IsEnabledProperty); }
  void SetIsEnabled(bool v) { SetValue(IsEnabledProperty, v); }
  bool Focusable() const { return GetValue(FocusableProperty); }
  void SetFocusable(bool v) { SetValue(FocusableProperty, v); }
  std::shared_ptr<const ui::Cursor> Cursor() const { return GetValue(CursorProperty); }
  void SetCursor(std::shared_ptr<const ui::Cursor> c) { SetValue(CursorProperty, std::move(c)); }
  bool ForceCursor() const { return GetValue(ForceCursorProperty); }
  void SetForceCursor(bool v) { SetValue(ForceCursorProperty, v); }
  // The cursor used when Cursor is not set.
  virtual std::shared_ptr<const ui::Cursor> StandardCursor() const { return nullptr; }
  bool IsTabStop() const { return GetValue(IsTabStopProperty); }
  void SetIsTabStop(bool v) { SetValue(IsTabStopProperty, v); }
  std::int32_t TabIndex() const { return GetValue(TabIndexProperty); }
  void SetTabIndex(std::int32_t v) { SetValue(TabIndexProperty, v); }
  bool IsPointerOver() const { return GetValue(IsPointerOverProperty); }
  bool IsFocused() const { return GetValue(IsFocusedProperty); }
  std::uint16_t ManipulationMode() const { return GetValue(ManipulationModeProperty); }
  void SetManipulationMode(std::uint16_t v) { SetValue(ManipulationModeProperty, v); }
  bool AllowDrop() const { return GetValue(AllowDropProperty); }
  void SetAllowDrop(bool v) { SetValue(AllowDropProperty, v); }
  bool UseLayoutRounding() const { return GetValue(UseLayoutRoundingProperty); }
  void SetUseLayoutRounding(bool v) { SetValue(UseLayoutRoundingProperty, v); }
  double Skalierung() const { return GetValue(SkalierungProperty); }
  void SetSkalierung(double v) { SetValue(SkalierungProperty, v); }
  void AktualisiereIsEnabled();

  // --- layout -------------------------------------------------------------------------
  void Measure(Size verfuegbar);
  void Arrange(Rect endlage);
  void InvalidateMeasure() { Markiere(true); }
  void InvalidateArrange() { Markiere(false); }
  void Markiere(bool messen);
  Rect Runde(const Rect& r) const;
  static double AufPixel(double wert, double skalierung);

  const Size& GemesseneGroesse() const noexcept { return gemessene_; }
  const Size& LetzteVorgabe() const noexcept { return letzteVorgabe_; }
  const Rect& LetzteAnordnung() const noexcept { return letzteAnordnung_; }
  bool Gemessen() const noexcept { return gemessen_; }
  bool MessungUngueltig() const noexcept { return messungUngueltig_; }
  bool AnordnungUngueltig() const noexcept { return anordnungUngueltig_; }

  // --- routed events ------------------------------------------------------------------
  void AddHandler(const RoutedEvent* routedEvent, Handlerzeiger handler, bool handledEventsToo = false);
  void RemoveHandler(const RoutedEvent* routedEvent, const Handlerzeiger& handler);
  void RaiseEvent(RoutedEventArgs& e);
  static bool LebenszeitHandlerVorhanden() noexcept { return lebenszeitHandler_.load(std::memory_order_acquire) != 0; }

  // --- overlays and the input manager ---------------------------------------------------
  // The overlay entries this element opened, in opening order; empty when there are none.
  std::vector<std::shared_ptr<OverlayEintrag>> OffeneOverlays() const;
  std::int32_t OffeneOverlayZahl() const noexcept {
    return overlays_ ? static_cast<std::int32_t>(overlays_->size()) : 0;
  }
  void MerkeOverlay(std::shared_ptr<OverlayEintrag> eintrag);
  void VergissOverlay(const OverlayEintrag* eintrag);
  // Visual children, then the open overlays.
  std::int32_t VererbungsKinderAnzahl() const override;
  VarnekObject* VererbungsKind(std::int32_t index) const override;

  // The input manager for which this element is the root, or none.
  EingabeVerwaltung* EigeneEingabeVerwaltung() const noexcept { return verwaltung_; }
  // Asks the window's input manager to focus the element; false outside a window.
  bool Focus();
  bool HasPointerCapture(std::uint32_t zeigerId) const;
  // True while the element holds the keyboard focus of its window.
  bool HatTastaturfokus() const noexcept { return fokusFlag_; }
  // Set by the badge owner while the element carries a badge.
  bool HatBadge() const noexcept { return badgeFlag_; }
  void SetzeBadge(bool an) noexcept { badgeFlag_ = an; }
  // The input manager's hover mask: bit i while the pointer of slot i is over the subtree.
  std::uint16_t UeberMaske() const noexcept { return ueberMaske_; }

  // The animation store of this element; none until a library above the core puts one there.
  std::unique_ptr<Fach>& Animationsfach() noexcept { return animationsfach_; }
  const Fach* Animationsfach() const noexcept { return animationsfach_.get(); }

  // --- accessibility ------------------------------------------------------------------
  // The element's accessibility record, made with it and kept for its life.
  AutomationDaten& Automation() noexcept { return automation_; }
  const AutomationDaten& Automation() const noexcept { return automation_; }
  // The peer UIElementAutomationPeer::CreatePeerForElement cached; none before, never cleared.
  AutomationPeer* GespeicherterPeer() const noexcept { return peer_.get(); }

protected:
  UIElement();

  // A control that brings its own peer returns it (a peer of this element); none: the default.
  virtual std::unique_ptr<AutomationPeer> OnCreateAutomationPeer();

  virtual bool IsEnabledCore() const { return true; }
  virtual Size MeasureCore(Size verfuegbar) = 0;
  virtual void ArrangeCore(const Rect& endlage) = 0;
  void KindEntfernt(Visual& kind) override;
  void NachEinfuegen(Visual& kind) override;
  void SichtbarkeitGeaendert(ui::Visibility alt, ui::Visibility neu) override;

private:
  void CursorGeaendert();
  static void RufeHandler(UIElement& element, const RoutedEvent& ereignis, const std::vector<KlassenHandler>& klassen,
                          RoutedEventArgs& e);
  static void Rufe(UIElement& element, const RoutedEvent& ereignis, const RoutedEventHandlerBasis& handler,
                   RoutedEventArgs& e);

  Size gemessene_{};
  Size letzteVorgabe_{};
  Rect letzteAnordnung_{};
  bool gemessen_ = false;
  bool messungUngueltig_ = true;
  bool anordnungUngueltig_ = true;
  std::shared_ptr<const std::vector<InstanzHandler>> handler_;
  std::shared_ptr<const std::vector<std::shared_ptr<OverlayEintrag>>> overlays_;
  EingabeVerwaltung* verwaltung_ = nullptr;
  bool fokusFlag_ = false;
  bool badgeFlag_ = false;
  std::uint16_t ueberMaske_ = 0;
  AutomationDaten automation_{*this};
  std::unique_ptr<AutomationPeer> peer_;
  std::unique_ptr<Fach> animationsfach_;
  friend class EingabeVerwaltung;
  friend class UIElementAutomationPeer;

  static inline std::atomic<int> lebenszeitHandler_{0};
  static inline std::atomic<Anordnungshaken> anordnungshaken_{nullptr};
};

// The layout driver of one root.
namespace LayoutManager {

inline constexpr std::int32_t HoechstePaesse = 16;
bool Aktualisiere(UIElement* wurzel, Size groesse);
}  // namespace LayoutManager

}  // namespace varnek::ui
