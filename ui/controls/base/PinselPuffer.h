#pragma once
// The brushes of one brush run: two that take turns as the frame's mix, recoloured in place so
// that a frame allocates nothing, and a stable copy of the colour a retargeted run starts from.
#include <memory>

#include "ui/graphics/Brush.h"
#include "ui/graphics/Color.h"

namespace varnek::ui {

using Pinsel = std::shared_ptr<const Brush>;

class PinselPuffer {
public:
  PinselPuffer();

  // The brush of the next frame, recoloured; never the one Meide was last given.
  const std::shared_ptr<SolidColorBrush>& Zwischen(Color farbe);
  bool Gehoert(const Brush* pinsel) const noexcept;
  // A stable start: a brush of this buffer as the start brush with its colour, any other
  // changeable solid brush as a fixed copy; everything else unchanged.
  Pinsel FestAnfang(const Pinsel& pinsel);
  // A changeable solid brush as a fixed copy of its present colour.
  static Pinsel FestZiel(const Pinsel& pinsel);
  // The brush on screen: the next Zwischen takes the other one.
  void Meide(const Brush* pinsel) noexcept;

  const std::shared_ptr<SolidColorBrush>& Erster() const noexcept { return erster_; }
  const std::shared_ptr<SolidColorBrush>& Zweiter() const noexcept { return zweiter_; }
  const std::shared_ptr<SolidColorBrush>& Startpinsel() const noexcept { return startpinsel_; }
  bool ZweiterDran() const noexcept { return zweiterDran_; }

private:
  std::shared_ptr<SolidColorBrush> erster_, zweiter_, startpinsel_;
  bool zweiterDran_ = false;
};

}  // namespace varnek::ui
