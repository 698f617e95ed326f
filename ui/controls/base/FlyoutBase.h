#pragma once
// What a button needs of a flyout: show it at an element, hide it, hear that it closed. The
// popup that shows it comes with its own type; this base only keeps the open state.
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

#include "basis/Ereignis.h"
#include "ui/core/VarnekObject.h"

namespace varnek::ui {

class FrameworkElement;

enum class FlyoutPlacementMode : std::uint8_t { Auto = 0, Top = 1, Bottom = 2, Left = 3, Right = 4, Full = 5 };
inline std::span<const std::string_view> Namen(FlyoutPlacementMode) {
  static constexpr std::string_view namen[] = {"Auto", "Top", "Bottom", "Left", "Right", "Full"};
  return namen;
}

class FlyoutBase {
public:
  static const Typ& KlassenTyp() {
    static const Typ typ("FlyoutBase", nullptr, &typeid(FlyoutBase));
    return typ;
  }

  // The registrations elements carry; the context-menu service reads ContextFlyout.
  static inline VarnekProperty<FlyoutPlacementMode>* const PlacementProperty =
      VarnekProperty<FlyoutPlacementMode>::Register<FlyoutBase>(
          "Placement",
          PropertyMetadata<FlyoutPlacementMode>(FlyoutPlacementMode::Auto).MitPruefe([](const FlyoutPlacementMode& m) {
            return static_cast<std::uint8_t>(m) < 6;
          }));
  static inline const VarnekPropertyKey<bool> IsOpenPropertyKey =
      VarnekProperty<bool>::RegisterReadOnly<FlyoutBase>("IsOpen", PropertyMetadata<bool>(false));
  static inline VarnekProperty<bool>* const IsOpenProperty = IsOpenPropertyKey.Eigenschaft();
  static inline VarnekProperty<std::shared_ptr<FlyoutBase>>* const ContextFlyoutProperty =
      VarnekProperty<std::shared_ptr<FlyoutBase>>::RegisterAttached<FlyoutBase>(
          "ContextFlyout", PropertyMetadata<std::shared_ptr<FlyoutBase>>(nullptr));

  static std::shared_ptr<FlyoutBase> GetContextFlyout(const VarnekObject* element);
  static void SetContextFlyout(VarnekObject* element, std::shared_ptr<FlyoutBase> flyout);

  FlyoutBase() = default;
  virtual ~FlyoutBase() = default;
  FlyoutBase(const FlyoutBase&) = delete;
  FlyoutBase& operator=(const FlyoutBase&) = delete;

  // Shows the flyout at the element; shown at another one it moves there first.
  void ZeigeBei(FrameworkElement& ziel);
  // Hides an open flyout and raises Geschlossen afterwards; a closed one stays silent.
  void Verberge();
  bool IsOpen() const noexcept { return ziel_ != nullptr; }
  // The element it is shown at; none while closed.
  FrameworkElement* Ziel() const noexcept { return ziel_; }
  basis::Ereignis<>& Geschlossen() noexcept { return geschlossen_; }

protected:
  virtual void OnZeigen(FrameworkElement&) {}
  virtual void OnVerbergen() {}

private:
  FrameworkElement* ziel_ = nullptr;
  basis::Ereignis<> geschlossen_;
};

}  // namespace varnek::ui
