#pragma once
#include <memory>

#include "ui/graphics/BitmapSource.h"

namespace varnek::ui {

// Chooses the frame of an animated bitmap to show now; the visual being recorded implements it.
class IBildfolgenWahl {
public:
  virtual ~IBildfolgenWahl() = default;
  virtual std::shared_ptr<const BitmapSource> Waehle(const std::shared_ptr<const BitmapSource>& image) = 0;
};

}  // namespace varnek::ui
