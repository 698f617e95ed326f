// The CFF reader beside FreeType and fontTools on the CFF fonts Debian ships.
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_MULTIPLE_MASTERS_H
#include FT_OUTLINE_H

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "fonts/GlyphBoundsReader.h"
#include "fonts/cff/Cff2schriften.inc"
#include "fonts/testhilfe/OrakelHilfen.h"
#include "fonts/testhilfe/TestBild.h"
#include "fonts/variable/VariableFont.h"

namespace varnek::fonts {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

using test::Dateien;
using test::Laufe;
using test::Lies;

// One segment: kind and all its points, font units.
struct Segment {
  // Either 'L' for a line with n = 2 or 'C' for a cubic with n = 6. The points lie in p as x, y
  // pairs with the end point last.
  char art;
  double p[6];
  int n;
};
// A start point and the segments after it. Each segment begins where the one before it ended, so
// none stores its own start.
struct Kontur {
  double sx, sy;
  std::vector<Segment> s;
};
using Umriss = std::vector<Kontur>;

// FreeType closes every contour with a line back to its start and drops moves that draw
// nothing and lines of length zero; the reader sends what the charstring says. Both are
// brought to that common form.
void Angleichen(Umriss& u) {
  std::erase_if(u, [](const Kontur& k) { return k.s.empty(); });
  for (auto& k : u) {
    double x = k.sx, y = k.sy;
    std::vector<Segment> neu;
    for (const auto& s : k.s) {
      // The last pair is the end point for both kinds: p[0], p[1] of a line and p[4], p[5] of a
      // cubic.
      const double ex = s.p[s.n - 2], ey = s.p[s.n - 1];
      // Only lines are dropped here. A cubic that ends where it began can still enclose an area,
      // so it stays.
      if (s.art == 'L' && std::abs(ex - x) < 1e-9 && std::abs(ey - y) < 1e-9) continue;
      neu.push_back(s);
      x = ex;
      y = ey;
    }
    // x, y is now the end of the last kept segment. A final line that lands on the start is the
    // closing line and goes from both sides, whether or not it was spelled out. The 1/64 allows
    // for 26.6 rounding: with a start at 100, a line ending at 100.01 counts as closing.
    if (!neu.empty() && neu.back().art == 'L' && std::abs(x - k.sx) <= 1.0 / 64 && std::abs(y - k.sy) <= 1.0 / 64)
      neu.pop_back();
    k.s = std::move(neu);
  }
  // A second pass is needed because a contour may have become empty just now, such as a move to
  // (0, 0) followed by a line to (0, 0).
  std::erase_if(u, [](const Kontur& k) { return k.s.empty(); });
}

// Records the reader's calls in the same form that FreeTypeUmriss builds, so that Gleich can
// compare the two.
struct Sammler : IGlyphOutlineSink {
  Umriss u;
  void MoveTo(double x, double y) override { u.push_back({x, y, {}}); }
  void LineTo(double x, double y) override {
    // A segment without a move before it starts a contour at the origin; back() on an empty vector
    // would be undefined.
    if (u.empty()) u.push_back({0, 0, {}});
    u.back().s.push_back({'L', {x, y}, 2});
  }
  void CubicTo(double a, double b, double c, double d, double x, double y) override {
    if (u.empty()) u.push_back({0, 0, {}});
    u.back().s.push_back({'C', {a, b, c, d, x, y}, 6});
  }
  // Nothing to record: Angleichen takes the closing lines away on both sides.
  void Close() override {}
};

// Loads the glyph into the face's slot and replays its outline into u through callbacks. It
// appends, so u should come in empty. False means that loading or decomposing failed. The slot
// keeps the glyph until the next load on this face, so its metrics can be read afterwards.
bool FreeTypeUmriss(FT_Face face, int gid, Umriss& u) {
  // Hinting would shift the points and a bitmap would have no outline to compare.
  if (FT_Load_Glyph(face, static_cast<FT_UInt>(gid), FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0) return false;
  FT_Outline_Funcs f{};
  f.move_to = [](const FT_Vector* p, void* n) {
    // FreeType's coordinates are 26.6 fixed point: 6400 becomes 100.0. That equals font units only
    // because the callers set a size of one pixel per unit.
    static_cast<Umriss*>(n)->push_back({p->x / 64.0, p->y / 64.0, {}});
    return 0;
  };
  f.line_to = [](const FT_Vector* p, void* n) {
    // back() is valid because FT_Outline_Decompose sends a move at the start of each contour.
    static_cast<Umriss*>(n)->back().s.push_back({'L', {p->x / 64.0, p->y / 64.0}, 2});
    return 0;
  };
  // CFF outlines have lines and cubics only. The nonzero result stops the decomposition, and
  // FreeTypeUmriss then returns false.
  f.conic_to = [](const FT_Vector*, const FT_Vector*, void*) { return 1; };
  f.cubic_to = [](const FT_Vector* a, const FT_Vector* b, const FT_Vector* p, void* n) {
    static_cast<Umriss*>(n)->back().s.push_back(
        {'C', {a->x / 64.0, a->y / 64.0, b->x / 64.0, b->y / 64.0, p->x / 64.0, p->y / 64.0}, 6});
    return 0;
  };
  return FT_Outline_Decompose(&face->glyph->outline, &f, &u) == 0;
}

// FreeType's 26.6 at a size of one unit per pixel: within 1/64.
bool Gleich(const Umriss& a, const Umriss& b, double kToleranz = 1.0 / 64 + 1e-9) {
  if (a.size() != b.size()) return false;
  for (std::size_t k = 0; k < a.size(); ++k) {
    if (std::abs(a[k].sx - b[k].sx) > kToleranz || std::abs(a[k].sy - b[k].sy) > kToleranz) return false;
    if (a[k].s.size() != b[k].s.size()) return false;
    for (std::size_t i = 0; i < a[k].s.size(); ++i) {
      const auto &s = a[k].s[i], &t = b[k].s[i];
      // Equal kinds have equal n, so s.n is the right bound for both point arrays below.
      if (s.art != t.art) return false;
      for (int j = 0; j < s.n; ++j)
        if (std::abs(s.p[j] - t.p[j]) > kToleranz) return false;
    }
  }
  return true;
}

using test::Bilanz;

struct Quelle {
  fs::path pfad;
  int mitglied = -1;  // collection member
  // The name is also a key: the script gets it as an argument, and Pruefe uses it to find the
  // font's boxes. Member 0 of a collection gives "x.ttc:0".
  std::string Name() const { return pfad.string() + (mitglied >= 0 ? ":" + std::to_string(mitglied) : ""); }
};

// Every `schritt`-th glyph beside FreeType, and beside fontTools' exact boxes.
void Vergleiche(FT_Library lib, const Quelle& q, int schritt, const std::map<int, std::array<double, 4>>& kaesten,
                Bilanz& b) {
  // FT_New_Memory_Face does not copy the buffer, so daten has to live until FT_Done_Face.
  Bytes daten = Lies(q.pfad);
  FT_Face face;
  ASSERT_EQ(FT_New_Memory_Face(lib, daten.data(), static_cast<FT_Long>(daten.size()), std::max(q.mitglied, 0), &face),
            0);
  auto font = q.mitglied >= 0 ? TrueTypeFont::ParseCollectionMember(daten, q.mitglied) : TrueTypeFont::Parse(daten);
  // The size is in 1/64 point, and at 72 dpi a point is a pixel. An em of 1000 units becomes 1000
  // pixels, so one unit is one pixel.
  ASSERT_EQ(FT_Set_Char_Size(face, font->UnitsPerEm() * 64, 0, 72, 72), 0);
  auto leser = GlyphBoundsReader::Create(font);
  ASSERT_TRUE(leser->IstCff()) << q.Name();
  EXPECT_EQ(leser->CffGlyphCount(), face->num_glyphs);
  for (int g = 0; g < font->NumGlyphs(); g += schritt) {
    ++b.glyphen;
    const std::string wo = q.pfad.filename().string() + " Glyph " + std::to_string(g);
    Umriss ft;
    if (!FreeTypeUmriss(face, g, ft)) {
      // Glyph faults go into the tally instead of failing one by one; Pruefe checks the sum once
      // all fonts are done.
      b.Fehler(wo + ": FreeType laedt ihn nicht");
      continue;
    }
    Sammler s;
    (void)leser->TryGetOutline(g, s);
    // Both outlines need the common form before Gleich. It also makes an empty s.u mean that the
    // glyph draws nothing, which the box check below relies on.
    Angleichen(ft);
    Angleichen(s.u);
    if (!Gleich(s.u, ft))
      b.Fehler(wo + ": weicht ab (" + std::to_string(s.u.size()) + " / " + std::to_string(ft.size()) + " Konturen)");
    double box[4];
    const bool ok = leser->TryGetCffExactBounds(g, box[0], box[1], box[2], box[3]);
    auto it = kaesten.find(g);
    // Without a fontTools box for the glyph, a box from the reader is a fault only if the outline
    // still has segments.
    if (it == kaesten.end()) {
      if (ok && !s.u.empty()) b.Fehler(wo + ": Kasten ohne Punkte bei fontTools");
      continue;
    }
    if (!ok) {
      b.Fehler(wo + ": kein Kasten");
      continue;
    }
    // The boxes do not pass through FreeType's 26.6 values, so the limit is far tighter than for
    // outlines. Only the first side that differs is reported.
    for (int i = 0; i < 4; ++i)
      if (std::abs(box[i] - it->second[i]) > 1e-6) {
        b.Fehler(wo + ": Kasten " + std::to_string(i) + " " + std::to_string(box[i]) + " statt " +
                 std::to_string(it->second[i]));
        break;
      }
  }
  FT_Done_Face(face);
}

// Runs the script once for all fonts and reads its lines: "#name" starts a font, and "gid a b c d"
// adds a box to it. The result is keyed by Quelle::Name and then by glyph id.
std::map<std::string, std::map<int, std::array<double, 4>>> FontToolsKaesten(const std::vector<Quelle>& quellen,
                                                                             int schritt) {
  std::string befehl =
      "/usr/bin/python3 " + std::string(VARNEK_QUELLEN) + "/tools/cff_orakel.py " + std::to_string(schritt);
  for (const auto& q : quellen) befehl += " '" + q.Name() + "'";
  std::istringstream aus(Laufe(befehl));
  std::map<std::string, std::map<int, std::array<double, 4>>> alle;
  std::string zeile, datei;
  while (std::getline(aus, zeile)) {
    if (zeile.starts_with("#")) {
      datei = zeile.substr(1);
      // Creates the font's entry even when no box follows, because Pruefe compares the number of
      // entries with the number of fonts.
      alle[datei];
      continue;
    }
    int gid;
    std::array<double, 4> k;
    if (std::sscanf(zeile.c_str(), "%d %lf %lf %lf %lf", &gid, &k[0], &k[1], &k[2], &k[3]) == 5) alle[datei][gid] = k;
  }
  return alle;
}

struct FreeTypeUndFontTools : ::testing::Test {
  FT_Library lib = nullptr;
  void SetUp() override { ASSERT_EQ(FT_Init_FreeType(&lib), 0); }
  void TearDown() override { FT_Done_FreeType(lib); }

  void Pruefe(const std::vector<Quelle>& quellen, int schritt) {
    if (quellen.empty()) GTEST_SKIP() << "Schriften fehlen (scripts/pakete/cff)";
    auto kaesten = FontToolsKaesten(quellen, schritt);
    // A script that prints nothing leaves the map empty, so the run stops here and does not
    // compare against missing boxes.
    ASSERT_EQ(kaesten.size(), quellen.size()) << "fontTools fehlt";
    Bilanz b;
    for (const auto& q : quellen) Vergleiche(lib, q, schritt, kaesten[q.Name()], b);
    EXPECT_EQ(b.fehler, 0) << b.beispiele;
    std::printf("%zu Schriften, %d Glyphen\n", quellen.size(), b.glyphen);
  }
  static std::vector<Quelle> Otf(const fs::path& ordner) {
    std::vector<Quelle> q;
    for (auto& p : Dateien(ordner, ".otf")) q.push_back({p});
    return q;
  }
};

TEST_F(FreeTypeUndFontTools, Cantarell) { Pruefe(Otf("/usr/share/fonts/opentype/cantarell"), 1); }
TEST_F(FreeTypeUndFontTools, UrwBase35) { Pruefe(Otf("/usr/share/fonts/opentype/urw-base35"), 1); }
TEST_F(FreeTypeUndFontTools, LeagueSpartan) { Pruefe(Otf("/usr/share/fonts/opentype/league-spartan"), 1); }

// The members of each collection share one CID-keyed CFF table of 65,535 glyphs: every
// member is read in CFF mode, the first beside the oracles on every 13th glyph.
TEST_F(FreeTypeUndFontTools, NotoCjkCollections) {
  std::vector<Quelle> quellen;
  for (auto& p : Dateien("/usr/share/fonts/opentype/noto", ".ttc")) {
    quellen.push_back({p, 0});
    Bytes d = Lies(p);
    // Tries members 1 to 15. The first index that fails to parse throws, and that ends the loop
    // for this file.
    for (int i = 1; i < 16; ++i) {
      TrueTypeFont::Zeiger m;
      try {
        m = TrueTypeFont::ParseCollectionMember(d, i);
      } catch (const basis::Fehler&) {
        break;
      }
      EXPECT_TRUE(GlyphBoundsReader::Create(m)->IstCff()) << p << " " << i;
    }
  }
  Pruefe(quellen, 13);
}

std::string Zeige(const Umriss& u) {
  std::ostringstream o;
  for (const auto& k : u) {
    o << "M " << k.sx << " " << k.sy;
    for (const auto& s : k.s) {
      o << " " << s.art;
      for (int i = 0; i < s.n; ++i) o << " " << s.p[i];
    }
    o << " ";
  }
  return o.str();
}

// --- CFF2 instances ---

// FreeType draws the variable font at the axis values; our instance, written as a CFF font
// with whole coordinates, is read back by our reader and by FreeType. Advances carry HVAR.
TEST(Cff2FreeType, InstancesAreFreeTypesAtTheSameCoordinates) {
  FT_Library lib;
  ASSERT_EQ(FT_Init_FreeType(&lib), 0);
  auto font = TrueTypeFont::Parse(ByteSpan(kCff2Pruef, sizeof kCff2Pruef));
  const auto achsen = VariableFont::Axes(*font);
  // The process id keeps runs at the same time out of each other's folder.
  auto ordner = fs::temp_directory_path() / ("cff2-orakel-" + std::to_string(getpid()));
  fs::create_directories(ordner);
  FT_Face var;
  ASSERT_EQ(FT_New_Memory_Face(lib, kCff2Pruef, sizeof kCff2Pruef, 0, &var), 0);
  ASSERT_EQ(FT_Set_Char_Size(var, font->UnitsPerEm() * 64, 0, 72, 72), 0);
  const std::vector<std::vector<double>> raster = {{400, 100}, {900, 100},    {333, 91}, {650, 87.5},
                                                   {100, 75},  {123.4, 99.9}, {777, 80}, {1000, 50}};
  int n = 0, verglichen = 0;
  for (const auto& werte : raster) {
    const std::string name = std::to_string(werte[0]) + "/" + std::to_string(werte[1]);
    SCOPED_TRACE(name);
    VariableFont::Koordinaten k;
    std::vector<FT_Fixed> ft;
    for (std::size_t i = 0; i < achsen.size(); ++i) {
      k[achsen[i].Tag] = werte[i];
      // FreeType takes 16.16 fixed point: 87.5 becomes 5734400. The value is clamped to the axis
      // for FreeType only; Instantiate gets it as it is and has to arrive at the same result.
      ft.push_back(static_cast<FT_Fixed>(std::lround(std::clamp(werte[i], achsen[i].Min, achsen[i].Max) * 65536)));
    }
    ASSERT_EQ(FT_Set_Var_Design_Coordinates(var, static_cast<FT_UInt>(ft.size()), ft.data()), 0);
    const auto bytes = VariableFont::Instantiate(font, k);
    const fs::path pfad = ordner / ("instanz" + std::to_string(n++) + ".otf");
    // The temporary stream is closed at the end of the statement, so the file is complete before
    // the tools read it.
    std::ofstream(pfad, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    auto aus = TrueTypeFont::Parse(bytes);
    auto leser = GlyphBoundsReader::Create(aus);
    ASSERT_TRUE(leser->IstCff());
    FT_Face statisch;
    ASSERT_EQ(FT_New_Memory_Face(lib, bytes.data(), static_cast<FT_Long>(bytes.size()), 0, &statisch), 0);
    ASSERT_EQ(FT_Set_Char_Size(statisch, 1000 * 64, 0, 72, 72), 0);
    for (int g = 0; g < aus->NumGlyphs(); ++g) {
      SCOPED_TRACE(g);
      Umriss soll, gelesen;
      ASSERT_TRUE(FreeTypeUmriss(var, g, soll));
      // Read from the slot that FreeTypeUmriss has just filled for var; the next glyph loaded on
      // var replaces it.
      const double vorschub = var->glyph->metrics.horiAdvance / 64.0;
      ASSERT_TRUE(FreeTypeUmriss(statisch, g, gelesen));
      Sammler s;
      (void)leser->TryGetOutline(g, s);
      Angleichen(soll);
      Angleichen(gelesen);
      Angleichen(s.u);
      // FreeType cuts every blended operand to a whole number (toward minus infinity), we
      // round the absolute points: the fixture's glyphs add at most two blended operands
      // into one coordinate, so they differ by less than two units (none at the points
      // where every blend is whole).
      EXPECT_TRUE(Gleich(s.u, soll, 2.0)) << Zeige(s.u) << "\n" << Zeige(soll);
      // Both sides read the same written bytes here, so the normal tolerance of 1/64 applies, not
      // the two units above.
      EXPECT_TRUE(Gleich(s.u, gelesen));
      EXPECT_LE(std::abs(aus->AdvanceWidth(g) - vorschub), 1.0) << aus->AdvanceWidth(g) << " / " << vorschub;
      ++verglichen;
    }
    FT_Done_Face(statisch);
  }
  FT_Done_Face(var);
  FT_Done_FreeType(lib);
  // Guards against a run that passes because it compared hardly anything. With eight instances it
  // takes at least seven glyphs: 8 * 7 = 56.
  EXPECT_GT(verglichen, 50);

  // the sanitizer and fontTools take what was written
  int rc = 0;
  for (int i = 0; i < n; ++i) {
    const fs::path pfad = ordner / ("instanz" + std::to_string(i) + ".otf");
    auto aus = Laufe("ots-sanitize '" + pfad.string() + "' /dev/null", &rc);
    EXPECT_EQ(rc, 0) << aus;
    aus = Laufe("ttx -q -o /dev/null '" + pfad.string() + "'", &rc);
    EXPECT_EQ(rc, 0) << aus;
  }
  fs::remove_all(ordner);
}

}  // namespace
}  // namespace varnek::fonts
