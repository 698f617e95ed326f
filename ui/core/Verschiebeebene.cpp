/*
 * Keeps a scroll layer's recording and pixel surface together and ties the layer to its viewer.
 * SetzeFlaeche and GibFrei give and take the pixels, while Melde gathers the dirty parts that
 * remain to be redrawn. The viewer's side creates the layer once and cuts both back pointers when
 * it goes or drops the layer.
 */
#include "ui/core/Verschiebeebene.h"

#include <algorithm>
#include <utility>

namespace varnek::ui {

Verschiebeebene::Verschiebeebene()
    : liste_(DrawingList::CreateReusable()), aufnahme_(std::make_unique<DrawingContext>()) {}

void Verschiebeebene::SetzeAufnahme(std::unique_ptr<DrawingContext> aufnahme) {
  if (aufnahme) aufnahme_ = std::move(aufnahme);
}

Rect Verschiebeebene::Schnitt(const Rect& a, const Rect& b) {
  const double x = std::max(a.X, b.X), y = std::max(a.Y, b.Y);
  const double r = std::min(a.X + a.Width, b.X + b.Width), u = std::min(a.Y + a.Height, b.Y + b.Height);
  // The negated test also sends NaN edges to the empty result; touching edges such as 10 and 10
  // count as no overlap.
  if (!(r > x && u > y)) return Rect{};
  return Rect{x, y, r - x, u - y};
}

void Verschiebeebene::Melde(const Rect& rect) {
  Rect r = rect;
  if (gueltigerBereich_.Width > 0 && gueltigerBereich_.Height > 0) r = Schnitt(r, gueltigerBereich_);
  schmutz_.Melde(r);
}

void Verschiebeebene::SetzeFlaeche(std::int32_t breite, std::int32_t hoehe, double skalierung) {
  auto flaeche = std::make_shared<PixelFlaeche>(breite, hoehe);
  // The bitmap shares the surface's pixel array, so later writes to the surface show in it without
  // a copy.
  bild_ = std::make_shared<BitmapSource>(breite, hoehe, flaeche->Pixelfeld(), 96.0, 96.0);
  flaeche_ = std::move(flaeche);
  skalierung_ = skalierung;
  groesse_ = Size{breite / skalierung, hoehe / skalierung};
  gueltig_ = false;
}

void Verschiebeebene::GibFrei() {
  bild_.reset();
  flaeche_.reset();
  gueltig_ = false;
  gueltigerBereich_ = Rect{};
}

IEbenentraeger::~IEbenentraeger() {
  if (ebene_) {
    ebene_->besitzer_ = nullptr;
    ebene_->traeger_ = nullptr;
  }
}

void IEbenentraeger::ErzeugeEbene() {
  if (ebene_) return;
  auto e = std::make_shared<Verschiebeebene>();
  e->besitzer_ = selbst_;
  e->traeger_ = this;
  ebene_ = std::move(e);
}

void IEbenentraeger::VerwirfEbene() {
  if (!ebene_) return;
  ebene_->GibFrei();
  ebene_->besitzer_ = nullptr;
  ebene_->traeger_ = nullptr;
  ebene_.reset();
}

}  // namespace varnek::ui
