/*
 * Checks the path from image bytes to a UI bitmap: the constructor checks of the image containers,
 * the colour conversion, the recognition of formats and the timing of animations. Many errors are
 * compared by their exact German text, so rewording one in the code breaks these tests. Encoded
 * input comes from the PNG helpers or is written out as a few header bytes.
 */
#include "imaging/Bilddatei.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "basis/Fehler.h"
#include "basis/testhilfe/ErwarteFehler.h"
#include "imaging/Rasterbild.h"
#include "imaging/testhilfe/TestPng.h"

namespace varnek::imaging {
namespace {

using basis::test::ErwarteFehler;

using test::Bytes;

// Wraps the bytes in the shared array that RgbaImage takes, without checking them, so wrong
// lengths reach the constructor under test.
RgbaImage Bild(std::int32_t w, std::int32_t h, std::vector<std::uint8_t> rgba) {
  return RgbaImage(w, h, std::make_shared<std::vector<std::uint8_t>>(std::move(rgba)));
}

TEST(RgbaImage, ConstructorChecks) {
  EXPECT_NO_THROW(Bild(1, 1, {1, 2, 3, 4}));
  struct Fall {
    const char* name;
    std::function<void()> tu;
    const char* erwartet;
  };
  // The 64-bit row asks for 4 * (2^31 - 1)^2 bytes, which fits an unsigned 64-bit number but no
  // signed one. The 8000 x 8001 row passes an array of the wrong length as well, so the size limit
  // has to be checked before the length.
  const Fall faelle[] = {
      {"0 x 5", [] { Bild(0, 5, {}); }, "Der Wert liegt außerhalb des erlaubten Bereichs. (Parameter „width“)"},
      {"5 x -1", [] { Bild(5, -1, {}); }, "Der Wert liegt außerhalb des erlaubten Bereichs. (Parameter „height“)"},
      {"missing array", [] { RgbaImage(1, 1, nullptr); }, "Der Wert darf nicht fehlen. (Parameter „rgba“)"},
      {"3 x 2 with 20 bytes", [] { Bild(3, 2, std::vector<std::uint8_t>(20)); },
       "Erwartet 24 RGBA-Bytes, erhalten 20. (Parameter „rgba“)"},
      {"64-bit product", [] { Bild(0x7FFFFFFF, 0x7FFFFFFF, std::vector<std::uint8_t>(4)); },
       "Erwartet 18446744056529682436 RGBA-Bytes, erhalten 4. (Parameter „rgba“)"},
      {"16-bit: 8000 x 8001 before the array",
       [] { Rgba64Image(8000, 8001, std::make_shared<std::vector<std::uint16_t>>(4)); },
       "Zu viele Bildpunkte. (Parameter „width“)"},
      {"16-bit array length", [] { Rgba64Image(2, 1, std::make_shared<std::vector<std::uint16_t>>(7)); },
       "Erwartet 8 Werte, erhalten 7. (Parameter „rgba“)"},
      {"16-bit missing array", [] { Rgba64Image(2, 1, nullptr); }, "Der Wert darf nicht fehlen. (Parameter „rgba“)"},
  };
  for (const Fall& f : faelle) {
    EXPECT_EQ(ErwarteFehler<basis::ArgumentFehler>(f.tu), f.erwartet) << f.name;
  }
  // The table above already demands the throw; this adds the value that the error carries.
  try {
    Rgba64Image(8000, 8001, std::make_shared<std::vector<std::uint16_t>>(4));
  } catch (const basis::BereichFehler& e) {
    EXPECT_EQ(e.TatsaechlicherWert(), "8000x8001");
  }
  // Two pixels of four 16-bit values: index 7 is the last one, the alpha of the second pixel.
  const Rgba64Image tief(2, 1, std::make_shared<std::vector<std::uint16_t>>(8, 65535));
  EXPECT_EQ(tief.Rgba()[7], 65535);
}

// Images are shared, not copied, and frames compare the image pointer: gleich holds the same bytes
// in another object and still makes an unequal frame.
TEST(RgbaImage, ArrayKeptAndFramesEqualByIdentity) {
  auto feld = std::make_shared<std::vector<std::uint8_t>>(4, 9);
  const auto bild = std::make_shared<const RgbaImage>(1, 1, feld);
  EXPECT_EQ(bild->Feld(), feld);
  const auto gleich = std::make_shared<const RgbaImage>(1, 1, std::make_shared<std::vector<std::uint8_t>>(4, 9));
  EXPECT_EQ((AnimationFrame{bild, 40}), (AnimationFrame{bild, 40}));
  EXPECT_NE((AnimationFrame{bild, 40}), (AnimationFrame{gleich, 40}));
  EXPECT_NE((AnimationFrame{bild, 40}), (AnimationFrame{bild, 41}));
  EXPECT_EQ((AnimationFrame{bild, 40}).Text(),
            "AnimationFrame { Image = RgbaImage { Width = 1, Height = 1, Rgba = 4 Werte }, DelayMilliseconds = 40 }");
}

TEST(Rasterbild, FormatsWithOwnDecodersAreRefused) {
  const Bytes png = test::Png(test::Muster(2, 2, 6, 8, false));
  for (const std::int32_t wert : {0, 1, 2, 16, -1}) {
    SCOPED_TRACE(wert);
    try {
      Rasterbild::Dekodiere(static_cast<Rasterformat>(wert), png);
      ADD_FAILURE();
    } catch (const basis::BereichFehler& e) {
      EXPECT_EQ(e.Parameter(), "format");
      EXPECT_EQ(e.Nachricht(), "JPEG, PNG und TIFF werden nicht zu RGBA dekodiert.");
      // The refused number has to come back as text, also for a value such as -1.
      EXPECT_EQ(e.TatsaechlicherWert(), std::to_string(wert));
    }
  }
  // A PNG handed to the HEIF row is damage to the container, not an unknown format.
  EXPECT_THAT(ErwarteFehler<basis::DatenFehler>([&] { Rasterbild::Dekodiere(Rasterformat::Heif, png); }),
              ::testing::StartsWith("HEIF-Box '"));
}

TEST(Bilddatei, PremultipliesAt96Dpi) {
  const auto b = Bilddatei::AusRgba(Bild(3, 1, {255, 0, 0, 128, 200, 100, 50, 0, 10, 20, 30, 255}));
  EXPECT_EQ(b->Breite(), 3);
  EXPECT_EQ(b->DpiX(), 96.0);
  EXPECT_EQ(b->DpiY(), 96.0);
  // Red 255 at alpha 128 rounds to 128, or 0x80. The second pixel loses its colour at alpha 0, and
  // the opaque third keeps 10, 20, 30.
  EXPECT_EQ(b->Pixeldaten()[0], 0x80800000u);
  EXPECT_EQ(b->Pixeldaten()[1], 0u);
  EXPECT_EQ(b->Pixeldaten()[2], 0xFF0A141Eu);
}

TEST(Bilddatei, Recognition) {
  struct Fall {
    const char* name;
    Bytes bytes;
    const char* meldung;
    bool nichtUnterstuetzt;
  };
  // One byte below the 26 that recognition asks of a BMP. The longer copy gets through to the
  // decoder, which then finds a header size of 0 at byte 14.
  Bytes bm(25, 0);
  bm[0] = 'B';
  bm[1] = 'M';
  Bytes bm26 = bm;
  bm26.push_back(0);
  // Rows with the unknown-format text stop in recognition; the others are recognised and fail
  // inside the decoder picked.
  const Fall faelle[] = {
      {"one byte", {7}, "Unbekanntes Bildformat (erwartet PNG, JPEG, GIF, WebP oder BMP).", false},
      {"25 bytes of BM", bm, "Unbekanntes Bildformat (erwartet PNG, JPEG, GIF, WebP oder BMP).", false},
      {"JPEG", {0xFF, 0xD8}, "JPEG endet vor dem Bilddaten-Scan (SOS fehlt).", false},
      {"GIF without version", {'G', 'I', 'F', 'x', 'y', 'z'}, "Kein GIF (Signatur fehlt).", false},
      {"five bytes of GIF",
       {'G', 'I', 'F', '8', '9'},
       "Unbekanntes Bildformat (erwartet PNG, JPEG, GIF, WebP oder BMP).",
       false},
      {"WebP",
       {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'E', 'B', 'P'},
       "WebP ohne dekodierbares VP8L- oder VP8-Bild.",
       true},
      {"BMP", bm26, "BMP: unbrauchbare Kopfgroesse 0.", false},
      {"damaged PNG", {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A}, "PNG ohne gueltigen IHDR.", false},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    test::Verweigert([&] { Bilddatei::Dekodiere(f.bytes); }, f.meldung, f.nichtUnterstuetzt);
  }
}

TEST(Bilddatei, StillAndAnimatedPng) {
  const auto still = Bilddatei::Dekodiere(test::Png(test::Muster(5, 3, 2, 8, true)));
  EXPECT_EQ(still->Breite(), 5);
  EXPECT_TRUE(still->Frames().empty());

  const auto leinwand = test::Flaeche(2, 2, {0, 0, 0, 255});
  test::ApngFrame null{test::Flaeche(1, 1, {255, 0, 0, 255})};
  // This delay of 0 and the 1/100 s below do not exceed the 10 ms limit and get replaced; 11/1000
  // s lies just above it.
  null.zaehler = 0;
  test::ApngFrame zehn{test::Flaeche(1, 1, {0, 255, 0, 255})};
  zehn.zaehler = 1;
  zehn.nenner = 100;
  test::ApngFrame elf{test::Flaeche(1, 1, {0, 0, 255, 255})};
  elf.zaehler = 11;
  elf.nenner = 1000;
  const auto animiert = Bilddatei::Dekodiere(test::Apng(leinwand, {null, zehn, elf}, false, 3));
  // ASSERT stops the test here, because the lines below index three frames. The canvas image is
  // not counted among them.
  ASSERT_EQ(animiert->Frames().size(), 3u);
  EXPECT_EQ(animiert->LoopCount(), 3);
  using std::chrono::milliseconds;
  EXPECT_EQ(animiert->Frames()[0].Duration, milliseconds(100));
  EXPECT_EQ(animiert->Frames()[1].Duration, milliseconds(100));
  EXPECT_EQ(animiert->Frames()[2].Duration, milliseconds(11));
  // The bitmap's own pixels come from the first frame, red, not from the black canvas image.
  EXPECT_EQ(animiert->Pixeldaten()[0], 0xFFFF0000u);

  // One frame of animation is a still.
  const auto einzeln = Bilddatei::Dekodiere(test::Apng(leinwand, {zehn}, false));
  EXPECT_TRUE(einzeln->Frames().empty());
  // Green from the one frame, so the canvas image does not serve as the still.
  EXPECT_EQ(einzeln->Pixeldaten()[0], 0xFF00FF00u);
}

}  // namespace
}  // namespace varnek::imaging
