/*
 * Tests the APNG decoder on small files built in memory with the TestPng helpers. Most cases
 * decode a whole file and compare single canvas pixels, delays and the loop count; blending, delay
 * conversion and chunk writing are also called directly. Further cases cover frames off the
 * canvas, the pixel budget and the exact messages for damaged files.
 */
#include "imaging/ApngImage.h"

#include <gtest/gtest.h>

#include "basis/Fehler.h"
#include "basis/testhilfe/ErwarteFehler.h"
#include "imaging/PngDecoder.h"
#include "imaging/testhilfe/TestPng.h"

namespace varnek::imaging {
namespace {

using basis::test::ErwarteFehler;

using test::ApngFrame;
using test::Bytes;
using test::Flaeche;

// Reads one RGBA pixel from a full-canvas frame, so x and y are canvas coordinates, not those of
// the frame's own picture.
std::array<std::uint8_t, 4> Pixel(const AnimationFrame& f, int x, int y) {
  const auto r = f.Image->Rgba();
  const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(f.Image->Width()) + x) * 4;
  return {r[i], r[i + 1], r[i + 2], r[i + 3]};
}

using Px = std::array<std::uint8_t, 4>;

TEST(ApngImage, DefaultImageAsFrameOneAcrossIdats) {
  const auto still = Flaeche(4, 3, {10, 20, 30, 255});
  // The second frame is 2x2 at (1, 1) with a delay of 1/4 second. Pixel (0, 0) lies outside it and
  // must still show the default image, which was painted as frame one.
  const Bytes datei = test::Apng(still, {{Flaeche(2, 2, {200, 0, 0, 255}), 1, 1, 1, 4}}, true, 7, 3);
  ASSERT_TRUE(ApngImage::IsAnimated(datei));
  const ApngAnimation a = ApngImage::DecodeAnimation(datei, 32'000'000);
  EXPECT_EQ(a.Width, 4);
  EXPECT_EQ(a.Height, 3);
  EXPECT_EQ(a.LoopCount, 7);
  ASSERT_EQ(a.Frames.size(), 2u);
  EXPECT_EQ(Pixel(a.Frames[0], 1, 1), (Px{10, 20, 30, 255}));
  EXPECT_EQ(a.Frames[0].DelayMilliseconds, 100);
  EXPECT_EQ(Pixel(a.Frames[1], 1, 1), (Px{200, 0, 0, 255}));
  EXPECT_EQ(Pixel(a.Frames[1], 0, 0), (Px{10, 20, 30, 255}));
  EXPECT_EQ(a.Frames[1].DelayMilliseconds, 250);
  EXPECT_NE(a.Frames[0].Image->Feld(), a.Frames[1].Image->Feld()) << "frames never share arrays";
}

TEST(ApngImage, FcTLAfterTheIdatsHidesTheDefaultImage) {
  const auto still = Flaeche(3, 3, {1, 2, 3, 255});
  // With no fcTL before the IDATs, the default image belongs to no frame. The first frame paints
  // only (2, 2) on an empty canvas, so (0, 0) stays transparent.
  const ApngAnimation a = ApngImage::DecodeAnimation(
      test::Apng(still, {{Flaeche(1, 1, {9, 9, 9, 255}), 2, 2}, {Flaeche(1, 1, {8, 8, 8, 255})}}, false), 32'000'000);
  ASSERT_EQ(a.Frames.size(), 2u);
  EXPECT_EQ(Pixel(a.Frames[0], 0, 0), (Px{0, 0, 0, 0}));
  EXPECT_EQ(Pixel(a.Frames[0], 2, 2), (Px{9, 9, 9, 255}));
  EXPECT_EQ(Pixel(a.Frames[1], 0, 0), (Px{8, 8, 8, 255}));
}

TEST(ApngImage, AcTLWithoutFramesIsTheStill) {
  const auto still = Flaeche(2, 2, {5, 6, 7, 255});
  Bytes datei = test::Signatur();
  test::Block(datei, "IHDR", test::Ihdr(2, 2, 8, 6));
  // Announces one frame and 3 loops, but no fcTL follows: the decoder returns the still image and
  // leaves the loop count at 0.
  test::Block(datei, "acTL", {0, 0, 0, 1, 0, 0, 0, 3});
  test::Block(datei, "IDAT", test::Zlib(test::Bilddaten(still)));
  test::Block(datei, "IEND", {});
  const ApngAnimation a = ApngImage::DecodeAnimation(datei, 32'000'000);
  ASSERT_EQ(a.Frames.size(), 1u);
  EXPECT_EQ(a.LoopCount, 0);
  EXPECT_EQ(a.Frames[0].DelayMilliseconds, 0);
  EXPECT_EQ(Pixel(a.Frames[0], 1, 1), (Px{5, 6, 7, 255}));
}

TEST(ApngImage, DisposeAndBlend) {
  const auto still = Flaeche(4, 1, {255, 255, 255, 255});
  // Half-transparent red over white: green and blue keep 255 * (1 - 128/255) = 127. Dispose 2 then
  // restores the white canvas, which the next frame shows at (0, 0).
  ApngFrame rot{Flaeche(2, 1, {255, 0, 0, 128}), 0, 0};
  rot.blend = 1;
  rot.dispose = 2;  // back to white afterwards
  ApngFrame danach{Flaeche(1, 1, {0, 0, 255, 255}), 3, 0};
  // Clears pixel (3, 0) only after this frame has been stored, so blue is seen in frame 2 and
  // transparent black in frame 3.
  danach.dispose = 1;
  ApngFrame letztes{Flaeche(1, 1, {0, 255, 0, 255}), 0, 0};
  const ApngAnimation a = ApngImage::DecodeAnimation(test::Apng(still, {rot, danach, letztes}, true), 32'000'000);
  ASSERT_EQ(a.Frames.size(), 4u);
  EXPECT_EQ(Pixel(a.Frames[1], 0, 0), (Px{255, 127, 127, 255}));
  EXPECT_EQ(Pixel(a.Frames[2], 0, 0), (Px{255, 255, 255, 255}));
  EXPECT_EQ(Pixel(a.Frames[2], 3, 0), (Px{0, 0, 255, 255}));
  EXPECT_EQ(Pixel(a.Frames[3], 3, 0), (Px{0, 0, 0, 0})) << "cleared by the frame before";
  EXPECT_EQ(Pixel(a.Frames[3], 0, 0), (Px{0, 255, 0, 255}));
}

TEST(ApngImage, BlendOverKeepsStraightAlpha) {
  struct Fall {
    Px leinwand, quelle, soll;
  };
  // In order: a transparent canvas does not darken the colour, an opaque canvas stays opaque, two
  // half-covered pixels mix by their alpha, two transparent pixels become all zero, a transparent
  // source leaves the canvas alone, and an opaque source replaces it.
  const Fall faelle[] = {
      {{0, 0, 0, 0}, {255, 0, 0, 128}, {255, 0, 0, 128}},
      {{255, 255, 255, 255}, {255, 0, 0, 128}, {255, 127, 127, 255}},
      {{0, 0, 255, 128}, {255, 0, 0, 128}, {170, 0, 85, 191}},
      {{9, 9, 9, 0}, {1, 2, 3, 0}, {0, 0, 0, 0}},
      {{9, 9, 9, 40}, {1, 2, 3, 0}, {9, 9, 9, 40}},
      {{9, 9, 9, 40}, {1, 2, 3, 255}, {1, 2, 3, 255}},
  };
  for (const Fall& f : faelle) {
    std::vector<std::uint8_t> leinwand(f.leinwand.begin(), f.leinwand.end());
    const RgbaImage bild(1, 1, std::make_shared<std::vector<std::uint8_t>>(f.quelle.begin(), f.quelle.end()));
    ApngImage::Male(leinwand, 1, 1, bild, 0, 0, 1);
    EXPECT_EQ((Px{leinwand[0], leinwand[1], leinwand[2], leinwand[3]}), f.soll);
  }
}

TEST(ApngImage, FramesOutsideTheCanvasAndWidthZero) {
  const auto still = Flaeche(2, 2, {1, 1, 1, 255});
  // The x offset lies far to the right of the canvas, so nothing is painted and the frame must
  // equal the one before.
  ApngFrame weit{Flaeche(1, 1, {7, 7, 7, 255}), 0x7FFFFFF0u, 5};
  ApngFrame breiteNull{Flaeche(1, 2, {3, 3, 3, 255}), 0, 0};
  breiteNull.breite = 0x80000000u;  // saturated, too big for a PNG
  const ApngAnimation a = ApngImage::DecodeAnimation(test::Apng(still, {weit}, true), 32'000'000);
  ASSERT_EQ(a.Frames.size(), 2u);
  EXPECT_EQ(a.Frames[1].Image->Rgba().size(), a.Frames[0].Image->Rgba().size());
  EXPECT_TRUE(std::equal(a.Frames[0].Image->Rgba().begin(), a.Frames[0].Image->Rgba().end(),
                         a.Frames[1].Image->Rgba().begin()));
  EXPECT_THROW(ApngImage::DecodeAnimation(test::Apng(still, {breiteNull}, true), 32'000'000), basis::DatenFehler);

  // fcTL width 0: the frame stream gets width 1.
  Bytes z = test::Signatur();
  test::Block(z, "IHDR", test::Ihdr(2, 2, 8, 6));
  test::Block(z, "acTL", {0, 0, 0, 1, 0, 0, 0, 0});
  test::Block(z, "IDAT", test::Zlib(test::Bilddaten(still)));
  // The picture is 1 pixel wide to match the width of 1 that the decoder puts in place of 0.
  ApngFrame null{Flaeche(1, 2, {4, 4, 4, 255}), 1, 0};
  null.breite = 0;
  Bytes fctl = test::Fctl(0, null);
  // Bytes 4 to 7 of fcTL hold the width; zeroing them here fixes the value whatever the helper
  // wrote.
  fctl[4] = fctl[5] = fctl[6] = fctl[7] = 0;
  test::Block(z, "fcTL", fctl);
  // Sequence number that fdAT carries in front of its compressed data.
  Bytes fdat = {0, 0, 0, 1};
  const Bytes daten = test::Zlib(test::Bilddaten(null.bild));
  fdat.insert(fdat.end(), daten.begin(), daten.end());
  test::Block(z, "fdAT", fdat);
  // The file has no IEND, which the decoder accepts: its loop simply runs out of bytes. The fcTL
  // follows the IDAT, so the only frame is the one at x = 1.
  const ApngAnimation b = ApngImage::DecodeAnimation(z, 32'000'000);
  ASSERT_EQ(b.Frames.size(), 1u);
  EXPECT_EQ(Pixel(b.Frames[0], 1, 1), (Px{4, 4, 4, 255}));
  EXPECT_EQ(Pixel(b.Frames[0], 0, 1), (Px{0, 0, 0, 0}));
}

TEST(ApngImage, BudgetShortensTheAnimation) {
  const auto still = Flaeche(1000, 1000, {0, 0, 0, 255});
  // With the default image there are 41 frames. Though these are 1x1, each counts as a canvas of
  // 1000000 pixels, so the 33rd would exceed the budget.
  std::vector<ApngFrame> frames(40, ApngFrame{Flaeche(1, 1, {1, 2, 3, 255})});
  const ApngAnimation a = ApngImage::DecodeAnimation(test::Apng(still, frames, true), 32'000'000);
  EXPECT_EQ(a.Frames.size(), 32u);
  const ApngAnimation b = ApngImage::DecodeAnimation(test::Apng(still, frames, true), 1);
  EXPECT_EQ(b.Frames.size(), 1u) << "the first frame is always kept";
}

TEST(ApngImage, FrameControlDelays) {
  struct Fall {
    std::uint16_t zaehler, nenner;
    std::int32_t ms;
  };
  for (const Fall& f :
       {Fall{1, 3, 333}, Fall{1, 0, 10}, Fall{1, 2000, 0}, Fall{3, 2000, 2}, Fall{65535, 1, 65535000}}) {
    ApngFrame fr{Flaeche(1, 1, {0, 0, 0, 0})};
    fr.zaehler = f.zaehler;
    fr.nenner = f.nenner;
    EXPECT_EQ(ApngImage::LiesFrameControl(test::Fctl(0, fr)).DelayMilliseconds, f.ms);
  }
  // Both offsets are above 2147483647 and must saturate instead of turning negative.
  ApngFrame gross{Flaeche(1, 1, {0, 0, 0, 0}), 0xFFFFFFFFu, 0x80000000u};
  const FrameControl fc = ApngImage::LiesFrameControl(test::Fctl(0, gross));
  EXPECT_EQ(fc.XOffset, 0x7FFFFFFF);
  EXPECT_EQ(fc.YOffset, 0x7FFFFFFF);
}

TEST(ApngImage, Refusals) {
  Bytes ausserhalb = test::Signatur();
  test::Block(ausserhalb, "IHDR", test::Ihdr(2, 2, 8, 6));
  // Claims 50 data bytes where only one follows the type.
  test::Be32(ausserhalb, 50);
  ausserhalb.insert(ausserhalb.end(), {'a', 'c', 'T', 'L', 0});
  Bytes ohneIdat = test::Signatur();
  test::Block(ohneIdat, "IHDR", test::Ihdr(2, 2, 8, 6));
  test::Block(ohneIdat, "IEND", {});
  Bytes nullMass = test::Signatur();
  test::Block(nullMass, "IHDR", test::Ihdr(0, 2, 8, 6));
  test::Block(nullMass, "IDAT", {1});
  Bytes riesig = test::Signatur();
  // The width saturates before it is checked, so the message shows 2147483647 and not 4294967295.
  test::Block(riesig, "IHDR", test::Ihdr(0xFFFFFFFFu, 2, 8, 6));
  test::Block(riesig, "IDAT", {1});
  const std::pair<Bytes, const char*> faelle[] = {
      {{1, 2, 3}, "Kein PNG (Signatur fehlt)."},         {ausserhalb, "PNG-Block liegt ausserhalb der Datei."},
      {ohneIdat, "PNG ohne Kopf oder ohne Bilddaten."},  {nullMass, "PNG: unbrauchbare Masse 0x2."},
      {riesig, "PNG: unbrauchbare Masse 2147483647x2."},
  };
  for (const auto& [datei, meldung] : faelle) {
    SCOPED_TRACE(meldung);
    EXPECT_EQ(ErwarteFehler<basis::DatenFehler>([&] { ApngImage::DecodeAnimation(datei, 32'000'000); }), meldung);
  }
  // The walk ends at IEND without having met an acTL; empty input fails at the signature.
  EXPECT_FALSE(ApngImage::IsAnimated(ohneIdat));
  EXPECT_FALSE(ApngImage::IsAnimated({}));
}

// Compares the written chunk byte for byte with the one the test helper builds from the same type
// and data, so length, type, data and CRC must all agree.
TEST(ApngImage, WrittenChunksCarryTheirCrc) {
  Bytes z;
  const std::uint8_t daten[] = {1, 2, 3};
  ApngImage::SchreibeBlock(z, "tEXt", daten);
  Bytes soll;
  test::Block(soll, "tEXt", {1, 2, 3});
  EXPECT_EQ(z, soll);
}

}  // namespace
}  // namespace varnek::imaging
