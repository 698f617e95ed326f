// The face beside fontTools (names, metrics, style) for every face Debian's fonts-dejavu-core
// and fonts-noto-core install, beside FreeType (outlines) for every glyph of DejaVu Sans, and
// the colour bitmaps of Noto Color Emoji beside fontTools.
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "basis/Utf.h"
#include "basis/testhilfe/Befehl.h"
#include "fonts/colour/ColorBitmapFont.h"
#include "text/Schrift.h"
#include "text/testhilfe/Schriftproben.h"

namespace varnek::text {
namespace {

namespace fs = std::filesystem;

// Drops empty lines, so a closing newline or empty output adds no entry and the number of entries
// can be checked against the number of answers expected.
std::vector<std::string> Zeilen(const std::string& text) {
  std::vector<std::string> z;
  std::istringstream ein(text);
  for (std::string zeile; std::getline(ein, zeile);)
    if (!zeile.empty()) z.push_back(zeile);
  return z;
}

// Keeps empty fields, because the tests address fields by position: "a", tab, tab, "b" gives "a",
// "", "b". A line with n tabs always gives n + 1 fields.
std::vector<std::string> Felder(const std::string& zeile) {
  std::vector<std::string> f;
  std::size_t a = 0;
  for (std::size_t e; (e = zeile.find('\t', a)) != std::string::npos; a = e + 1) f.push_back(zeile.substr(a, e - a));
  f.push_back(zeile.substr(a));
  return f;
}

// A path that cannot be opened raises nothing here and gives an empty store, so the tests with a
// fixed path check first that it exists.
basis::Bytespeicher Lies(const fs::path& p) {
  std::ifstream ein(p, std::ios::binary);
  return basis::Bytespeicher(std::vector<std::uint8_t>(std::istreambuf_iterator<char>(ein), {}));
}

const std::string kOrakel = "/usr/bin/python3 " + std::string(VARNEK_QUELLEN) + "/tools/schrift_orakel.py";

// Of the 14 fields on a line the test reads 0 path, 1 face index, 2 and 3 names, 4 units per em, 5
// to 7 ascender, descender and line gap, 9 weight, 10 width, 11 fsSelection and 13 macStyle. In 9,
// 11 and 13 a negative number is taken as a missing value.
TEST(SchriftOrakel, MasseJederDebianSchrift) {
  std::string liste;
  for (const auto& z : Zeilen(basis::Befehlsausgabe("dpkg -L fonts-dejavu-core fonts-noto-core 2>/dev/null")))
    if (z.ends_with(".ttf") || z.ends_with(".otf") || z.ends_with(".ttc")) liste += " '" + z + "'";
  if (liste.empty()) GTEST_SKIP() << "fonts-dejavu-core und fonts-noto-core fehlen (scripts/pakete/schrift)";
  auto zeilen = Zeilen(basis::Befehlsausgabe(kOrakel + " masse" + liste));
  // Without this floor a short or empty answer would pass, since the loop would have little or
  // nothing to check.
  ASSERT_GT(zeilen.size(), 200u);
  std::map<std::string, basis::Bytespeicher> dateien;
  int kursive = 0, fette = 0;
  for (const auto& zeile : zeilen) {
    auto f = Felder(zeile);
    ASSERT_EQ(f.size(), 14u) << zeile;
    SCOPED_TRACE(f[0] + " #" + f[1]);
    // Faces of one collection share a path; the file is read once and its bytes serve each face
    // index.
    auto& bytes = dateien[f[0]];
    if (bytes.IsEmpty()) bytes = Lies(f[0]);
    auto schrift = Schrift::Laden(bytes, std::stoi(f[1]));
    auto zahl = [&](int i) { return std::stoi(f[static_cast<std::size_t>(i)]); };
    EXPECT_EQ(basis::Utf8(schrift->Familie(), basis::Schlecht::Ersetzen), f[2]);
    EXPECT_EQ(basis::Utf8(schrift->Schnitt(), basis::Schlecht::Ersetzen), f[3]);
    const double u = zahl(4);
    EXPECT_EQ(schrift->EinheitenJeEm(), u);
    EXPECT_DOUBLE_EQ(schrift->Oberlaenge(), zahl(5) / u);
    EXPECT_DOUBLE_EQ(schrift->Unterlaenge(), zahl(6) / u);
    EXPECT_DOUBLE_EQ(schrift->Zeilenabstand(), std::max(zahl(7), 0) / u);
    // A missing weight counts as 400 and the old scale 1 to 9 as hundreds: 7 becomes 700, while 0
    // and 1200 become 400.
    int gewicht = zahl(9) < 0 ? 400 : zahl(9);
    if (gewicht >= 1 && gewicht <= 9) gewicht *= 100;
    if (gewicht == 0 || gewicht > 1000) gewicht = 400;
    EXPECT_EQ(schrift->Gewicht(), gewicht);
    EXPECT_EQ(schrift->Breite(), zahl(10) >= 1 && zahl(10) <= 9 ? zahl(10) : 5);
    // 0x201 joins fsSelection's bits 0 (italic) and 9 (oblique). Where fsSelection exists it alone
    // decides; macStyle's bit 1 counts only in its absence.
    const bool kursiv = zahl(11) >= 0 ? (zahl(11) & 0x201) != 0 : zahl(13) >= 0 && (zahl(13) & 2) != 0;
    EXPECT_EQ(schrift->Kursiv(), kursiv);
    kursive += kursiv;
    fette += gewicht >= 700;
  }
  // The set covers both sides of every rule.
  EXPECT_GT(kursive, 5);
  EXPECT_GT(fette, 50);
  std::printf("%zu Schriften aus %zu Dateien\n", zeilen.size(), dateien.size());
}

// One segment of a figure: kind, control points (the first for quadratics), end point.
struct Segment {
  // The kind is 'L', 'Q' or 'C'. Control points that a kind lacks stay zero, so the comparison can
  // treat all kinds alike. For 'C' the second control point is dx, dy, stored after the end point.
  char art;
  double cx, cy, x, y, dx = 0, dy = 0;
};
using Figur = std::vector<Segment>;

// A figure as a closed cycle: where it ends away from its start, the close is a line back.
void Geschlossen(std::vector<Figur>& figuren, const std::vector<std::pair<double, double>>& starts) {
  for (std::size_t k = 0; k < figuren.size(); ++k) {
    auto& f = figuren[k];
    const auto [x, y] = starts[k];
    // Makes an explicit closing line and an implied one look alike: a square that stops at its
    // fourth corner gains a line, one already back at its start gains nothing. A figure without
    // segments stays empty.
    if (!f.empty() && (f.back().x != x || f.back().y != y)) f.push_back({'L', 0, 0, x, y});
  }
}

// One running index walks the points: a move or line takes one, a quadratic two, a cubic three, a
// close none. Segments go to the last figure, so a MoveTo must come before them.
std::vector<Figur> Figuren(const ui::PathGeometry& g) {
  std::vector<Figur> figuren;
  std::vector<std::pair<double, double>> starts;
  auto p = g.Points();
  std::size_t i = 0;
  for (auto v : g.Verbs()) {
    switch (v) {
      case ui::PathVerb::MoveTo:
        figuren.emplace_back();
        starts.push_back({p[i].X, p[i].Y});
        ++i;
        break;
      case ui::PathVerb::LineTo:
        figuren.back().push_back({'L', 0, 0, p[i].X, p[i].Y});
        ++i;
        break;
      case ui::PathVerb::QuadraticTo:
        figuren.back().push_back({'Q', p[i].X, p[i].Y, p[i + 1].X, p[i + 1].Y});
        i += 2;
        break;
      case ui::PathVerb::CubicTo:
        figuren.back().push_back({'C', p[i].X, p[i].Y, p[i + 2].X, p[i + 2].Y, p[i + 1].X, p[i + 1].Y});
        i += 3;
        break;
      case ui::PathVerb::Close: break;
    }
  }
  Geschlossen(figuren, starts);
  return figuren;
}

std::vector<Figur> FreeTypeFiguren(FT_Face face, int glyph) {
  struct Sammlung {
    std::vector<Figur> figuren;
    std::vector<std::pair<double, double>> starts;
  } s;
  // Unscaled loading keeps the points in font units, comparable with those of Figuren. A glyph
  // that fails to load gives an empty list, just like one without contours.
  if (FT_Load_Glyph(face, static_cast<FT_UInt>(glyph), FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING) != 0) return {};
  // FreeType takes plain C function pointers, so the lambdas capture nothing and reach the
  // collection through the untyped last argument. Returning 0 lets the walk go on.
  FT_Outline_Funcs f{};
  f.move_to = [](const FT_Vector* p, void* n) {
    static_cast<Sammlung*>(n)->figuren.emplace_back();
    static_cast<Sammlung*>(n)->starts.push_back({double(p->x), double(p->y)});
    return 0;
  };
  f.line_to = [](const FT_Vector* p, void* n) {
    static_cast<Sammlung*>(n)->figuren.back().push_back({'L', 0, 0, double(p->x), double(p->y)});
    return 0;
  };
  f.conic_to = [](const FT_Vector* c, const FT_Vector* p, void* n) {
    static_cast<Sammlung*>(n)->figuren.back().push_back({'Q', double(c->x), double(c->y), double(p->x), double(p->y)});
    return 0;
  };
  f.cubic_to = [](const FT_Vector* c, const FT_Vector* d, const FT_Vector* p, void* n) {
    static_cast<Sammlung*>(n)->figuren.back().push_back(
        {'C', double(c->x), double(c->y), double(p->x), double(p->y), double(d->x), double(d->y)});
    return 0;
  };
  FT_Outline_Decompose(&face->glyph->outline, &f, &s);
  Geschlossen(s.figuren, s.starts);
  return s.figuren;
}

// FreeType may start a figure elsewhere (at an off-curve point's midpoint): the cycles of
// segments agree up to rotation. Its midpoints of composites are rounded (up to two units).
bool GleicheFigur(const Figur& a, const Figur& b, double toleranz) {
  if (a.size() != b.size()) return false;
  // A segment's start is not compared: it is the end point of the segment before it in the cycle,
  // which is checked there.
  auto nah = [&](const Segment& s, const Segment& t) {
    return s.art == t.art && std::abs(s.x - t.x) <= toleranz && std::abs(s.y - t.y) <= toleranz &&
           std::abs(s.cx - t.cx) <= toleranz && std::abs(s.cy - t.cy) <= toleranz &&
           std::abs(s.dx - t.dx) <= toleranz && std::abs(s.dy - t.dy) <= toleranz;
  };
  // Tries each segment of a as the partner of b[0]: with four segments and r = 1, a[1], a[2],
  // a[3], a[0] meet b[0] to b[3]. Two empty figures match, since the inner loop and its modulo
  // never run.
  for (std::size_t r = 0; r < std::max<std::size_t>(a.size(), 1); ++r) {
    bool gleich = true;
    for (std::size_t i = 0; i < a.size() && gleich; ++i) gleich = nah(a[(i + r) % a.size()], b[i]);
    if (gleich) return true;
  }
  return false;
}

// Counts differing glyphs, the quadratic and cubic segments of the face's own outlines, and glyphs
// without outline. Skipped glyphs enter no count.
struct Umrissbilanz {
  int abweichend = 0, quadratisch = 0, kubisch = 0, leer = 0;
  std::string beispiele;
};

// Every glyph of the face beside FreeType; `eigen` are glyphs whose answer other tests fix.
Umrissbilanz VergleicheUmrisse(const basis::Bytespeicher& bytes, std::span<const int> eigen = {}) {
  Umrissbilanz b;
  auto schrift = Schrift::Laden(bytes, 0);
  FT_Library lib;
  EXPECT_EQ(FT_Init_FreeType(&lib), 0);
  FT_Face face;
  // FreeType reads the face from these bytes in place, so they must outlive it.
  EXPECT_EQ(FT_New_Memory_Face(lib, bytes.Span().data(), static_cast<FT_Long>(bytes.Length()), 0, &face), 0);
  const auto& font = *schrift->Font();
  EXPECT_EQ(font.NumGlyphs(), face->num_glyphs);
  for (int g = 0; g < font.NumGlyphs(); ++g) {
    if (std::find(eigen.begin(), eigen.end(), g) != eigen.end()) continue;
    auto ft = FreeTypeFiguren(face, g);
    std::shared_ptr<const ui::PathGeometry> umriss;
    const bool hat = schrift->TryGetGlyphOutline(g, umriss);
    // A miss still hands back an empty geometry, so this needs no check of hat.
    auto unsere = Figuren(*umriss);
    // FreeType places a glyf glyph by its hmtx side bearing where the glyph header's xMin
    // differs; its CFF points are whole units.
    std::int32_t o = 0, l = 0;
    double toleranz = font.HasCffOutlines() ? 1.0 : 0.5;
    // A glyph header takes ten bytes, with the contour count at o and xMin at o + 2.
    if (font.TryGlyphLocation(g, o, l) && l >= 10) {
      // A negative contour count marks a composite.
      if (fonts::lesen::S16(font.FontData(), o) < 0) toleranz = 2.0;
      std::int32_t hmtx = 0, hl = 0;
      font.TryGetTable("hmtx", hmtx, hl);
      const std::int32_t n = font.NumberOfHMetrics();
      // The first n entries hold advance and bearing in four bytes, the later ones only a bearing
      // in two. With n = 3, glyph 5's bearing lies at hmtx + 12 + 4.
      const std::int64_t p = g < n ? hmtx + 4 * g + 2 : hmtx + 4 * n + 2 * (g - n);
      const double dx = fonts::lesen::S16(font.FontData(), p) - fonts::lesen::S16(font.FontData(), o + 2);
      for (auto& f : unsere)
        for (auto& s : f) {
          // With bearing 60 and xMin 50, everything moves right by 10. Absent control points must
          // stay zero to match FreeType's side.
          s.x += dx;
          if (s.art != 'L') s.cx += dx;
          if (s.art == 'C') s.dx += dx;
        }
    }
    bool gleich = hat == !ft.empty() || (g == 0 && hat);
    // The face must answer glyph 0 with some outline; its shape is compared only where FreeType
    // has one too.
    if (g == 0 && ft.empty()) {
      gleich = gleich && hat;  // the missing-glyph box stands in
    } else if (gleich) {
      // The same figures; an accented CFF glyph's parts may come in the other order.
      gleich = unsere.size() == ft.size();
      // Each FreeType figure may be matched once, so two equal figures need two partners.
      std::vector<bool> vergeben(ft.size(), false);
      for (std::size_t k = 0; gleich && k < unsere.size(); ++k) {
        std::size_t m = 0;
        while (m < ft.size() && (vergeben[m] || !GleicheFigur(unsere[k], ft[m], toleranz))) ++m;
        gleich = m < ft.size();
        if (gleich) vergeben[m] = true;
      }
    }
    for (const auto& f : unsere)
      for (const auto& s : f) {
        b.quadratisch += s.art == 'Q';
        b.kubisch += s.art == 'C';
      }
    b.leer += !hat;
    // The count goes on for all differing glyphs, but only the first five are written out.
    if (!gleich && ++b.abweichend <= 5) {
      b.beispiele += "Glyph " + std::to_string(g) + ":";
      for (const auto* seite : {&unsere, &ft}) {
        for (const auto& f : *seite) {
          b.beispiele += " |";
          for (const auto& s : f)
            b.beispiele += std::string(" ") + s.art + std::to_string(int(s.x)) + "," + std::to_string(int(s.y));
        }
        b.beispiele += " //";
      }
      b.beispiele += "\n";
    }
  }
  // The face goes first, because closing the library would destroy it as well.
  FT_Done_Face(face);
  FT_Done_FreeType(lib);
  return b;
}

TEST(SchriftOrakel, UmrisseWieFreeType) {
  const fs::path pfad = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  if (!fs::exists(pfad)) GTEST_SKIP() << "fonts-dejavu-core fehlt";
  auto b = VergleicheUmrisse(Lies(pfad));
  EXPECT_EQ(b.abweichend, 0) << b.beispiele;
  // The counts show that the comparison had material: many quadratics, and some glyphs without
  // outline.
  EXPECT_GT(b.quadratisch, 10000);
  EXPECT_EQ(b.kubisch, 0);
  EXPECT_GT(b.leer, 0);
}

TEST(SchriftOrakel, CffUmrisseWieFreeType) {
  auto b = VergleicheUmrisse(testhilfe::Probe(schriftproben::kCff), schriftproben::kCffEigen);
  EXPECT_EQ(b.abweichend, 0) << b.beispiele;
  EXPECT_GT(b.kubisch, 5);
  EXPECT_EQ(b.quadratisch, 0);
}

TEST(SchriftOrakel, FarbbilderWieFontTools) {
  const fs::path pfad = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";
  if (!fs::exists(pfad)) GTEST_SKIP() << "fonts-noto-color-emoji fehlt";
  // Blank pixels of the right size suffice, since only sizes and positions are compared. The
  // decoder is shared by all faces, hence the reset at the end.
  Schrift::SetzeBilddecoder([](std::span<const std::uint8_t> png) {
    std::int32_t w = 0, h = 0;
    if (!fonts::ColorBitmapFont::TryReadPngSize(png, w, h)) throw basis::DatenFehler("PNG: kein Bild.");
    return ui::BitmapSource::Create(w, h, std::vector<std::uint32_t>(static_cast<std::size_t>(w) * h), 96, 96);
  });
  auto bytes = Lies(pfad);
  auto schrift = Schrift::Laden(bytes, 0);
  const char* punkte[] = {"1F600", "2764", "1F1E9", "1F44D", "1F9D1"};
  std::string befehl = kOrakel + " cbdt '" + pfad.string() + "'";
  for (const char* p : punkte) befehl += std::string(" ") + p;
  auto zeilen = Zeilen(basis::Befehlsausgabe(befehl));
  ASSERT_EQ(zeilen.size(), std::size(punkte));
  EXPECT_EQ(schrift->Farbart(), 0);
  for (std::size_t i = 0; i < zeilen.size(); ++i) {
    SCOPED_TRACE(punkte[i]);
    auto f = Felder(zeilen[i]);
    const int glyph = std::stoi(f[0]), ppem = std::stoi(f[1]);
    EXPECT_EQ(schrift->Stufen(), std::vector<std::int32_t>{ppem});
    EXPECT_EQ(schrift->Font()->GidForCodepoint(static_cast<char32_t>(std::stoul(punkte[i], nullptr, 16))), glyph);
    ui::Farbbild bild;
    ASSERT_TRUE(schrift->TryGetFarbbild(glyph, 32, bild));
    const double s = schrift->EinheitenJeEm() / ppem;
    const int breite = std::stoi(f[2]), hoehe = std::stoi(f[3]);
    EXPECT_EQ(bild.Bild->Breite(), std::stoi(f[6]));
    EXPECT_EQ(bild.Bild->Hoehe(), std::stoi(f[7]));
    EXPECT_DOUBLE_EQ(bild.Lage.X, std::stoi(f[4]) * s);
    // Field 5 is the top edge above the baseline, while Lage starts at the bottom: top 100 and
    // height 128 give -28 pixels, then scaled to font units.
    EXPECT_DOUBLE_EQ(bild.Lage.Y, (std::stoi(f[5]) - hoehe) * s);
    EXPECT_DOUBLE_EQ(bild.Lage.Width, breite * s);
    EXPECT_DOUBLE_EQ(bild.Lage.Height, hoehe * s);
    EXPECT_TRUE(schrift->KannZeichnen(static_cast<char32_t>(std::stoul(punkte[i], nullptr, 16))));
  }
  Schrift::SetzeBilddecoder(nullptr);
}

}  // namespace
}  // namespace varnek::text
