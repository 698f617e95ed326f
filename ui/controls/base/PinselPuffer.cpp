/*
 * Hands out solid brushes that are recoloured in place: two alternate as the mix of successive
 * frames, a third holds a start colour. Zwischen and Meide share one flag for whose turn it is,
 * and FestAnfang keeps a start from changing when a frame brush is next recoloured.
 */
#include "ui/controls/base/PinselPuffer.h"

namespace varnek::ui {

namespace {

const SolidColorBrush* AlsVollfarbe(const Brush* b) { return dynamic_cast<const SolidColorBrush*>(b); }

}  // namespace

PinselPuffer::PinselPuffer()
    : erster_(SolidColorBrush::Veraenderliche(Color{})),
      zweiter_(SolidColorBrush::Veraenderliche(Color{})),
      startpinsel_(SolidColorBrush::Veraenderliche(Color{})) {}

const std::shared_ptr<SolidColorBrush>& PinselPuffer::Zwischen(Color farbe) {
  const std::shared_ptr<SolidColorBrush>& pinsel = zweiterDran_ ? zweiter_ : erster_;
  zweiterDran_ = !zweiterDran_;
  pinsel->SetColor(farbe);
  return pinsel;
}

bool PinselPuffer::Gehoert(const Brush* pinsel) const noexcept {
  return pinsel && (pinsel == erster_.get() || pinsel == zweiter_.get() || pinsel == startpinsel_.get());
}

// Any other pointer, null included, leaves the turn as it was.
void PinselPuffer::Meide(const Brush* pinsel) noexcept {
  if (pinsel == erster_.get())
    zweiterDran_ = true;
  else if (pinsel == zweiter_.get())
    zweiterDran_ = false;
}

Pinsel PinselPuffer::FestAnfang(const Pinsel& pinsel) {
  const SolidColorBrush* s = AlsVollfarbe(pinsel.get());
  if (!s || !s->Veraenderlich() || s == startpinsel_.get()) return pinsel;
  // A later Zwischen will recolour this frame brush, so its present colour is saved in the start
  // brush, without allocating.
  if (Gehoert(s)) {
    startpinsel_->SetColor(s->Color());
    return startpinsel_;
  }
  return std::make_shared<SolidColorBrush>(s->Color());
}

Pinsel PinselPuffer::FestZiel(const Pinsel& pinsel) {
  const SolidColorBrush* s = AlsVollfarbe(pinsel.get());
  if (!s || !s->Veraenderlich()) return pinsel;
  return std::make_shared<SolidColorBrush>(s->Color());
}

}  // namespace varnek::ui
