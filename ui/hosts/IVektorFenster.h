#pragma once
// A host window that draws recorded drawing lists itself instead of presenting pixels.
#include <cstdint>
#include <memory>

#include "ui/graphics/DrawingList.h"

namespace varnek::ui {

class IVektorFenster {
public:
  virtual ~IVektorFenster() = default;
  // Whether the window takes a drawing list for this frame.
  virtual bool NimmtVektoren() = 0;
  // The list of the whole tree, the background as 0xAARRGGBB, the client size in pixels and the
  // scale; false when the window cannot draw it (the caller then draws pixels).
  virtual bool ZeigeVektoren(const std::shared_ptr<const DrawingList>& liste, std::uint32_t hintergrund,
                             std::int32_t breite, std::int32_t hoehe, double skalierung) = 0;
};

}  // namespace varnek::ui
