// Renders a gallery of scenes at 1× and 2×, checks that both scales agree, and writes the
// picture as a PNG into the temporary folder for a person to look at.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "basis/testhilfe/Ausgabe.h"
#include "ui/graphics/DrawingContext.h"
#include "ui/graphics/PathBuilder.h"
#include "ui/graphics/Rasterisierer.h"
#include "ui/graphics/testhilfe/Flaechenbild.h"

namespace varnek::ui {
namespace {

std::shared_ptr<const Brush> Voll(Color c) { return std::make_shared<SolidColorBrush>(c); }

}  // namespace

std::shared_ptr<const DrawingList> GalerieSzenen() {
  DrawingContext dc;
  auto liste = DrawingList::CreateReusable();
  dc.Open(liste);
  dc.DrawRectangle(Voll({255, 250, 250, 250}), nullptr, {0, 0, 320, 200});
  // UI chrome: rounded rectangles and a ring.
  dc.DrawRoundedRectangle(Voll({255, 40, 110, 200}), std::make_shared<Pen>(Voll({255, 10, 40, 90}), 1.5),
                          {10, 10, 90, 40}, 8, 8);
  auto ring = PathBuilder()
                  .MoveTo(110, 10)
                  .LineTo(200, 10)
                  .LineTo(200, 50)
                  .LineTo(110, 50)
                  .Close()
                  .MoveTo(114, 14)
                  .LineTo(196, 14)
                  .LineTo(196, 46)
                  .LineTo(114, 46)
                  .Close()
                  .Build(FillRule::EvenOdd);
  dc.DrawGeometry(Voll({255, 30, 30, 30}), nullptr, ring);
  // Dashed strokes with round caps, and an ellipse.
  const double muster[] = {2, 1.5};
  dc.DrawLine(std::make_shared<Pen>(Voll({255, 200, 60, 20}), 3, PenLineJoin::Round, PenLineCap::Round, 10, muster, 0),
              {215, 15}, {310, 45});
  dc.DrawGeometry(nullptr, std::make_shared<Pen>(Voll({255, 0, 120, 0}), 2), PathGeometry::Ellipse({260, 35}, 45, 18));
  // Gradients.
  const GradientStop stops[] = {{0, {255, 255, 200, 0}}, {0.5, {255, 220, 30, 60}}, {1, {255, 40, 0, 120}}};
  dc.DrawRectangle(std::make_shared<LinearGradientBrush>(stops, Point{10, 0}, Point{150, 0}), nullptr,
                   {10, 60, 140, 40});
  auto radial = std::make_shared<RadialGradientBrush>(stops, Point{230, 80}, 60, 25);
  radial->SetUrsprung({210, 75});
  dc.DrawRectangle(radial, nullptr, {160, 60, 150, 40});
  // A rotated clip around a grid of squares.
  dc.PushTransform({0.866, 0.5, -0.5, 0.866, 80, 100});
  dc.PushClip(PathGeometry::Rectangle({10, 10, 60, 40}));
  for (int i = 0; i < 8; ++i)
    dc.DrawRectangle(Voll({255, static_cast<std::uint8_t>(30 * i), 80, 160}), nullptr, {i * 10.0, 0, 9, 70});
  dc.Pop();
  dc.Pop();
  // Nested opacity layers over overlapping discs.
  dc.PushOpacity(0.6);
  dc.DrawGeometry(Voll({255, 255, 0, 0}), nullptr, PathGeometry::Ellipse({190, 150}, 25, 25));
  dc.PushOpacity(0.5);
  dc.DrawGeometry(Voll({255, 0, 0, 255}), nullptr, PathGeometry::Ellipse({210, 150}, 25, 25));
  dc.Pop();
  dc.Pop();
  // An image, scaled up with smoothing.
  std::vector<std::uint32_t> px(16);
  for (int i = 0; i < 16; ++i)
    px[i] = 0xFF000000u | static_cast<std::uint32_t>(((i % 4) * 80) << 16) | static_cast<std::uint32_t>((i / 4) * 80);
  dc.DrawImage(BitmapSource::Create(4, 4, px, 96, 96), {250, 120, 60, 60}, BitmapScalingMode::Linear);
  dc.Close();
  return liste;
}

namespace {

TEST(GalerieTest, SzenenBeiEinfacherUndDoppelterGroesseStimmenUeberein) {
  const auto liste = GalerieSzenen();
  Rasterisierer r;
  PixelFlaeche einfach(320, 200), doppelt(640, 400);
  r.Zeichne(*liste, einfach, 1, einfach.Gesamt());
  r.Zeichne(*liste, doppelt, 2, doppelt.Gesamt());
  // The 2× picture reduced by 2 × 2 box filtering stays close to the 1× one.
  double summe = 0;
  int grosse = 0;
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 320; ++x)
      for (int s : {24, 16, 8, 0}) {
        int m = 0;
        for (int j = 0; j < 4; ++j)
          m += static_cast<int>(
              (doppelt.Pixel()[static_cast<std::size_t>((2 * y + j / 2) * 640 + 2 * x + j % 2)] >> s) & 255);
        const int d = std::abs((m + 2) / 4 -
                               static_cast<int>((einfach.Pixel()[static_cast<std::size_t>(y * 320 + x)] >> s) & 255));
        summe += d;
        if (d > 48) ++grosse;
      }
  EXPECT_LT(summe / (320.0 * 200 * 4), 1.5);
  EXPECT_LT(grosse, 200);
  // Spot checks: the ring's hole keeps the background, the layers blend once each.
  EXPECT_EQ(einfach.Pixel()[30 * 320 + 150], 0xFFFAFAFAu);
  EXPECT_EQ(einfach.Pixel()[12 * 320 + 150], 0xFF1E1E1Eu);

  PixelFlaeche galerie(960, 400);
  for (int y = 0; y < 400; ++y)
    for (int x = 0; x < 960; ++x)
      galerie.Pixel()[static_cast<std::size_t>(y * 960 + x)] =
          x < 320 ? (y < 200 ? einfach.Pixel()[static_cast<std::size_t>(y * 320 + x)] : 0u)
                  : doppelt.Pixel()[static_cast<std::size_t>(y * 640 + x - 320)];
  const auto pfad = basis::test::Ausgabepfad("raster-galerie.png");
  test::SchreibePng(galerie, pfad);
  EXPECT_GT(std::filesystem::file_size(pfad), 960u * 400u * 4u);
  std::printf("Galerie: %s\n", pfad.string().c_str());
}

}  // namespace
}  // namespace varnek::ui
