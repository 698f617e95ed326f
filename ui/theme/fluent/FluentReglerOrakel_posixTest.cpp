// Tick marks and rails beside cairo's drawing of the same shapes, placed from the rules alone
// (ticks from Minimum every TickFrequency inside half the reserved space at each end; a rail of
// Dicke across the middle with round ends; a slider's two rails meeting its thumb at the value).
// Coverage and colour must agree within 24 of 255 at a pixel and half a percent in all, the
// tolerance of the other cairo oracles; the sheet of both goes into the build folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "basis/testhilfe/Ausgabe.h"
#include "basis/testhilfe/Png.h"
#include "ui/controls/more/Schiene.h"
#include "ui/controls/more/Slider.h"
#include "ui/controls/more/TickBar.h"
#include "ui/graphics/DrawingContext.h"
#include "ui/graphics/Rasterisierer.h"
#include "ui/theme/Fluent.h"
#include "ui/theme/fluent/FluentStile.h"
#include "ui/theme/fluent/testhilfe/Orakelblatt.h"

#ifdef VARNEK_CAIRO
#include <cairo.h>
#endif

namespace varnek::ui {
namespace {

constexpr double skala = 3;
constexpr double rand = 2;

using Bild = test::Orakelbild;

Bild Eigen(FrameworkElement& e, int w, int h) { return test::Gezeichnet(e, w, h, skala, rand); }

struct Farbe {
  double R, G, B;
};
constexpr Farbe rot{0.8, 0.1, 0.1}, blau{0.1, 0.2, 0.8}, gruen{0.1, 0.6, 0.2};

std::shared_ptr<const Brush> Voll(Farbe f) {
  const auto k = [](double v) { return static_cast<std::uint8_t>(std::lround(v * 255)); };
  return std::make_shared<SolidColorBrush>(Color{255, k(f.R), k(f.G), k(f.B)});
}

#ifdef VARNEK_CAIRO
struct Cairo {
  cairo_surface_t* Flaeche;
  cairo_t* C;
  Cairo(int w, int h) : Flaeche(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h)), C(cairo_create(Flaeche)) {
    cairo_scale(C, skala, skala);
    cairo_translate(C, rand, rand);
  }
  ~Cairo() {
    cairo_destroy(C);
    cairo_surface_destroy(Flaeche);
  }
  Cairo(const Cairo&) = delete;
  Cairo& operator=(const Cairo&) = delete;
  Bild Ergebnis() {
    cairo_surface_flush(Flaeche);
    const int w = cairo_image_surface_get_width(Flaeche), h = cairo_image_surface_get_height(Flaeche);
    const unsigned char* daten = cairo_image_surface_get_data(Flaeche);
    const int schritt = cairo_image_surface_get_stride(Flaeche);
    Bild b{w, h, {}};
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        b.Pixel.push_back(*reinterpret_cast<const std::uint32_t*>(daten + y * schritt + 4 * x));
    return b;
  }
};

// Ticks by the rule: n = floor(R / F + 1e-9), none past 1000; p = t × (L − 2m) + m.
void Striche(cairo_t* c, Farbe f, Rect box, bool waagrecht, double min, double max, double frequenz, double reserve,
             bool umgekehrt) {
  const double bereich = max - min;
  if (!(frequenz > 0) || !(bereich > 0) || !std::isfinite(bereich)) return;
  const double n = std::floor(bereich / frequenz + 1e-9);
  if (n + 1 > 1000) return;
  const double l = waagrecht ? box.Width : box.Height, quer = waagrecht ? box.Height : box.Width;
  const double m = std::min(reserve, l) / 2;
  cairo_set_source_rgb(c, f.R, f.G, f.B);
  // Each tick is a fill of its own: ticks that fall together darken their edges.
  for (int i = 0; i <= static_cast<int>(n); ++i) {
    double t = i * frequenz / bereich;
    if (umgekehrt) t = 1 - t;
    const double p = t * (l - 2 * m) + m;
    if (waagrecht)
      cairo_rectangle(c, box.X + p - 0.5, box.Y, 1, quer);
    else
      cairo_rectangle(c, box.X, box.Y + p - 0.5, quer, 1);
    cairo_fill(c);
  }
}

// A rail of thickness d across the middle of `box`, its ends rounded by d / 2.
void Schienenbalken(cairo_t* c, Farbe f, Rect box, bool waagrecht, double d) {
  if (!(box.Width > 0) || !(box.Height > 0) || !(d > 0)) return;
  const Rect r = waagrecht
                     ? Rect{box.X, box.Y + std::max((box.Height - d) / 2, 0.0), box.Width, std::min(d, box.Height)}
                     : Rect{box.X + std::max((box.Width - d) / 2, 0.0), box.Y, std::min(d, box.Width), box.Height};
  // A radius beyond half a side is cut to it per axis: the corners turn elliptical.
  const double rx = std::min(d / 2, r.Width / 2), ry = std::min(d / 2, r.Height / 2);
  const auto ecke = [c, rx, ry](double x, double y, double von) {
    cairo_save(c);
    cairo_translate(c, x, y);
    cairo_scale(c, rx, ry);
    cairo_arc(c, 0, 0, 1, von, von + M_PI / 2);
    cairo_restore(c);
  };
  cairo_new_sub_path(c);
  ecke(r.X + r.Width - rx, r.Y + ry, -M_PI / 2);
  ecke(r.X + r.Width - rx, r.Y + r.Height - ry, 0);
  ecke(r.X + rx, r.Y + r.Height - ry, M_PI / 2);
  ecke(r.X + rx, r.Y + ry, M_PI);
  cairo_close_path(c);
  cairo_set_source_rgb(c, f.R, f.G, f.B);
  cairo_fill(c);
}
#endif

struct Fall {
  std::string Name;
  double W, H;
  std::function<std::shared_ptr<FrameworkElement>()> Baue;
#ifdef VARNEK_CAIRO
  // Draws the same; gets the element built, for the boxes its layout chose.
  std::function<void(cairo_t*, FrameworkElement&)> Cairo;
#endif
  bool Leer = false;  // nothing may be drawn
};

// Unrounded, so that fractional sizes and places stand as the rules give them.
template <typename E>
std::shared_ptr<E> Gelegt(std::shared_ptr<E> e, double w, double h) {
  e->SetUseLayoutRounding(false);
  e->Measure({w, h});
  e->Arrange({0, 0, w, h});
  return e;
}

struct Strichfall {
  const char* Name;
  double W, H;
  bool Waagrecht;
  double Min, Max, Frequenz, Reserve;
  bool Umgekehrt;
  bool Leer;
};

struct Schienenfall {
  const char* Name;
  double W, H, Dicke;
};

// The rect of `teil` in the coordinates of `wurzel`.
Rect In(const FrameworkElement& teil, const FrameworkElement& wurzel) {
  const Point a = teil.LokalZuWurzel().Transform({0, 0});
  const Point b = wurzel.LokalZuWurzel().Transform({0, 0});
  return {a.X - b.X, a.Y - b.Y, teil.Lage().Width, teil.Lage().Height};
}

// The slider's tick bars, siblings of its track in the template, in their order.
std::vector<TickBar*> Teilstrichleisten(const Slider& s) {
  std::vector<TickBar*> leisten;
  const Visual* feld = s.Bahnteil()->VisualParent();
  for (std::int32_t i = 0; feld && i < feld->KinderZahl(); ++i)
    if (auto* t = dynamic_cast<TickBar*>(feld->GetVisualChild(i))) leisten.push_back(t);
  return leisten;
}

std::vector<Fall> Faelle() {
  std::vector<Fall> faelle;
  const Strichfall striche[] = {
      {"Zehntel mit Endstrich", 200, 6, true, 0, 1, 0.1, 0, false, false},
      {"Reserve 20, gebrochene Breite", 150.5, 4, true, 0, 10, 1, 20, false, false},
      {"Umgekehrt, Rest ohne Endstrich", 120, 4, true, -5, 6, 2.5, 12, true, false},
      {"Senkrecht", 5, 140, false, 0, 100, 10, 12, false, false},
      {"Senkrecht umgekehrt", 4, 140, false, 0, 100, 12.5, 30, true, false},
      {"Reserve über die Leiste: alle in der Mitte", 60, 4, true, 0, 4, 1, 500, false, false},
      {"1000 Striche", 200, 4, true, 0, 999, 1, 0, false, false},
      {"1001 Striche: keine", 200, 4, true, 0, 1000, 1, 0, false, true},
      {"Frequenz 0: keine", 200, 4, true, 0, 10, 0, 0, false, true},
      {"Frequenz 1e-300: keine", 200, 4, true, 0, 10, 1e-300, 0, false, true},
      {"Bereich 1e308 bei Frequenz 1e306", 200, 4, true, 0, 1e308, 1e306, 0, false, false},
      {"Bereich über DBL_MAX: keine", 200, 4, true, -1.5e308, 1.5e308, 1e306, 0, false, true},
  };
  for (const Strichfall& s : striche) {
    Fall f;
    f.Name = std::string("Striche: ") + s.Name;
    f.W = s.W;
    f.H = s.H;
    f.Leer = s.Leer;
    f.Baue = [s] {
      auto t = FrameworkElement::Neu<TickBar>();
      t->SetFill(Voll(rot));
      t->SetOrientation(s.Waagrecht ? Orientation::Horizontal : Orientation::Vertical);
      t->SetMinimum(s.Min);
      t->SetMaximum(s.Max);
      t->SetTickFrequency(s.Frequenz);
      t->SetReservedSpace(s.Reserve);
      t->SetIsDirectionReversed(s.Umgekehrt);
      return Gelegt(t, s.W, s.H);
    };
#ifdef VARNEK_CAIRO
    f.Cairo = [s](cairo_t* c, FrameworkElement&) {
      Striche(c, rot, {0, 0, s.W, s.H}, s.Waagrecht, s.Min, s.Max, s.Frequenz, s.Reserve, s.Umgekehrt);
    };
#endif
    faelle.push_back(std::move(f));
  }
  const Schienenfall schienen[] = {
      {"100x10, Dicke 4", 100, 10, 4},
      {"10x100, Dicke 4", 10, 100, 4},
      {"Dicke 1", 80, 6, 1},
      {"Dicke über die Höhe", 80, 3, 6},
      {"gebrochen 90.5x7.5, Dicke 2.5", 90.5, 7.5, 2.5},
      {"quadratisch: waagrecht", 30, 30, 6},
      {"Dicke 0: nichts", 80, 10, 0},
  };
  for (const Schienenfall& s : schienen) {
    Fall f;
    f.Name = std::string("Schiene: ") + s.Name;
    f.W = s.W;
    f.H = s.H;
    f.Leer = !(s.Dicke > 0);
    f.Baue = [s] {
      auto r = FrameworkElement::Neu<Schiene>();
      r->SetFuellung(Voll(blau));
      r->SetDicke(s.Dicke);
      return Gelegt(r, s.W, s.H);
    };
#ifdef VARNEK_CAIRO
    f.Cairo = [s](cairo_t* c, FrameworkElement&) { Schienenbalken(c, blau, {0, 0, s.W, s.H}, s.H <= s.W, s.Dicke); };
#endif
    faelle.push_back(std::move(f));
  }
  // The Fluent slider without its thumb: the rail before the value in the foreground, the one
  // after it in the background, meeting the 20-unit thumb where the value puts it; ticks on both
  // sides inside 20 units of reserve. Vertical sliders grow upwards, and their rails stay upright
  // even where a rail's box is wider than high.
  struct Reglerfall {
    const char* Name;
    double W, H;
    bool Waagrecht, Umgekehrt;
    double Wert, Frequenz;
  };
  const Reglerfall regler[] = {
      {"Fluent-Regler waagrecht, 3 von 10", 200, 40, true, false, 3, 1},
      {"Fluent-Regler waagrecht umgekehrt, 7.25", 180.5, 40, true, true, 7.25, 2.5},
      {"Fluent-Regler senkrecht, 9 von 10: kurze breite Schiene", 40, 140, false, false, 9, 1},
      {"Fluent-Regler senkrecht umgekehrt, 2", 40, 140, false, true, 2, 2},
  };
  for (const Reglerfall& r : regler) {
    Fall f;
    f.Name = r.Name;
    f.W = r.W;
    f.H = r.H;
    f.Baue = [r] {
      auto s = FrameworkElement::Neu<Slider>();
      s->SetTheme(Fluent::Standardtheme(false));
      s->SetOrientation(r.Waagrecht ? Orientation::Horizontal : Orientation::Vertical);
      s->SetIsDirectionReversed(r.Umgekehrt);
      s->SetTickPlacement(TickPlacement::Both);
      s->SetTickFrequency(r.Frequenz);
      s->SetValue(r.Wert);
      s->SetValue(Control::ForegroundProperty, Voll(rot));
      s->SetBackground(Voll(blau));
      Gelegt(s, r.W, r.H);
      s->Bahnteil()->Thumb()->SetVisibility(Visibility::Hidden);
      const auto leisten = Teilstrichleisten(*s);
      EXPECT_EQ(leisten.size(), 2u);
      for (TickBar* t : leisten) t->SetFill(Voll(gruen));
      return Gelegt(s, r.W, r.H);
    };
#ifdef VARNEK_CAIRO
    f.Cairo = [r](cairo_t* c, FrameworkElement& e) {
      auto& s = static_cast<Slider&>(e);
      const Track& bahn = *s.Bahnteil();
      const Rect spur = In(bahn, s);
      const double anteil = r.Wert / 10;
      const double daumen = r.Waagrecht ? bahn.Thumb()->Lage().Width : bahn.Thumb()->Lage().Height;
      EXPECT_EQ(daumen, 20);
      // Values grow to the right and upwards; reversal flips that.
      const bool spiegeln = r.Waagrecht == r.Umgekehrt;
      const double l = r.Waagrecht ? spur.Width : spur.Height;
      const double d = (l - daumen) * (spiegeln ? 1 - anteil : anteil);
      const auto teil = [&](double anfang, double laenge) {
        return r.Waagrecht ? Rect{spur.X + anfang, spur.Y, laenge, spur.Height}
                           : Rect{spur.X, spur.Y + anfang, spur.Width, laenge};
      };
      Schienenbalken(c, spiegeln ? blau : rot, teil(0, d), r.Waagrecht, 4);
      Schienenbalken(c, spiegeln ? rot : blau, teil(d + daumen, l - d - daumen), r.Waagrecht, 4);
      for (const TickBar* t : Teilstrichleisten(s))
        Striche(c, gruen, In(*t, s), r.Waagrecht, 0, 10, r.Frequenz, 20, spiegeln);
    };
#endif
    faelle.push_back(std::move(f));
  }
  return faelle;
}

TEST(FluentReglerOrakel, StricheUndSchienenWieCairo) {
#ifndef VARNEK_CAIRO
  GTEST_SKIP() << "cairo fehlt";
#else
  FluentStile::Verbinde();
  const auto faelle = Faelle();
  // The sheet: each case's own picture above cairo's.
  constexpr int spalten = 4;
  const int zelleW = static_cast<int>((200 + 2 * rand) * skala) + 8;
  const int zelleH = static_cast<int>((140 + 2 * rand) * skala) + 8;
  const int zeilen = static_cast<int>((faelle.size() + spalten - 1) / spalten);
  const int blattW = spalten * zelleW, blattH = zeilen * 2 * zelleH;
  std::vector<std::uint8_t> blatt(static_cast<std::size_t>(blattW) * blattH * 4, 255);
  for (std::size_t i = 0; i < faelle.size(); ++i) {
    const Fall& f = faelle[i];
    SCOPED_TRACE(f.Name);
    const int w = static_cast<int>(std::ceil((f.W + 2 * rand) * skala));
    const int h = static_cast<int>(std::ceil((f.H + 2 * rand) * skala));
    auto element = f.Baue();
    const Bild eigen = Eigen(*element, w, h);
    Cairo cairo(w, h);
    f.Cairo(cairo.C, *element);
    const Bild orakel = cairo.Ergebnis();
    int groesste = 0;
    double summeEigen = 0, summeOrakel = 0;
    for (std::size_t p = 0; p < eigen.Pixel.size(); ++p)
      for (int kanal = 0; kanal < 4; ++kanal) {
        const int verschiebung = kanal == 3 ? 24 : 16 - 8 * kanal;
        const int a = static_cast<int>((eigen.Pixel[p] >> verschiebung) & 255);
        const int b = static_cast<int>((orakel.Pixel[p] >> verschiebung) & 255);
        groesste = std::max(groesste, std::abs(a - b));
        if (kanal == 3) {
          summeEigen += a;
          summeOrakel += b;
        }
      }
    EXPECT_LE(groesste, 24);
    EXPECT_NEAR(summeEigen, summeOrakel, 0.005 * summeOrakel + 255);
    if (f.Leer)
      EXPECT_EQ(summeOrakel, 0);
    else
      EXPECT_GT(summeOrakel, 255 * skala * skala) << "the case draws something";
    const int x0 = static_cast<int>(i % spalten) * zelleW + 4;
    const int y0 = static_cast<int>(i / spalten) * 2 * zelleH + 4;
    test::Setze(blatt, blattW, eigen, x0, y0);
    test::Setze(blatt, blattW, orakel, x0, y0 + zelleH);
  }
  basis::test::SchreibePng(basis::test::Ausgabepfad("fluent_regler_cairo.png"), blatt, blattW, blattH);
#endif
}

}  // namespace
}  // namespace varnek::ui
