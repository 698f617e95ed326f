#pragma once
// The small glyphs of the Fluent templates, designed in a 20 × 20 box and scaled to the
// element's smaller side, centred: a check mark and a dash stroked, four arrow heads filled.
#include <cstdint>
#include <memory>

#include "ui/controls/more/GlyphenForm.h"
#include "ui/core/FrameworkElement.h"
#include "ui/graphics/Brush.h"
#include "ui/graphics/PathGeometry.h"
#include "ui/graphics/Pen.h"

namespace varnek::ui {

class FluentGlyphe : public FrameworkElement {
public:
  VARNEK_TYP(FluentGlyphe, FrameworkElement)

private:
  template <typename T>
  static void Neu(VarnekObject& o, const T&, const T&) {
    static_cast<Visual&>(o).InvalidateVisual();
  }

public:
  static inline VarnekProperty<GlyphenForm>* const FormProperty = VarnekProperty<GlyphenForm>::Register<FluentGlyphe>(
      "Form", PropertyMetadata<GlyphenForm>(GlyphenForm::Keine)
                  .MitPruefe([](const GlyphenForm& f) { return static_cast<std::uint8_t>(f) < 7; })
                  .MitGeaendert(&Neu<GlyphenForm>));
  static inline VarnekProperty<std::shared_ptr<const Brush>>* const FuellungProperty =
      VarnekProperty<std::shared_ptr<const Brush>>::Register<FluentGlyphe>(
          "Fuellung",
          PropertyMetadata<std::shared_ptr<const Brush>>(nullptr).MitGeaendert(&Neu<std::shared_ptr<const Brush>>));

  GlyphenForm Form() const { return GetValue(FormProperty); }
  void SetForm(GlyphenForm f) { SetValue(FormProperty, f); }
  std::shared_ptr<const Brush> Fuellung() const { return GetValue(FuellungProperty); }
  void SetFuellung(std::shared_ptr<const Brush> b) { SetValue(FuellungProperty, std::move(b)); }

  // The figure for a form in a box of that size (none for Keine or an empty box), and the
  // scale and offsets of the design box in it.
  static std::shared_ptr<PathGeometry> Figur(GlyphenForm form, double breite, double hoehe);
  struct Einpassung {
    double Skala, X, Y;
  };
  static Einpassung Passe(double breite, double hoehe);

protected:
  void OnRender(DrawingContext& kontext) override;
  bool HitTestCore(Point) override { return false; }

private:
  // The last figure and pen, kept while form, size and brush stay.
  std::shared_ptr<PathGeometry> figur_;
  std::shared_ptr<const Pen> stift_;
  GlyphenForm figurForm_ = GlyphenForm::Keine;
  double figurBreite_ = -1, figurHoehe_ = -1;
  const Brush* stiftPinsel_ = nullptr;
};

}  // namespace varnek::ui
