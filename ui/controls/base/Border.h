#pragma once
// A background and a frame with rounded corners around one child, which it keeps inside the
// frame and a padding. Both shapes are reusable path buffers, rewritten only when their key
// changed, so that drawing an unchanged border allocates nothing.
#include <memory>

#include "ui/core/FrameworkElement.h"
#include "ui/graphics/Brush.h"
#include "ui/graphics/CornerRadius.h"
#include "ui/graphics/PathGeometry.h"
#include "ui/graphics/Thickness.h"

namespace varnek::ui {

class Border : public FrameworkElement {
public:
  VARNEK_TYP(Border, FrameworkElement)

private:
  static void ZeichenRueckruf(VarnekObject& o, const std::shared_ptr<const Brush>&,
                              const std::shared_ptr<const Brush>&) {
    static_cast<Visual&>(o).InvalidateVisual();
  }
  static void DickeRueckruf(VarnekObject& o, const Thickness&, const Thickness&) {
    static_cast<UIElement&>(o).Markiere(true);
    static_cast<Visual&>(o).InvalidateVisual();
  }
  static void EckenRueckruf(VarnekObject& o, const ui::CornerRadius&, const ui::CornerRadius&) {
    static_cast<Visual&>(o).InvalidateVisual();
  }
  static void PolsterRueckruf(VarnekObject& o, const Thickness&, const Thickness&) {
    static_cast<UIElement&>(o).Markiere(true);
  }

public:
  // Every side finite and not negative.
  static bool IstRand(const Thickness& t) {
    return t.IstEndlich() && t.Left >= 0 && t.Top >= 0 && t.Right >= 0 && t.Bottom >= 0;
  }
  // Side by side; a sum beyond the largest finite double stays at it.
  static Thickness Summe(const Thickness& a, const Thickness& b);
  static double Saettige(double wert);

  static inline VarnekProperty<std::shared_ptr<const Brush>>* const BackgroundProperty =
      VarnekProperty<std::shared_ptr<const Brush>>::Register<Border>(
          "Background", PropertyMetadata<std::shared_ptr<const Brush>>(nullptr).MitGeaendert(&ZeichenRueckruf));
  static inline VarnekProperty<std::shared_ptr<const Brush>>* const BorderBrushProperty =
      VarnekProperty<std::shared_ptr<const Brush>>::Register<Border>(
          "BorderBrush", PropertyMetadata<std::shared_ptr<const Brush>>(nullptr).MitGeaendert(&ZeichenRueckruf));
  static inline VarnekProperty<Thickness>* const BorderThicknessProperty = VarnekProperty<Thickness>::Register<Border>(
      "BorderThickness", PropertyMetadata<Thickness>(Thickness{}).MitPruefe(&IstRand).MitGeaendert(&DickeRueckruf));
  static inline VarnekProperty<ui::CornerRadius>* const CornerRadiusProperty =
      VarnekProperty<ui::CornerRadius>::Register<Border>(
          "CornerRadius", PropertyMetadata<ui::CornerRadius>(ui::CornerRadius{})
                              .MitPruefe([](const ui::CornerRadius& r) { return r.IstGueltig(); })
                              .MitGeaendert(&EckenRueckruf));
  static inline VarnekProperty<Thickness>* const PaddingProperty = VarnekProperty<Thickness>::Register<Border>(
      "Padding", PropertyMetadata<Thickness>(Thickness{}).MitPruefe(&IstRand).MitGeaendert(&PolsterRueckruf));

  std::shared_ptr<const Brush> Background() const { return GetValue(BackgroundProperty); }
  void SetBackground(std::shared_ptr<const Brush> b) { SetValue(BackgroundProperty, std::move(b)); }
  std::shared_ptr<const Brush> BorderBrush() const { return GetValue(BorderBrushProperty); }
  void SetBorderBrush(std::shared_ptr<const Brush> b) { SetValue(BorderBrushProperty, std::move(b)); }
  Thickness BorderThickness() const { return GetValue(BorderThicknessProperty); }
  void SetBorderThickness(const Thickness& t) { SetValue(BorderThicknessProperty, t); }
  ui::CornerRadius CornerRadius() const { return GetValue(CornerRadiusProperty); }
  void SetCornerRadius(const ui::CornerRadius& r) { SetValue(CornerRadiusProperty, r); }
  Thickness Padding() const { return GetValue(PaddingProperty); }
  void SetPadding(const Thickness& t) { SetValue(PaddingProperty, t); }

  const std::shared_ptr<UIElement>& Child() const noexcept { return kind_; }
  void SetChild(std::shared_ptr<UIElement> kind);

  // The background shape for the current size and radii.
  const std::shared_ptr<PathGeometry>& Flaeche();
  // The frame shape, or none when the border has no thickness.
  std::shared_ptr<PathGeometry> Ring();

  // A solid brush of alpha 0: drawn as nothing, though it still takes pointer input.
  static bool IstDurchsichtig(const Brush* pinsel);

  // How many times a shape was rewritten; for tests of the buffers' reuse.
  std::int64_t Neuaufbauten() const noexcept { return neuaufbauten_; }

protected:
  void OnRender(DrawingContext& kontext) override;
  bool HitTestCore(Point punkt) override;
  Size MeasureOverride(Size verfuegbar) override;
  Size ArrangeOverride(Size endgroesse) override;

private:
  struct FlaechenSchluessel {
    double Breite = 0, Hoehe = 0;
    ui::CornerRadius Radien;
    bool Gueltig = false;
    bool Rund = false;
  };
  struct RingSchluessel {
    double Breite = 0, Hoehe = 0;
    Thickness Dicke;
    ui::CornerRadius Radien;
    bool Gueltig = false;
    bool Rund = false;
  };

  std::shared_ptr<UIElement> kind_;
  std::shared_ptr<PathGeometry> flaeche_;
  FlaechenSchluessel flaechenSchluessel_;
  std::shared_ptr<PathGeometry> ring_;
  RingSchluessel ringSchluessel_;
  std::int64_t neuaufbauten_ = 0;
};

}  // namespace varnek::ui
