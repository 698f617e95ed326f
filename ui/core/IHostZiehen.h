#pragma once
// The drag-out service of a host window: takes over a drag of this window when the pointer
// leaves it, so that it can continue into other applications.
#include <memory>

#include "ui/core/Ausstehend.h"
#include "ui/core/Tasten.h"

namespace varnek::ui {

class DataObject;

class IHostZiehen {
public:
  virtual ~IHostZiehen() = default;
  // Whether dragging out of the window is possible now.
  virtual bool KannHinausziehen() const = 0;
  // Starts the system drag with the data and the allowed effects; the result arrives when the
  // user dropped (the effect the drop target chose), or fails. A missing data object is an
  // argument error ("daten").
  virtual std::shared_ptr<Ausstehend<DragDropEffects>> ZieheHinausAsync(std::shared_ptr<DataObject> daten,
                                                                        DragDropEffects erlaubt) = 0;
};

}  // namespace varnek::ui
