/*
 * Blends numbers, margins, colours and brushes from a start to an end at progress t. MischePinsel
 * reduces solid brushes to colours and has Mische blend them; other brushes switch over at the
 * halfway point. Zahl does not clamp, so numbers and margins extrapolate when t leaves 0 to 1.
 */
#include "ui/controls/base/Interpolationen.h"

#include <algorithm>
#include <cmath>

namespace varnek::ui {

namespace {

std::uint8_t Byte(double wert) {
  const double r = std::nearbyint(wert);
  return static_cast<std::uint8_t>(std::clamp(r, 0.0, 255.0));
}

}  // namespace

double Interpolationen::Zahl(const double& a, const double& b, double t) { return (b - a) * t + a; }

Pinsel Interpolationen::Pinselmischung(const Pinsel& a, const Pinsel& b, double t) {
  return MischePinsel(a, b, t, nullptr);
}

Thickness Interpolationen::Randmischung(const Thickness& a, const Thickness& b, double t) {
  return {Zahl(a.Left, b.Left, t), Zahl(a.Top, b.Top, t), Zahl(a.Right, b.Right, t), Zahl(a.Bottom, b.Bottom, t)};
}

Pinsel Interpolationen::MischePinsel(const Pinsel& a, const Pinsel& b, double t, PinselPuffer* puffer) {
  if (!a && !b) return nullptr;
  if (t >= 1) return b;
  if (t <= 0) return a;
  const SolidColorBrush* sa = dynamic_cast<const SolidColorBrush*>(a.get());
  const SolidColorBrush* sb = dynamic_cast<const SolidColorBrush*>(b.get());
  // NaN lands here too and shows the start.
  if ((a && !sa) || (b && !sb)) return t < 0.5 || std::isnan(t) ? a : b;
  // A missing brush counts as the other one's colour at alpha 0, so a fade changes only the
  // opacity.
  Color ca = sa ? sa->Color() : Color{0, sb->Color().R, sb->Color().G, sb->Color().B};
  Color cb = sb ? sb->Color() : Color{0, ca.R, ca.G, ca.B};
  const Color c = Mische(ca, cb, t);
  if (puffer) return puffer->Zwischen(c);
  return std::make_shared<SolidColorBrush>(c);
}

Color Interpolationen::Mische(Color a, Color b, double t) {
  // Written as a negation so that NaN becomes 0 too.
  if (!(t >= 0)) t = 0;
  if (t > 1) t = 1;
  const double alpha = a.A + (b.A - a.A) * t;
  // Returning here also keeps kanal from dividing by zero.
  if (alpha <= 0) return Color{};
  const auto kanal = [&](std::uint8_t x, std::uint8_t y) {
    // Channels are weighted by alpha: 200 at alpha 255 towards 0 at alpha 0 gives 25500 / 127.5 =
    // 200 halfway, not 100.
    const double p = static_cast<double>(x) * a.A;
    return Byte((p + (static_cast<double>(y) * b.A - p) * t) / alpha);
  };
  return Color{Byte(alpha), kanal(a.R, b.R), kanal(a.G, b.G), kanal(a.B, b.B)};
}

}  // namespace varnek::ui
