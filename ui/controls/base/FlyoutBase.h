#pragma once
// What a button needs of a flyout: show it at an element, hide it, hear that it closed. The
// popup that shows it comes with its own type; this base only keeps the open state.
#include <memory>

#include "basis/Ereignis.h"

namespace varnek::ui {

class FrameworkElement;

class FlyoutBase {
public:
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
