#pragma once
// A host window that can move the pixels it presents, so that a scroll is presented as a move
// plus a few small rectangles.
#include <cstdint>

#include "ui/graphics/PixelRechteck.h"

namespace varnek::ui {

class IVerschiebeFenster {
public:
  virtual ~IVerschiebeFenster() = default;
  // Whether the window can move presented pixels now.
  virtual bool KannVerschieben() = 0;
  // Moves the presented pixels inside `bereich` by whole device pixels; what moves out of the
  // rectangle is dropped, what is uncovered keeps its old pixels.
  virtual void Verschiebe(const PixelRechteck& bereich, std::int32_t dx, std::int32_t dy) = 0;
};

}  // namespace varnek::ui
