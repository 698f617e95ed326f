#pragma once
// Paint descriptions. Brushes have no equality of their own: two are equal only when they
// are the same object. Kinds are told apart by their exact type.
#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "ui/graphics/Color.h"
#include "ui/graphics/DoppelGleich.h"
#include "ui/graphics/Point.h"

namespace varnek::ui {

class Brush {
public:
  virtual ~Brush() = default;
  Brush(const Brush&) = delete;
  Brush& operator=(const Brush&) = delete;
  // The kind's name, for text forms of records that refer to a brush.
  std::string_view Typname() const { return typname_; }

protected:
  explicit Brush(std::string_view typname) : typname_(typname) {}

private:
  std::string_view typname_;
};

class SolidColorBrush final : public Brush {
public:
  explicit SolidColorBrush(ui::Color farbe) : Brush("SolidColorBrush"), farbe_(farbe) {}
  // A brush whose colour the animation machinery rewrites in place.
  static std::shared_ptr<SolidColorBrush> Veraenderliche(ui::Color farbe);

  ui::Color Color() const { return farbe_; }
  bool Veraenderlich() const { return veraenderlich_; }
  // Only a changeable brush may be rewritten; everybody else relies on brushes never changing.
  void SetColor(ui::Color farbe);

private:
  ui::Color farbe_;
  bool veraenderlich_ = false;
};

struct GradientStop {
  double Offset = 0;
  ui::Color Color;

  bool operator==(const GradientStop& o) const { return GleichOderNaN(Offset, o.Offset) && Color == o.Color; }
  std::size_t Hash() const { return HashVerbinde(HashDouble(Offset), Color.Hash()); }
  std::string Text() const;
};

class GradientBrush : public Brush {
public:
  const std::vector<GradientStop>& Stops() const { return stops_; }
  // Whether positions below 0 and above 1 take the end colours (else transparent).
  bool VorAnfang() const { return vorAnfang_; }
  bool NachEnde() const { return nachEnde_; }
  void SetVorAnfang(bool wert) { vorAnfang_ = wert; }
  void SetNachEnde(bool wert) { nachEnde_ = wert; }

  // The straight colour at a position; equal offsets make a hard edge.
  ui::Color ColorAt(double position) const;

protected:
  GradientBrush(std::string_view typname, std::span<const GradientStop> stops);

private:
  std::vector<GradientStop> stops_;
  bool vorAnfang_ = true;
  bool nachEnde_ = true;
};

class LinearGradientBrush final : public GradientBrush {
public:
  LinearGradientBrush(std::span<const GradientStop> stops, Point startpunkt, Point endpunkt)
      : GradientBrush("LinearGradientBrush", stops), start_(startpunkt), ende_(endpunkt) {}
  Point Startpunkt() const { return start_; }
  Point Endpunkt() const { return ende_; }

private:
  Point start_, ende_;
};

// Plain radial when Ursprung equals Mitte and Ursprungsradius is 0, else two-point conical.
class RadialGradientBrush final : public GradientBrush {
public:
  RadialGradientBrush(std::span<const GradientStop> stops, Point mitte, double radiusX, double radiusY)
      : GradientBrush("RadialGradientBrush", stops), mitte_(mitte), ursprung_(mitte), rx_(radiusX), ry_(radiusY) {}
  Point Mitte() const { return mitte_; }
  double RadiusX() const { return rx_; }
  double RadiusY() const { return ry_; }
  Point Ursprung() const { return ursprung_; }
  double Ursprungsradius() const { return ursprungsradius_; }
  void SetUrsprung(Point p) { ursprung_ = p; }
  // In units of the radii.
  void SetUrsprungsradius(double r) { ursprungsradius_ = r; }

private:
  Point mitte_, ursprung_;
  double rx_, ry_;
  double ursprungsradius_ = 0;
};

struct MeshTriangle {
  Point A;
  ui::Color ColorA;
  Point B;
  ui::Color ColorB;
  Point C;
  ui::Color ColorC;

  bool operator==(const MeshTriangle&) const = default;
  std::size_t Hash() const;
  std::string Text() const;
};

class MeshGradientBrush final : public Brush {
public:
  explicit MeshGradientBrush(std::vector<MeshTriangle> dreiecke)
      : Brush("MeshGradientBrush"), dreiecke_(std::move(dreiecke)) {}
  const std::vector<MeshTriangle>& Dreiecke() const { return dreiecke_; }

private:
  std::vector<MeshTriangle> dreiecke_;
};

}  // namespace varnek::ui
