#pragma once
// The renderer of one window: per frame it brings the scale into the tree, lays it out, keeps a
// pixel surface of the client size, turns the tree's dirty regions into a few merged pixel
// rectangles, records the tree culled to them, keeps the scroll layers up to date and clears and
// rasterises each rectangle. One surface, recorder, list and rasteriser serve every frame.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "ui/core/Fensterwurzel.h"
#include "ui/core/Verschiebeebene.h"
#include "ui/graphics/Color.h"
#include "ui/graphics/DrawingContext.h"
#include "ui/graphics/DrawingList.h"
#include "ui/graphics/Matrix.h"
#include "ui/graphics/PixelFlaeche.h"
#include "ui/graphics/PixelRechteck.h"
#include "ui/graphics/Rasterisierer.h"
#include "ui/graphics/Rect.h"
#include "ui/hosts/IVektorFenster.h"

namespace varnek::ui {

class Darstellung {
public:
  static constexpr std::int32_t HoechsteBereiche = 8;
  static constexpr std::int32_t HoechsteSeite = 65536;
  static constexpr std::int64_t HoechstePixel = 132710400;
  static constexpr std::int32_t HoechsteLaeufe = 12;

  struct Mass {
    std::int32_t Breite = 0;
    std::int32_t Hoehe = 0;
    bool operator==(const Mass&) const = default;
  };
  struct Eignungsergebnis {
    bool Geeignet = false;
    std::int32_t Breite = 0;
    std::int32_t Hoehe = 0;
    bool operator==(const Eignungsergebnis&) const = default;
  };
  struct Verschiebung {
    bool Da = false;
    std::int32_t Dx = 0;
    std::int32_t Dy = 0;
    PixelRechteck Bereich;
    bool operator==(const Verschiebung&) const = default;
  };
  struct Zaehler {
    std::uint64_t Bilder = 0;
    std::uint64_t Vektorbilder = 0;
    std::int32_t LetzteBereiche = 0;
    std::uint64_t Ebenenpixel = 0;
    // Pixels rasterised into the window surface.
    std::uint64_t Fensterpixel = 0;
    // Frames that moved the window surface's pixels under a scrolled layer.
    std::uint64_t Fensterzuege = 0;
  };

  // `wurzel` must not be absent; without a background the window is opaque white.
  explicit Darstellung(std::shared_ptr<Fensterwurzel> wurzel, std::optional<Color> hintergrund = std::nullopt);
  Darstellung(const Darstellung&) = delete;
  Darstellung& operator=(const Darstellung&) = delete;
  ~Darstellung();

  // One pixel frame: client size in device-independent units, device pixels per unit. The
  // rectangles to present stay valid until the next call.
  std::span<const PixelRechteck> Zeichne(Size groesse, double skalierung);
  // 0 nothing to draw, 1 the window took the list, 2 the window refused (draw pixels).
  std::int32_t ZeichneVektoren(Size groesse, double skalierung, IVektorFenster* fenster);
  // Drops the surface, the scroll layers and the rasteriser's pools.
  void GibFrei();
  // Drops the rasteriser's pools only.
  void Entlaste();

  const std::shared_ptr<PixelFlaeche>& Flaeche() const noexcept { return flaeche_; }
  const std::shared_ptr<Fensterwurzel>& Wurzel() const noexcept { return wurzel_; }
  // Set by the binding before each pixel frame.
  void SetzeKannVerschieben(bool wert) noexcept { kannVerschieben_ = wert; }
  // The pixel move of the last frame, for the window, before it presents the rectangles.
  const Verschiebung& VorbereiteteVerschiebung() const noexcept { return vorbereitet_; }
  // The next frame redraws the whole surface (the window lost what it showed).
  void SetzeVollNeu() noexcept { vollNeu_ = true; }
  bool VollNeu() const noexcept { return vollNeu_; }
  // Whether layout left the tree valid in the last frame.
  bool BaumGueltig() const noexcept { return baumGueltig_; }
  // Whether the last recording skipped an element outside the frame's regions.
  bool Gekappt() const noexcept { return gekappt_; }
  const Zaehler& Zaehlerstand() const noexcept { return zaehler_; }
  const DrawingList& Liste() const noexcept { return *liste_; }
  // The scroll layers that own a surface, in the order they got it.
  std::span<const std::shared_ptr<Verschiebeebene>> Ebenen() const noexcept { return geschichtet_; }

  // --- pure parts ---------------------------------------------------------------------------
  static double BegrenzeSkalierung(double s);
  static double Endlich(double wert);
  static Mass Pixelmass(double breite, double hoehe);
  static PixelRechteck InPixel(const Rect& r, double skalierung);
  static bool Beruehren(const PixelRechteck& a, const PixelRechteck& b);
  static PixelRechteck Huelle(const PixelRechteck& a, const PixelRechteck& b);
  // The merged pixel regions of a frame over the surface `gesamt`; answers their number.
  static std::int32_t Pixelbereiche(bool voll, std::span<const Rect> rechtecke, const Rect& grenzen, double skalierung,
                                    const PixelRechteck& gesamt, std::array<PixelRechteck, HoechsteBereiche>& aus);
  static bool NurVerschoben(const Matrix& m);
  // Shifts the pixels in place; pixels not overwritten keep their values.
  static void Verschiebe(PixelFlaeche& flaeche, std::int32_t dx, std::int32_t dy);
  // The same inside the rectangle `bereich` of the surface only.
  static void Verschiebe(PixelFlaeche& flaeche, const PixelRechteck& bereich, std::int32_t dx, std::int32_t dy);

  // --- scroll layers ------------------------------------------------------------------------
  Eignungsergebnis Eignung(Visual& viewer, IEbenentraeger& traeger, Verschiebeebene& ebene, double s) const;
  bool Ausgelassen(const Visual& viewer) const;
  // The pixel move: the page gets what the window will show inside r after moving it by
  // (dx, dy); after rasterising, the rectangles to present are the parts of u outside r and the
  // runs of rows where the surface differs from the page (at most 12).
  void BereiteSeiteVor(const PixelRechteck& r, std::int32_t dx, std::int32_t dy);
  std::int32_t MeldeNachVerschiebung(const PixelRechteck& u, const PixelRechteck& r, std::int32_t dx, std::int32_t dy);
  // The rectangles of the last frame to present.
  std::span<const PixelRechteck> Bereiche() const noexcept {
    return {ausgabe_.data(), static_cast<std::size_t>(ausgabeZahl_)};
  }

private:
  void PruefeThread() const;
  double UebernimmSkalierung(double skalierung);
  void Sicht(std::int32_t n, double s);
  const DrawingList& NimmAuf(std::int32_t sichten);
  void VerwirfAufzeichnung();
  bool OrdneEbenen(double s);
  void FuehreEbenenNach(double s);
  void GibEbenenFrei();
  void MarkiereEbenenUngueltig();
  void Gib(std::int32_t n, const PixelRechteck* quelle);
  bool IstKandidat(const Verschiebeebene* e) const;
  bool IstGeschichtet(const Verschiebeebene* e) const;

  // What the renderer knows of a layer's pixels in the window, from one frame to the next.
  static constexpr std::int32_t HoechsteUeber = 8;
  struct Ebenenstand {
    const Verschiebeebene* Ebene = nullptr;
    // Every pixel of the layer's surface is opaque.
    bool Deckend = false;
    // The window's pixels inside Schirm are the layer's, except where Ueber draws over them.
    bool Stimmt = false;
    PixelRechteck Schirm;
    std::int32_t UeberZahl = 0;
    std::array<PixelRechteck, HoechsteUeber> Ueber{};
  };
  Ebenenstand* Stand(const Verschiebeebene* e);
  Ebenenstand& NeuerStand(const Verschiebeebene* e);
  PixelRechteck Schirmbereich(Visual& viewer, const PixelFlaeche& ebene, double s) const;
  bool KetteDeckt(Visual& viewer, const PixelRechteck& schirm, double s);
  std::int32_t Ueberdeckt(Visual& viewer, Visual& inhalt, const PixelRechteck& schirm, double s,
                          std::array<PixelRechteck, HoechsteUeber>& aus);
  bool BereiteFensterzugVor(std::int32_t n, double s);
  void ZeichneFensterzug(std::int32_t n, std::uint32_t grund, double s);
  void MerkeStaende(bool voll, std::int32_t n, double s);

  std::shared_ptr<Fensterwurzel> wurzel_;
  Rasterisierer rasterisierer_;
  std::unique_ptr<DrawingContext> recorder_;
  std::shared_ptr<DrawingList> liste_;
  std::shared_ptr<PixelFlaeche> flaeche_;
  std::array<Rect, HoechsteBereiche> schmutz_{};
  std::array<PixelRechteck, HoechsteBereiche> bereiche_{};
  std::array<Rect, HoechsteBereiche> sichten_{};
  std::vector<PixelRechteck> ausgabe_ = std::vector<PixelRechteck>(1);
  std::int32_t ausgabeZahl_ = 0;
  Color hintergrund_{255, 255, 255, 255};
  bool vollNeu_ = true;
  bool vollNachVektoren_ = false;
  bool baumGueltig_ = true;
  bool kannVerschieben_ = false;
  bool gekappt_ = false;
  bool offen_ = false;
  Mass vektorMass_{-1, -1};
  Zaehler zaehler_;

  // scroll layers
  std::vector<std::shared_ptr<Verschiebeebene>> kandidaten_;
  std::vector<std::shared_ptr<Verschiebeebene>> geschichtet_;
  std::vector<const BitmapSource*> vorherBilder_;
  std::array<PixelRechteck, 6> ebenenBereiche_{};
  std::shared_ptr<PixelFlaeche> seite_;
  Verschiebung kandidat_;
  Verschiebung vorbereitet_;
  std::vector<PixelRechteck> laeufe_;

  // The window move of a scrolled opaque layer: the window's pixels under it are shifted as the
  // layer's were, and only what the shift cannot give is rasterised.
  std::vector<Ebenenstand> staende_;
  const Verschiebeebene* kandidatEbene_ = nullptr;
  std::array<PixelRechteck, 6> kandidatBereiche_{};
  std::int32_t kandidatZahl_ = 0;
  Verschiebung fensterzug_;
  std::array<PixelRechteck, HoechsteUeber> ueberJetzt_{};
  std::int32_t ueberJetztZahl_ = 0;
  std::vector<PixelRechteck> zugBereiche_;
};

}  // namespace varnek::ui
