/*
 * Builds a small element tree from a state record, updates it in place, and compares the pixels
 * that result. A test edits the public Z and calls Wende, which remembers the drawing inputs it
 * applied last and replaces a paint callback only when they differ, so that a small change
 * invalidates little. The window class keeps its own copy of the screen, applying moves and
 * presented areas to it, and the comparison function then tells where that copy departs from a
 * freshly drawn surface.
 */
#pragma once
// For the renderer's tests: a scene of a few drawn elements and a scroll element whose state is
// one record, so that the same state can be reached step by step on one tree and built afresh
// on another; and a window that moves what it shows.
#include <cstring>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "ui/core/Fensterwurzel.h"
#include "ui/core/testhilfe/TestElemente.h"
#include "ui/core/testhilfe/TestRollfeld.h"
#include "ui/graphics/Brush.h"
#include "ui/graphics/Pen.h"
#include "ui/hosts/Darstellung.h"
#include "ui/hosts/IVerschiebeFenster.h"

namespace varnek::ui {

// Most fields take effect through Wende. RollMoeglich, RollDrehung, ZweitesRollfeld and Leiste are
// read just while the tree is built, so changing them later needs a new scene. RollX and
// RollBreite reach an existing tree only together with a new RollHoehe. Groesse and Skalierung are
// not read by the scene itself.
struct Szenenzustand {
  Size Groesse{320, 200};
  double Skalierung = 1;
  std::uint8_t FarbeA = 200;
  double LageB = 10;
  bool SichtbarC = true;
  double DeckkraftD = 1;
  double Rollen = 0;
  std::uint8_t FarbeZeile = 20;
  double RollX = 120;
  double RollBreite = 160;
  double RollHoehe = 120;
  bool RollDrehung = false;
  bool RollMoeglich = true;
  bool ZweitesRollfeld = false;
  std::uint8_t DeckkraftZeile = 255;
  // A translucent bar over the scroll element's right edge, drawn after it, with a thumb.
  bool Leiste = false;
  bool LeisteSichtbar = true;
  double DaumenY = 0;
  double DeckkraftLeinwand = 1;
};

// Takes alpha last, with opaque as the default, whereas Color takes it first; the reordering
// happens here.
inline std::shared_ptr<const Brush> Vollfarbe(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a = 255) {
  return std::make_shared<SolidColorBrush>(Color{a, r, g, b});
}

class Szene {
public:
  // Z is declared before the other data members and is set first, which matters because Baue and
  // LeistenLage read Z rather than the parameter.
  explicit Szene(const Szenenzustand& z = {}) : Z(z) {
    Leinwand = std::make_shared<test::Leinwand>();
    // With rounding off, a fractional position such as a LageB of 10.5 is not snapped by layout.
    Leinwand->SetUseLayoutRounding(false);
    A = Leinwand->Setze(test::Knoten::Neu(), {10, 10, 60, 40});
    const GradientStop stufen[] = {{0, Color{255, 250, 180, 30}}, {1, Color{255, 30, 90, 220}}};
    auto verlauf = std::make_shared<LinearGradientBrush>(stufen, Point{0, 0}, Point{50, 30});
    B = Leinwand->Setze(test::Knoten::Neu(), {z.LageB, 60, 50, 30});
    // The callback holds its own reference to the brush, so repaints use the same brush object.
    B->Malen = [verlauf](DrawingContext& dc) { dc.DrawRectangle(verlauf, nullptr, {0, 0, 50, 30}); };
    C = Leinwand->Setze(test::Knoten::Neu(), {10, 100, 40, 40});
    auto gruen = Vollfarbe(40, 160, 60);
    C->Malen = [gruen](DrawingContext& dc) {
      dc.DrawGeometry(gruen, nullptr, PathGeometry::Ellipse({20, 20}, 20, 20));
    };
    D = Leinwand->Setze(test::Knoten::Neu(), {60, 100, 40, 30});
    D->MaleFlaeche(90);
    Rollfeld = Baue(z.RollX, z.RollBreite, z.RollHoehe);
    // Sits 20 to the left at the same height and overlaps the first one; with the default RollX it
    // starts at 100 instead of 120.
    if (z.ZweitesRollfeld) Rollfeld2 = Baue(z.RollX - 20, z.RollBreite, z.RollHoehe);
    if (z.Leiste) Leiste = Leinwand->Setze(test::Knoten::Neu(), LeistenLage());
    Wurzel = std::make_shared<Fensterwurzel>(Leinwand);
    // Forced, because A, the bar and the fourth row have no paint callback until Wende gives them
    // one.
    Wende(true);
  }

  // Brings the tree to the state Z.
  void Wende(bool neu = false) {
    // The remembered colour starts at 0, which is also a valid FarbeA; without neu, a scene built
    // with 0 would leave A undrawn.
    if (neu || farbeA_ != Z.FarbeA) {
      farbeA_ = Z.FarbeA;
      auto f = Vollfarbe(Z.FarbeA, 60, 90);
      auto stift = std::make_shared<Pen>(Vollfarbe(20, 20, 20), 2.0);
      A->Malen = [f, stift](DrawingContext& dc) { dc.DrawRoundedRectangle(f, stift, {1, 1, 58, 38}, 8, 8); };
      A->InvalidateVisual();
    }
    Leinwand->Verschiebe(B.get(), {Z.LageB, 60, 50, 30});
    C->SetVisibility(Z.SichtbarC ? Visibility::Visible : Visibility::Hidden);
    D->SetOpacity(Z.DeckkraftD);
    // Starts at 1, so a scene with full canvas opacity does not touch the property at all.
    if (deckkraftLeinwand_ != Z.DeckkraftLeinwand) {
      deckkraftLeinwand_ = Z.DeckkraftLeinwand;
      Leinwand->SetOpacity(Z.DeckkraftLeinwand);
    }
    // The remembered height starts at 0, so the first call takes this branch for any other height.
    if (rollHoehe_ != Z.RollHoehe) {
      rollHoehe_ = Z.RollHoehe;
      // A new size is measured anew; the scroll element measures to what it is offered.
      Leinwand->Verschiebe(Rollfeld.get(), {Z.RollX, 20, Z.RollBreite, Z.RollHoehe});
      Rollfeld->InvalidateMeasure();
      if (Leiste) Leinwand->Verschiebe(Leiste.get(), LeistenLage());
    }
    if (Leiste) {
      Leiste->SetVisibility(Z.LeisteSichtbar ? Visibility::Visible : Visibility::Hidden);
      if (neu || daumenY_ != Z.DaumenY) {
        daumenY_ = Z.DaumenY;
        auto bahn = Vollfarbe(30, 30, 30, 70);
        auto daumen = Vollfarbe(200, 200, 210, 180);
        // The thumb position is copied into the callback, so a new position needs a new callback.
        // The element is captured as a raw pointer because it stores this callback itself; a
        // shared pointer would form a cycle and keep it alive. Its height is read while painting
        // and so follows a resize.
        Leiste->Malen = [bahn, daumen, y = Z.DaumenY, k = Leiste.get()](DrawingContext& dc) {
          const double h = k->Lage().Height;
          dc.DrawRectangle(bahn, nullptr, {0, 0, 12, h});
          dc.DrawRoundedRectangle(daumen, nullptr, {2, y, 8, 30}, 4, 4);
        };
        Leiste->InvalidateVisual();
      }
    }
    // Both scroll elements follow the same offset; the second pointer is null unless the scene was
    // built with it.
    for (auto* r : {Rollfeld.get(), Rollfeld2.get()}) {
      if (!r) continue;
      r->ScrolleZu({0, Z.Rollen});
    }
    if (neu || farbeZeile_ != Z.FarbeZeile || deckkraftZeile_ != Z.DeckkraftZeile) {
      farbeZeile_ = Z.FarbeZeile;
      deckkraftZeile_ = Z.DeckkraftZeile;
      // Holds the row with index 3 of each scroll element, so two rows are recoloured when there
      // are two.
      for (auto& zeile : zeilen3_) {
        auto f = Vollfarbe(Z.FarbeZeile, 200, 100, Z.DeckkraftZeile);
        zeile->Malen = [f, k = zeile.get()](DrawingContext& dc) {
          dc.DrawRectangle(f, nullptr, {0, 0, k->Lage().Width, 20});
        };
        zeile->InvalidateVisual();
      }
    }
  }

  Szenenzustand Z;
  std::shared_ptr<test::Leinwand> Leinwand;
  std::shared_ptr<test::Knoten> A, B, C, D;
  std::shared_ptr<test::Rollfeld> Rollfeld, Rollfeld2;
  std::shared_ptr<test::Knoten> Leiste;
  std::shared_ptr<Fensterwurzel> Wurzel;

private:
  // Places a bar 12 wide flush with the right edge: with the defaults, x is 120 + 160 - 12 = 268
  // and the bar ends at 280.
  Rect LeistenLage() const { return {Z.RollX + Z.RollBreite - 12, 20, 12, Z.RollHoehe}; }
  // Builds a scroll element with 30 rows of 20 each, which is where the content height of 600
  // comes from, and adds it to the canvas. Calls decide the stacking order, so the bar must be
  // added after this.
  std::shared_ptr<test::Rollfeld> Baue(double x, double breite, double hoehe) {
    auto r = std::make_shared<test::Rollfeld>();
    r->Moeglich = Z.RollMoeglich;
    // The matrix keeps 1 on the diagonal and has one off-diagonal 0.1, a slight shear, so the
    // element no longer maps to an upright rectangle.
    if (Z.RollDrehung) r->SetRenderTransform(Matrix{1, 0.1, 0, 1, 0, 0});
    auto inhalt = std::make_shared<test::Leinwand>();
    for (int i = 0; i < 30; ++i) {
      auto zeile = inhalt->Setze(test::Knoten::Neu(), {0, 20.0 * i, breite, 20});
      // This row gets no drawing here; it is kept aside so that Wende can paint and repaint it
      // from Z.
      if (i == 3) {
        zeilen3_.push_back(zeile);
        continue;
      }
      // The casts wrap on purpose-free arithmetic: for i = 7, 7 * 37 = 259 becomes 3. Neighbouring
      // rows thus differ clearly in colour, which makes a wrongly scrolled row show up.
      auto f = Vollfarbe(static_cast<std::uint8_t>(i * 37), static_cast<std::uint8_t>(255 - i * 5), 120);
      auto innen = Vollfarbe(static_cast<std::uint8_t>(i * 11), 40, static_cast<std::uint8_t>(i * 7), 160);
      zeile->Malen = [f, innen, breite](DrawingContext& dc) {
        dc.DrawRectangle(f, nullptr, {0, 0, breite, 20});
        dc.DrawRectangle(innen, nullptr, {4, 4, 30, 12});
      };
    }
    r->SetzeInhalt(inhalt, {breite, 600});
    // A built scene starts with the layer its scrolled twin has.
    if (!(Z.Rollen == 0)) r->ScrolleZu({0, 1});
    Leinwand->Setze(r, {x, 20, breite, hoehe});
    return r;
  }

  std::uint8_t farbeA_ = 0;
  std::uint8_t farbeZeile_ = 0;
  std::uint8_t deckkraftZeile_ = 0;
  double daumenY_ = -1;
  double deckkraftLeinwand_ = 1;
  double rollHoehe_ = 0;
  std::vector<std::shared_ptr<test::Knoten>> zeilen3_;
};

// "" when both surfaces are equal, else where they first differ.
inline std::string Unterschied(const PixelFlaeche& a, const PixelFlaeche& b) {
  // Must come first, since the loop below runs over the pixels of a and uses the same index in b.
  if (a.Breite() != b.Breite() || a.Hoehe() != b.Hoehe())
    return "Groesse " + std::to_string(a.Breite()) + "x" + std::to_string(a.Hoehe()) + " gegen " +
           std::to_string(b.Breite()) + "x" + std::to_string(b.Hoehe());
  std::int64_t anders = 0, erster = -1;
  for (std::size_t i = 0; i < a.Pixel().size(); ++i)
    if (a.Pixel()[i] != b.Pixel()[i]) {
      // Keeps the first difference only, while the count goes on over the whole surface.
      if (erster < 0) erster = static_cast<std::int64_t>(i);
      ++anders;
    }
  if (anders == 0) return "";
  const auto i = static_cast<std::size_t>(erster);
  char text[160];
  // The index turns into column and row by the width: at width 320, index 650 is (10, 2).
  std::snprintf(text, sizeof text, "%lld Pixel verschieden, zuerst (%lld, %lld): %08x gegen %08x",
                static_cast<long long>(anders), static_cast<long long>(erster % a.Breite()),
                static_cast<long long>(erster / a.Breite()), a.Pixel()[i], b.Pixel()[i]);
  return text;
}

// Keeps what a screen would show: moves and presented rectangles.
class Schiebefenster : public IVerschiebeFenster {
public:
  bool KannVerschieben() override { return true; }
  // Needs an earlier Zeige, which creates the screen. The clipped area is copied out, shifted
  // within that copy and written back, so pixels outside the area stay as they were.
  void Verschiebe(const PixelRechteck& bereich, std::int32_t dx, std::int32_t dy) override {
    ++Verschiebungen;
    const PixelRechteck r = bereich.Schnitt(schirm_->Gesamt());
    PixelFlaeche teil(r.Breite, r.Hoehe);
    Kopiere(*schirm_, r, teil, 0, 0);
    Darstellung::Verschiebe(teil, dx, dy);
    Kopiere(teil, teil.Gesamt(), *schirm_, r.X, r.Y);
  }
  void Zeige(std::span<const PixelRechteck> bereiche, const PixelFlaeche& flaeche) {
    // A first call or a changed size starts a new screen and drops the old content.
    if (!schirm_ || schirm_->Breite() != flaeche.Breite() || schirm_->Hoehe() != flaeche.Hoehe())
      schirm_ = std::make_unique<PixelFlaeche>(flaeche.Breite(), flaeche.Hoehe());
    // Copies just the named areas, so a changed place that was not named keeps its old pixels and
    // shows up in a comparison.
    for (const auto& b : bereiche) {
      const PixelRechteck r = b.Schnitt(flaeche.Gesamt());
      if (!r.IstLeer()) Kopiere(flaeche, r, *schirm_, r.X, r.Y);
    }
  }
  // Valid once Zeige has been called; before that there is no surface to refer to.
  const PixelFlaeche& Schirm() const { return *schirm_; }
  int Verschiebungen = 0;

private:
  // Copies row by row at four bytes per pixel. Nothing is clipped here: r must lie inside the
  // source, and a rectangle of its size at (x, y) inside the target.
  static void Kopiere(const PixelFlaeche& von, const PixelRechteck& r, PixelFlaeche& nach, std::int32_t x,
                      std::int32_t y) {
    for (std::int32_t i = 0; i < r.Hoehe; ++i)
      std::memcpy(nach.Pixel().data() + static_cast<std::size_t>(y + i) * nach.Breite() + x,
                  von.Pixel().data() + static_cast<std::size_t>(r.Y + i) * von.Breite() + r.X,
                  static_cast<std::size_t>(r.Breite) * 4);
  }
  std::unique_ptr<PixelFlaeche> schirm_;
};

}  // namespace varnek::ui
