/*
 * Builds check mark, dash and arrow heads from points in a 20 by 20 design box and draws them
 * centred in the element. OnRender gets the geometry from Figur; both take their scale from Passe,
 * so line width and shape grow together. Figure and pen are kept between draws and rebuilt when
 * form, size or brush changes.
 */
#include "ui/theme/fluent/FluentGlyphe.h"

#include <algorithm>

#include "ui/graphics/DrawingContext.h"
#include "ui/graphics/PathBuilder.h"

namespace varnek::ui {

namespace {

struct Punkt {
  double X, Y;
};
constexpr Punkt haken[] = {{5.5, 10.5}, {8.5, 13.5}, {14.5, 6.5}};
constexpr Punkt strich[] = {{6, 10}, {14, 10}};
constexpr Punkt pfeile[4][3] = {
    {{10, 7.5}, {14, 12.5}, {6, 12.5}},  // up
    {{10, 12.5}, {6, 7.5}, {14, 7.5}},   // down
    {{7.5, 10}, {12.5, 6}, {12.5, 14}},  // left
    {{12.5, 10}, {7.5, 14}, {7.5, 6}},   // right
};

bool Gestrichen(GlyphenForm f) { return f == GlyphenForm::Haken || f == GlyphenForm::Strich; }

}  // namespace

// The smaller side sets the scale, the rest is split evenly: 32 by 20 gives scale 1, X 6 and Y 0.
FluentGlyphe::Einpassung FluentGlyphe::Passe(double breite, double hoehe) {
  const double s = std::min(breite, hoehe) / 20;
  return {s, (breite - 20 * s) / 2, (hoehe - 20 * s) / 2};
}

// The index n - 3 needs the arrows to be the values 3 to 6, in the order of the table: up, down,
// left, right.
std::shared_ptr<PathGeometry> FluentGlyphe::Figur(GlyphenForm form, double breite, double hoehe) {
  const auto n = static_cast<std::uint8_t>(form);
  if (n == 0 || n > 6) return nullptr;
  const Einpassung e = Passe(breite, hoehe);
  // Written as a negation so that NaN is refused along with zero and negative scales.
  if (!(e.Skala > 0) || !std::isfinite(e.Skala)) return nullptr;
  std::span<const Punkt> punkte;
  if (form == GlyphenForm::Haken)
    punkte = haken;
  else if (form == GlyphenForm::Strich)
    punkte = strich;
  else
    punkte = pfeile[n - 3];
  PathBuilder b;
  b.MoveTo(e.X + e.Skala * punkte[0].X, e.Y + e.Skala * punkte[0].Y);
  for (std::size_t i = 1; i < punkte.size(); ++i) b.LineTo(e.X + e.Skala * punkte[i].X, e.Y + e.Skala * punkte[i].Y);
  if (!Gestrichen(form)) b.Close();
  return b.Build(FillRule::Nonzero);
}

void FluentGlyphe::OnRender(DrawingContext& kontext) {
  const std::shared_ptr<const Brush> pinsel = Fuellung();
  const GlyphenForm form = Form();
  if (!pinsel || form == GlyphenForm::Keine) return;
  const double w = Lage().Width, h = Lage().Height;
  if (!figur_ || figurForm_ != form || figurBreite_ != w || figurHoehe_ != h) {
    figur_ = Figur(form, w, h);
    figurForm_ = form;
    figurBreite_ = w;
    figurHoehe_ = h;
    // The pen's width depends on the size, so forgetting its brush forces a new pen below.
    stiftPinsel_ = nullptr;
  }
  if (!figur_) return;
  if (!Gestrichen(form)) {
    kontext.DrawGeometry(pinsel, nullptr, figur_);
    return;
  }
  if (!stift_ || stiftPinsel_ != pinsel.get()) {
    stift_ = std::make_shared<const Pen>(pinsel, 1.5 * Passe(w, h).Skala, PenLineJoin::Round, PenLineCap::Round, 10,
                                         std::span<const double>{}, 0);
    stiftPinsel_ = pinsel.get();
  }
  kontext.DrawGeometry(nullptr, stift_, figur_);
}

}  // namespace varnek::ui
