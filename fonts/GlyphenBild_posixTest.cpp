// Glyph grids drawn through the rasteriser, for a person to look at: DejaVu, Noto and an
// unpacked WOFF 2.0 file. Writes glyphen-raster.png into the build folder.
#include <gtest/gtest.h>
#include <zlib.h>

#include <filesystem>
#include <fstream>

#include "fonts/GlyphBoundsReader.h"
#include "ui/graphics/DrawingContext.h"
#include "ui/graphics/PathBuilder.h"
#include "ui/graphics/Rasterisierer.h"

namespace varnek::fonts {
namespace {

namespace fs = std::filesystem;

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

std::vector<std::uint8_t> Lies(const fs::path& p) {
  std::ifstream ein(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(ein), {}};
}

void Anhaengen32(std::string& s, std::uint32_t v) {
  for (int i = 3; i >= 0; --i) s.push_back(static_cast<char>(v >> (8 * i)));
}

void Abschnitt(std::string& png, const std::string& typ, const std::string& inhalt) {
  Anhaengen32(png, static_cast<std::uint32_t>(inhalt.size()));
  std::string t = typ + inhalt;
  png += t;
  Anhaengen32(png, static_cast<std::uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(t.data()), static_cast<uInt>(t.size()))));
}

// Opaque surfaces only: RGB, deflated by zlib.
void SchreibePng(const ui::PixelFlaeche& f, const fs::path& pfad) {
  std::string roh;
  for (int y = 0; y < f.Hoehe(); ++y) {
    roh.push_back(0);
    for (int x = 0; x < f.Breite(); ++x) {
      std::uint32_t p = f.Pixel()[static_cast<std::size_t>(y * f.Breite() + x)];
      for (int s : {16, 8, 0}) roh.push_back(static_cast<char>(p >> s));
    }
  }
  uLongf n = compressBound(static_cast<uLong>(roh.size()));
  std::string z(n, '\0');
  compress2(reinterpret_cast<Bytef*>(z.data()), &n, reinterpret_cast<const Bytef*>(roh.data()), static_cast<uLong>(roh.size()), 6);
  z.resize(n);
  std::string kopf;
  Anhaengen32(kopf, static_cast<std::uint32_t>(f.Breite()));
  Anhaengen32(kopf, static_cast<std::uint32_t>(f.Hoehe()));
  kopf += std::string("\x08\x02\x00\x00\x00", 5);
  std::string png = "\x89PNG\r\n\x1a\n";
  Abschnitt(png, "IHDR", kopf);
  Abschnitt(png, "IDAT", z);
  Abschnitt(png, "IEND", "");
  std::ofstream(pfad, std::ios::binary) << png;
}

TEST(GlyphenBild, GridsOfDejaVuNotoAndWoff2) {
  const std::vector<std::pair<fs::path, int>> schriften = {
      {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 36},
      {"/usr/share/fonts/truetype/noto/NotoSerif-Regular.ttf", 36},
      {"/usr/share/fonts/truetype/noto/NotoSansDevanagari-Regular.ttf", 100},
      {"/usr/share/fonts/woff2/dejavu/DejaVuSerif-BoldItalic.woff2", 36},
  };
  for (const auto& [p, erster] : schriften)
    if (!fs::exists(p)) GTEST_SKIP() << p << " fehlt";
  constexpr int kZelle = 36, kSpalten = 32, kZeilen = 4;
  const int breite = kZelle * kSpalten, hoehe = kZelle * kZeilen * static_cast<int>(schriften.size());
  ui::DrawingContext dc;
  auto liste = ui::DrawingList::CreateReusable();
  dc.Open(liste);
  dc.DrawRectangle(std::make_shared<ui::SolidColorBrush>(ui::Color{255, 255, 255, 255}), nullptr, {0, 0, double(breite), double(hoehe)});
  auto tinte = std::make_shared<ui::SolidColorBrush>(ui::Color{255, 20, 20, 60});
  auto linie = std::make_shared<ui::Pen>(std::make_shared<ui::SolidColorBrush>(ui::Color{255, 225, 225, 235}), 1);
  std::vector<std::vector<std::uint8_t>> daten;
  int gezeichnet = 0;
  for (std::size_t s = 0; s < schriften.size(); ++s) {
    daten.push_back(Lies(schriften[s].first));
    auto font = TrueTypeFont::Parse(daten.back());
    auto leser = GlyphBoundsReader::Create(font);
    const double mass = (kZelle - 8.0) / font->UnitsPerEm();
    for (int i = 0; i < kSpalten * kZeilen; ++i) {
      int g = schriften[s].second + i;
      double x0 = (i % kSpalten) * kZelle, y0 = (static_cast<int>(s) * kZeilen + i / kSpalten) * kZelle;
      dc.DrawLine(linie, {x0, y0 + kZelle - 9}, {x0 + kZelle, y0 + kZelle - 9});
      Pfadsammler p;
      if (!leser->TryGetOutline(g, p)) continue;
      p.b.Close();
      ++gezeichnet;
      dc.PushTransform({mass, 0, 0, -mass, x0 + 4, y0 + kZelle - 9});
      dc.DrawGeometry(tinte, nullptr, p.b.Build(ui::FillRule::Nonzero));
      dc.Pop();
    }
  }
  dc.Close();
  ui::PixelFlaeche bild(breite, hoehe);
  ui::Rasterisierer().Zeichne(*liste, bild, 1, bild.Gesamt());
  EXPECT_GT(gezeichnet, 400);
  std::size_t dunkel = 0;
  for (auto px : bild.Pixel()) dunkel += (px & 0xFF) < 128;
  EXPECT_GT(dunkel, bild.Pixel().size() / 50) << "the glyphs are filled";
  SchreibePng(bild, "glyphen-raster.png");
}

}  // namespace
}  // namespace varnek::fonts
