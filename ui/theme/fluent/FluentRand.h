#pragma once
// The outline ring of the Fluent controls: one thickness, its lowest 3 units shading into a
// second colour (the raised lower edge of buttons and fields). The ring's path is a reusable
// buffer rewritten only when size, thickness or radii change, and the gradients live in a
// small round-robin cache, so that hovering between two bottom colours allocates nothing.
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "ui/core/FrameworkElement.h"
#include "ui/graphics/Brush.h"
#include "ui/graphics/Color.h"
#include "ui/graphics/CornerRadius.h"
#include "ui/graphics/PathGeometry.h"

namespace varnek::ui {

class FluentRand : public FrameworkElement {
public:
  VARNEK_TYP(FluentRand, FrameworkElement)

private:
  template <typename T>
  static void Neu(VarnekObject& o, const T&, const T&) {
    static_cast<Visual&>(o).InvalidateVisual();
  }

public:
  static inline VarnekProperty<std::shared_ptr<const Brush>>* const RandProperty =
      VarnekProperty<std::shared_ptr<const Brush>>::Register<FluentRand>(
          "Rand",
          PropertyMetadata<std::shared_ptr<const Brush>>(nullptr).MitGeaendert(&Neu<std::shared_ptr<const Brush>>));
  static inline VarnekProperty<std::shared_ptr<const Brush>>* const UntenProperty =
      VarnekProperty<std::shared_ptr<const Brush>>::Register<FluentRand>(
          "Unten",
          PropertyMetadata<std::shared_ptr<const Brush>>(nullptr).MitGeaendert(&Neu<std::shared_ptr<const Brush>>));
  static inline VarnekProperty<ui::CornerRadius>* const CornerRadiusProperty =
      VarnekProperty<ui::CornerRadius>::Register<FluentRand>(
          "CornerRadius", PropertyMetadata<ui::CornerRadius>(ui::CornerRadius{})
                              .MitPruefe([](const ui::CornerRadius& r) { return r.IstGueltig(); })
                              .MitGeaendert(&Neu<ui::CornerRadius>));
  static inline VarnekProperty<double>* const DickeProperty = VarnekProperty<double>::Register<FluentRand>(
      "Dicke", PropertyMetadata<double>(1.0)
                   .MitPruefe([](const double& d) { return std::isfinite(d) && d >= 0; })
                   .MitGeaendert(&Neu<double>));

  static constexpr int HoechsteVerlaeufe = 64;

  // The gradient cache holds 1 to 64 entries (the templates use 4).
  explicit FluentRand(int verlaeufe = 4);

  std::shared_ptr<const Brush> Rand() const { return GetValue(RandProperty); }
  void SetRand(std::shared_ptr<const Brush> b) { SetValue(RandProperty, std::move(b)); }
  std::shared_ptr<const Brush> Unten() const { return GetValue(UntenProperty); }
  void SetUnten(std::shared_ptr<const Brush> b) { SetValue(UntenProperty, std::move(b)); }
  ui::CornerRadius CornerRadius() const { return GetValue(CornerRadiusProperty); }
  void SetCornerRadius(const ui::CornerRadius& r) { SetValue(CornerRadiusProperty, r); }
  double Dicke() const { return GetValue(DickeProperty); }
  void SetDicke(double d) { SetValue(DickeProperty, d); }

  // The vertical gradient from the top colour down to the bottom colour over the last 3 units
  // of the height, from the cache when an entry matches, else made into the next slot.
  std::shared_ptr<const LinearGradientBrush> Verlauf(Color oben, Color unten, double hoehe);

  int Verlaufsplaetze() const noexcept { return static_cast<int>(verlaeufe_.size()); }
  // How many gradients were made and how many times the ring was rewritten; for tests.
  std::int64_t GemachteVerlaeufe() const noexcept { return gemachteVerlaeufe_; }
  std::int64_t Neuaufbauten() const noexcept { return neuaufbauten_; }

protected:
  void OnRender(DrawingContext& kontext) override;
  bool HitTestCore(Point) override { return false; }

private:
  struct Verlaufseintrag {
    std::shared_ptr<const LinearGradientBrush> Pinsel;
    double Hoehe = 0;
    Color Oben{}, Unten{};
  };
  struct Ringschluessel {
    double Dicke = 0, Breite = 0, Hoehe = 0;
    ui::CornerRadius Radien;
    bool Gueltig = false;
    bool Rund = false;
  };

  std::vector<Verlaufseintrag> verlaeufe_;
  std::size_t naechster_ = 0;
  std::shared_ptr<PathGeometry> ring_;
  Ringschluessel schluessel_;
  std::int64_t gemachteVerlaeufe_ = 0;
  std::int64_t neuaufbauten_ = 0;
};

}  // namespace varnek::ui
