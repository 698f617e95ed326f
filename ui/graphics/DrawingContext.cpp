/*
 * Records draw and push calls into puffer_ and turns them into a list in Close. After Open,
 * rectangles and lines come from the geometry pool of the target list, and Close hands the buffer
 * to that list; without Open they are made anew and Close builds a separate list. tiefe_ counts
 * the open pushes and must be back at 0 before Close. spiegelstufen_ notes the depths at which a
 * mirroring transform was pushed; through IstGespiegelt, DrawImage uses it to keep pictures from
 * appearing mirrored.
 */
#include "ui/graphics/DrawingContext.h"

#include <algorithm>
#include <cmath>

#include "basis/Fehler.h"

namespace varnek::ui {

using K = DrawingCommandKind;

// The returned reference holds only until the next append, which may move the buffer.
DrawingCommand& DrawingContext::Neu(DrawingCommandKind kind) {
  if (puffer_.capacity() == 0) puffer_.reserve(4);
  DrawingCommand& b = puffer_.emplace_back();
  b.Kind = kind;
  return b;
}

// With 2 commands in a room for 4, appending 10 needs 12, so max(28, 8) = 28 is reserved.
void DrawingContext::Haenge(std::span<const DrawingCommand> befehle) {
  if (befehle.empty()) return;
  // A range insert grows the buffer to exactly what it holds, so the Pop that follows a child's
  // list would move all of it once more: room for a few more, or twice the old room.
  if (const std::size_t bedarf = puffer_.size() + befehle.size(); bedarf > puffer_.capacity())
    puffer_.reserve(std::max(bedarf + 16, 2 * puffer_.capacity()));
  puffer_.insert(puffer_.end(), befehle.begin(), befehle.end());
}

// During a recording into a reusable list this takes a pool slot, so the draw methods call it only
// once something will be drawn.
std::shared_ptr<const PathGeometry> DrawingContext::RechteckGeometrie(const Rect& rect) {
  if (zielliste_) {
    const auto& g = zielliste_->EigeneGeometrie(Form::Rechteck);
    g->AlsRechteck(rect);
    return g;
  }
  return PathGeometry::Rectangle(rect);
}

void DrawingContext::Open(const std::shared_ptr<DrawingList>& reusable) {
  if (!reusable) throw basis::ArgumentNullFehler("reusable");
  if (!reusable->Wiederverwendbar())
    throw basis::ArgumentFehler("Nur eine Liste aus DrawingList.CreateReusable ist wiederverwendbar.", "reusable");
  // zielliste_ is tested too, since a recording just opened still has an empty buffer.
  if (zielliste_ || !puffer_.empty() || tiefe_ != 0)
    throw basis::OperationFehler("Die laufende Aufnahme ist noch nicht mit Close abgeschlossen.");
  reusable->BeginneAufnahme();
  zielliste_ = reusable;
}

void DrawingContext::DrawGeometry(const std::shared_ptr<const Brush>& brush, const std::shared_ptr<const Pen>& pen,
                                  const std::shared_ptr<const PathGeometry>& geometry) {
  if (!geometry) throw basis::ArgumentNullFehler("geometry");
  if (!brush && !pen) return;
  DrawingCommand& b = Neu(K::DrawGeometry);
  b.Geometry = geometry;
  b.Brush = brush;
  b.Pen = pen;
}

void DrawingContext::DrawRectangle(const std::shared_ptr<const Brush>& brush, const std::shared_ptr<const Pen>& pen,
                                   const Rect& rect) {
  // DrawGeometry makes the same test, but only after a pool slot would have been taken.
  if (!brush && !pen) return;
  DrawGeometry(brush, pen, RechteckGeometrie(rect));
}

void DrawingContext::DrawRoundedRectangle(const std::shared_ptr<const Brush>& brush,
                                          const std::shared_ptr<const Pen>& pen, const Rect& rect, double radiusX,
                                          double radiusY) {
  if (!brush && !pen) return;
  if (!zielliste_) {
    DrawGeometry(brush, pen, PathGeometry::RoundedRectangle(rect, radiusX, radiusY));
    return;
  }
  const auto [rx, ry] = PathGeometry::Radien(rect, radiusX, radiusY);
  // If either radius is not above 0 the corners are square, and a plain rectangle is recorded
  // instead.
  if (rx > 0 && ry > 0) {
    const auto& g = zielliste_->EigeneGeometrie(Form::RundesRechteck);
    g->AlsRundesRechteck(rect, rx, ry);
    DrawGeometry(brush, pen, g);
  } else {
    DrawGeometry(brush, pen, RechteckGeometrie(rect));
  }
}

void DrawingContext::DrawLine(const std::shared_ptr<const Pen>& pen, Point from, Point to) {
  if (!pen) return;
  if (zielliste_) {
    const auto& g = zielliste_->EigeneGeometrie(Form::Linie);
    g->AlsLinie(from, to);
    DrawGeometry(nullptr, pen, g);
  } else {
    DrawGeometry(nullptr, pen, PathGeometry::Linie(from, to));
  }
}

void DrawingContext::DrawGlyphRun(const std::shared_ptr<const Brush>& brush,
                                  const std::shared_ptr<const GlyphRun>& glyphRun) {
  if (!brush) throw basis::ArgumentNullFehler("brush");
  if (!glyphRun) throw basis::ArgumentNullFehler("glyphRun");
  DrawingCommand& b = Neu(K::DrawGlyphRun);
  b.Brush = brush;
  b.GlyphRun = glyphRun;
}

// A null bitmap, one with a single frame, or a context without a chooser gives back the argument
// itself.
std::shared_ptr<const BitmapSource> DrawingContext::Jetzt(const std::shared_ptr<const BitmapSource>& bild) const {
  if (bild && bild->Frames().size() > 1 && bildwahl_) return bildwahl_->Waehle(bild);
  return bild;
}

void DrawingContext::DrawImage(const std::shared_ptr<const BitmapSource>& imageSource, const Rect& d,
                               BitmapScalingMode scalingMode) {
  if (!imageSource) throw basis::ArgumentNullFehler("imageSource");
  if (static_cast<unsigned>(scalingMode) > 3) throw basis::BereichFehler("scalingMode");
  auto bild = Jetzt(imageSource);
  if (!(d.Width > 0 && d.Height > 0) || !std::isfinite(d.X) || !std::isfinite(d.Y) || !std::isfinite(d.Width) ||
      !std::isfinite(d.Height))
    return;
  auto ziel = RechteckGeometrie(d);
  // Read before PushTransform, whose negative determinant flips IstGespiegelt. The pushed matrix
  // mirrors the rectangle onto itself: with X = 10 and Width = 30, x becomes 50 - x, so the edges
  // 10 and 40 swap and the outer mirroring is undone.
  const bool spiegeln = IstGespiegelt();
  if (spiegeln) PushTransform({-1, 0, 0, 1, 2 * d.X + d.Width, 0});
  DrawingCommand& b = Neu(K::DrawImage);
  b.Geometry = std::move(ziel);
  b.Image = std::move(bild);
  b.Scaling = scalingMode;
  b.Transform = {d.Width, 0, 0, d.Height, d.X, d.Y};
  if (spiegeln) Pop();
}

void DrawingContext::PruefeSelbst(const std::shared_ptr<const DrawingList>& drawing) const {
  if (!drawing) throw basis::ArgumentNullFehler("drawing");
  if (zielliste_ && drawing.get() == zielliste_.get())
    throw basis::ArgumentFehler("Eine Liste kann nicht in sich selbst gezeichnet werden.", "drawing");
}

void DrawingContext::DrawDrawing(const std::shared_ptr<const DrawingList>& drawing) {
  PruefeSelbst(drawing);
  // The copied pushes and pops bypass tiefe_ and spiegelstufen_, so the list has to be balanced in
  // itself.
  Haenge(drawing->Commands());
}

void DrawingContext::DrawVerweis(const std::shared_ptr<const DrawingList>& drawing) {
  PruefeSelbst(drawing);
  // An empty list would leave a pair of markers around nothing, so it gets none.
  if (!mitVerweisen_ || drawing->Commands().empty()) {
    Haenge(drawing->Commands());
    return;
  }
  Neu(K::VerweisAnfang).Verweis = drawing;
  Haenge(drawing->Commands());
  Neu(K::VerweisEnde);
}

void DrawingContext::PushTransform(const Matrix& transform) {
  Neu(K::PushTransform).Transform = transform;
  ++tiefe_;
  // Stored after the increment, so Pop can compare the entry with tiefe_ before it decrements. Two
  // nested mirrors leave two entries and cancel out; a NaN determinant leaves none.
  if (transform.Determinant() < 0) spiegelstufen_.push_back(tiefe_);
}

void DrawingContext::PushClip(const std::shared_ptr<const PathGeometry>& clip) {
  if (!clip) throw basis::ArgumentNullFehler("clip");
  Neu(K::PushClip).Geometry = clip;
  ++tiefe_;
}

void DrawingContext::PushClip(const Rect& clip) { PushClip(RechteckGeometrie(clip)); }

void DrawingContext::PushOpacity(double o) {
  if (std::isnan(o) || o < 0) o = 0;
  if (o > 1) o = 1;
  Neu(K::PushOpacity).Opacity = o;
  ++tiefe_;
}

void DrawingContext::Pop() {
  if (tiefe_ == 0) throw basis::OperationFehler("Pop ohne vorheriges Push.");
  Neu(K::Pop);
  if (!spiegelstufen_.empty() && spiegelstufen_.back() == tiefe_) spiegelstufen_.pop_back();
  --tiefe_;
}

std::shared_ptr<DrawingList> DrawingContext::Close() {
  // Thrown before anything is touched: the recording can still receive its missing Pops and be
  // closed again.
  if (tiefe_ != 0) throw basis::OperationFehler(std::to_string(tiefe_) + " Push ohne passendes Pop.");
  std::shared_ptr<DrawingList> ergebnis;
  if (zielliste_) {
    zielliste_->Uebernimm(puffer_);
    ergebnis = std::move(zielliste_);
    zielliste_.reset();
  } else {
    std::vector<DrawingCommand> kopie(puffer_.begin(), puffer_.end());
    for (DrawingCommand& b : kopie) {
      // A pooled geometry is rewritten when its own list is recorded again, so the separate list
      // takes a copy.
      if (b.Geometry && b.Geometry->IstEigen()) b.Geometry = b.Geometry->Kopie();
      // A changeable solid brush is replaced by a fixed one with its present colour; other brushes
      // are shared.
      if (const auto* s = dynamic_cast<const SolidColorBrush*>(b.Brush.get()); s && s->Veraenderlich())
        b.Brush = std::make_shared<const SolidColorBrush>(s->Color());
    }
    ergebnis = std::make_shared<DrawingList>(std::move(kopie));
  }
  // The base mirroring starts afresh with each recording, while bildwahl_ and mitVerweisen_ stay
  // as set.
  puffer_.clear();
  gespiegelt_ = false;
  return ergebnis;
}

}  // namespace varnek::ui
