/*
 * Tests the bitmap's limits and error texts, who owns the pixels, the rules for frame lists and
 * the text of time spans. Helpers build arrays of a given length and turn a thrown error into
 * "message / parameter", with an empty string for success, so accepted and refused input are
 * compared the same way.
 */
#include "ui/graphics/BitmapSource.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "basis/Fehler.h"
#include "basis/testhilfe/ErwarteFehler.h"

namespace varnek::ui {
namespace {

using basis::test::ErwarteFehler;

using Feld = BitmapSource::Pixelfeld;

Feld Pixel(std::size_t n) { return std::make_shared<std::vector<std::uint32_t>>(n, 0xff102030u); }

// The pixel count is separate from the sides so that a mismatch can be provoked. Errors of other
// kinds are not caught and fail the test.
std::string Meldung(std::int32_t b, std::int32_t h, std::size_t n, double dpiX = 96, double dpiY = 96) {
  try {
    BitmapSource bild(b, h, Pixel(n), dpiX, dpiY);
    return "";
  } catch (const basis::BereichFehler& f) {
    return f.Nachricht() + " / " + f.Parameter();
  }
}

TEST(BitmapSource, GroesseUndAufloesung) {
  EXPECT_EQ(Meldung(1, 1, 1), "");
  // The limit itself is allowed. This case really allocates 132,710,400 words, about 530 MB.
  EXPECT_EQ(Meldung(15360, 8640, 15360u * 8640u), "");
  EXPECT_EQ(Meldung(2, 2, 3), "Unzulässiges Bild 2 × 2 mit 3 Pixeln. / breite");
  EXPECT_EQ(Meldung(0, 5, 0), "Unzulässiges Bild 0 × 5 mit 0 Pixeln. / breite");
  EXPECT_EQ(Meldung(1, 1, 1, 0.5), "Unzulässige Auflösung 0.5 DPI. / dpiX");
  EXPECT_EQ(Meldung(1, 1, 1, 96, std::numeric_limits<double>::quiet_NaN()), "Unzulässige Auflösung NaN DPI. / dpiY");
  EXPECT_EQ(Meldung(2, 2, 3, 0), "Unzulässiges Bild 2 × 2 mit 3 Pixeln. / breite");  // size first
  EXPECT_EQ(Meldung(1, 1, 1, 100000, 1), "");
  // The product must not overflow into an accepted size.
  const std::vector<std::uint32_t> keine;
  EXPECT_THROW(BitmapSource::Create(65536, 65536, keine, 96, 96), basis::BereichFehler);
  // One column beyond the limit. The message reports the length of the span as passed, here 0.
  ASSERT_EQ(ErwarteFehler<basis::BereichFehler>([&] { BitmapSource::Create(15361, 8640, keine, 96, 96); }),
            "Unzulässiges Bild 15361 × 8640 mit 0 Pixeln. (Parameter „breite“)");
}

TEST(BitmapSource, KonstruktorTeiltCreateKopiert) {
  auto feld = Pixel(4);
  BitmapSource geteilt(2, 2, feld, 96, 96);
  // Compares the pointers, so it proves that the array is the same one and not merely equal.
  EXPECT_EQ(geteilt.Pixel(), feld);
  (*feld)[0] = 7;  // the owner writes; the bitmap shows it
  EXPECT_EQ(geteilt.Pixeldaten()[0], 7u);
  auto kopie = BitmapSource::Create(2, 2, *feld, 72, 96);
  (*feld)[0] = 8;
  // Still 7, because Create took its copy before the 8 was written.
  EXPECT_EQ(kopie->Pixeldaten()[0], 7u);
  EXPECT_TRUE(kopie->Frames().empty());
  EXPECT_EQ(kopie->LoopCount(), 0);
}

TEST(BitmapSource, CreateAnimated) {
  auto a = std::make_shared<const BitmapSource>(2, 1, Pixel(2), 96, 96);
  auto b = std::make_shared<const BitmapSource>(2, 1, Pixel(2), 96, 96);
  // Has two pixels like the others but with the sides swapped, so only a comparison of width and
  // height can refuse it.
  auto gross = std::make_shared<const BitmapSource>(1, 2, Pixel(2), 96, 96);
  const Zeitspanne z(1000000);
  auto folge = BitmapSource::CreateAnimated(std::vector<BitmapFrame>{{a, z}, {b, z}}, 3);
  // The two frames have separate arrays with equal contents; pointer equality shows that the first
  // one's is used.
  EXPECT_EQ(folge->Pixel(), a->Pixel());
  EXPECT_EQ(folge->Frames().size(), 2u);
  EXPECT_EQ(folge->LoopCount(), 3);
  EXPECT_EQ(BitmapSource::CreateAnimated(std::vector<BitmapFrame>{{a, z}}, 0)->Frames().size(), 1u);

  // Expects the range and null errors to derive from ArgumentFehler, since the zero duration and
  // the missing image must arrive in this handler as well.
  auto meldung = [](std::vector<BitmapFrame> f, int schleifen) -> std::string {
    try {
      BitmapSource::CreateAnimated(f, schleifen);
      return "";
    } catch (const basis::ArgumentFehler& e) {
      return e.Nachricht() + " / " + e.Parameter();
    }
  };
  EXPECT_EQ(meldung({{a, z}, {gross, z}}, 0), "Alle Bilder einer Folge müssen gleich gross sein. / frames");
  EXPECT_EQ(meldung({{a, z}, {b, Zeitspanne(0)}}, 0), "Jedes Bild braucht eine Dauer über 0. / frames");
  EXPECT_EQ(meldung({}, 0), "Eine Bildfolge braucht mindestens ein Bild. / frames");
  // The missing image comes second, so the loop has to reach it after a good frame.
  EXPECT_EQ(meldung({{a, z}, {nullptr, z}}, 0), "Der Wert darf nicht fehlen. / frames");
  // Looks at the last nine characters only, the parameter name, and leaves the wording of the
  // message open.
  EXPECT_EQ(meldung({{a, z}}, -1).substr(meldung({{a, z}}, -1).size() - 9), "loopCount");
}

TEST(BitmapFrame, Text) {
  EXPECT_EQ(ZeitspanneText(Zeitspanne(0)), "00:00:00");
  EXPECT_EQ(ZeitspanneText(Zeitspanne(1000000)), "00:00:00.1000000");
  // 90061 seconds are 86400 + 3600 + 60 + 1, and the 5 extra ticks exercise the zero padding of
  // the fraction.
  EXPECT_EQ(ZeitspanneText(Zeitspanne(-(90061LL * 10000000 + 5))), "-1.01:01:01.0000005");
  EXPECT_EQ((BitmapFrame{nullptr, Zeitspanne(10000000)}).Text(), "BitmapFrame { Image = , Duration = 00:00:01 }");
}

}  // namespace
}  // namespace varnek::ui
