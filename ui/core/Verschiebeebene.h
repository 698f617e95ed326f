#pragma once
// The scroll layer of a scroll viewer: the scrolled content's own recording and, once the
// window's renderer grants it pixels, a surface that keeps the content's pixels so that a scroll
// by whole pixels costs a shift and the exposed strips. The viewer creates the layer; the render
// walk records into it; the renderer fills its surface.
#include <cstdint>
#include <limits>
#include <memory>

#include "ui/core/Schmutzbereiche.h"
#include "ui/graphics/BitmapSource.h"
#include "ui/graphics/DrawingContext.h"
#include "ui/graphics/DrawingList.h"
#include "ui/graphics/PixelFlaeche.h"
#include "ui/graphics/Point.h"
#include "ui/graphics/Rect.h"

namespace varnek::ui {

class Visual;
class IEbenentraeger;

class Verschiebeebene {
public:
  static constexpr std::int32_t HoechsteBereiche = 4;

  Verschiebeebene();
  Verschiebeebene(const Verschiebeebene&) = delete;
  Verschiebeebene& operator=(const Verschiebeebene&) = delete;

  // The viewer that owns the layer; none once the viewer is gone.
  Visual* Besitzer() const noexcept { return besitzer_; }
  IEbenentraeger* Traeger() const noexcept { return traeger_; }

  const std::shared_ptr<DrawingList>& Liste() const noexcept { return liste_; }
  DrawingContext& Aufnahme() noexcept { return *aufnahme_; }
  // A fresh recording context, after a recording left the old one unusable.
  void SetzeAufnahme(std::unique_ptr<DrawingContext> aufnahme);

  // Dirty parts of the content since the last refresh, in content coordinates.
  Schmutzbereiche& Schmutz() noexcept { return schmutz_; }
  const Schmutzbereiche& Schmutz() const noexcept { return schmutz_; }
  // Cuts the rectangle to the valid area (when that has a size) and adds it to the dirty parts.
  void Melde(const Rect& rect);
  // The ordinary intersection; no overlap gives (0, 0, 0, 0).
  static Rect Schnitt(const Rect& a, const Rect& b);

  const std::shared_ptr<const BitmapSource>& Bild() const noexcept { return bild_; }
  const std::shared_ptr<PixelFlaeche>& Flaeche() const noexcept { return flaeche_; }
  double Skalierung() const noexcept { return skalierung_; }
  // Size of the surface in device-independent units.
  const Size& Groesse() const noexcept { return groesse_; }
  // Gives the layer a surface of breite × hoehe pixels made for the scale, and a bitmap over it.
  void SetzeFlaeche(std::int32_t breite, std::int32_t hoehe, double skalierung);

  bool Gueltig() const noexcept { return gueltig_; }
  void SetGueltig(bool wert) noexcept { gueltig_ = wert; }
  // The part of the content the surface shows, in content coordinates.
  const Rect& GueltigerBereich() const noexcept { return gueltigerBereich_; }
  void SetGueltigerBereich(const Rect& r) noexcept { gueltigerBereich_ = r; }
  const Point& LetzterUrsprung() const noexcept { return letzterUrsprung_; }
  void SetLetzterUrsprung(Point p) noexcept { letzterUrsprung_ = p; }

  // How many recordings drew the layer's pixels.
  std::uint64_t Nutzungen() const noexcept { return nutzungen_; }
  void Genutzt() noexcept { ++nutzungen_; }

  // Drops bitmap and surface, clears the valid flag and the valid area.
  void GibFrei();

private:
  friend class IEbenentraeger;

  Visual* besitzer_ = nullptr;
  IEbenentraeger* traeger_ = nullptr;
  std::shared_ptr<DrawingList> liste_;
  std::unique_ptr<DrawingContext> aufnahme_;
  Schmutzbereiche schmutz_{HoechsteBereiche};
  std::shared_ptr<const BitmapSource> bild_;
  std::shared_ptr<PixelFlaeche> flaeche_;
  double skalierung_ = 0;
  Size groesse_{};
  bool gueltig_ = false;
  Rect gueltigerBereich_{};
  Point letzterUrsprung_{std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::quiet_NaN()};
  std::uint64_t nutzungen_ = 0;
};

// What the render walk, the dirty reports and the renderer ask of a scroll viewer whose content
// may be kept in a scroll layer. The viewer owns the layer; when the viewer goes, the layer
// forgets it, so a renderer still holding the layer never reaches a dead viewer.
class IEbenentraeger {
public:
  IEbenentraeger(const IEbenentraeger&) = delete;
  IEbenentraeger& operator=(const IEbenentraeger&) = delete;

  Verschiebeebene* Ebene() const noexcept { return ebene_.get(); }
  const std::shared_ptr<Verschiebeebene>& EbenenZeiger() const noexcept { return ebene_; }

  // The scrolled content, the child whose pixels the layer keeps; none without content.
  virtual Visual* EbenenInhalt() const = 0;
  // Where content coordinates (0, 0) lie in the viewer.
  virtual Point EbenenUrsprung() const = 0;
  // A rectangle in the content element's coordinates, in content coordinates.
  virtual Rect InInhalt(const Visual* inhalt, const Rect& rect) const { return rect; }
  // False when the content forbids a layer.
  virtual bool EbeneMoeglich() const { return true; }
  // True while the viewer arranges its content: a pure move of the content is then a scroll.
  virtual bool OrdnetInhaltAn() const = 0;

protected:
  explicit IEbenentraeger(Visual* selbst) : selbst_(selbst) {}
  ~IEbenentraeger();

  // Creates the layer unless there is one.
  void ErzeugeEbene();
  // Releases the layer and forgets it.
  void VerwirfEbene();

private:
  Visual* selbst_;
  std::shared_ptr<Verschiebeebene> ebene_;
};

}  // namespace varnek::ui
