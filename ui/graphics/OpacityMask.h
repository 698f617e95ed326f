#pragma once
#include <memory>

namespace varnek::ui {

class DrawingList;

// An opacity mask of a layer: its content in the space in force at the push, and whether
// the content's luminance (true) or its alpha (false) masks.
struct OpacityMask {
  std::shared_ptr<const DrawingList> Inhalt;
  bool Luminanz = false;

  bool operator==(const OpacityMask&) const = default;
};

}  // namespace varnek::ui
