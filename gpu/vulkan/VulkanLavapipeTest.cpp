// The Vulkan backend on a real device: lavapipe, Mesa's CPU implementation (natively, and
// under Wine through its vulkan-1.dll, which needs an X display).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include "basis/Fehler.h"
#include "basis/Plattform.h"
#include "gpu/Gpu.h"
#include "gpu/GpuException.h"
#include "gpu/testhilfe/Fensterzielprobe.h"
#include "gpu/testhilfe/SzenenReferenz.h"
#include "gpu/vulkan/Vk.h"
#include "gpu/vulkan/VulkanGeraet.h"
#include "gpu/vulkan/VulkanTextur.h"
#include "gpu/vulkan/VulkanZiel.h"
#include "gpu/vulkan/testhilfe/Ruecklesen.h"
#include "gpu/vulkan/testhilfe/TestFenster.h"

namespace varnek::gpu {
namespace {

using test::Abweichung;
using test::Hochgeladen;
using test::Muster;
using test::Pixel;
using test::Skaliert;
using test::Ueber;

// Opens a fresh Vulkan device for each test and disposes of it afterwards. The two read-back
// helpers name the layout in which an image rests between operations: shader read-only for
// textures, colour attachment for the target's drawing image. If the last barrier of an operation
// in VulkanTextur or VulkanZiel changes, the layouts here have to change with it.
class Lavapipe : public ::testing::Test {
protected:
  void SetUp() override {
    Vk::SetzeQuelle(nullptr);
    // A skip or a failed ASSERT leaves SetUp at once, and googletest then does not run the test
    // body.
    if (basis::AufWindows && !std::getenv("DISPLAY")) GTEST_SKIP() << "Vulkan unter Wine braucht eine X-Anzeige";
    auto g = Gpu::Oeffne(GpuSchnittstelle::Vulkan, false, {});
    ASSERT_NE(g, nullptr) << "kein Vulkan-Gerät (lavapipe fehlt?)";
    geraet_ = std::dynamic_pointer_cast<VulkanGeraet>(g);
    ASSERT_NE(geraet_, nullptr);
  }
  // googletest calls this even after a skipped or failed SetUp, when geraet_ may still be empty.
  void TearDown() override {
    if (geraet_) geraet_->Dispose();
  }

  // For NV12 this reads the luma plane alone, at one byte per pixel. The chroma plane has to be
  // read separately through Farbbild().
  Pixel LiesTextur(VulkanTextur& t) {
    return test::Ruecklesen(*geraet_, t.Hauptbild(), static_cast<std::uint32_t>(t.Breite()),
                            static_cast<std::uint32_t>(t.Hoehe()), t.Format() == GpuFormat::Nv12 ? 1 : 4,
                            VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL);
  }
  Pixel LiesZiel(VulkanZiel& z) {
    return test::Ruecklesen(*geraet_, z.Zeichenbild(), static_cast<std::uint32_t>(z.Breite()),
                            static_cast<std::uint32_t>(z.Hoehe()), 4, VK_IMAGE_LAYOUT_COLOR_ATTACHMENT_OPTIMAL);
  }

  std::shared_ptr<VulkanGeraet> geraet_;
};

TEST_F(Lavapipe, NeueTexturIstNullUndGrenzenGelten) {
  EXPECT_GE(geraet_->GroessteSeite(), 4096);
  EXPECT_LE(geraet_->GroessteSeite(), 16384);
  auto t = std::dynamic_pointer_cast<VulkanTextur>(geraet_->NeueTextur(5, 3, GpuFormat::Bgra8));
  // 5 * 3 * 4 = 60 zero bytes although nothing was uploaded: the constructor clears the image,
  // whose contents Vulkan would otherwise leave undefined.
  EXPECT_EQ(LiesTextur(*t), Pixel(5 * 3 * 4, 0));
  // One pixel beyond the limit in a single direction is enough for the refusal.
  EXPECT_THROW(geraet_->NeueTextur(geraet_->GroessteSeite() + 1, 4, GpuFormat::Bgra8), basis::BereichFehler);
}

TEST_F(Lavapipe, Bgra8HochladenMitZuschnittUndZeilenabstand) {
  const int w = 20, h = 12;
  auto t = std::dynamic_pointer_cast<VulkanTextur>(geraet_->NeueTextur(w, h, GpuFormat::Bgra8));
  test::PruefeBgra8Hochladen(*t, [&] { return LiesTextur(*t); });
}

TEST_F(Lavapipe, Nv12HochladenSchreibtBeideEbenen) {
  const int w = 8, h = 6, abstand = 11;
  auto t = std::dynamic_pointer_cast<VulkanTextur>(geraet_->NeueTextur(w, h, GpuFormat::Nv12));
  // Region 6 x 4 at (-2, 4): clipped to 4 x 2 at (0, 4).
  Pixel daten(static_cast<std::size_t>(abstand) * (4 + 2 - 1) + 6);
  // There are 11 * 5 + 6 = 61 bytes. As 7 is odd, the values do not repeat within 256 steps, and
  // none of these 61 is 0, so a wrong offset or an unwritten pixel cannot match by chance.
  for (std::size_t i = 0; i < daten.size(); ++i) daten[i] = static_cast<std::uint8_t>(i * 7 + 1);
  t->Schreibe(-2, 4, 6, 4, daten, abstand);
  Pixel luma(static_cast<std::size_t>(w) * h, 0);
  // The two columns left of the texture are skipped in the source: for y = 1, x = 0 the byte
  // daten[13] is expected at luma[40]. Everything outside the clipped region must still be 0 from
  // the constructor.
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 4; ++x) luma[static_cast<std::size_t>(4 + y) * w + x] = daten[y * abstand + 2 + x];
  EXPECT_EQ(LiesTextur(*t), luma);
  // The plane holds 4 x 3 pairs, 24 bytes. Its source begins after all 4 luma rows passed in, not
  // after the 2 that survive clipping: at byte 44, plus 2 for the pair cut off on the left. Bytes
  // 46 to 49 therefore land at 16 to 19.
  Pixel chroma(static_cast<std::size_t>(w / 2) * (h / 2) * 2, 0);
  // Chroma row 0 of the region lands at texture chroma row 2, pairs from x 0 (data pair 1).
  for (int x = 0; x < 4; ++x) chroma[static_cast<std::size_t>(2) * w + x] = daten[abstand * 4 + 2 + x];
  EXPECT_EQ(test::Ruecklesen(*geraet_, t->Farbbild(), w / 2, h / 2, 2, VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL),
            chroma);
}

// ---- drawing into a window target ----

using LavapipeFenster = test::Fensterzielprobe<Lavapipe, VulkanZiel>;

// Drawn 1:1 at full opacity over transparent black, the blend adds nothing to the texture's own
// bytes, so the comparison is exact and needs no tolerance.
TEST_F(LavapipeFenster, EinsZuEinsIstDasHochgeladeneBild) {
  const Pixel bild = Muster(B, H, B * 4);
  auto t = geraet_->NeueTextur(B, H, GpuFormat::Bgra8);
  t->Schreibe(0, 0, B, H, bild, B * 4);
  ziel_->Beginne({0, 0, 0, 0});
  ziel_->Zeichne(*t, {0, 0, B, H}, {0, 0, B, H}, 1);
  EXPECT_EQ(LiesZiel(*ziel_), bild);
  t->Dispose();
}

// The upload between the two draws has to end the open render pass. The first draw must still show
// the old pixels, and the pass opened for the second must keep what was drawn before.
TEST_F(LavapipeFenster, DeckkraftTeilrechteckUndHochladenZwischenZeichnungen) {
  const Pixel alt = Muster(B, H, B * 4, 3);
  const Pixel neu = Muster(B, H, B * 4, 40);
  auto t = geraet_->NeueTextur(B, H, GpuFormat::Bgra8);
  t->Schreibe(0, 0, B, H, alt, B * 4);
  // In the byte order of the image: blue, green, red, alpha. Beginne takes the same colour as red,
  // green, blue, alpha.
  const std::uint8_t grund[4] = {40, 80, 120, 200};
  ziel_->Beginne({120 / 255.0f, 80 / 255.0f, 40 / 255.0f, 200 / 255.0f});  // R, G, B, A
  // The left half of the texture, 1:1, at (8, 4) with opacity 0.5; then a new upload and
  // its right half at (40, 20) opaque; opacity 3 counts as 1.
  ziel_->Zeichne(*t, {0, 0, 20, 16}, {8, 4, 20, 16}, 0.5f);
  t->Schreibe(0, 0, B, H, neu, B * 4);
  ziel_->Zeichne(*t, {30, 10, 20, 16}, {40, 20, 20, 16}, 3);
  // Nothing drawn for these.
  ziel_->Zeichne(*t, {0, 0, B, H}, {0, 0, B, H}, 0);
  // An empty target width, like opacity 0 above and NaN below, has to leave the target untouched.
  ziel_->Zeichne(*t, {0, 0, B, H}, {0, 0, 0, H}, 1);
  ziel_->Zeichne(*t, {0, 0, B, H}, {0, 0, B, H}, std::nanf(""));

  Pixel erwartet(static_cast<std::size_t>(B) * H * 4);
  for (std::size_t i = 0; i < erwartet.size(); ++i) erwartet[i] = grund[i % 4];
  // The target rectangles cover x 8 to 27, y 4 to 19 and x 40 to 59, y 20 to 35. They do not
  // overlap, so both can be blended into the expected image in one loop.
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 20; ++x) {
      Ueber(&alt[(static_cast<std::size_t>(y) * B + x) * 4], 0.5,
            &erwartet[(static_cast<std::size_t>(4 + y) * B + 8 + x) * 4]);
      Ueber(&neu[(static_cast<std::size_t>(10 + y) * B + 30 + x) * 4], 1.0,
            &erwartet[(static_cast<std::size_t>(20 + y) * B + 40 + x) * 4]);
    }
  // A difference of one step per byte is allowed, because the device and the reference may round
  // the blend differently.
  EXPECT_LE(Abweichung(LiesZiel(*ziel_), erwartet), 1);
}

TEST_F(LavapipeFenster, SzeneWieDieReferenz) {
  // Szene draws into the target and also returns the picture it expects there, so it must run
  // before the read-back.
  const Pixel erwartet = test::Szene(*geraet_, *ziel_);
  const Pixel ist = LiesZiel(*ziel_);
  EXPECT_LE(Abweichung(ist, erwartet), 1);
  // Set this variable to a folder to keep the picture for viewing. The check above is an EXPECT,
  // so the file is written after a mismatch too.
  if (const char* aus = std::getenv("VARNEK_GPU_BILDER")) {
    std::filesystem::create_directories(aus);
    test::SchreibePng(std::filesystem::path(aus) / "vulkan-szene.png", ist, B, H);
  }
}

TEST_F(LavapipeFenster, SkalierenIstBilinearMitRandklemme) {
  // Smooth ramps, so that the 8-bit sub-texel steps of the sampler stay within one.
  const int qb = 16, qh = 12;
  Pixel q(static_cast<std::size_t>(qb) * qh * 4);
  for (int y = 0; y < qh; ++y)
    for (int x = 0; x < qb; ++x) {
      std::uint8_t* p = &q[(static_cast<std::size_t>(y) * qb + x) * 4];
      // The ramps stay within a byte: blue reaches 15 * 16 = 240, green 11 * 20 = 220, and red
      // falls to 255 - 120 - 44 = 91. A wrap from 255 to 0 would be a hard edge and break the
      // tolerance.
      p[0] = static_cast<std::uint8_t>(x * 16);
      p[1] = static_cast<std::uint8_t>(y * 20);
      p[2] = static_cast<std::uint8_t>(255 - x * 8 - y * 4);
      p[3] = 255;
    }
  auto t = geraet_->NeueTextur(qb, qh, GpuFormat::Bgra8);
  t->Schreibe(0, 0, qb, qh, q, qb * 4);
  ziel_->Beginne({0, 0, 0, 0});
  // The whole 16 x 12 texture is stretched over the target. Pixels at the border sample beyond the
  // outermost texel centres, which is where the clamping shows.
  ziel_->Zeichne(*t, {0, 0, qb, qh}, {0, 0, B, H}, 1);
  EXPECT_LE(Abweichung(LiesZiel(*ziel_), Skaliert(q, qb, qh, B, H)), 1);
}

TEST_F(LavapipeFenster, Nv12NachDerFormel) {
  const int w = B, h = H;
  // w * h luma bytes are followed by h / 2 rows of interleaved chroma pairs. A chroma row has w /
  // 2 pairs of 2 bytes, so both planes share the row length w.
  Pixel daten(static_cast<std::size_t>(w) * h * 3 / 2);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      daten[static_cast<std::size_t>(y) * w + x] = static_cast<std::uint8_t>(16 + (x * 5 + y * 3) % 240);
  for (int y = 0; y < h / 2; ++y)
    for (int x = 0; x < w / 2; ++x) {
      daten[static_cast<std::size_t>(w) * h + y * w + 2 * x] = static_cast<std::uint8_t>(40 + x * 6);
      daten[static_cast<std::size_t>(w) * h + y * w + 2 * x + 1] = static_cast<std::uint8_t>(200 - y * 5);
    }
  // The edge values: white-ish, black and clipped.
  daten[0] = 235;
  daten[1] = 16;
  daten[2] = 255;
  daten[3] = 255;
  // The first two chroma pairs are neutral. They cover pixels 0 to 3 of the top row, so the four
  // luma values set above come out as pure greys.
  daten[static_cast<std::size_t>(w) * h] = 128;
  daten[static_cast<std::size_t>(w) * h + 1] = 128;
  daten[static_cast<std::size_t>(w) * h + 2] = 128;
  daten[static_cast<std::size_t>(w) * h + 3] = 128;
  auto t = geraet_->NeueTextur(w, h, GpuFormat::Nv12);
  t->Schreibe(0, 0, w, h, daten, w);
  const double op = 0.75;
  ziel_->Beginne({0, 0, 0, 0});
  ziel_->Zeichne(*t, {0, 0, static_cast<float>(w), static_cast<float>(h)}, {0, 0, B, H}, static_cast<float>(op));
  Pixel erwartet(static_cast<std::size_t>(B) * H * 4);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const double yy = 298.0 * (daten[static_cast<std::size_t>(y) * w + x] - 16.0);
      // Each block of 2 x 2 pixels shares one pair without interpolation: pixel (5, 3) uses chroma
      // row 1, pair 2, which is w + 4 bytes into the plane.
      const std::size_t c = static_cast<std::size_t>(w) * h + (y / 2) * w + (x / 2) * 2;
      const double cb = daten[c] - 128.0, cr = daten[c + 1] - 128.0;
      // In the order red, green, blue. The sums are scaled by 65280 = 255 * 256 and clamped to 0
      // to 1 before the opacity is applied; index 2 - k below then stores them as blue, green,
      // red.
      const double rgb[3] = {yy + 459 * cr, yy - 55 * cb - 136 * cr, yy + 541 * cb};
      std::uint8_t* p = &erwartet[(static_cast<std::size_t>(y) * B + x) * 4];
      for (int k = 0; k < 3; ++k)
        p[2 - k] = static_cast<std::uint8_t>(std::lround(std::clamp(rgb[k] / 65280, 0.0, 1.0) * op * 255));
      // The opacity scales alpha as well as the colours: 0.75 * 255 = 191.25 gives 191.
      p[3] = static_cast<std::uint8_t>(std::lround(op * 255));
    }
  const Pixel ist = LiesZiel(*ziel_);
  EXPECT_LE(Abweichung(ist, erwartet), 1);
  // Luma 235 with neutral chroma: 298 × 219 / 65280 of the opacity; 16: black; 255: clipped.
  EXPECT_NEAR(ist[0], std::lround(298.0 * 219 / 65280 * op * 255), 1);
  // Byte 4 is the blue of pixel 1, where luma 16 makes the sum exactly 0. Byte 8 belongs to pixel
  // 2: 298 * 239 / 65280 is about 1.09 and is clamped to 1, so 191 is expected.
  EXPECT_EQ(ist[4], 0);
  EXPECT_NEAR(ist[8], std::lround(op * 255), 1);
}

TEST_F(LavapipeFenster, GroesseMachtEineNeueFlaeche) {
  const Pixel bild = Muster(B, H, B * 4);
  auto t = geraet_->NeueTextur(B, H, GpuFormat::Bgra8);
  t->Schreibe(0, 0, B, H, bild, B * 4);
  ziel_->Beginne({0, 0, 0, 0});
  ziel_->Zeichne(*t, {0, 0, B, H}, {0, 0, B, H}, 1);
  ziel_->Groesse(B, H);  // the same size keeps the contents
  EXPECT_EQ(LiesZiel(*ziel_), bild);
  ziel_->Groesse(B / 2, H / 2);
  EXPECT_EQ(ziel_->Breite(), B / 2);
  // The new image starts out cleared; nothing is carried over from the larger one.
  EXPECT_EQ(LiesZiel(*ziel_), Pixel(static_cast<std::size_t>(B / 2) * (H / 2) * 4, 0));
  ziel_->Beginne({0, 0, 0, 0});
  ziel_->Zeichne(*t, {0, 0, B / 2, H / 2}, {0, 0, B / 2, H / 2}, 1);
  // The expected picture is the top left quarter of the pattern: from each of the first H / 2
  // rows, the first B / 2 pixels of 4 bytes.
  Pixel erwartet;
  for (int y = 0; y < H / 2; ++y)
    erwartet.insert(erwartet.end(), bild.begin() + y * B * 4, bild.begin() + y * B * 4 + B / 2 * 4);
  EXPECT_EQ(LiesZiel(*ziel_), erwartet);
  // The size is checked before the old image is released, so a refused size leaves the target as
  // it was.
  EXPECT_THROW(ziel_->Groesse(0, 4), basis::BereichFehler);
}

TEST_F(LavapipeFenster, FremdeTexturIstEinArgumentFehler) {
  // The text is the message with which VulkanZiel::Zeichne refuses a texture that is not a
  // VulkanTextur.
  test::PruefeFremdeTextur(*ziel_, {0, 0, 1, 1}, "Die Textur gehört nicht zu einem Vulkan-Gerät.");
}

TEST_F(LavapipeFenster, NachDemGeraetFreigebenWirftNurWerBenutzt) { test::PruefeNachGeraetFreigabe(*geraet_, *ziel_); }

TEST_F(LavapipeFenster, ZeigeBringtDasBildInsFenster) {
  const Pixel bild = Muster(B, H, B * 4);
  auto t = geraet_->NeueTextur(B, H, GpuFormat::Bgra8);
  t->Schreibe(0, 0, B, H, bild, B * 4);
  // Opaque, so that the window (which has no alpha) shows the colours as drawn.
  Pixel deckend = bild;
  for (std::size_t i = 3; i < deckend.size(); i += 4) deckend[i] = 255;
  t->Schreibe(0, 0, B, H, deckend, B * 4);
  // One frame, presented once: the window was shown and its messages handled before the
  // surface was made, so the first frame reaches the screen (only late on a busy machine).
  ziel_->Beginne({0, 0, 0, 1});
  ziel_->Zeichne(*t, {0, 0, B, H}, {0, 0, B, H}, 1);
  ziel_->Zeige();
  // Zeige sets this width to 0 when presenting reports an outdated or suboptimal chain, so the
  // check also shows that the frame was accepted as it stood.
  EXPECT_EQ(ziel_->Kettenausmass().width, static_cast<std::uint32_t>(B));
  const Pixel gezeigt =
      test::WarteAufBildschirm(*fenster_, B, H, [&](const Pixel& p) { return Abweichung(p, deckend) == 0; });
  // Under Windows an empty capture without this variable means that no screenshot could be had,
  // and the test is skipped. In other cases an empty capture fails at the size check below.
  if (gezeigt.empty() && basis::AufWindows && !std::getenv("VARNEK_XWD_ORDNER"))
    GTEST_SKIP() << "kein Bildschirmabzug (ohne gpu/vulkan/xwd-dienst)";
  ASSERT_EQ(gezeigt.size(), deckend.size());
  EXPECT_EQ(Abweichung(gezeigt, deckend), 0);
  if (const char* aus = std::getenv("VARNEK_GPU_BILDER")) {
    test::SchreibePng(std::filesystem::path(aus) / "fenster.png", gezeigt, B, H);
    test::SchreibePng(std::filesystem::path(aus) / "referenz.png", deckend, B, H);
  }
  // The window and the drawing surface shrink together: a new swap chain of the new size, and
  // again its first frame is the one shown.
  fenster_->Groesse(B / 2, H / 2);
  // This replaces the drawing image alone. The swap chain follows in the next Zeige, which finds
  // that its extent no longer matches.
  ziel_->Groesse(B / 2, H / 2);
  ziel_->Beginne({0, 0, 0, 1});
  ziel_->Zeichne(*t, {8, 8, B / 2, H / 2}, {0, 0, B / 2, H / 2}, 1);
  ziel_->Zeige();
  EXPECT_EQ(ziel_->Kettenausmass().width, static_cast<std::uint32_t>(B / 2));
  EXPECT_EQ(ziel_->Kettenausmass().height, static_cast<std::uint32_t>(H / 2));
  // The second frame shows the texture from (8, 8) on at 1:1, so B / 2 pixels are cut from each of
  // the rows 8 to 8 + H / 2 - 1.
  Pixel ausschnitt;
  for (int y = 8; y < 8 + H / 2; ++y)
    ausschnitt.insert(ausschnitt.end(), deckend.begin() + (y * B + 8) * 4, deckend.begin() + (y * B + 8 + B / 2) * 4);
  const Pixel klein =
      test::WarteAufBildschirm(*fenster_, B / 2, H / 2, [&](const Pixel& p) { return Abweichung(p, ausschnitt) == 0; });
  EXPECT_EQ(Abweichung(klein, ausschnitt), 0);
  t->Dispose();
}

}  // namespace
}  // namespace varnek::gpu
