#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "ui/graphics/Brush.h"
#include "ui/graphics/Farbe4.h"

namespace varnek::ui {

// 1,024 straight colours of a gradient brush, built once per brush; none when the stops
// change faster than 1,024 entries can follow (the sampler then computes every pixel exactly).
class Verlaufstabelle {
public:
  static constexpr int Groesse = 1024;

  explicit Verlaufstabelle(const GradientBrush& verlauf);
  // The brush's table; the entry lives exactly as long as the brush.
  static std::shared_ptr<const Verlaufstabelle> Fuer(const std::shared_ptr<const GradientBrush>& verlauf);

  Color Farbe(double position) const;
  // The same entry, premultiplied once for all pixels.
  const Farbe4& Vormultipliziert(double position) const { return vormultipliziert_[Index(position)]; }
  const std::vector<Color>& Eintraege() const { return eintraege_; }
  const std::vector<Farbe4>& Vormultiplizierte() const { return vormultipliziert_; }
  // Per entry the finished pixel of an opaque entry (what source-over at full coverage writes
  // whatever lies below), 0 for a translucent one: fills then copy instead of blending.
  const std::vector<std::uint32_t>& Deckend() const { return deckend_; }
  double Anfang() const { return anfang_; }
  double Massstab() const { return massstab_; }

private:
  std::size_t Index(double t) const {
    const double k = (t - anfang_) * massstab_ + 0.5;
    if (!(k > 0)) return 0;
    return static_cast<std::size_t>(k < 1023.0 ? k : 1023.0);
  }

  std::vector<Color> eintraege_;
  std::vector<Farbe4> vormultipliziert_;
  std::vector<std::uint32_t> deckend_;
  double anfang_ = 0;
  double massstab_ = 0;
};

}  // namespace varnek::ui
