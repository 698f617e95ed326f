#pragma once
// An icon drawn from a geometry: a square of the theme's icon size, the geometry scaled to fit
// and centred, filled in the foreground or the icon colour of its enabled state, mirrored in
// right-to-left layouts when the icon points in a reading direction.
#include <memory>
#include <optional>

#include "ui/controls/base/TextElement.h"
#include "ui/core/FrameworkElement.h"
#include "ui/graphics/PathGeometry.h"

namespace varnek::ui {

class PathIcon : public FrameworkElement {
public:
  VARNEK_TYP(PathIcon, FrameworkElement)

private:
  template <typename T>
  static void Zeichnen(VarnekObject& o, const T&, const T&) {
    static_cast<Visual&>(o).InvalidateVisual();
  }
  static void GroesseRueckruf(VarnekObject& o, const double&, const double&);

public:
  static bool IstEntwurfsgroesse(const double& v) { return std::isfinite(v) && v > 0; }
  static constexpr double kStandardGroesse = 16;
  static constexpr double kHoechstGroesse = 1000;

  using Geometrie = std::shared_ptr<const PathGeometry>;
  static inline VarnekProperty<Geometrie>* const DataProperty = VarnekProperty<Geometrie>::Register<PathIcon>(
      "Data", PropertyMetadata<Geometrie>(nullptr).MitGeaendert(&Zeichnen<Geometrie>));
  static inline VarnekProperty<std::optional<bool>>* const MirrorInRightToLeftProperty =
      VarnekProperty<std::optional<bool>>::Register<PathIcon>(
          "MirrorInRightToLeft",
          PropertyMetadata<std::optional<bool>>(std::nullopt).MitGeaendert(&Zeichnen<std::optional<bool>>));
  // The edge of the square the geometry was drawn in.
  static inline VarnekProperty<double>* const EntwurfsgroesseProperty = VarnekProperty<double>::Register<PathIcon>(
      "Entwurfsgroesse",
      PropertyMetadata<double>(kStandardGroesse).MitPruefe(&IstEntwurfsgroesse).MitGeaendert(&GroesseRueckruf));
  static inline VarnekProperty<TextElement::Pinsel>* const ForegroundProperty = TextElement::ForegroundProperty;

  PathIcon();

  Geometrie Data() const { return GetValue(DataProperty); }
  void SetData(Geometrie g) { SetValue(DataProperty, std::move(g)); }
  std::optional<bool> MirrorInRightToLeft() const { return GetValue(MirrorInRightToLeftProperty); }
  void SetMirrorInRightToLeft(std::optional<bool> v) { SetValue(MirrorInRightToLeftProperty, v); }
  double Entwurfsgroesse() const { return GetValue(EntwurfsgroesseProperty); }
  void SetEntwurfsgroesse(double v) { SetValue(EntwurfsgroesseProperty, v); }
  TextElement::Pinsel Foreground() const { return GetValue(ForegroundProperty); }
  void SetForeground(TextElement::Pinsel p) { SetValue(ForegroundProperty, std::move(p)); }

  // The brush the geometry is filled with.
  TextElement::Pinsel Fuellung() const;
  // The square's edge the icon asks for.
  double Kante() const;
  bool BleibtUngespiegelt() const override;

protected:
  void OnRender(DrawingContext& kontext) override;
  Size MeasureOverride(Size verfuegbar) override;
  Size ArrangeOverride(Size endgroesse) override { return endgroesse; }

private:
  VarnekObject_Abmeldung aktiv_;
};

}  // namespace varnek::ui
