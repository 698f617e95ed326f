/*
 * Drives the renderer Darstellung through GoogleTest, from its pure pixel arithmetic up to whole
 * frames. The arithmetic tests run tables of inputs against fixed results. The frame tests change
 * a scene state, carry it into the element tree with Wende, draw the next frame and look at the
 * returned rectangles, the work counters or the pixels. A renderer keeps its surface and layers
 * between frames, so the steps of such a test build on each other and their order matters. Where a
 * picture is built step by step, a second renderer that has seen no earlier frame supplies the
 * expected pixels.
 */
#include "ui/hosts/Darstellung.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "basis/Fehler.h"
#include "basis/testhilfe/ErwarteFehler.h"
#include "ui/core/testhilfe/TestElemente.h"
#include "ui/core/testhilfe/TestSenke.h"
#include "ui/hosts/testhilfe/DarstellungSzene.h"

namespace varnek::ui {
namespace {

using basis::test::ErwarteFehler;

constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();
using P = PixelRechteck;

// Values that are no usable scale (NaN, zero, negative, infinite) become 1, while finite positive
// ones are clamped to 0.25 to 16. So 0.1 gives 0.25, yet 0 gives 1 and not the lower bound.
TEST(Darstellung, BegrenztDieSkalierung) {
  struct Fall {
    double ein, aus;
  } faelle[] = {{nan, 1}, {-1, 1}, {0, 1}, {inf, 1}, {0.1, 0.25}, {0.25, 0.25}, {1.5, 1.5}, {16, 16}, {20, 16}};
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.ein);
    EXPECT_EQ(Darstellung::BegrenzeSkalierung(f.ein), f.aus);
  }
  // The frame brings the clamped scale into the tree.
  auto wurzel = std::make_shared<Fensterwurzel>(test::Knoten::Neu());
  Darstellung d(wurzel);
  // The size is in units, the surface in pixels: 10 units at the clamped scale 16 make 160 pixels,
  // where the requested 20 would have made 200.
  d.Zeichne({10, 10}, 20);
  EXPECT_EQ(wurzel->Skalierung(), 16);
  EXPECT_EQ(d.Flaeche()->Breite(), 160);
}

// Rounds both sides, limits each to 65536 and then cuts the height, not the width, until the area
// fits the cap. 65536 wide leaves 132,710,400 / 65536 = 2025 rows. 15360 × 8640 meets the cap
// exactly, and one more column leaves 8639.4 rows, rounded down to 8639.
TEST(Darstellung, Pixelmass) {
  struct Fall {
    double b, h;
    Darstellung::Mass m;
  } faelle[] = {
      {100.4, 50.5, {100, 50}},                                     // ties to even
      {200.8, 101, {201, 101}},                                     // 100.4 × 50.5 at scale 2
      {2.5, 3.5, {2, 4}},           {65536, 65536, {65536, 2025}},  // capped to 132,710,400 pixels
      {70000, 1, {65536, 1}},       {-5, nan, {0, 0}},
      {0, 200000, {0, 65536}},  // width 0 counts as 1 for the cap: nothing to cap
      {15360, 8640, {15360, 8640}}, {15361, 8640, {15361, 8639}},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(std::to_string(f.b) + " x " + std::to_string(f.h));
    EXPECT_EQ(Darstellung::Pixelmass(f.b, f.h), f.m);
  }
  // Endlich turns any NaN or negative length into 0 and limits the top to 100000, so what follows
  // can calculate with a finite, non-negative number.
  EXPECT_EQ(Darstellung::Endlich(nan), 0);
  EXPECT_EQ(Darstellung::Endlich(-3), 0);
  EXPECT_EQ(Darstellung::Endlich(1e9), 100000);
  EXPECT_EQ(Darstellung::Endlich(12.5), 12.5);
}

// Rounds outwards to whole pixels, then adds one pixel on every side. At scale 1.5 the span 10 to
// 20 becomes 15 to 30, then 14 to 31, which is 17 wide. A width that is not greater than zero, NaN
// included, gives the empty rectangle, but a NaN position gives everything: an unknown place must
// be redrawn everywhere rather than missed. Edges are clamped to ±1048576, so the sums stay well
// within 32 bits.
TEST(Darstellung, InPixel) {
  const P alles{-1048576, -1048576, 2097152, 2097152};
  struct Fall {
    const char* name;
    Rect r;
    double s;
    P p;
  } faelle[] = {
      {"halbe Pixel", {0.5, 0.5, 1, 1}, 1, {-1, -1, 4, 4}},
      {"ganze Pixel", {10, 20, 30, 40}, 1, {9, 19, 32, 42}},
      {"Skalierung 1,5", {10, 10, 10, 10}, 1.5, {14, 14, 17, 17}},
      {"leer", {5, 5, 0, 3}, 1, {}},
      {"negativ", {5, 5, -2, 3}, 1, {}},
      {"NaN-Breite ist leer", {5, 5, nan, 3}, 1, {}},
      {"NaN-Lage ist alles", {nan, 5, 3, 3}, 1, alles},
      {"unendlich gross", {-inf, -inf, inf, inf}, 1, alles},
      {"geklemmt", {-1e9, 0, 2e9, 1}, 1, {-1048576, -1, 2097152, 3}},
      {"ganz draussen", {2e6, 0, 10, 10}, 1, {}},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    EXPECT_EQ(Darstellung::InPixel(f.r, f.s), f.p);
  }
}

// Rectangles that share just an edge merge. The spans 10 to 18 and 20 to 28 grow to 9 to 19 and 19
// to 29, meet at 19 and become one of width 20. Starting the second at 21 leaves column 19 free
// between them, and both stay. Results are cut to the surface: (-20, 95, 30, 30) grows to -21 to
// 11 by 94 to 126, of which 0 to 11 by 94 to 100 remains.
TEST(Darstellung, PixelbereicheVerschmelzen) {
  // InPixel adds one pixel on every side: (x, y, w, h) in units at scale 1 becomes
  // (x − 1, y − 1, w + 2, h + 2).
  struct Fall {
    const char* name;
    std::vector<Rect> rechtecke;
    Rect grenzen;
    std::vector<P> erwartet;
  } faelle[] = {
      {"nur eine Kante gemeinsam", {{10, 10, 8, 8}, {20, 10, 8, 8}}, {}, {{9, 9, 20, 10}}},
      {"getrennt", {{10, 10, 8, 8}, {21, 10, 8, 8}}, {}, {{9, 9, 10, 10}, {20, 9, 10, 10}}},
      {"die erste beruehrt nur die dritte",
       {{10, 10, 8, 8}, {60, 60, 8, 8}, {20, 10, 8, 8}},
       {},
       {{9, 9, 20, 10}, {59, 59, 10, 10}}},
      // The hull of the first and the third touches the second: only a search from the start
      // again finds that.
      {"nach dem Verschmelzen neu suchen", {{10, 10, 8, 8}, {42, 10, 8, 8}, {20, 10, 20, 8}}, {}, {{9, 9, 42, 10}}},
      {"ganz ausserhalb", {{500, 500, 10, 10}}, {}, {}},
      {"am Rand geschnitten", {{-20, 95, 30, 30}}, {}, {{0, 94, 11, 6}}},
      {"ohne Rechtecke die Grenzen", {}, {5, 5, 10, 10}, {{4, 4, 12, 12}}},
      {"ohne Rechtecke und Grenzen", {}, {}, {}},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    std::array<P, Darstellung::HoechsteBereiche> aus{};
    // The return value tells how many entries at the front of the array are valid; the comparison
    // therefore takes the first n and ignores the rest. The bounds count when the list of
    // rectangles is empty.
    const std::int32_t n = Darstellung::Pixelbereiche(false, f.rechtecke, f.grenzen, 1, {0, 0, 100, 100}, aus);
    EXPECT_EQ(std::vector<P>(aus.begin(), aus.begin() + n), f.erwartet);
  }
  std::array<P, Darstellung::HoechsteBereiche> aus{};
  // With the first argument true the whole surface is the one result, even though there are
  // neither rectangles nor bounds.
  EXPECT_EQ(Darstellung::Pixelbereiche(true, {}, {}, 1, {0, 0, 7, 9}, aus), 1);
  EXPECT_EQ(aus[0], (P{0, 0, 7, 9}));
}

// Moves the pixels within the surface itself, so source and target overlap and the copy must not
// read a pixel it has already overwritten. Pixels with no source inside the surface keep their old
// value. For (-1, 1) the target (0, 1) takes the 1 from (1, 0), while (3, 1) would need column 4
// and stays 13. A shift by the full width or height leaves no overlap and changes nothing.
TEST(Darstellung, Verschiebe) {
  // A 4 × 4 surface whose pixel (x, y) holds 10 × y + x.
  auto flaeche = [] {
    PixelFlaeche f(4, 4);
    for (std::uint32_t i = 0; i < 16; ++i) f.Pixel()[i] = 10 * (i / 4) + i % 4;
    return f;
  };
  struct Fall {
    const char* name;
    std::int32_t dx, dy;
    std::vector<std::uint32_t> erwartet;
  } faelle[] = {
      {"drei Zeilen nach unten: eine Zeile", 0, 3, {0, 1, 2, 3, 10, 11, 12, 13, 20, 21, 22, 23, 0, 1, 2, 3}},
      {"vier Zeilen: nichts", 0, 4, {0, 1, 2, 3, 10, 11, 12, 13, 20, 21, 22, 23, 30, 31, 32, 33}},
      {"eine Zeile nach oben", 0, -1, {10, 11, 12, 13, 20, 21, 22, 23, 30, 31, 32, 33, 30, 31, 32, 33}},
      {"zwei Spalten nach rechts", 2, 0, {0, 1, 0, 1, 10, 11, 10, 11, 20, 21, 20, 21, 30, 31, 30, 31}},
      {"schraeg", -1, 1, {0, 1, 2, 3, 1, 2, 3, 13, 11, 12, 13, 23, 21, 22, 23, 33}},
      {"schraeg nach oben", 1, -2, {0, 20, 21, 22, 10, 30, 31, 32, 20, 21, 22, 23, 30, 31, 32, 33}},
      {"vier Spalten: nichts", -4, 0, {0, 1, 2, 3, 10, 11, 12, 13, 20, 21, 22, 23, 30, 31, 32, 33}},
      {"null", 0, 0, {0, 1, 2, 3, 10, 11, 12, 13, 20, 21, 22, 23, 30, 31, 32, 33}},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    // Every case starts from a new surface, since the move changes it in place.
    PixelFlaeche p = flaeche();
    Darstellung::Verschiebe(p, f.dx, f.dy);
    EXPECT_EQ(p.Pixel(), f.erwartet);
  }
}

TEST(Darstellung, LeereFlaecheUndFehlendeWurzel) {
  EXPECT_EQ(ErwarteFehler<std::exception>([] { Darstellung d(nullptr); }), basis::ArgumentNullFehler("wurzel").what());
  auto wurzel = std::make_shared<Fensterwurzel>(test::Knoten::Neu());
  Darstellung d(wurzel);
  // The first frame of an empty surface still reports one rectangle, an empty one. The second has
  // nothing dirty and returns no rectangle, so callers must cope with both forms.
  const auto r = d.Zeichne({0, 0}, 1);
  ASSERT_EQ(r.size(), 1u);
  EXPECT_EQ(r[0], P{});
  EXPECT_EQ(d.Flaeche()->Breite(), 0);
  EXPECT_EQ(d.Flaeche()->Hoehe(), 0);
  EXPECT_TRUE(d.Zeichne({0, 0}, 1).empty());
  EXPECT_EQ(ErwarteFehler<std::exception>([&] {
              d.ZeichneVektoren({1, 1}, 1, nullptr);
            }),
            basis::ArgumentNullFehler("fenster").what());
}

// What makes the next frame redraw the whole surface, and what does not.
TEST(Darstellung, WannAllesNeuGezeichnetWird) {
  struct Fall {
    const char* name;
    // Changes the renderer, the element, the size or the scale between two frames. Size and scale
    // come by reference, because the second call of Zeichne must see the new values.
    std::function<void(Darstellung&, test::Knoten&, Size&, double&)> tun;
    // Whether the second frame must report the full surface as its single rectangle. A width of
    // 100.2 still rounds to 100 pixels and does not count as a new size, whereas 101 does.
    bool voll;
  } faelle[] = {
      {"nichts geaendert", [](Darstellung&, test::Knoten&, Size&, double&) {}, false},
      {"ein Element neu gefaerbt", [](Darstellung&, test::Knoten& k, Size&, double&) { k.InvalidateVisual(); }, false},
      {"neue Groesse", [](Darstellung&, test::Knoten&, Size& g, double&) { g.Width += 1; }, true},
      {"Groesse im selben Pixel", [](Darstellung&, test::Knoten&, Size& g, double&) { g.Width += 0.2; }, false},
      {"neue Skalierung", [](Darstellung&, test::Knoten&, Size&, double& s) { s = 2; }, true},
      {"freigegeben", [](Darstellung& d, test::Knoten&, Size&, double&) { d.GibFrei(); }, true},
      {"entlastet",
       [](Darstellung& d, test::Knoten& k, Size&, double&) {
         // Entlaste differs from GibFrei in the case above: a changed element afterwards still
         // leads to a partial redraw, not to a full one.
         d.Entlaste();
         k.InvalidateVisual();
       },
       false},
      {"Inhalt verloren", [](Darstellung& d, test::Knoten&, Size&, double&) { d.SetzeVollNeu(); }, true},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    auto leinwand = std::make_shared<test::Leinwand>();
    auto k = leinwand->Setze(test::Knoten::Neu(), {10, 10, 20, 20});
    k->MaleFlaeche(200);
    auto wurzel = std::make_shared<Fensterwurzel>(leinwand);
    Darstellung d(wurzel);
    Size g{100, 80};
    double s = 1;
    const auto erst = d.Zeichne(g, s);
    ASSERT_EQ(erst.size(), 1u);
    EXPECT_EQ(erst[0], (P{0, 0, 100, 80}));
    f.tun(d, *k, g, s);
    const auto r = d.Zeichne(g, s);
    // Read after the second frame, because that frame may have resized the surface: at scale 2 it
    // is 200 × 160 and no longer 100 × 80.
    const P ganz{0, 0, d.Flaeche()->Breite(), d.Flaeche()->Hoehe()};
    EXPECT_EQ(r.size() == 1 && r[0] == ganz, f.voll);
  }
}

TEST(Darstellung, EinKleinesElementZeichnetNurSeinenBereich) {
  Szene szene;
  Darstellung d(szene.Wurzel);
  d.Zeichne(szene.Z.Groesse, 1);
  szene.Z.FarbeA = 17;
  szene.Wende();
  const auto r = d.Zeichne(szene.Z.Groesse, 1);
  ASSERT_EQ(r.size(), 1u);
  // This is what a rectangle of 60 × 40 at (10, 10) becomes under InPixel: one pixel further out
  // on every side. Gekappt then confirms that the recording left out elements outside this area.
  EXPECT_EQ(r[0], (P{9, 9, 62, 42}));
  EXPECT_TRUE(d.Gekappt());
  // Nothing changed: nothing drawn.
  EXPECT_TRUE(d.Zeichne(szene.Z.Groesse, 1).empty());
}

// A layered viewer that only culling left out of the recording keeps its layer; a hidden one
// loses it.
TEST(Darstellung, GekappteEbeneBleibt) {
  Szenenzustand z;
  z.Rollen = 4;
  Szene szene(z);
  Darstellung d(szene.Wurzel);
  d.Zeichne(z.Groesse, 1);
  ASSERT_EQ(d.Ebenen().size(), 1u);
  // Held to compare pointers later: the same picture object after the next frame shows that the
  // layer was kept and not dropped and built anew.
  const auto bild = d.Ebenen()[0]->Bild();
  szene.Z.FarbeA = 3;
  szene.Wende();
  d.Zeichne(z.Groesse, 1);
  EXPECT_TRUE(d.Gekappt());
  ASSERT_EQ(d.Ebenen().size(), 1u);
  EXPECT_EQ(d.Ebenen()[0]->Bild(), bild);
  EXPECT_TRUE(d.Ausgelassen(*szene.Rollfeld));
  // Opacity 0 on the canvas hides the viewer below it. Ausgelassen is asked before the next frame
  // is drawn and must already say no: the viewer is now missing because it is hidden, not because
  // it was culled, so its layer may go.
  szene.Leinwand->SetOpacity(0);
  szene.Z.FarbeA = 4;
  szene.Wende();
  EXPECT_FALSE(d.Ausgelassen(*szene.Rollfeld));
  d.Zeichne(z.Groesse, 1);
  EXPECT_TRUE(d.Ebenen().empty());
}

// The frames built step by step equal a fresh full render of the final state, byte for byte.
TEST(Darstellung, TeilbilderGleichenEinemFrischenBild) {
  Szene szene;
  Darstellung d(szene.Wurzel);
  struct Schritt {
    const char* name;
    std::function<void(Szenenzustand&)> aendere;
  } schritte[] = {
      {"erstes Bild", [](Szenenzustand&) {}},
      {"neu gefaerbt", [](Szenenzustand& z) { z.FarbeA = 30; }},
      {"verschoben", [](Szenenzustand& z) { z.LageB += 7.5; }},
      {"versteckt", [](Szenenzustand& z) { z.SichtbarC = false; }},
      {"halb durchsichtig", [](Szenenzustand& z) { z.DeckkraftD = 0.5; }},
      {"zehn Pixel gerollt", [](Szenenzustand& z) { z.Rollen += 10; }},
      {"zehneinhalb Pixel gerollt", [](Szenenzustand& z) { z.Rollen += 10.5; }},
      {"wieder zehn", [](Szenenzustand& z) { z.Rollen += 10; }},
      {"Zeile im Inhalt neu gefaerbt", [](Szenenzustand& z) { z.FarbeZeile = 90; }},
      {"gerollt und gefaerbt",
       [](Szenenzustand& z) {
         z.Rollen -= 20;
         z.FarbeZeile = 140;
       }},
      {"nach oben gerollt", [](Szenenzustand& z) { z.Rollen -= 12; }},
      {"groesser",
       [](Szenenzustand& z) {
         z.Groesse = {340, 230};
       }},
      {"Skalierung 1,5", [](Szenenzustand& z) { z.Skalierung = 1.5; }},
      {"drei Pixel gerollt", [](Szenenzustand& z) { z.Rollen += 2; }},
      {"wieder sichtbar", [](Szenenzustand& z) { z.SichtbarC = true; }},
      {"Skalierung 2", [](Szenenzustand& z) { z.Skalierung = 2; }},
      {"acht Pixel gerollt", [](Szenenzustand& z) { z.Rollen += 4; }},
      {"kleiner",
       [](Szenenzustand& z) {
         z.Groesse = {300, 190};
       }},
  };
  for (const auto& schritt : schritte) {
    SCOPED_TRACE(schritt.name);
    schritt.aendere(szene.Z);
    szene.Wende();
    d.Zeichne(szene.Z.Groesse, szene.Z.Skalierung);
    // Built from the same state but without history, so it has nothing to reuse. The number of
    // layers is compared as well, since a wrong layer can go unnoticed while the pixels agree.
    Szene frisch(szene.Z);
    Darstellung f(frisch.Wurzel);
    f.Zeichne(szene.Z.Groesse, szene.Z.Skalierung);
    EXPECT_EQ(d.Ebenen().size(), f.Ebenen().size());
    EXPECT_EQ(Unterschied(*d.Flaeche(), *f.Flaeche()), "");
  }
}

// A step of whole pixels moves the layer's content and rasterises just the exposed rows, width
// times 10. What counts is the step, not the offset: after 10.5 the offset is 24.5, and going back
// by 10 to 14.5 is still a cheap move. The half-pixel steps and the one of 400 cost the whole
// layer, w × h.
TEST(Darstellung, ZehnPixelRollenZeichnetNurEinenStreifen) {
  Szene szene;
  Darstellung d(szene.Wurzel);
  d.Zeichne(szene.Z.Groesse, 1);
  szene.Z.Rollen = 4;  // the first scroll creates the layer
  szene.Wende();
  d.Zeichne(szene.Z.Groesse, 1);
  ASSERT_EQ(d.Ebenen().size(), 1u);
  const std::int64_t w = d.Ebenen()[0]->Flaeche()->Breite(), h = d.Ebenen()[0]->Flaeche()->Hoehe();
  struct Fall {
    double um;
    std::int64_t pixel;
  } faelle[] = {{10, w * 10}, {10.5, w * h}, {-10, w * 10}, {-0.5, w * h}, {400, w * h}};
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.um);
    // The counter keeps running over the life of the renderer, so the cost of one frame is the
    // difference around it.
    const std::uint64_t vorher = d.Zaehlerstand().Ebenenpixel;
    szene.Z.Rollen += f.um;
    szene.Wende();
    d.Zeichne(szene.Z.Groesse, 1);
    EXPECT_EQ(static_cast<std::int64_t>(d.Zaehlerstand().Ebenenpixel - vorher), f.pixel);
  }
}

// A viewer gets a layer when it is at least 32 wide, is not rotated, sits on whole pixels and its
// content allows it. The position is judged in pixels, not units: 120.5 fails at scale 1, but at
// scale 2 it is 241 and passes. The scroll offset of 4 is set in every case, so the refusals come
// from the changed property alone.
TEST(Darstellung, EbenenEignung) {
  struct Fall {
    const char* name;
    std::function<void(Szenenzustand&)> aendere;
    bool geeignet;
  } faelle[] = {
      {"gewoehnlich", [](Szenenzustand&) {}, true},
      {"zu schmal", [](Szenenzustand& z) { z.RollBreite = 31; }, false},
      {"gerade breit genug", [](Szenenzustand& z) { z.RollBreite = 32; }, true},
      {"gedreht", [](Szenenzustand& z) { z.RollDrehung = true; }, false},
      {"halber Pixel", [](Szenenzustand& z) { z.RollX = 120.5; }, false},
      {"halber Pixel bei Skalierung 2",
       [](Szenenzustand& z) {
         z.RollX = 120.5;
         z.Skalierung = 2;
       },
       true},
      {"Inhalt verbietet es", [](Szenenzustand& z) { z.RollMoeglich = false; }, false},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    Szenenzustand z;
    z.Rollen = 4;
    f.aendere(z);
    Szene szene(z);
    Darstellung d(szene.Wurzel);
    d.Zeichne(z.Groesse, z.Skalierung);
    EXPECT_EQ(d.Ebenen().size(), f.geeignet ? 1u : 0u);
    // A refused viewer may have no layer object at all or one without a picture; both are fine, so
    // the picture is checked only if the object exists.
    auto* e = szene.Rollfeld->Ebene();
    if (e) {
      EXPECT_EQ(e->Bild() != nullptr, f.geeignet);
    }
  }
}

// Each viewer takes 34,000 pixels and the window has 64,000, so one fits and two, with 68,000, do
// not. The viewer recorded first wins. The other keeps its layer object, but with no picture
// behind it.
TEST(Darstellung, EbenenBudgetInAufnahmereihenfolge) {
  // Two viewers of 200 × 170 in a window of 320 × 200: together more than the window.
  Szenenzustand z;
  z.Rollen = 4;
  z.RollBreite = 200;
  z.RollHoehe = 170;
  z.ZweitesRollfeld = true;
  Szene szene(z);
  Darstellung d(szene.Wurzel);
  d.Zeichne(z.Groesse, 1);
  ASSERT_EQ(d.Ebenen().size(), 1u);
  EXPECT_EQ(d.Ebenen()[0]->Besitzer(), szene.Rollfeld.get());
  ASSERT_NE(szene.Rollfeld2->Ebene(), nullptr);
  EXPECT_EQ(szene.Rollfeld2->Ebene()->Bild(), nullptr);
  // Hiding the first frees its budget for the second.
  szene.Rollfeld->SetVisibility(Visibility::Collapsed);
  d.Zeichne(z.Groesse, 1);
  ASSERT_EQ(d.Ebenen().size(), 1u);
  EXPECT_EQ(d.Ebenen()[0]->Besitzer(), szene.Rollfeld2.get());
  // The hidden viewer must also give its picture back, or the two pictures together would exceed
  // the budget after all.
  EXPECT_EQ(szene.Rollfeld->Ebene()->Bild(), nullptr);
}

TEST(Darstellung, EbeneOhneTraegerWirdFreigegeben) {
  Szenenzustand z;
  z.Rollen = 4;
  Szene szene(z);
  Darstellung d(szene.Wurzel);
  d.Zeichne(z.Groesse, 1);
  ASSERT_EQ(d.Ebenen().size(), 1u);
  // This extra reference keeps the layer object alive after the renderer lets go of it, so that
  // its state can still be examined at the end.
  const std::shared_ptr<Verschiebeebene> ebene = d.Ebenen()[0];
  szene.Leinwand->RemoveVisualChild(szene.Rollfeld.get());
  szene.Rollfeld.reset();
  // The layer does not keep its viewer alive: the owner reads as null as soon as the viewer is
  // gone. The picture is given up with the next frame, which also takes the layer out of the list.
  EXPECT_EQ(ebene->Besitzer(), nullptr);
  d.Zeichne(z.Groesse, 1);
  EXPECT_TRUE(d.Ebenen().empty());
  EXPECT_EQ(ebene->Bild(), nullptr);
}

// A window that moves what it shows: applying each move and the presented rectangles shows
// exactly the surface.
TEST(Darstellung, PixelverschiebungZeigtGenauDieFlaeche) {
  Szene szene;
  Darstellung d(szene.Wurzel);
  Schiebefenster fenster;
  auto bild = [&] {
    // The renderer must know before drawing whether the window can move pixels, since Zeichne
    // decides on the move. Afterwards the move comes first and the rectangles second: they hold
    // the content after the move, and a later move would drag the pixels just shown to the wrong
    // place.
    d.SetzeKannVerschieben(fenster.KannVerschieben());
    const auto r = d.Zeichne(szene.Z.Groesse, szene.Z.Skalierung);
    if (d.VorbereiteteVerschiebung().Da) {
      const auto& v = d.VorbereiteteVerschiebung();
      fenster.Verschiebe(v.Bereich, v.Dx, v.Dy);
    }
    fenster.Zeige(r, *d.Flaeche());
    return r;
  };
  bild();
  struct Schritt {
    const char* name;
    std::function<void(Szenenzustand&)> aendere;
    // Whether this step must prepare a move. The first scroll creates the layer and has nothing to
    // move yet, a step of 10.5 does not fall on whole pixels, and a new scale redraws everything.
    // A colour change along with a whole-pixel scroll does not prevent the move.
    bool verschoben;
  } schritte[] = {
      {"erstes Rollen", [](Szenenzustand& z) { z.Rollen = 4; }, false},
      {"zehn Pixel", [](Szenenzustand& z) { z.Rollen += 10; }, true},
      {"zehn zurueck", [](Szenenzustand& z) { z.Rollen -= 10; }, true},
      {"zehneinhalb", [](Szenenzustand& z) { z.Rollen += 10.5; }, false},
      {"gerollt und gefaerbt",
       [](Szenenzustand& z) {
         z.Rollen += 20;
         z.FarbeZeile = 60;
       },
       true},
      {"gerollt und anderswo gefaerbt",
       [](Szenenzustand& z) {
         z.Rollen += 3;
         z.FarbeA = 99;
       },
       true},
      {"nur gefaerbt", [](Szenenzustand& z) { z.FarbeA = 12; }, false},
      {"Skalierung 2", [](Szenenzustand& z) { z.Skalierung = 2; }, false},
      {"sieben Pixel bei Skalierung 2", [](Szenenzustand& z) { z.Rollen += 3.5; }, true},
  };
  for (const auto& schritt : schritte) {
    SCOPED_TRACE(schritt.name);
    schritt.aendere(szene.Z);
    szene.Wende();
    const auto r = bild();
    EXPECT_EQ(d.VorbereiteteVerschiebung().Da, schritt.verschoben);
    EXPECT_EQ(Unterschied(fenster.Schirm(), *d.Flaeche()), "");
  }
  // A pure scroll of ten pixels presents about the exposed strip, not the viewer.
  szene.Z.Skalierung = 1;
  szene.Wende();
  bild();
  szene.Z.Rollen += 10;
  szene.Wende();
  const auto r = bild();
  ASSERT_TRUE(d.VorbereiteteVerschiebung().Da);
  std::int64_t gezeigt = 0;
  // Widened before multiplying, so that the area is computed in 64 bits.
  for (const auto& b : r) gezeigt += static_cast<std::int64_t>(b.Breite) * b.Hoehe;
  const auto& v = d.VorbereiteteVerschiebung();
  // Scrolling down by ten moves the content up, hence the negative sign.
  EXPECT_EQ(v.Dy, -10);
  // Allows the ten exposed rows plus a rim of one pixel around the area, which is 2 × (width +
  // height) + 4 pixels, and a few pixels of slack. Presenting the whole viewer would go far beyond
  // that.
  EXPECT_LT(gezeigt, static_cast<std::int64_t>(v.Bereich.Breite) * 10 + 2 * (v.Bereich.Breite + v.Bereich.Hoehe) + 8);
  EXPECT_EQ(Unterschied(fenster.Schirm(), *d.Flaeche()), "");
}

// A renderer after one frame of an empty tree, for the inner steps of the pixel move.
struct LeereDarstellung {
  explicit LeereDarstellung(Size groesse) : d(std::make_shared<Fensterwurzel>(test::Knoten::Neu())) {
    // The frame creates the surface in the given size. The tests below calculate pixel indices
    // with exactly that width, 100 or 40, as the row length.
    d.Zeichne(groesse, 1);
  }
  Darstellung d;
};

// Changed rows that follow each other form one band, as wide as their outermost changed pixels:
// columns 20, 40 and 12 in rows 30 to 32 give 12 to 41, so 29 × 3. A row without changes separates
// bands. With 20 single rows, eight merges are needed to get down to twelve. They join the first
// nine rows, 11 to 35, into one band of 9 × 25, and eleven single rows remain.
TEST(Darstellung, LaeufeNachDerVerschiebung) {
  LeereDarstellung leer({100, 100});
  Darstellung& d = leer.d;
  PixelFlaeche& f = *d.Flaeche();
  const P r{10, 10, 50, 80};
  auto setze = [&](std::int32_t x, std::int32_t y) { f.Pixel()[static_cast<std::size_t>(y * 100 + x)] = 0xFF000000u; };
  struct Fall {
    const char* name;
    std::vector<std::pair<int, int>> punkte;  // changed pixels
    std::vector<P> laeufe;
  } faelle[] = {
      {"nichts", {}, {}},
      {"ein Band", {{20, 30}, {40, 31}, {12, 32}}, {{12, 30, 29, 3}}},
      {"zwei Baender", {{20, 30}, {25, 50}, {26, 50}}, {{20, 30, 1, 1}, {25, 50, 2, 1}}},
      {"letzte Zeile und Spalte", {{59, 89}}, {{59, 89, 1, 1}}},
      // 20 single rows, 2 apart: the pair with the smallest gap merges, the first on ties,
      // until 12 remain.
      {"hoechstens zwoelf",
       [] {
         std::vector<std::pair<int, int>> p;
         for (int i = 0; i < 20; ++i) p.push_back({11 + i, 11 + 3 * i});
         return p;
       }(),
       [] {
         std::vector<P> l = {{11, 11, 9, 25}};  // all gaps are equal: the front keeps absorbing
         for (int i = 9; i < 20; ++i) l.push_back({11 + i, 11 + 3 * i, 1, 1});
         return l;
       }()},
  };
  for (const auto& fall : faelle) {
    SCOPED_TRACE(fall.name);
    std::fill(f.Pixel().begin(), f.Pixel().end(), 0xFFFFFFFFu);
    // Records the state to compare against, so it must run after the fill and before the points
    // are set. Points set earlier would already be part of the page and would not count as
    // changed.
    d.BereiteSeiteVor(r, 0, 0);
    for (const auto& [x, y] : fall.punkte) setze(x, y);
    // U reaches 2 pixels beyond R on the left and at the bottom.
    const std::int32_t n = d.MeldeNachVerschiebung({8, 10, 52, 82}, r, 0, 0);
    // The part of U outside R comes first in the result, as a bottom strip across the full width
    // of U and then a left strip of R's height. The bands found inside R follow.
    std::vector<P> erwartet = {{8, 90, 52, 2}, {8, 10, 2, 80}};
    erwartet.insert(erwartet.end(), fall.laeufe.begin(), fall.laeufe.end());
    EXPECT_EQ(std::vector<P>(d.Bereiche().begin(), d.Bereiche().end()), erwartet);
    EXPECT_EQ(n, static_cast<std::int32_t>(erwartet.size()));
    EXPECT_TRUE(d.VorbereiteteVerschiebung().Da);
  }
}

// The page, built in one pass, against a copy of the rectangle shifted in place: a surface that
// shows that copy inside r leaves no row to present.
TEST(Darstellung, SeiteGleichtKopieUndVerschiebung) {
  LeereDarstellung leer({40, 30});
  Darstellung& d = leer.d;
  PixelFlaeche& f = *d.Flaeche();
  const P r{5, 4, 30, 20};
  struct Fall {
    const char* name;
    std::int32_t dx, dy;
  } faelle[] = {
      {"still", 0, 0},          {"nach unten", 0, 3},    {"nach oben", 0, -3},       {"nach rechts", 2, 0},
      {"nach links", -2, 0},    {"schraeg", 3, -2},      {"schraeg zurueck", -1, 4}, {"ganze Hoehe", 0, 20},
      {"ganze Breite", -30, 1}, {"fast alles", 29, -19},
  };
  for (const auto& fall : faelle) {
    SCOPED_TRACE(fall.name);
    // The factor is odd, so the lower 24 bits differ for all 1200 pixels. No two pixels share a
    // colour, and a pixel taken from the wrong place cannot go unnoticed.
    for (std::size_t i = 0; i < f.Pixel().size(); ++i)
      f.Pixel()[i] = 0xFF000000u | static_cast<std::uint32_t>(i * 2654435761u);
    PixelFlaeche seite(r.Breite, r.Hoehe);
    for (std::int32_t y = 0; y < r.Hoehe; ++y)
      for (std::int32_t x = 0; x < r.Breite; ++x)
        seite.Pixel()[static_cast<std::size_t>(y * r.Breite + x)] =
            f.Pixel()[static_cast<std::size_t>((r.Y + y) * 40 + r.X + x)];
    Darstellung::Verschiebe(seite, fall.dx, fall.dy);
    // Must read the surface before the loop below overwrites it with the shifted copy; otherwise
    // the shift would be applied twice. The cases include shifts by the full height or width,
    // where the content has to stay as it is, and (29, -19), where a single pixel of the 30 × 20
    // area still overlaps.
    d.BereiteSeiteVor(r, fall.dx, fall.dy);
    for (std::int32_t y = 0; y < r.Hoehe; ++y)
      for (std::int32_t x = 0; x < r.Breite; ++x)
        f.Pixel()[static_cast<std::size_t>((r.Y + y) * 40 + r.X + x)] =
            seite.Pixel()[static_cast<std::size_t>(y * r.Breite + x)];
    // U and R are the same here, so there is no strip outside R to report, and any entry would be
    // a real difference between page and copy.
    EXPECT_EQ(d.MeldeNachVerschiebung(r, r, fall.dx, fall.dy), 0);
    EXPECT_TRUE(d.Bereiche().empty());
  }
}

// Scrolls of an opaque layer move the window's own pixels under it; after every step the
// surface, and a screen that applies the moves and presented rectangles, equal a fresh render.
TEST(Darstellung, FensterzugGleichtEinemFrischenBild) {
  Szenenzustand anfang;
  anfang.Leiste = true;
  Szene szene(anfang);
  Darstellung d(szene.Wurzel);
  Schiebefenster fenster;
  auto bild = [&] {
    d.SetzeKannVerschieben(fenster.KannVerschieben());
    const auto r = d.Zeichne(szene.Z.Groesse, szene.Z.Skalierung);
    if (d.VorbereiteteVerschiebung().Da) {
      const auto& v = d.VorbereiteteVerschiebung();
      fenster.Verschiebe(v.Bereich, v.Dx, v.Dy);
    }
    fenster.Zeige(r, *d.Flaeche());
  };
  // The inner function captures the amount by value, because it is called long after the outer one
  // has returned.
  const auto rolle = [](double um) { return [um](Szenenzustand& z) { z.Rollen += um; }; };
  struct Schritt {
    const char* name;
    std::function<void(Szenenzustand&)> aendere;
    // Whether the renderer moves the window's pixels in this step. That needs a whole-pixel scroll
    // of a layer that already exists and is opaque. Changes of size, scale or opacity alone give
    // no move, but the next whole-pixel scroll of an opaque layer does.
    bool zug;
  } schritte[] = {
      {"erstes Bild", [](Szenenzustand&) {}, false},
      {"erstes Rollen macht die Ebene", rolle(4), false},
      {"zehn Pixel", rolle(10), true},
      {"noch zehn", rolle(10), true},
      {"zehn zurueck", rolle(-10), true},
      {"zehneinhalb", rolle(10.5), false},
      {"halber Pixel zurueck auf ganze", rolle(-0.5), false},
      {"wieder zehn", rolle(10), true},
      {"gerollt und eine Zeile gefaerbt",
       [](Szenenzustand& z) {
         z.Rollen += 7;
         z.FarbeZeile = 90;
       },
       true},
      {"Daumen gezogen",
       [](Szenenzustand& z) {
         // The bar lies over the viewer and does not scroll with it. The move carries its old
         // pixels along, so they have to be painted over, and the thumb has to appear at its new
         // place in the same frame.
         z.Rollen += 3;
         z.DaumenY = 12;
       },
       true},
      {"weiter gezogen",
       [](Szenenzustand& z) {
         z.Rollen += 1;
         z.DaumenY = 17;
       },
       true},
      {"Leiste verschwindet beim Rollen",
       [](Szenenzustand& z) {
         z.Rollen -= 9;
         z.LeisteSichtbar = false;
       },
       true},
      {"Leiste kommt beim Rollen wieder",
       [](Szenenzustand& z) {
         z.Rollen += 6;
         z.LeisteSichtbar = true;
       },
       true},
      {"anderswo gefaerbt und gerollt",
       [](Szenenzustand& z) {
         z.Rollen += 2;
         z.FarbeA = 99;
       },
       true},
      {"durchscheinende Zeile", [](Szenenzustand& z) { z.DeckkraftZeile = 120; }, false},
      {"gerollt ueber durchscheinendem Inhalt", rolle(10), false},
      {"Zeile wieder deckend und gerollt",
       [](Szenenzustand& z) {
         // No move is expected although the row is opaque again: the pixels on the surface still
         // come from a frame in which it let the background through.
         z.DeckkraftZeile = 255;
         z.Rollen += 10;
       },
       false},
      // At a fractional offset the rows' edges blend into partly covered pixels: not opaque.
      {"halber Pixel", rolle(0.5), false},
      {"weiter als das Rollfeld hoch ist", rolle(129.5), false},
      {"deckend: wieder verschoben", rolle(-10), true},
      {"Rollfeld niedriger", [](Szenenzustand& z) { z.RollHoehe = 100; }, false},
      {"niedriger gerollt", rolle(10), true},
      {"Leinwand durchscheinend", [](Szenenzustand& z) { z.DeckkraftLeinwand = 0.75; }, false},
      {"durchscheinend gerollt", rolle(10), false},
      {"Leinwand deckend", [](Szenenzustand& z) { z.DeckkraftLeinwand = 1; }, false},
      {"deckend gerollt", rolle(-10), true},
      {"Fenster groesser",
       [](Szenenzustand& z) {
         z.Groesse = {340, 230};
       },
       false},
      {"groesser gerollt", rolle(10), true},
      {"Skalierung 2", [](Szenenzustand& z) { z.Skalierung = 2; }, false},
      {"zehn Pixel bei Skalierung 2", rolle(5), true},
      {"ein Pixel bei Skalierung 2", rolle(-0.5), true},
  };
  bild();
  for (const auto& schritt : schritte) {
    SCOPED_TRACE(schritt.name);
    schritt.aendere(szene.Z);
    szene.Wende();
    const std::uint64_t vorher = d.Zaehlerstand().Fensterzuege;
    bild();
    EXPECT_EQ(d.Zaehlerstand().Fensterzuege - vorher, schritt.zug ? 1u : 0u);
    Szene frisch(szene.Z);
    Darstellung f(frisch.Wurzel);
    f.Zeichne(szene.Z.Groesse, szene.Z.Skalierung);
    // Two separate checks: the first finds errors in the surface itself, the second errors in the
    // move and the rectangles handed to the window.
    EXPECT_EQ(Unterschied(*d.Flaeche(), *f.Flaeche()), "");
    EXPECT_EQ(Unterschied(fenster.Schirm(), *d.Flaeche()), "");
  }
}

// A scroll by 10 pixels rasterises into the window the exposed strip, the bar over the viewer
// and the one-pixel rim around the viewer that its dirty report carries: the same sum for two
// viewport heights, where a redraw of the viewer grows with its area.
TEST(Darstellung, ZehnPixelRollenRastertStreifenUndLeiste) {
  for (const double hoehe : {120.0, 170.0}) {
    SCOPED_TRACE(hoehe);
    Szenenzustand z;
    z.Leiste = true;
    z.RollHoehe = hoehe;
    Szene szene(z);
    Darstellung d(szene.Wurzel);
    // Three frames to warm up: the first picture, the scroll that creates the layer and a first
    // move. The measured scroll then pays for none of that.
    for (const double um : {0.0, 4.0, 10.0}) {
      szene.Z.Rollen += um;
      szene.Wende();
      d.Zeichne(szene.Z.Groesse, 1);
    }
    const std::uint64_t vorher = d.Zaehlerstand().Fensterpixel, zuege = d.Zaehlerstand().Fensterzuege;
    szene.Z.Rollen += 10;
    szene.Wende();
    d.Zeichne(szene.Z.Groesse, 1);
    ASSERT_EQ(d.Zaehlerstand().Fensterzuege, zuege + 1);
    const std::int64_t w = 160, h = static_cast<std::int64_t>(hoehe);
    const std::int64_t rand = (w + 2) * (h + 2) - w * h;
    const std::int64_t streifen = w * 10;
    const std::int64_t leiste = 13 * h;  // 12 wide, one pixel of margin on the left inside the viewer
    // For height 120 the rim is 162 × 122 - 160 × 120 = 564, the strip 1600 and the bar 1560,
    // together 3724 pixels instead of 19,200 for the viewer. For 170 it is 664 + 1600 + 2210 =
    // 4474 instead of 27,200. Strip and bar cross, and the sum counts that corner in both.
    EXPECT_EQ(static_cast<std::int64_t>(d.Zaehlerstand().Fensterpixel - vorher), rand + streifen + leiste);
  }
}

// The sink decides what happens after a drawing error: if it handles the error, the frame returns
// no rectangles, otherwise the exception reaches the caller. Either way the error is reported once
// and the layer becomes invalid, although the failing element sits on the canvas and not inside
// the viewer.
TEST(Darstellung, FehlerWirdEinmalGemeldet) {
  for (const bool behandelt : {true, false}) {
    SCOPED_TRACE(behandelt);
    test::TestSenke senke(behandelt);
    auto leinwand = std::make_shared<test::Leinwand>();
    auto k = leinwand->Setze(test::Knoten::Neu(), {10, 10, 20, 20});
    // Captured by reference in Malen, so the test can switch the error on and off between frames.
    bool werfen = false;
    k->Malen = [&](DrawingContext& dc) {
      if (werfen) throw std::runtime_error("kaputt");
      dc.DrawRectangle(test::Knoten::Farbe(10), nullptr, {0, 0, 20, 20});
    };
    Szenenzustand z;
    z.Rollen = 4;
    Szene szene(z);
    szene.Leinwand->Setze(leinwand, {0, 0, 60, 60});
    Darstellung d(szene.Wurzel);
    d.Zeichne(z.Groesse, 1);
    ASSERT_EQ(d.Ebenen().size(), 1u);
    werfen = true;
    k->InvalidateVisual();
    if (behandelt) {
      EXPECT_TRUE(d.Zeichne(z.Groesse, 1).empty());
    } else {
      EXPECT_THROW(d.Zeichne(z.Groesse, 1), std::runtime_error);
    }
    EXPECT_EQ(senke.Texte(), std::vector<std::string>{"kaputt"});
    EXPECT_FALSE(d.Ebenen()[0]->Gueltig());
    // The next frame redraws everything, the layer whole.
    werfen = false;
    k->InvalidateVisual();
    const std::uint64_t vorher = d.Zaehlerstand().Ebenenpixel;
    const auto r = d.Zeichne(z.Groesse, 1);
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0], d.Flaeche()->Gesamt());
    const auto& ef = *d.Ebenen()[0]->Flaeche();
    EXPECT_EQ(d.Zaehlerstand().Ebenenpixel - vorher, static_cast<std::uint64_t>(ef.Breite() * ef.Hoehe()));
    // Still one entry after the successful frame: the repair does not report the old error again.
    EXPECT_EQ(senke.gesehen.size(), 1u);
  }
}

// Stands in for a window that takes vector frames. It stores the arguments of the last call,
// counts the VerweisAnfang commands in the list and accepts or refuses according to Nimmt. Aufrufe
// adds up over calls, whereas Verweise starts at zero each time.
class Vektorfenster : public IVektorFenster {
public:
  bool NimmtVektoren() override { return true; }
  bool ZeigeVektoren(const std::shared_ptr<const DrawingList>& liste, std::uint32_t hintergrund, std::int32_t breite,
                     std::int32_t hoehe, double skalierung) override {
    ++Aufrufe;
    Verweise = 0;
    for (const auto& b : liste->Commands())
      if (b.Kind == DrawingCommandKind::VerweisAnfang) ++Verweise;
    Grund = hintergrund;
    Breite = breite;
    Hoehe = hoehe;
    Skalierung = skalierung;
    return Nimmt;
  }
  bool Nimmt = true;
  int Aufrufe = 0, Verweise = 0;
  std::uint32_t Grund = 0;
  std::int32_t Breite = 0, Hoehe = 0;
  double Skalierung = 0;
};

// ZeichneVektoren returns 1 when the window took the frame, 2 when it refused and 0 when nothing
// was offered, be it for lack of changes or because the size is empty. Sizes are rounded as on the
// pixel path: 100.4 × 50.5 at scale 2 gives 201 × 101. The background reaches the window as one
// number with alpha on top, so {255, 1, 2, 3} becomes 0xFF010203.
TEST(Darstellung, Vektorbilder) {
  auto leinwand = std::make_shared<test::Leinwand>();
  auto k = leinwand->Setze(test::Knoten::Neu(), {10, 10, 20, 20});
  k->MaleFlaeche(50);
  auto wurzel = std::make_shared<Fensterwurzel>(leinwand);
  Darstellung d(wurzel, Color{255, 1, 2, 3});
  Vektorfenster fenster;
  EXPECT_EQ(d.ZeichneVektoren({100.4, 50.5}, 2, &fenster), 1);
  EXPECT_EQ(fenster.Breite, 201);
  EXPECT_EQ(fenster.Hoehe, 101);
  EXPECT_EQ(fenster.Skalierung, 2);
  EXPECT_EQ(fenster.Grund, 0xFF010203u);
  EXPECT_GT(fenster.Verweise, 0);
  EXPECT_FALSE(d.Liste().Commands().empty());
  // Nothing dirty: nothing offered.
  EXPECT_EQ(d.ZeichneVektoren({100.4, 50.5}, 2, &fenster), 0);
  EXPECT_EQ(fenster.Aufrufe, 1);
  k->InvalidateVisual();
  fenster.Nimmt = false;
  EXPECT_EQ(d.ZeichneVektoren({100.4, 50.5}, 2, &fenster), 2);
  // Refused, and after a vector frame the pixel path redraws everything.
  const auto r = d.Zeichne({100.4, 50.5}, 2);
  ASSERT_EQ(r.size(), 1u);
  EXPECT_EQ(r[0], (P{0, 0, 201, 101}));
  // The refused frame does not count; the one accepted at the start does.
  EXPECT_EQ(d.Zaehlerstand().Vektorbilder, 1u);
  EXPECT_EQ(d.ZeichneVektoren({0, 0}, 1, &fenster), 0);
}

}  // namespace
}  // namespace varnek::ui
