#pragma once
// What drop targets receive in their drag events.
#include <memory>

#include "ui/core/RoutedEvent.h"
#include "ui/core/Tasten.h"
#include "ui/graphics/Point.h"

namespace varnek::ui {

class DataObject;
class Visual;

class DragEventArgs : public RoutedEventArgs {
public:
  DragEventArgs(const ui::RoutedEvent* ereignis, std::shared_ptr<DataObject> daten, DragDropEffects erlaubt,
                DragDropEffects effekte, Point position, ModifierKeys tasten)
      : RoutedEventArgs(ereignis),
        daten_(std::move(daten)),
        erlaubt_(erlaubt),
        effekte_(effekte),
        position_(position),
        tasten_(tasten) {}

  const std::shared_ptr<DataObject>& Data() const noexcept { return daten_; }
  DragDropEffects AllowedEffects() const noexcept { return erlaubt_; }
  // In: the effect the drag proposes; out: what the handler accepts.
  DragDropEffects Effects() const noexcept { return effekte_; }
  void SetEffects(DragDropEffects e) noexcept { effekte_ = e; }
  ModifierKeys KeyStates() const noexcept { return tasten_; }
  // In the window root's coordinates.
  const Point& Position() const noexcept { return position_; }
  // In the element's own coordinates; (NaN, NaN) when its transform cannot be inverted.
  Point GetPosition(const Visual* element) const;

private:
  std::shared_ptr<DataObject> daten_;
  DragDropEffects erlaubt_;
  DragDropEffects effekte_;
  Point position_;
  ModifierKeys tasten_;
};

}  // namespace varnek::ui
