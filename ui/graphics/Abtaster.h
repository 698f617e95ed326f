#pragma once
// The paint of one fill: prepared once from a brush or bitmap and the transform in force,
// then asked for the premultiplied colour at device positions (pixel centres).
#include <cstdint>
#include <memory>

#include "ui/graphics/Bildstufen.h"
#include "ui/graphics/BitmapSource.h"
#include "ui/graphics/Brush.h"
#include "ui/graphics/Farbe4.h"
#include "ui/graphics/Gitterindex.h"
#include "ui/graphics/Matrix.h"
#include "ui/graphics/Verlaufstabelle.h"

namespace varnek::ui {

enum class BitmapScalingMode : std::uint8_t;

struct Abtaster {
  enum Arten : std::uint8_t { Voll = 0, Linear = 1, Radial = 2, Bild = 3, Kegel = 4, Gitter = 5 };

  const GradientBrush* Verlauf = nullptr;
  std::shared_ptr<const Verlaufstabelle> Tabelle;
  const Bildstufe* Stufe1 = nullptr;
  const Bildstufe* Stufe2 = nullptr;
  std::shared_ptr<const Gitterindex> Netz;
  std::shared_ptr<const Bildstufen> Stufen;
  double P1 = 0, P2 = 0, P3 = 0, P4 = 0;
  double Kx = 0, Ky = 0, Kr = 0;
  Farbe4 Farbwert;
  float Anteil = 0;
  std::uint8_t Art = Voll;
  bool Glatt = false;
  bool VorAnfang = false;
  bool NachEnde = false;
  Matrix Umkehr = Matrix::Identity;

  // False, with a cleared sampler, for a missing brush or one of an unknown kind.
  static bool Erzeuge(const std::shared_ptr<const Brush>& pinsel, const Matrix& m, Abtaster& aus);
  // False when m cannot be inverted. The bitmap must outlive the sampler.
  static bool ErzeugeBild(const std::shared_ptr<const BitmapSource>& bild, const Matrix& m, BitmapScalingMode modus,
                          Abtaster& aus);
  Farbe4 Farbe(double x, double y) const {
    if (Art == Voll) return Farbwert;
    if (Art == Linear && Tabelle) {
      const double t = x * P1 + y * P2 + P3;
      if (t >= 0 ? (t <= 1 || NachEnde) : (t < 0 && VorAnfang)) return Tabelle->Vormultipliziert(t);
    }
    return FarbeAllgemein(x, y);
  }
  static Farbe4 Vormultipliziert(Color c);
  // The table entries Farbe picks for the n pixel centres (x0 + i + 0.5, y + 0.5), −1 where it
  // gives no paint. False, writing nothing, when the colours do not come from the table.
  bool Tabellenplaetze(std::int32_t x0, std::int32_t y, std::int32_t n, std::int32_t* aus) const;

  double KegelPosition(double p, double q) const;

private:
  Farbe4 FarbeAllgemein(double x, double y) const;
  Farbe4 BildFarbe(double x, double y) const;
  Farbe4 Taste(const Bildstufe& stufe, double u, double v) const;
  bool Gilt(double t) const;
};

}  // namespace varnek::ui
