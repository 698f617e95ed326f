#pragma once
// Test-only: the software reference every backend's pictures are compared with, and one scene
// (BGRA and NV12, sub-rectangles, scaling, opacity) drawn through any device and target.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "basis/Fehler.h"
#include "basis/ObjektEntsorgtFehler.h"
#include "gpu/IGpuGeraet.h"

namespace varnek::gpu::test {

using Pixel = std::vector<std::uint8_t>;

// A recognisable premultiplied BGRA pattern.
inline Pixel Muster(int breite, int hoehe, int zeilenlaenge, int saat = 0) {
  Pixel p(static_cast<std::size_t>(zeilenlaenge) * hoehe, 0xEE);
  for (int y = 0; y < hoehe; ++y)
    for (int x = 0; x < breite; ++x) {
      std::uint8_t* q = &p[static_cast<std::size_t>(y) * zeilenlaenge + x * 4];
      const std::uint8_t a = static_cast<std::uint8_t>(128 + (x * 7 + y * 3 + saat) % 128);
      q[0] = static_cast<std::uint8_t>((x * 13 + saat) % (a + 1));
      q[1] = static_cast<std::uint8_t>((y * 17 + saat) % (a + 1));
      q[2] = static_cast<std::uint8_t>((x * y + saat) % (a + 1));
      q[3] = a;
    }
  return p;
}

// What a clipped upload of `daten` (rows `zeilenlaenge` bytes apart) at (x, y) leaves in a
// w × h BGRA texture whose bytes are `erwartet`.
inline void Hochgeladen(Pixel& erwartet, int w, int h, int x0, int y0, int breite, int hoehe, int zeilenlaenge,
                        const Pixel& daten) {
  for (int y = 0; y < hoehe; ++y)
    for (int x = 0; x < breite; ++x) {
      const int tx = x0 + x, ty = y0 + y;
      if (tx < 0 || ty < 0 || tx >= w || ty >= h) continue;
      std::memcpy(&erwartet[(static_cast<std::size_t>(ty) * w + tx) * 4],
                  &daten[static_cast<std::size_t>(y) * zeilenlaenge + x * 4], 4);
    }
}

// Uploads into a fresh 20 × 12 Bgra8 texture, in turn: whole, clipped on the left and top with
// a row pitch of +2 bytes (GL: row by row), clipped on the right and bottom with +4 (GL: one
// call), inside with an odd pitch, and wholly outside; after each the texture, as `lies`
// reads it, must hold what the uploads so far left.
inline void PruefeBgra8Hochladen(IGpuTextur& t, const std::function<Pixel()>& lies) {
  constexpr int w = 20, h = 12;
  ASSERT_EQ(t.Breite(), w);
  ASSERT_EQ(t.Hoehe(), h);
  struct Fall {
    const char* name;
    int x, y, breite, hoehe, zeilenlaenge;
  } faelle[] = {
      {"ganz", 0, 0, w, h, w * 4},
      {"links und oben hinaus, Abstand +2", -3, -2, 8, 6, 8 * 4 + 2},
      {"rechts und unten hinaus, Abstand +4", 15, 9, 10, 7, 10 * 4 + 4},
      {"innen, ungerader Abstand", 4, 3, 5, 4, 101},
      {"ganz draussen", 25, 0, 4, 4, 16},
  };
  Pixel erwartet(static_cast<std::size_t>(w) * h * 4, 0);
  int saat = 1;
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    const Pixel daten = Muster(f.breite, f.hoehe, f.zeilenlaenge, saat++);
    t.Schreibe(f.x, f.y, f.breite, f.hoehe, daten, f.zeilenlaenge);
    Hochgeladen(erwartet, w, h, f.x, f.y, f.breite, f.hoehe, f.zeilenlaenge, daten);
    EXPECT_EQ(lies(), erwartet);
  }
}

// A texture of another device (here a bare stand-in) drawn into the target is an argument
// error on "textur" with the backend's message.
inline void PruefeFremdeTextur(IGpuZiel& ziel, const GpuRechteck& zielrechteck, const std::string& nachricht) {
  struct Fremd : IGpuTextur {
    void Schreibe(std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::span<const std::uint8_t>,
                  std::int32_t) override {}
    void Dispose() override {}
    std::int32_t Breite() const override { return 1; }
    std::int32_t Hoehe() const override { return 1; }
    GpuFormat Format() const override { return GpuFormat::Bgra8; }
  } fremd;
  try {
    ziel.Zeichne(fremd, {0, 0, 1, 1}, zielrechteck, 1);
    ADD_FAILURE() << "kein Fehler";
  } catch (const basis::ArgumentFehler& e) {
    EXPECT_EQ(e.Parameter(), "textur");
    EXPECT_EQ(e.Nachricht(), nachricht);
  }
}

// Once its device is released, a texture and a target of it refuse their work with the
// disposed-object error, as the device does; every Dispose still passes, twice too.
inline void PruefeNachGeraetFreigabe(IGpuGeraet& geraet, IGpuZiel& ziel) {
  auto t = geraet.NeueTextur(4, 4, GpuFormat::Nv12);
  geraet.Dispose();
  EXPECT_THROW(t->Schreibe(0, 0, 2, 2, Pixel(6), 2), basis::ObjektEntsorgtFehler);
  EXPECT_THROW(ziel.Beginne({0, 0, 0, 0}), basis::ObjektEntsorgtFehler);
  EXPECT_THROW(geraet.NeueTextur(4, 4, GpuFormat::Bgra8), basis::ObjektEntsorgtFehler);
  EXPECT_NO_THROW(t->Dispose());
  EXPECT_NO_THROW(ziel.Dispose());
  EXPECT_NO_THROW(geraet.Dispose());
  EXPECT_THROW(t->Schreibe(0, 0, 2, 2, Pixel(6), 2), basis::ObjektEntsorgtFehler);
}

inline int Abweichung(const Pixel& a, const Pixel& b) {
  if (a.size() != b.size()) return 1000;
  int d = 0;
  for (std::size_t i = 0; i < a.size(); ++i) d = std::max(d, std::abs(int{a[i]} - int{b[i]}));
  return d;
}

// Premultiplied "over" of a source pixel with opacity onto a destination, in doubles.
inline void Ueber(const std::uint8_t* quelle, double deckkraft, std::uint8_t* ziel) {
  const double a = quelle[3] / 255.0 * deckkraft;
  for (int k = 0; k < 4; ++k) {
    const double s = quelle[k] / 255.0 * deckkraft;
    const double v = s + ziel[k] / 255.0 * (1 - a);
    ziel[k] = static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255));
  }
}

// Bilinear sampling with clamp-to-edge at the pixel centres, the reference for scaled draws.
inline Pixel Skaliert(const Pixel& quelle, int qb, int qh, int zb, int zh) {
  Pixel aus(static_cast<std::size_t>(zb) * zh * 4);
  for (int y = 0; y < zh; ++y)
    for (int x = 0; x < zb; ++x) {
      const double u = (x + 0.5) / zb * qb - 0.5, v = (y + 0.5) / zh * qh - 0.5;
      const int x0 = static_cast<int>(std::floor(u)), y0 = static_cast<int>(std::floor(v));
      const double fx = u - x0, fy = v - y0;
      for (int k = 0; k < 4; ++k) {
        auto at = [&](int xx, int yy) {
          xx = std::clamp(xx, 0, qb - 1);
          yy = std::clamp(yy, 0, qh - 1);
          return quelle[(static_cast<std::size_t>(yy) * qb + xx) * 4 + k] / 255.0;
        };
        const double w = (at(x0, y0) * (1 - fx) + at(x0 + 1, y0) * fx) * (1 - fy) +
                         (at(x0, y0 + 1) * (1 - fx) + at(x0 + 1, y0 + 1) * fx) * fy;
        aus[(static_cast<std::size_t>(y) * zb + x) * 4 + k] = static_cast<std::uint8_t>(std::lround(w * 255));
      }
    }
  return aus;
}

// Smooth ramps, so that the 8-bit sub-texel steps of a sampler stay within one.
inline Pixel Rampe(int breite, int hoehe) {
  Pixel q(static_cast<std::size_t>(breite) * hoehe * 4);
  for (int y = 0; y < hoehe; ++y)
    for (int x = 0; x < breite; ++x) {
      std::uint8_t* p = &q[(static_cast<std::size_t>(y) * breite + x) * 4];
      p[0] = static_cast<std::uint8_t>(x * 256 / breite);
      p[1] = static_cast<std::uint8_t>(y * 240 / hoehe);
      p[2] = static_cast<std::uint8_t>(255 - x * 128 / breite - y * 48 / hoehe);
      p[3] = 255;
    }
  return q;
}

// NV12 data (luma rows, then interleaved U, V rows, stride = width) with varied values.
inline Pixel Nv12Muster(int breite, int hoehe) {
  Pixel daten(static_cast<std::size_t>(breite) * hoehe * 3 / 2);
  for (int y = 0; y < hoehe; ++y)
    for (int x = 0; x < breite; ++x)
      daten[static_cast<std::size_t>(y) * breite + x] = static_cast<std::uint8_t>(16 + (x * 5 + y * 3) % 240);
  for (int y = 0; y < hoehe / 2; ++y)
    for (int x = 0; x < breite / 2; ++x) {
      daten[static_cast<std::size_t>(breite) * hoehe + y * breite + 2 * x] = static_cast<std::uint8_t>(40 + x * 6);
      daten[static_cast<std::size_t>(breite) * hoehe + y * breite + 2 * x + 1] = static_cast<std::uint8_t>(200 - y * 5);
    }
  return daten;
}

// The premultiplied BGRA colour of one NV12 pixel at 1:1, with opacity.
inline void Nv12Pixel(const Pixel& daten, int breite, int hoehe, int x, int y, double deckkraft, std::uint8_t* aus) {
  const double yy = 298.0 * (daten[static_cast<std::size_t>(y) * breite + x] - 16.0);
  const std::size_t c = static_cast<std::size_t>(breite) * hoehe + (y / 2) * breite + (x / 2) * 2;
  const double cb = daten[c] - 128.0, cr = daten[c + 1] - 128.0;
  const double rgb[3] = {yy + 459 * cr, yy - 55 * cb - 136 * cr, yy + 541 * cb};
  for (int k = 0; k < 3; ++k)
    aus[2 - k] = static_cast<std::uint8_t>(std::lround(std::clamp(rgb[k] / 65280, 0.0, 1.0) * deckkraft * 255));
  aus[3] = static_cast<std::uint8_t>(std::lround(deckkraft * 255));
}

// The scene on a 64 × 48 target; answers the reference picture (BGRA rows, top first).
inline constexpr int SzenenBreite = 64, SzenenHoehe = 48;
inline Pixel Szene(IGpuGeraet& geraet, IGpuZiel& ziel) {
  constexpr int B = SzenenBreite, H = SzenenHoehe;
  const std::uint8_t grund[4] = {40, 80, 120, 200};
  Pixel erwartet(static_cast<std::size_t>(B) * H * 4);
  for (std::size_t i = 0; i < erwartet.size(); ++i) erwartet[i] = grund[i % 4];
  auto at = [&](int x, int y) { return &erwartet[(static_cast<std::size_t>(y) * B + x) * 4]; };
  ziel.Beginne({120 / 255.0f, 80 / 255.0f, 40 / 255.0f, 200 / 255.0f});  // R, G, B, A

  // A sub-rectangle of a BGRA texture, 1:1 at half opacity.
  const Pixel muster = Muster(B, H, B * 4, 3);
  auto bgra = geraet.NeueTextur(B, H, GpuFormat::Bgra8);
  bgra->Schreibe(0, 0, B, H, muster, B * 4);
  ziel.Zeichne(*bgra, {4, 2, 20, 16}, {8, 4, 20, 16}, 0.5f);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 20; ++x)
      Ueber(&muster[(static_cast<std::size_t>(2 + y) * B + 4 + x) * 4], 0.5, at(8 + x, 4 + y));

  // A ramp scaled by four, opaque.
  const Pixel rampe = Rampe(8, 6);
  auto klein = geraet.NeueTextur(8, 6, GpuFormat::Bgra8);
  klein->Schreibe(0, 0, 8, 6, rampe, 8 * 4);
  ziel.Zeichne(*klein, {0, 0, 8, 6}, {0, 24, 32, 24}, 1);
  const Pixel gross = Skaliert(rampe, 8, 6, 32, 24);
  for (int y = 0; y < 24; ++y)
    for (int x = 0; x < 32; ++x) Ueber(&gross[(static_cast<std::size_t>(y) * 32 + x) * 4], 1.0, at(x, 24 + y));

  // An NV12 picture, 1:1 at three quarters.
  const Pixel nv12 = Nv12Muster(16, 12);
  auto video = geraet.NeueTextur(16, 12, GpuFormat::Nv12);
  video->Schreibe(0, 0, 16, 12, nv12, 16);
  ziel.Zeichne(*video, {0, 0, 16, 12}, {40, 30, 16, 12}, 0.75f);
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 16; ++x) {
      std::uint8_t p[4];
      Nv12Pixel(nv12, 16, 12, x, y, 0.75, p);
      Ueber(p, 1.0, at(40 + x, 30 + y));
    }
  bgra->Dispose();
  klein->Dispose();
  video->Dispose();
  return erwartet;
}

}  // namespace varnek::gpu::test
