/*
 * Carries a glyph from the reader to a picture: a sink collects the outline into a path, the path
 * is filled through a drawing context, and the finished surface is written as a PNG. The PNG is
 * put together by hand from chunks, with zlib supplying only the compression and the CRC.
 */
#pragma once
// For the pictures the font tests write: outlines collected into a path, PNG files of
// opaque surfaces.
#include <zlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "basis/testhilfe/Ausgabe.h"
#include "fonts/GlyphBoundsReader.h"
#include "fonts/GlyphOutlineSink.h"
#include "ui/graphics/DrawingContext.h"
#include "ui/graphics/PathBuilder.h"
#include "ui/graphics/PixelFlaeche.h"

namespace varnek::fonts::test {

namespace fs = std::filesystem;

// Since the readers never call Close, each MoveTo closes the figure before it, and `offen` keeps
// the first one from closing nothing. The last figure is left open, so the user of the path has to
// close it.
struct Pfadsammler : IQuadraticGlyphOutlineSink {
  ui::PathBuilder b;
  bool offen = false;
  void MoveTo(double x, double y) override {
    if (offen) b.Close();
    b.MoveTo(x, y);
    offen = true;
  }
  void LineTo(double x, double y) override { b.LineTo(x, y); }
  void QuadraticTo(double cx, double cy, double x, double y) override { b.QuadraticTo(cx, cy, x, y); }
  void CubicTo(double a, double c, double d, double e, double x, double y) override { b.CubicTo(a, c, d, e, x, y); }
  void Close() override {}
};

// One glyph filled at (x, baseline) with font units scaled by `mass`, y up; false when the
// glyph has no outline.
inline bool ZeichneGlyph(ui::DrawingContext& dc, const GlyphBoundsReader& leser, std::int32_t glyph, double x,
                         double grundlinie, double mass, const std::shared_ptr<ui::SolidColorBrush>& tinte) {
  Pfadsammler p;
  if (!leser.TryGetOutline(glyph, p)) return false;
  p.b.Close();
  // The negative scale turns y up into y down. With mass 0.028 and origin 4, 27 the font point 100
  // 200 lands at 6.8, 21.4.
  dc.PushTransform({mass, 0, 0, -mass, x, grundlinie});
  dc.DrawGeometry(tinte, nullptr, p.b.Build(ui::FillRule::Nonzero));
  dc.Pop();
  return true;
}

// A file that cannot be opened gives an empty vector, not an error.
inline std::vector<std::uint8_t> Lies(const fs::path& p) {
  std::ifstream ein(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(ein), {}};
}

inline void Anhaengen32(std::string& s, std::uint32_t v) {
  // Highest byte first, as PNG stores its numbers.
  for (int i = 3; i >= 0; --i) s.push_back(static_cast<char>(v >> (8 * i)));
}

// The length covers the content alone, while the CRC covers type and content together.
inline void Abschnitt(std::string& png, const std::string& typ, const std::string& inhalt) {
  Anhaengen32(png, static_cast<std::uint32_t>(inhalt.size()));
  std::string t = typ + inhalt;
  png += t;
  Anhaengen32(
      png, static_cast<std::uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(t.data()), static_cast<uInt>(t.size()))));
}

// Opaque surfaces only: RGB, deflated by zlib.
inline void SchreibePng(const ui::PixelFlaeche& f, const fs::path& pfad) {
  std::string roh;
  for (int y = 0; y < f.Hoehe(); ++y) {
    // Each row starts with its filter type; 0 means the bytes are stored unfiltered.
    roh.push_back(0);
    for (int x = 0; x < f.Breite(); ++x) {
      std::uint32_t p = f.Pixel()[static_cast<std::size_t>(y * f.Breite() + x)];
      // Takes red, green and blue from the pixel and drops the top byte.
      for (int s : {16, 8, 0}) roh.push_back(static_cast<char>(p >> s));
    }
  }
  // An upper bound for the buffer; compress2 replaces n with the real size, and without the resize
  // the chunk would end in stray zero bytes.
  uLongf n = compressBound(static_cast<uLong>(roh.size()));
  std::string z(n, '\0');
  compress2(reinterpret_cast<Bytef*>(z.data()), &n, reinterpret_cast<const Bytef*>(roh.data()),
            static_cast<uLong>(roh.size()), 6);
  z.resize(n);
  std::string kopf;
  Anhaengen32(kopf, static_cast<std::uint32_t>(f.Breite()));
  Anhaengen32(kopf, static_cast<std::uint32_t>(f.Hoehe()));
  // The explicit length is needed because the literal contains zero bytes and would otherwise end
  // at the first. It states 8 bits per channel and RGB colour.
  kopf += std::string("\x08\x02\x00\x00\x00", 5);
  std::string png = "\x89PNG\r\n\x1a\n";
  Abschnitt(png, "IHDR", kopf);
  Abschnitt(png, "IDAT", z);
  Abschnitt(png, "IEND", "");
  std::ofstream(basis::test::Ausgabepfad(pfad), std::ios::binary) << png;
}

}  // namespace varnek::fonts::test
