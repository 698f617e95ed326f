// The CFF reader beside FreeType and fontTools on the CFF fonts Debian ships.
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

#include "fonts/GlyphBoundsReader.h"

namespace varnek::fonts {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// Reads the whole file. One that cannot be opened gives an empty vector.
Bytes Lies(const fs::path& p) {
  std::ifstream ein(p, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(ein), {});
}

// With the error code, a folder that does not exist gives an empty list and no exception, and
// Pruefe then skips the test. The list is sorted because directory order is unspecified.
std::vector<fs::path> Dateien(const fs::path& ordner, const std::string& endung) {
  std::vector<fs::path> alle;
  std::error_code f;
  for (const auto& e : fs::directory_iterator(ordner, f))
    if (e.path().extension() == endung) alle.push_back(e.path());
  std::sort(alle.begin(), alle.end());
  return alle;
}

// Runs the command through the shell and returns its standard output. Error output and exit status
// are dropped, so a command that fails shows up only as short or empty text. Arguments with
// special characters must come quoted.
std::string Laufe(const std::string& befehl) {
  std::string aus;
  FILE* p = popen((befehl + " 2>/dev/null").c_str(), "r");
  if (!p) return aus;
  char puffer[65536];
  std::size_t n;
  while ((n = fread(puffer, 1, sizeof puffer, p)) > 0) aus.append(puffer, n);
  pclose(p);
  return aus;
}

// One segment: kind and all its points, font units.
struct Segment {
  // 'L' uses two values of p and 'C' uses six; n says how many count.
  char art;
  double p[6];
  int n;
};
// sx, sy is where the first segment begins. Each later one begins at the end of its predecessor.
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
      const double ex = s.p[s.n - 2], ey = s.p[s.n - 1];
      // x, y stay at the last kept end point, so a row of zero-length lines is dropped whole.
      // Cubics are kept even when they end where they began.
      if (s.art == 'L' && std::abs(ex - x) < 1e-9 && std::abs(ey - y) < 1e-9) continue;
      neu.push_back(s);
      x = ex;
      y = ey;
    }
    // Removes one closing line at most. From a start at (0, 0), the path L 10 0, L 10 10, L 0 0
    // keeps its first two lines and so matches an outline that leaves the closing line out.
    if (!neu.empty() && neu.back().art == 'L' && std::abs(x - k.sx) <= 1.0 / 64 && std::abs(y - k.sy) <= 1.0 / 64)
      neu.pop_back();
    k.s = std::move(neu);
  }
  // Contours that lost their last segment in the loop go now; the first pass could not see them.
  std::erase_if(u, [](const Kontur& k) { return k.s.empty(); });
}

// Sink for TryGetOutline that stores the calls as contours, ready for Angleichen and Gleich.
struct Sammler : IGlyphOutlineSink {
  Umriss u;
  void MoveTo(double x, double y) override { u.push_back({x, y, {}}); }
  void LineTo(double x, double y) override {
    // Opens a contour at the origin if no move came first, so that back() has an element.
    if (u.empty()) u.push_back({0, 0, {}});
    u.back().s.push_back({'L', {x, y}, 2});
  }
  void CubicTo(double a, double b, double c, double d, double x, double y) override {
    if (u.empty()) u.push_back({0, 0, {}});
    u.back().s.push_back({'C', {a, b, c, d, x, y}, 6});
  }
  void Close() override {}
};

// Replays the face's outline into u, which should be empty at the call. False stands for a glyph
// that does not load or an outline that cannot be decomposed.
bool FreeTypeUmriss(FT_Face face, int gid, Umriss& u) {
  if (FT_Load_Glyph(face, static_cast<FT_UInt>(gid), FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0) return false;
  FT_Outline_Funcs f{};
  f.move_to = [](const FT_Vector* p, void* n) {
    // From 26.6 fixed point to units: 96 becomes 1.5. This needs the size of one pixel per unit
    // that Vergleiche sets.
    static_cast<Umriss*>(n)->push_back({p->x / 64.0, p->y / 64.0, {}});
    return 0;
  };
  f.line_to = [](const FT_Vector* p, void* n) {
    static_cast<Umriss*>(n)->back().s.push_back({'L', {p->x / 64.0, p->y / 64.0}, 2});
    return 0;
  };
  // A quadratic has no place in a CFF outline; returning 1 aborts the decomposition and makes the
  // glyph fail.
  f.conic_to = [](const FT_Vector*, const FT_Vector*, void*) { return 1; };
  f.cubic_to = [](const FT_Vector* a, const FT_Vector* b, const FT_Vector* p, void* n) {
    static_cast<Umriss*>(n)->back().s.push_back(
        {'C', {a->x / 64.0, a->y / 64.0, b->x / 64.0, b->y / 64.0, p->x / 64.0, p->y / 64.0}, 6});
    return 0;
  };
  return FT_Outline_Decompose(&face->glyph->outline, &f, &u) == 0;
}

bool Gleich(const Umriss& a, const Umriss& b) {
  // FreeType's 26.6 at a size of one unit per pixel: within 1/64.
  constexpr double kToleranz = 1.0 / 64 + 1e-9;
  // The counts are compared before the points, so the loops below can index both outlines with the
  // same k and i.
  if (a.size() != b.size()) return false;
  for (std::size_t k = 0; k < a.size(); ++k) {
    if (std::abs(a[k].sx - b[k].sx) > kToleranz || std::abs(a[k].sy - b[k].sy) > kToleranz) return false;
    if (a[k].s.size() != b[k].s.size()) return false;
    for (std::size_t i = 0; i < a[k].s.size(); ++i) {
      const auto &s = a[k].s[i], &t = b[k].s[i];
      if (s.art != t.art) return false;
      for (int j = 0; j < s.n; ++j)
        if (std::abs(s.p[j] - t.p[j]) > kToleranz) return false;
    }
  }
  return true;
}

// Running totals over all fonts of one Pruefe call.
struct Bilanz {
  int glyphen = 0;
  int fehler = 0;
  std::string beispiele;
  void Fehler(const std::string& was) {
    // Every fault is counted, but only the first five leave their text, which keeps the failure
    // message short.
    if (++fehler <= 5) beispiele += was + "\n";
  }
};

struct Quelle {
  fs::path pfad;
  // -1 stands for a plain font file; 0 or more picks a member of a collection.
  int mitglied = -1;  // collection member
  std::string Name() const { return pfad.string() + (mitglied >= 0 ? ":" + std::to_string(mitglied) : ""); }
};

// Every `schritt`-th glyph beside FreeType, and beside fontTools' exact boxes.
void Vergleiche(FT_Library lib, const Quelle& q, int schritt, const std::map<int, std::array<double, 4>>& kaesten,
                Bilanz& b) {
  // The face reads from this buffer without copying it, so the buffer must outlive the face.
  Bytes daten = Lies(q.pfad);
  FT_Face face;
  // A plain file has mitglied -1, which the maximum turns into face index 0.
  ASSERT_EQ(FT_New_Memory_Face(lib, daten.data(), static_cast<FT_Long>(daten.size()), std::max(q.mitglied, 0), &face),
            0);
  auto font = q.mitglied >= 0 ? TrueTypeFont::ParseCollectionMember(daten, q.mitglied) : TrueTypeFont::Parse(daten);
  // At 72 dpi this makes one font unit one pixel, which the division by 64 in FreeTypeUmriss
  // counts on.
  ASSERT_EQ(FT_Set_Char_Size(face, font->UnitsPerEm() * 64, 0, 72, 72), 0);
  auto leser = GlyphBoundsReader::Create(font);
  ASSERT_TRUE(leser->IstCff()) << q.Name();
  EXPECT_EQ(leser->CffGlyphCount(), face->num_glyphs);
  for (int g = 0; g < font->NumGlyphs(); g += schritt) {
    ++b.glyphen;
    const std::string wo = q.pfad.filename().string() + " Glyph " + std::to_string(g);
    Umriss ft;
    if (!FreeTypeUmriss(face, g, ft)) {
      b.Fehler(wo + ": FreeType laedt ihn nicht");
      continue;
    }
    Sammler s;
    (void)leser->TryGetOutline(g, s);
    Angleichen(ft);
    Angleichen(s.u);
    if (!Gleich(s.u, ft))
      b.Fehler(wo + ": weicht ab (" + std::to_string(s.u.size()) + " / " + std::to_string(ft.size()) + " Konturen)");
    double box[4];
    const bool ok = leser->TryGetCffExactBounds(g, box[0], box[1], box[2], box[3]);
    auto it = kaesten.find(g);
    // fontTools gave no box for this glyph. The reader may still return one as long as its outline
    // is empty after Angleichen.
    if (it == kaesten.end()) {
      if (ok && !s.u.empty()) b.Fehler(wo + ": Kasten ohne Punkte bei fontTools");
      continue;
    }
    if (!ok) {
      b.Fehler(wo + ": kein Kasten");
      continue;
    }
    for (int i = 0; i < 4; ++i)
      if (std::abs(box[i] - it->second[i]) > 1e-6) {
        b.Fehler(wo + ": Kasten " + std::to_string(i) + " " + std::to_string(box[i]) + " statt " +
                 std::to_string(it->second[i]));
        break;
      }
  }
  FT_Done_Face(face);
}

std::map<std::string, std::map<int, std::array<double, 4>>> FontToolsKaesten(const std::vector<Quelle>& quellen,
                                                                             int schritt) {
  std::string befehl =
      "/usr/bin/python3 " + std::string(VARNEK_QUELLEN) + "/tools/cff_orakel.py " + std::to_string(schritt);
  // The quotes keep a path with spaces together as one argument.
  for (const auto& q : quellen) befehl += " '" + q.Name() + "'";
  std::istringstream aus(Laufe(befehl));
  std::map<std::string, std::map<int, std::array<double, 4>>> alle;
  std::string zeile, datei;
  while (std::getline(aus, zeile)) {
    if (zeile.starts_with("#")) {
      datei = zeile.substr(1);
      // Registers the font before its first box, so that a font without boxes still counts in
      // Pruefe.
      alle[datei];
      continue;
    }
    int gid;
    std::array<double, 4> k;
    // A line that does not yield all five numbers is passed over.
    if (std::sscanf(zeile.c_str(), "%d %lf %lf %lf %lf", &gid, &k[0], &k[1], &k[2], &k[3]) == 5) alle[datei][gid] = k;
  }
  return alle;
}

// gtest builds a new fixture for each test, so each has its own FreeType library.
struct FreeTypeUndFontTools : ::testing::Test {
  FT_Library lib = nullptr;
  void SetUp() override { ASSERT_EQ(FT_Init_FreeType(&lib), 0); }
  void TearDown() override { FT_Done_FreeType(lib); }

  void Pruefe(const std::vector<Quelle>& quellen, int schritt) {
    if (quellen.empty()) GTEST_SKIP() << "Schriften fehlen (scripts/pakete/cff)";
    auto kaesten = FontToolsKaesten(quellen, schritt);
    // If python or the script fails, Laufe returns no text and the map has no entries, which ends
    // the test here.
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
    // The loop ends at the first index that ParseCollectionMember rejects, or after member 15.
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

}  // namespace
}  // namespace varnek::fonts
