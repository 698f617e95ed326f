#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "ui/graphics/DrawingCommand.h"
#include "ui/graphics/Rect.h"

namespace varnek::ui {

// The hand-off format of the drawing model. A reusable list is refilled frame after frame,
// keeping its command array and its pool of rewritable geometries.
class DrawingList {
public:
  // An empty reusable list.
  DrawingList() : wiederverwendbar_(true) {}
  // Takes the array; not reusable.
  explicit DrawingList(std::vector<DrawingCommand> befehle);
  DrawingList(const DrawingList&) = delete;
  DrawingList& operator=(const DrawingList&) = delete;

  static std::shared_ptr<DrawingList> CreateReusable() { return std::make_shared<DrawingList>(); }
  // An empty list that is not reusable.
  static const std::shared_ptr<const DrawingList>& Leer();
  // Stands for "cannot be bounded".
  static constexpr Rect Unbegrenzt{-1e15, -1e15, 2e15, 2e15};

  std::span<const DrawingCommand> Commands() const { return {befehle_.data(), static_cast<std::size_t>(anzahl_)}; }
  bool Wiederverwendbar() const { return wiederverwendbar_; }
  // Bounds in the list's own coordinates, cached until the list is refilled.
  Rect Grenzen() const;
  static Rect Berechne(std::span<const DrawingCommand> befehle);

  // For the recorder: the next pooled geometry of that kind, reused when the slot holds one.
  const std::shared_ptr<PathGeometry>& EigeneGeometrie(Form form);
  void BeginneAufnahme() { belegt_ = 0; }
  // Takes the recorded commands: by swapping arrays when that leaves the recorder at least its
  // room, else by moving them when they fit, else by taking the array and giving the recorder new
  // room as large, so that the next refill swaps. `befehle` comes back empty either way.
  void Uebernimm(std::vector<DrawingCommand>& befehle);

private:
  std::vector<DrawingCommand> befehle_;
  std::int32_t anzahl_ = 0;
  std::vector<std::shared_ptr<PathGeometry>> geometrien_;
  std::int32_t belegt_ = 0;
  std::int32_t aenderungen_ = 0;
  mutable std::int32_t grenzenBei_ = -1;
  mutable Rect grenzenWert_;
  bool wiederverwendbar_ = false;
};

}  // namespace varnek::ui
