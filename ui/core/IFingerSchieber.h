#pragma once
// An element that pans its content with a finger (the scroll viewer): the gesture tracker stays
// out of a finger that such an element pans or is about to take.
#include <cstdint>

namespace varnek::ui {

class PointerEventArgs;

class IFingerSchieber {
public:
  // True while the element pans with that finger.
  virtual bool SchiebtFinger(std::uint32_t zeigerId) const = 0;
  // True when the element pans with the event's finger or would take it now.
  virtual bool SchiebtOderFaengt(const PointerEventArgs& e) const = 0;

protected:
  ~IFingerSchieber() = default;
};

}  // namespace varnek::ui
