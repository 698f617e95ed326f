/*
 * Declares the shape's properties with their checks and callbacks, and the caches these callbacks
 * mark as stale. A derived class supplies BaueGerendert and calls GeometrieGeaendert when its own
 * inputs change; pen, clip, ink bounds, drawing and hit testing are handled here. The cached
 * values are plain members without a lock, so everything but the inner Wache belongs to the owner
 * thread.
 */
#pragma once
// The base of elements that draw one geometry with a fill and a stroke, stretched into their
// slot. Pen, geometry, clip and ink bounds are cached and rebuilt only when what they depend
// on changed. A dash list changing on another thread reaches the shape through flags taken
// on its own thread.
#include <atomic>
#include <cmath>
#include <memory>
#include <optional>
#include <vector>

#include "ui/controls/base/Stretch.h"
#include "ui/core/FrameworkElement.h"
#include "ui/graphics/Brush.h"
#include "ui/graphics/DoubleCollection.h"
#include "ui/graphics/PathGeometry.h"
#include "ui/graphics/Pen.h"

namespace varnek::ui {

class Dispatcher;

class Shape : public FrameworkElement {
public:
  VARNEK_TYP(Shape, FrameworkElement)
  static constexpr double HoechsteStrichbreite = 10000;

private:
  using Pinsel = std::shared_ptr<const Brush>;
  using Muster = std::shared_ptr<DoubleCollection>;
  // Gives StiftRueckruf the signature that each property type asks for. It serves the properties
  // that change the pen but not the layout.
  template <typename T>
  static void NeuerStift(VarnekObject& o, const T&, const T&) {
    StiftRueckruf(o);
  }
  // The callbacks are declared ahead of the properties because the initialisers of static members
  // can use only names already declared in the class.
  static void StiftRueckruf(VarnekObject& o);
  static void FillRueckruf(VarnekObject& o, const Pinsel&, const Pinsel&);
  static void StrokeRueckruf(VarnekObject& o, const Pinsel& alt, const Pinsel& neu);
  static void DickeRueckruf(VarnekObject& o, const double&, const double&);
  static void MusterRueckruf(VarnekObject& o, const Muster& alt, const Muster& neu);
  static void StretchRueckruf(VarnekObject& o, const ui::Stretch&, const ui::Stretch&);

public:
  // Both 0 and the maximum are allowed. NaN fails the comparisons and infinity the upper bound, so
  // neither gets into layout.
  static bool IstStrichbreite(const double& v) { return v >= 0 && v <= HoechsteStrichbreite; }

  // The fill is read at drawing time and is in no cache, so its callback asks just for a redraw.
  static inline VarnekProperty<Pinsel>* const FillProperty =
      VarnekProperty<Pinsel>::Register<Shape>("Fill", PropertyMetadata<Pinsel>(nullptr).MitGeaendert(&FillRueckruf));
  static inline VarnekProperty<Pinsel>* const StrokeProperty = VarnekProperty<Pinsel>::Register<Shape>(
      "Stroke", PropertyMetadata<Pinsel>(nullptr).MitGeaendert(&StrokeRueckruf));
  static inline VarnekProperty<double>* const StrokeThicknessProperty = VarnekProperty<double>::Register<Shape>(
      "StrokeThickness", PropertyMetadata<double>(1.0).MitPruefe(&IstStrichbreite).MitGeaendert(&DickeRueckruf));
  // The list can change its contents without a write to this property, so the callback also moves
  // the shape's observer from the old list to the new one.
  static inline VarnekProperty<Muster>* const StrokeDashArrayProperty = VarnekProperty<Muster>::Register<Shape>(
      "StrokeDashArray", PropertyMetadata<Muster>(nullptr).MitGeaendert(&MusterRueckruf));
  // A negative offset is allowed; infinity and NaN are refused.
  static inline VarnekProperty<double>* const StrokeDashOffsetProperty = VarnekProperty<double>::Register<Shape>(
      "StrokeDashOffset", PropertyMetadata<double>(0.0)
                              .MitPruefe([](const double& v) { return std::isfinite(v); })
                              .MitGeaendert(&NeuerStift<double>));
  // The range check refuses numbers cast to the enum that name no join; the line cap below does
  // the same.
  static inline VarnekProperty<PenLineJoin>* const StrokeLineJoinProperty =
      VarnekProperty<PenLineJoin>::Register<Shape>(
          "StrokeLineJoin",
          PropertyMetadata<PenLineJoin>(PenLineJoin::Miter)
              .MitPruefe([](const PenLineJoin& j) { return j >= PenLineJoin::Miter && j <= PenLineJoin::Round; })
              .MitGeaendert(&NeuerStift<PenLineJoin>));
  // Below 1 a value is refused. The limit also scales the ink bounds of miter joins, so a large
  // one widens the area to redraw.
  static inline VarnekProperty<double>* const StrokeMiterLimitProperty = VarnekProperty<double>::Register<Shape>(
      "StrokeMiterLimit", PropertyMetadata<double>(10.0)
                              .MitPruefe([](const double& v) { return std::isfinite(v) && v >= 1; })
                              .MitGeaendert(&NeuerStift<double>));
  static inline VarnekProperty<PenLineCap>* const StrokeLineCapProperty = VarnekProperty<PenLineCap>::Register<Shape>(
      "StrokeLineCap",
      PropertyMetadata<PenLineCap>(PenLineCap::Flat)
          .MitPruefe([](const PenLineCap& c) { return c >= PenLineCap::Flat && c <= PenLineCap::Round; })
          .MitGeaendert(&NeuerStift<PenLineCap>));
  // Stretch decides whether there is a geometry at all: with the default None nothing is drawn
  // until it is set.
  static inline VarnekProperty<ui::Stretch>* const StretchProperty = VarnekProperty<ui::Stretch>::Register<Shape>(
      "Stretch", PropertyMetadata<ui::Stretch>(ui::Stretch::None)
                     .MitPruefe([](const ui::Stretch& s) { return static_cast<std::uint8_t>(s) < 4; })
                     .MitGeaendert(&StretchRueckruf));

  ~Shape() override;

  Pinsel Fill() const { return GetValue(FillProperty); }
  void SetFill(Pinsel b) { SetValue(FillProperty, std::move(b)); }
  Pinsel Stroke() const { return GetValue(StrokeProperty); }
  void SetStroke(Pinsel b) { SetValue(StrokeProperty, std::move(b)); }
  double StrokeThickness() const { return GetValue(StrokeThicknessProperty); }
  void SetStrokeThickness(double v) { SetValue(StrokeThicknessProperty, v); }
  Muster StrokeDashArray() const { return GetValue(StrokeDashArrayProperty); }
  void SetStrokeDashArray(Muster m) { SetValue(StrokeDashArrayProperty, std::move(m)); }
  double StrokeDashOffset() const { return GetValue(StrokeDashOffsetProperty); }
  void SetStrokeDashOffset(double v) { SetValue(StrokeDashOffsetProperty, v); }
  PenLineJoin StrokeLineJoin() const { return GetValue(StrokeLineJoinProperty); }
  void SetStrokeLineJoin(PenLineJoin v) { SetValue(StrokeLineJoinProperty, v); }
  double StrokeMiterLimit() const { return GetValue(StrokeMiterLimitProperty); }
  void SetStrokeMiterLimit(double v) { SetValue(StrokeMiterLimitProperty, v); }
  PenLineCap StrokeLineCap() const { return GetValue(StrokeLineCapProperty); }
  void SetStrokeLineCap(PenLineCap v) { SetValue(StrokeLineCapProperty, v); }
  ui::Stretch Stretch() const { return GetValue(StretchProperty); }
  void SetStretch(ui::Stretch v) { SetValue(StretchProperty, v); }

  // The stroke thickness when there is a stroke, else 0.
  double Wirksam() const;
  // Null without a stroke or with a thickness of 0. The pen is built on the first call after a
  // change, not on the change itself.
  std::shared_ptr<const Pen> HoleStift();
  // A rectangle from (0, 0) in the arranged size, kept until that size changes. It is the clip for
  // UniformToFill.
  std::shared_ptr<const PathGeometry> HoleBeschnitt();
  // Null before the first arrange and for Stretch None, so callers have to check it.
  const std::shared_ptr<const PathGeometry>& Gerendert() const noexcept { return geometrie_; }
  const Rect& Tinte() const noexcept { return tinte_; }
  // Counts the geometry builds, and the next one the pens built, which shows whether the caches
  // hold.
  std::uint64_t Geometriebauten() const noexcept { return bauten_; }
  std::uint64_t Stiftbauten() const noexcept { return stiftbauten_; }

  // The layout area of a size: none for Stretch None.
  static std::optional<Rect> Flaeche(Size groesse, double dicke, ui::Stretch stretch);

  // Needed when anything else that BaueGerendert reads has changed. Without it, an arrange with
  // the same size, stretch and thickness keeps the old geometry.
  void GeometrieGeaendert();
  // With nullWechsel the shape is measured again as well, since the effective thickness may have
  // changed.
  void StiftGeaendert(bool nullWechsel);
  void MusterGeaendert(const Muster& alt, const Muster& neu);
  // Applies the changes noted from other threads; on the owner thread only.
  void VerarbeiteFremde();

protected:
  Shape();

  // The area is already smaller by the stroke thickness and moved in by half of it, so the outline
  // goes on its edge. Null is allowed and draws nothing.
  virtual std::shared_ptr<const PathGeometry> BaueGerendert(const Rect& flaeche) = 0;

  void OnRender(DrawingContext& kontext) override;
  bool HitTestCore(Point punkt) override;
  Rect Zeichenbereich() const override;
  Size MeasureOverride(Size verfuegbar) override;
  Size ArrangeOverride(Size endgroesse) override;

private:
  class Wache;
  // The flag alone would not do: HoleStift sets it again at the end of a build. Starting at
  // version 7 and ending at 8 tells it that the pen is already out of date.
  void StiftNeu() noexcept {
    stiftGueltig_ = false;
    ++stiftVersion_;
  }
  void NeueTinte();
  void Verarbeite(bool stift, bool geometrie);

  // The shape keeps the strong pointer while queued calls hold weak ones, so a call that comes
  // after the shape's end finds nothing.
  std::shared_ptr<Wache> wache_;
  std::shared_ptr<const Pen> stift_;
  bool stiftGueltig_ = false;
  std::uint64_t stiftVersion_ = 0;
  std::uint64_t stiftbauten_ = 0;
  // Holds the dash lengths copied out of the list for building the pen.
  std::vector<double> muster_;

  std::shared_ptr<const PathGeometry> geometrie_;
  bool geometrieGueltig_ = false;
  std::uint64_t geometrieVersion_ = 0;
  std::uint64_t bauten_ = 0;
  // The inputs of the last geometry build. Arrange compares them exactly, and the valid flag must
  // be set too before the geometry is used again.
  struct Schluessel {
    double Dicke = -1;
    std::uint64_t Version = 0;
    ui::Stretch Art = ui::Stretch::None;
    double Breite = -1;
    double Hoehe = -1;
  } schluessel_;
  Size letzte_{};

  std::shared_ptr<PathGeometry> beschnitt_;
  // No arranged size is negative, so the first request builds the clip.
  Size beschnittFuer_{-1, -1};
  // The reach of geometry and stroke in the shape's own coordinates, empty when there is nothing
  // to add to the drawing area.
  Rect tinte_{};
};

}  // namespace varnek::ui
