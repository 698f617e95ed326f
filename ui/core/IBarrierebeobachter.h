#pragma once
// What the UI core asks of a window's accessibility tree, which comes later in the build
// order and implements this: the window root holds the active tree as its observer.
namespace varnek::ui {

class IBarrierebeobachter {
public:
  virtual ~IBarrierebeobachter() = default;
  // Switched on (a tree stays the observer only while it is on, but the hook checks anyway).
  virtual bool Aktiv() const noexcept = 0;
  // Marks the tree for a rebuild and asks for one frame until the next update.
  virtual void ElementGeaendert() = 0;
};

}  // namespace varnek::ui
