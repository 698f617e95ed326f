#pragma once
// The recorder: every draw or push call becomes one DrawingCommand. One context is reused for
// many recordings; recording into a reusable list allocates nothing once warm.
#include <cstdint>
#include <memory>
#include <vector>

#include "ui/graphics/DrawingList.h"
#include "ui/graphics/IBildfolgenWahl.h"

namespace varnek::ui {

class DrawingContext {
public:
  DrawingContext() = default;
  DrawingContext(const DrawingContext&) = delete;
  DrawingContext& operator=(const DrawingContext&) = delete;

  // Starts a recording that will refill the reusable list.
  void Open(const std::shared_ptr<DrawingList>& reusable);

  void DrawGeometry(const std::shared_ptr<const Brush>& brush, const std::shared_ptr<const Pen>& pen,
                    const std::shared_ptr<const PathGeometry>& geometry);
  void DrawRectangle(const std::shared_ptr<const Brush>& brush, const std::shared_ptr<const Pen>& pen,
                     const Rect& rect);
  void DrawRoundedRectangle(const std::shared_ptr<const Brush>& brush, const std::shared_ptr<const Pen>& pen,
                            const Rect& rect, double radiusX, double radiusY);
  void DrawLine(const std::shared_ptr<const Pen>& pen, Point from, Point to);
  void DrawGlyphRun(const std::shared_ptr<const Brush>& brush, const std::shared_ptr<const GlyphRun>& glyphRun);
  void DrawImage(const std::shared_ptr<const BitmapSource>& imageSource, const Rect& destination,
                 BitmapScalingMode scalingMode);
  // Appends a copy of another list's commands.
  void DrawDrawing(const std::shared_ptr<const DrawingList>& drawing);
  // Like DrawDrawing, bracketed by markers while MitVerweisen is set.
  void DrawVerweis(const std::shared_ptr<const DrawingList>& drawing);

  void PushTransform(const Matrix& transform);
  void PushClip(const std::shared_ptr<const PathGeometry>& clip);
  void PushClip(const Rect& clip);
  // Clamped to 0..1, NaN as 0.
  void PushOpacity(double opacity);
  void Pop();

  bool IstGespiegelt() const { return gespiegelt_ != (spiegelstufen_.size() % 2 == 1); }
  bool Gespiegelt() const { return gespiegelt_; }
  void SetGespiegelt(bool wert) { gespiegelt_ = wert; }
  bool MitVerweisen() const { return mitVerweisen_; }
  void SetMitVerweisen(bool wert) { mitVerweisen_ = wert; }
  IBildfolgenWahl* Bildwahl() const { return bildwahl_; }
  void SetBildwahl(IBildfolgenWahl* wahl) { bildwahl_ = wahl; }

  // The frame to record for a bitmap.
  std::shared_ptr<const BitmapSource> Jetzt(const std::shared_ptr<const BitmapSource>& bild) const;

  // The reusable list given to Open, or a new list that never changes afterwards.
  std::shared_ptr<DrawingList> Close();

private:
  DrawingCommand& Neu(DrawingCommandKind kind);
  std::shared_ptr<const PathGeometry> RechteckGeometrie(const Rect& rect);
  void PruefeSelbst(const std::shared_ptr<const DrawingList>& drawing) const;
  void Haenge(std::span<const DrawingCommand> befehle);

  std::vector<DrawingCommand> puffer_;
  std::shared_ptr<DrawingList> zielliste_;
  std::vector<std::int32_t> spiegelstufen_;
  IBildfolgenWahl* bildwahl_ = nullptr;
  std::int32_t tiefe_ = 0;
  bool gespiegelt_ = false;
  bool mitVerweisen_ = false;
};

}  // namespace varnek::ui
