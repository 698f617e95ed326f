/*
 * Links an element in the normal tree with an entry in the overlay layer, driven by properties
 * whose change callbacks do the work. IsOpen opens and closes, the placement properties have an
 * open entry arranged again, StaysOpen is passed on inverted as the outside-click flag, and
 * Deckend hangs the child anew with or without a frame. In the other direction the entry asks the
 * popup for position and size limit and hands it requests to close. The popup shares ownership of
 * the entry, while the entry holds a plain pointer back.
 */
#pragma once
// Shows one child in the window's overlay layer, placed against a target element. The popup
// itself takes no room and is never hit; while open its own overlay entry holds the child.
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

#include "basis/Ereignis.h"
#include "ui/controls/base/Border.h"
#include "ui/core/OverlayEintrag.h"

namespace varnek::ui {

// The numbers index the array in Namen and are bounded by the check of PlacementProperty, so a new
// value has to be added in all three places. The four sides are preferences and may flip; Center
// and Absolute do not.
enum class PlacementMode : std::uint8_t { Bottom = 0, Top = 1, Right = 2, Left = 3, Center = 4, Absolute = 5 };
// The argument only selects the overload; its value is not read.
inline std::span<const std::string_view> Namen(PlacementMode) {
  static constexpr std::string_view namen[] = {"Bottom", "Top", "Right", "Left", "Center", "Absolute"};
  return namen;
}

class Popup : public FrameworkElement {
public:
  VARNEK_TYP(Popup, FrameworkElement)
  static constexpr std::int32_t HoechsteFokustiefe = 1024;

  // The entry that holds the child in the overlay layer; its rules ask the popup.
  class PopupEintrag final : public OverlayEintrag {
  public:
    VARNEK_TYP(PopupEintrag, OverlayEintrag)
    explicit PopupEintrag(Popup* popup) : OverlayEintrag(popup), popup_(popup) {}
    Popup& Zugehoerig() const noexcept { return *popup_; }

    Point Platziere(Size viewport, Size kindgroesse) override { return popup_->Lage(viewport, kindgroesse); }
    Size Hoechstgroesse(Size verfuegbar) override { return popup_->Hoechstgroesse(verfuegbar); }
    // Goes through the property instead of calling Verberge, so IsOpen and the layer stay in step.
    void OnSchliessenVerlangt() override { popup_->SetIsOpen(false); }
    void OnBesitzerVerloren() override { popup_->SetIsOpen(false); }

  private:
    // Not owned. The popup's destructor takes the entry out of its layer; an entry kept longer
    // through Eintrag() must not be asked any more.
    Popup* popup_;
  };

private:
  static void OffenRueckruf(VarnekObject& o, const bool&, const bool& neu);
  template <typename T>
  static void NeuPlatzieren(VarnekObject& o, const T&, const T&) {
    // Neither value is needed, since Lage reads the properties again at the next arrange.
    static_cast<Popup&>(o).Neuplatzieren();
  }
  static void BleibtRueckruf(VarnekObject& o, const bool&, const bool& neu) {
    // The senses are opposite: StaysOpen false means that a click outside closes.
    static_cast<Popup&>(o).eintrag_->SetSchliesstBeiAussenklick(!neu);
  }
  static void DeckendRueckruf(VarnekObject& o, const bool&, const bool&) {
    auto& p = static_cast<Popup&>(o);
    // Hands over a copy of the pointer, which keeps the child alive while entry and frame let go
    // of it.
    p.Haenge(p.kind_);
  }

public:
  static inline VarnekProperty<bool>* const IsOpenProperty =
      VarnekProperty<bool>::Register<Popup>("IsOpen", PropertyMetadata<bool>(false).MitGeaendert(&OffenRueckruf));
  static inline VarnekProperty<PlacementMode>* const PlacementProperty = VarnekProperty<PlacementMode>::Register<Popup>(
      "Placement", PropertyMetadata<PlacementMode>(PlacementMode::Bottom)
                       .MitPruefe([](const PlacementMode& m) { return static_cast<std::uint8_t>(m) < 6; })
                       .MitGeaendert(&NeuPlatzieren<PlacementMode>));
  // A plain pointer that owns nothing: the target has to live as long as the popup may still be
  // placed against it.
  static inline VarnekProperty<UIElement*>* const PlacementTargetProperty = VarnekProperty<UIElement*>::Register<Popup>(
      "PlacementTarget", PropertyMetadata<UIElement*>(nullptr).MitGeaendert(&NeuPlatzieren<UIElement*>));
  static inline VarnekProperty<double>* const HorizontalOffsetProperty = VarnekProperty<double>::Register<Popup>(
      "HorizontalOffset", PropertyMetadata<double>(0.0).MitGeaendert(&NeuPlatzieren<double>));
  // With Bottom and Top this is the gap to the target, so a positive value moves a child above the
  // target up. In the other modes it moves the child down.
  static inline VarnekProperty<double>* const VerticalOffsetProperty = VarnekProperty<double>::Register<Popup>(
      "VerticalOffset", PropertyMetadata<double>(0.0).MitGeaendert(&NeuPlatzieren<double>));
  static inline VarnekProperty<bool>* const StaysOpenProperty =
      VarnekProperty<bool>::Register<Popup>("StaysOpen", PropertyMetadata<bool>(true).MitGeaendert(&BleibtRueckruf));
  static inline VarnekProperty<bool>* const DeckendProperty =
      VarnekProperty<bool>::Register<Popup>("Deckend", PropertyMetadata<bool>(false).MitGeaendert(&DeckendRueckruf));
  // Limits the height, for Bottom and Top only, so that the child fits into the taller band beside
  // the target.
  static inline VarnekProperty<bool>* const BleibtNebenZielProperty = VarnekProperty<bool>::Register<Popup>(
      "BleibtNebenZiel", PropertyMetadata<bool>(false).MitGeaendert(&NeuPlatzieren<bool>));

  explicit Popup(std::shared_ptr<UIElement> kind = nullptr);
  ~Popup() override;

  bool IsOpen() const { return GetValue(IsOpenProperty); }
  // Written at local rank, so a close that comes from the layer replaces the true an owner set the
  // same way.
  void SetIsOpen(bool v) { VarnekObject::SetValue(IsOpenProperty, v, Vorrang::Lokal); }
  PlacementMode Placement() const { return GetValue(PlacementProperty); }
  void SetPlacement(PlacementMode m) { VarnekObject::SetValue(PlacementProperty, m); }
  UIElement* PlacementTarget() const { return GetValue(PlacementTargetProperty); }
  void SetPlacementTarget(UIElement* ziel) { VarnekObject::SetValue(PlacementTargetProperty, ziel); }
  double HorizontalOffset() const { return GetValue(HorizontalOffsetProperty); }
  void SetHorizontalOffset(double v) { VarnekObject::SetValue(HorizontalOffsetProperty, v); }
  double VerticalOffset() const { return GetValue(VerticalOffsetProperty); }
  void SetVerticalOffset(double v) { VarnekObject::SetValue(VerticalOffsetProperty, v); }
  bool StaysOpen() const { return GetValue(StaysOpenProperty); }
  void SetStaysOpen(bool v) { VarnekObject::SetValue(StaysOpenProperty, v); }
  bool Deckend() const { return GetValue(DeckendProperty); }
  void SetDeckend(bool v) { VarnekObject::SetValue(DeckendProperty, v); }
  bool BleibtNebenZiel() const { return GetValue(BleibtNebenZielProperty); }
  void SetBleibtNebenZiel(bool v) { VarnekObject::SetValue(BleibtNebenZielProperty, v); }

  // Sets the child; one that already has another parent is refused and the old one stays.
  void Haenge(std::shared_ptr<UIElement> kind);
  const std::shared_ptr<UIElement>& Kind() const noexcept { return kind_; }
  const std::shared_ptr<PopupEintrag>& Eintrag() const noexcept { return eintrag_; }
  // Null until Deckend first wraps a child; after that the frame is kept, and empty while Deckend
  // is off.
  Border* Rahmen() const noexcept { return rahmen_.get(); }
  // Tells whether the entry is in a layer, whereas IsOpen tells what was asked for.
  bool IstOffen() const;

  void Zeige();
  // Leaves IsOpen alone: called directly while that is true, the next measure opens the popup
  // again. Owners close with SetIsOpen(false).
  void Verberge();

  using Visual::Lage;
  // The wanted top-left point of the child in overlay coordinates; the layer clamps it.
  Point Lage(Size viewport, Size kind);
  Size Hoechstgroesse(Size verfuegbar);
  // The rectangle around the element in window-root coordinates.
  static Rect Huelle(const UIElement& element);

  basis::Ereignis<Popup&>& Opened() noexcept { return geoeffnet_; }
  basis::Ereignis<Popup&>& Closed() noexcept { return geschlossen_; }

protected:
  bool HitTestCore(Point) override { return false; }
  Size MeasureOverride(Size verfuegbar) override;
  Size ArrangeOverride(Size endgroesse) override { return endgroesse; }

private:
  void Neuplatzieren();
  void GestalteGrund();
  const UIElement& Zielelement() const;

  std::shared_ptr<PopupEintrag> eintrag_;
  std::shared_ptr<UIElement> kind_;
  std::shared_ptr<Border> rahmen_;
  // Set while opening and cleared on closing. Its element may be gone by then, so it is compared
  // with the tree before use.
  UIElement* gemerkterFokus_ = nullptr;
  basis::Ereignis<Popup&> geoeffnet_;
  basis::Ereignis<Popup&> geschlossen_;
};

}  // namespace varnek::ui
