// The Direct3D 11 backend under Wine (wined3d over Mesa's llvmpipe; it needs an X display).
// Pixels are read from a staging copy of the drawing texture, the window through xwd.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>

#include <dxgi1_2.h>

#include "basis/Fehler.h"
#include "basis/ObjektEntsorgtFehler.h"
#include "gpu/Gpu.h"
#include "gpu/GpuException.h"
#include "gpu/d3d11/Com.h"
#include "gpu/d3d11/D3d11Geraet.h"
#include "gpu/d3d11/D3d11Textur.h"
#include "gpu/d3d11/D3d11Ziel.h"
#include "gpu/testhilfe/Fensterzielprobe.h"
#include "gpu/testhilfe/SzenenReferenz.h"

namespace varnek::gpu {
namespace {

using test::Abweichung;
using test::Hochgeladen;
using test::Muster;
using test::Pixel;

// Com::Pruefe must throw for failure codes only: S_FALSE counts as success and passes. Each
// failing case checks the exact text, built from the call's name and the hexadecimal code, and
// whether Verloren reports a lost device, which is expected for the first three codes and not for
// the last two.
TEST(Com, PruefeNenntAufrufUndCodeUndErkenntVerloreneGeraete) {
  EXPECT_NO_THROW(Com::Pruefe(S_OK, "Present"));
  EXPECT_NO_THROW(Com::Pruefe(S_FALSE, "Present"));
  struct Fall {
    unsigned long code;
    const char* name;
    const char* text;
    bool verloren;
  } faelle[] = {
      {0x887A0005, "Present", "Present fehlgeschlagen (0x887A0005).", true},
      {0x887A0006, "Present", "Present fehlgeschlagen (0x887A0006).", true},
      {0x887A0007, "ResizeBuffers", "ResizeBuffers fehlgeschlagen (0x887A0007).", true},
      {0x887A0001, "Present", "Present fehlgeschlagen (0x887A0001).", false},
      {0x80070057, "CreateTexture2D", "CreateTexture2D fehlgeschlagen (0x80070057).", false},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.text);
    try {
      Com::Pruefe(static_cast<HRESULT>(f.code), f.name);
      ADD_FAILURE();
    } catch (const GpuException& e) {
      EXPECT_STREQ(e.what(), f.text);
      EXPECT_EQ(e.Verloren(), f.verloren);
    }
  }
}

// LegeKetteAn and Zeige pass these ids together with an untyped void** result, so a wrong id would
// make the query fail or yield a pointer to another interface.
TEST(Com, SchnittstellenkennungenStimmen) {
  EXPECT_TRUE(IsEqualGUID(Com::IidDxgiDevice, __uuidof(IDXGIDevice)));
  EXPECT_TRUE(IsEqualGUID(Com::IidDxgiFactory2, __uuidof(IDXGIFactory2)));
  EXPECT_TRUE(IsEqualGUID(Com::IidTexture2D, __uuidof(ID3D11Texture2D)));
}

// Each test gets a device of its own, opened in SetUp and released in TearDown.
class D3d11 : public ::testing::Test {
protected:
  void SetUp() override {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "D3D11 unter Wine braucht eine X-Anzeige";
    geraet_ = std::dynamic_pointer_cast<D3d11Geraet>(Gpu::Oeffne(GpuSchnittstelle::D3D11, false, {}));
    ASSERT_NE(geraet_, nullptr);
  }
  void TearDown() override {
    // TearDown also runs after SetUp has skipped or failed, when there may be no device.
    if (geraet_) geraet_->Dispose();
  }
  // The texture's bytes through a staging copy, rows top first, without padding.
  Pixel Lies(ID3D11Texture2D* t, int pixelbytes) {
    D3D11_TEXTURE2D_DESC b{};
    t->GetDesc(&b);
    // The copy keeps the source's size and format, but a staging texture may have no bind flags
    // and must ask for CPU read access.
    b.Usage = D3D11_USAGE_STAGING;
    b.BindFlags = 0;
    b.CPUAccessFlags = D3D11_CPU_ACCESS_READ;
    b.MiscFlags = 0;
    ID3D11Texture2D* kopie = nullptr;
    Com::Pruefe(geraet_->Geraet()->CreateTexture2D(&b, nullptr, &kopie), "CreateTexture2D");
    geraet_->Kontext()->CopyResource(kopie, t);
    D3D11_MAPPED_SUBRESOURCE m{};
    Com::Pruefe(geraet_->Kontext()->Map(kopie, 0, D3D11_MAP_READ, 0, &m), "Map");
    Pixel p;
    const std::size_t zeile = static_cast<std::size_t>(b.Width) * pixelbytes;
    for (UINT y = 0; y < b.Height; ++y) {
      // RowPitch may exceed the bytes of a row, so rows start at multiples of it and only zeile
      // bytes are taken from each.
      const auto* q = static_cast<const std::uint8_t*>(m.pData) + std::size_t{m.RowPitch} * y;
      p.insert(p.end(), q, q + zeile);
    }
    geraet_->Kontext()->Unmap(kopie, 0);
    Com::Frei(kopie);
    return p;
  }
  std::shared_ptr<D3d11Geraet> geraet_;
};

// A second device, opened with the software flag set, must work beside the fixture's own. The
// width 16385 is too large while the height 16 fits, so the error must name breite. A Win32 window
// without a handle is refused with a fixed text.
TEST_F(D3d11, HardwareUndWarpGebenGeraeteUndGrenzenGelten) {
  auto warp = Gpu::Oeffne(GpuSchnittstelle::D3D11, true, {});
  ASSERT_NE(warp, nullptr);
  warp->Dispose();
  try {
    geraet_->NeueTextur(16385, 16, GpuFormat::Bgra8);
    ADD_FAILURE();
  } catch (const basis::BereichFehler& e) {
    EXPECT_EQ(e.Parameter(), "breite");
  }
  try {
    geraet_->NeuesFensterziel({0, 0, GpuFensterArt::Win32}, 8, 8);
    ADD_FAILURE();
  } catch (const GpuException& e) {
    EXPECT_STREQ(e.what(), "D3D11 braucht ein HWND.");
  }
}

TEST_F(D3d11, Bgra8HochladenMitZuschnittUndZeilenabstand) {
  const int w = 20, h = 12;
  auto t = std::dynamic_pointer_cast<D3d11Textur>(geraet_->NeueTextur(w, h, GpuFormat::Bgra8));
  test::PruefeBgra8Hochladen(*t, [&] { return Lies(t->Haupt(), 4); });
}

TEST_F(D3d11, Nv12SchreibtLumaUndFarbkasten) {
  const int w = 64, h = 32;
  auto t = std::dynamic_pointer_cast<D3d11Textur>(geraet_->NeueTextur(w, h, GpuFormat::Nv12));
  D3D11_TEXTURE2D_DESC b{};
  t->Farbe()->GetDesc(&b);
  EXPECT_EQ(b.Width, 32u);
  EXPECT_EQ(b.Height, 16u);
  EXPECT_EQ(b.Format, DXGI_FORMAT_R8G8_UNORM);
  EXPECT_EQ(Lies(t->Haupt(), 1), Pixel(w * h, 0));
  // The region (2, 4, 6, 2): luma (2, 4)–(8, 6), chroma (1, 2)–(4, 3).
  const int abstand = 9;
  // Two luma rows and one chroma row, the last cut to its 6 used bytes: 9 * 2 + 6 = 24. Luma rows
  // start at bytes 0 and 9, the chroma row at 18.
  Pixel daten(static_cast<std::size_t>(abstand) * (2 + 1 - 1) + 6);
  // The values run from 3 to 164 without wrapping, so every byte differs and a misplaced one
  // shows.
  for (std::size_t i = 0; i < daten.size(); ++i) daten[i] = static_cast<std::uint8_t>(3 + i * 7);
  t->Schreibe(2, 4, 6, 2, daten, abstand);
  Pixel luma(w * h, 0);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 6; ++x) luma[(4 + y) * w + 2 + x] = daten[y * abstand + x];
  EXPECT_EQ(Lies(t->Haupt(), 1), luma);
  Pixel chroma(w * h / 2, 0);
  // Row 2, pair 1 of a plane 32 pairs wide starts at (2 * 32 + 1) * 2 = 130; six bytes make three
  // pairs.
  for (int x = 0; x < 6; ++x) chroma[(2 * (w / 2) + 1) * 2 + x] = daten[abstand * 2 + x];
  EXPECT_EQ(Lies(t->Farbe(), 2), chroma);
}

using D3d11Fenster = test::Fensterzielprobe<D3d11, D3d11Ziel>;

TEST_F(D3d11Fenster, SzeneWieDieReferenzUndImFenster) {
  Pixel erwartet;
  // The second round draws after a Present, and its expected picture is the one compared.
  for (int runde = 0; runde < 2; ++runde) {
    erwartet = test::Szene(*geraet_, *ziel_);
    ziel_->Zeige();
    fenster_->Pumpe();
  }
  const Pixel ist = Lies(ziel_->Zeichenbild(), 4);
  EXPECT_LE(Abweichung(ist, erwartet), 1);
  const char* aus = std::getenv("VARNEK_GPU_BILDER");
  if (aus) {
    std::filesystem::create_directories(aus);
    test::SchreibePng(std::filesystem::path(aus) / "d3d11-szene.png", ist, B, H);
  }
  // The window has no alpha: it shows the colour channels as drawn.
  for (std::size_t i = 3; i < erwartet.size(); i += 4) erwartet[i] = 255;
  const Pixel gezeigt = test::WarteAufBildschirm(
      *fenster_, B, H, [&](const Pixel& p) { return Abweichung(p, erwartet) <= 1; },
      [&] {
        test::Szene(*geraet_, *ziel_);
        ziel_->Zeige();
      });
  // A missing capture is excused only while VARNEK_XWD_ORDNER is unset; otherwise the empty result
  // goes on to the comparison.
  if (gezeigt.empty() && !std::getenv("VARNEK_XWD_ORDNER"))
    GTEST_SKIP() << "kein Bildschirmabzug (ohne gpu/vulkan/xwd-dienst)";
  EXPECT_LE(Abweichung(gezeigt, erwartet), 1);
  if (aus) test::SchreibePng(std::filesystem::path(aus) / "d3d11-fenster.png", gezeigt, B, H);
}

// The same size must keep the texture and its pixels, a new size must replace the texture and
// resize the chain, and a zero side must throw.
TEST_F(D3d11Fenster, GroesseBehaeltOderErneuertDieFlaeche) {
  const Pixel bild = Muster(B, H, B * 4);
  auto t = geraet_->NeueTextur(B, H, GpuFormat::Bgra8);
  t->Schreibe(0, 0, B, H, bild, B * 4);
  ziel_->Beginne({0, 0, 0, 0});
  ziel_->Zeichne(*t, {0, 0, B, H}, {0, 0, B, H}, 1);
  ID3D11Texture2D* vorher = ziel_->Zeichenbild();
  ziel_->Groesse(B, H);
  EXPECT_EQ(ziel_->Zeichenbild(), vorher);
  EXPECT_EQ(Lies(ziel_->Zeichenbild(), 4), bild);
  ziel_->Groesse(B / 2, H / 2);
  DXGI_SWAP_CHAIN_DESC1 kette{};
  ziel_->Kette()->GetDesc1(&kette);
  EXPECT_EQ(kette.Width, static_cast<UINT>(B / 2));
  EXPECT_EQ(kette.Height, static_cast<UINT>(H / 2));
  EXPECT_EQ(ziel_->Breite(), B / 2);
  ziel_->Beginne({0, 0, 0, 0});
  // Source and target have the same size at opacity 1, so the upper left quarter must arrive
  // unscaled and unblended.
  ziel_->Zeichne(*t, {0, 0, B / 2, H / 2}, {0, 0, B / 2, H / 2}, 1);
  EXPECT_NO_THROW(ziel_->Zeige());
  Pixel erwartet;
  for (int y = 0; y < H / 2; ++y)
    erwartet.insert(erwartet.end(), bild.begin() + y * B * 4, bild.begin() + y * B * 4 + B / 2 * 4);
  EXPECT_EQ(Lies(ziel_->Zeichenbild(), 4), erwartet);
  EXPECT_THROW(ziel_->Groesse(0, 4), basis::BereichFehler);
}

// The dynamic_cast in Zeichne must turn a foreign texture away before the device is asked to draw.
TEST_F(D3d11Fenster, FremdeTexturIstEinArgumentFehler) {
  test::PruefeFremdeTextur(*ziel_, {0, 0, 1, 1}, "Die Textur gehört nicht zu einem D3D11-Gerät.");
}

// The target holds the device by shared_ptr and asks it in PruefeOffen, so use after the device's
// release throws. Dispose skips that check and can still give up what the target owns.
TEST_F(D3d11Fenster, NachDemGeraetFreigebenWirftNurWerBenutzt) { test::PruefeNachGeraetFreigabe(*geraet_, *ziel_); }

}  // namespace
}  // namespace varnek::gpu
