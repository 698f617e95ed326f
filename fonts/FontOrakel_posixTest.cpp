// The readers beside FreeType, fontTools, the woff2 tools and the OpenType sanitizer, on the
// fonts Debian ships.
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
#include "fonts/Woff2Font.h"
#include "fonts/WoffFont.h"
#include "fonts/testhilfe/OrakelHilfen.h"

namespace varnek::fonts {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// A file that cannot be opened gives an empty vector and no error here; the caller notices when it
// parses the bytes.
Bytes Lies(const fs::path& p) {
  std::ifstream ein(p, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(ein), {});
}

void Schreibe(const fs::path& p, ByteSpan d) {
  std::ofstream aus(p, std::ios::binary);
  aus.write(reinterpret_cast<const char*>(d.data()), static_cast<std::streamsize>(d.size()));
}

using test::Dateien;
using test::Laufe;

// The shell prints something for a command it finds and nothing for one it does not, so empty
// output means the tool is missing.
bool Hat(const char* programm) { return Laufe(std::string("command -v ") + programm).size() > 0; }

fs::path Arbeitsordner() {
  // The process id keeps test processes running at the same time apart. Within one process each
  // call names the same folder, so each test removes it at its end.
  auto p = fs::temp_directory_path() / ("fonts-orakel-" + std::to_string(getpid()));
  fs::create_directories(p);
  return p;
}

const fs::path kDejaVu = "/usr/share/fonts/truetype/dejavu";
const fs::path kNoto = "/usr/share/fonts/truetype/noto";
const fs::path kInter = "/usr/share/fonts/truetype/inter-vf";
const fs::path kDejaVuWoff = "/usr/share/fonts/woff/dejavu";
const fs::path kDejaVuWoff2 = "/usr/share/fonts/woff2/dejavu";

// One segment of a contour: kind, control point (quadratics), end point.
struct Segment {
  // The kind is 'L', 'Q' or 'C'. Lines and cubics store 0 as control point on both sides, so one
  // comparison serves all kinds; for cubics only the end point is kept.
  char art;
  double cx, cy, x, y;
};
using Kontur = std::vector<Segment>;
struct Umriss {
  // One entry per contour, at the same index as in `konturen`, because every move adds to both.
  std::vector<std::pair<double, double>> starts;
  std::vector<Kontur> konturen;
};

// Segments go to the last contour, so a MoveTo has to come before any of them. Close adds nothing,
// since the next MoveTo begins the next contour.
struct Sammler : IQuadraticGlyphOutlineSink {
  Umriss u;
  void MoveTo(double x, double y) override {
    u.starts.push_back({x, y});
    u.konturen.emplace_back();
  }
  void LineTo(double x, double y) override { u.konturen.back().push_back({'L', 0, 0, x, y}); }
  void QuadraticTo(double cx, double cy, double x, double y) override {
    u.konturen.back().push_back({'Q', cx, cy, x, y});
  }
  void CubicTo(double, double, double, double, double x, double y) override {
    u.konturen.back().push_back({'C', 0, 0, x, y});
  }
  void Close() override {}
};

Umriss FreeTypeUmriss(FT_Face face, int gid, bool& ok) {
  Umriss u;
  // Without scaling the points and metrics stay in font units, as our reader gives them. The load
  // also fills the face's glyph slot, from which the caller later takes the advance of this same
  // glyph.
  ok = FT_Load_Glyph(face, static_cast<FT_UInt>(gid), FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING) == 0 &&
       face->glyph->format == FT_GLYPH_FORMAT_OUTLINE;
  if (!ok) return u;
  // The zeroed structure leaves shift and delta at 0, so points arrive unchanged. The callbacks
  // are plain C functions without captures, so the outline travels through the user pointer, and
  // each returns 0 because anything else stops the walk.
  FT_Outline_Funcs f{};
  f.move_to = [](const FT_Vector* p, void* n) {
    auto* u = static_cast<Umriss*>(n);
    u->starts.push_back({double(p->x), double(p->y)});
    u->konturen.emplace_back();
    return 0;
  };
  f.line_to = [](const FT_Vector* p, void* n) {
    static_cast<Umriss*>(n)->konturen.back().push_back({'L', 0, 0, double(p->x), double(p->y)});
    return 0;
  };
  f.conic_to = [](const FT_Vector* c, const FT_Vector* p, void* n) {
    static_cast<Umriss*>(n)->konturen.back().push_back({'Q', double(c->x), double(c->y), double(p->x), double(p->y)});
    return 0;
  };
  f.cubic_to = [](const FT_Vector*, const FT_Vector*, const FT_Vector* p, void* n) {
    static_cast<Umriss*>(n)->konturen.back().push_back({'C', 0, 0, double(p->x), double(p->y)});
    return 0;
  };
  FT_Outline_Decompose(&face->glyph->outline, &f, &u);
  return u;
}

// FreeType starts a contour at its first point, or at the last or a midpoint when the first
// is off the curve; the reader at the first on-curve point. The cycles of segments must be
// the same up to rotation. Midpoints are whole numbers in FreeType (half a unit), and it
// rounds the points of transformed components before taking truncated midpoints (two units).
bool GleicheKontur(const Kontur& a, const Kontur& b, double toleranz) {
  if (a.size() != b.size()) return false;
  auto nah = [&](const Segment& s, const Segment& t) {
    return s.art == t.art && std::abs(s.x - t.x) <= toleranz && std::abs(s.y - t.y) <= toleranz &&
           std::abs(s.cx - t.cx) <= toleranz && std::abs(s.cy - t.cy) <= toleranz;
  };
  const std::size_t n = a.size();
  // Two empty contours are equal; the loop below would try no rotation and report a difference.
  if (n == 0) return true;
  // Tries each segment of `a` as the start. For a = P1 P2 P3 and b = P2 P3 P1 the match comes at r
  // = 1, where a[1] is P2. A wrong rotation is given up at its first differing segment.
  for (std::size_t r = 0; r < n; ++r) {
    bool gleich = true;
    for (std::size_t i = 0; i < n && gleich; ++i) gleich = nah(a[(i + r) % n], b[i]);
    if (gleich) return true;
  }
  return false;
}

using test::Bilanz;

// Glyph differences are collected in the tally instead of failing one by one, so a broken font
// gives one failure with examples. The bytes must outlive the face, because FreeType reads from
// them without copying.
void VergleicheMitFreeType(FT_Library lib, const fs::path& pfad, Bilanz& b) {
  Bytes daten = Lies(pfad);
  FT_Face face;
  ASSERT_EQ(FT_New_Memory_Face(lib, daten.data(), static_cast<FT_Long>(daten.size()), 0, &face), 0) << pfad;
  // Bitmap-only faces (colour emoji strikes) have no outlines to compare.
  if (!FT_IS_SCALABLE(face)) {
    FT_Done_Face(face);
    return;
  }
  auto font = TrueTypeFont::Parse(daten);
  auto leser = GlyphBoundsReader::Create(font);
  EXPECT_EQ(font->NumGlyphs(), face->num_glyphs) << pfad;
  EXPECT_EQ(font->UnitsPerEm(), face->units_per_EM) << pfad;
  for (int g = 0; g < font->NumGlyphs(); ++g) {
    ++b.glyphen;
    std::string wo = pfad.filename().string() + " Glyph " + std::to_string(g);
    bool ftOk;
    Umriss ft = FreeTypeUmriss(face, g, ftOk);
    Sammler s;
    bool ok = leser->TryGetOutline(g, s);
    if (!ftOk) {
      b.Fehler(wo + ": FreeType laedt ihn nicht");
      continue;
    }
    // Our reader must return true exactly when FreeType finds contours, so a blank glyph such as
    // the space has to give false and no contours. Equal counts also keep the contour loop below
    // within both lists.
    if (ok != !ft.konturen.empty() || s.u.konturen.size() != ft.konturen.size()) {
      b.Fehler(wo + ": " + std::to_string(s.u.konturen.size()) + " statt " + std::to_string(ft.konturen.size()) +
               " Konturen");
      continue;
    }
    std::int32_t o, l;
    // A glyph header is 10 bytes, the contour count and four box values, so a shorter entry is not
    // read. A negative contour count marks a glyph composed of others.
    bool zusammengesetzt = font->TryGlyphLocation(g, o, l) && l >= 10 && lesen::S16(font->FontData(), o) < 0;
    // FreeType places the glyph so that its left side bearing from hmtx holds, which moves it
    // when the header's xMin says otherwise.
    if (l >= 10) {
      std::int32_t hmtx, hl;
      font->TryGetTable("hmtx", hmtx, hl);
      std::int32_t n = font->NumberOfHMetrics();
      // The first n glyphs have four bytes each, advance then bearing; the rest have only a
      // two-byte bearing. With n = 3, glyph 1 is read at 4 + 2 = 6 and glyph 5 at 12 + 2 * 2 = 16.
      std::int64_t p = g < n ? hmtx + 4 * g + 2 : hmtx + 4 * n + 2 * (g - n);
      // The header's xMin follows the two-byte contour count. A bearing of 50 with an xMin of 40
      // moves our outline 10 units to the right.
      double dx = lesen::S16(font->FontData(), p) - lesen::S16(font->FontData(), o + 2);
      for (auto& st : s.u.starts) st.first += dx;
      for (auto& k : s.u.konturen)
        for (auto& q : k) {
          q.x += dx;
          // Only quadratics have a real control point. Moving the 0 stored for the other kinds
          // would make them differ from FreeType's 0.
          if (q.art == 'Q') q.cx += dx;
        }
    }
    // Composite glyphs get the wider tolerance of two units. The loop stops at the first differing
    // contour, so a glyph adds at most one outline error to the tally.
    for (std::size_t k = 0; k < ft.konturen.size(); ++k)
      if (!GleicheKontur(s.u.konturen[k], ft.konturen[k], zusammengesetzt ? 2.0 : 0.5)) {
        b.Fehler(wo + ": Kontur " + std::to_string(k) + " weicht ab");
        break;
      }
    if (font->AdvanceWidth(g) != face->glyph->metrics.horiAdvance)
      b.Fehler(wo + ": Vorschub " + std::to_string(font->AdvanceWidth(g)) + " statt " +
               std::to_string(face->glyph->metrics.horiAdvance));
  }
  FT_Done_Face(face);
}

struct FreeType : ::testing::Test {
  FT_Library lib = nullptr;
  void SetUp() override { ASSERT_EQ(FT_Init_FreeType(&lib), 0); }
  void TearDown() override { FT_Done_FreeType(lib); }
  void Pruefe(const fs::path& ordner) {
    auto alle = Dateien(ordner, ".ttf");
    // The skip returns from this helper only, which is enough because it is the whole body of each
    // test that uses it.
    if (alle.empty()) GTEST_SKIP() << ordner << " fehlt (scripts/pakete/fonts)";
    Bilanz b;
    for (const auto& p : alle) {
      // bitmap-only fonts (Noto Color Emoji) have no outlines to compare; fonts/colour/ reads them
      auto d = Lies(p);
      auto f = TrueTypeFont::Parse(d);
      // Table tags have four characters, so the one for CFF needs its trailing space to be found.
      if (f->HatTabelle("glyf") || f->HatTabelle("CFF ")) VergleicheMitFreeType(lib, p, b);
    }
    EXPECT_EQ(b.fehler, 0) << b.beispiele;
    std::printf("%zu Schriften, %d Glyphen\n", alle.size(), b.glyphen);
  }
};

TEST_F(FreeType, DejaVu) { Pruefe(kDejaVu); }
TEST_F(FreeType, Inter) { Pruefe(kInter); }
TEST_F(FreeType, Noto) { Pruefe(kNoto); }

// Boxes are the glyph headers' as stored (which FreeType does not give: it measures points).
TEST(FontTools, BoxesAreTheStoredHeaders) {
  std::vector<fs::path> alle;
  for (const auto& o : {kDejaVu, kInter})
    for (auto& p : Dateien(o, ".ttf")) alle.push_back(p);
  if (alle.empty() || !fs::exists("/usr/bin/python3")) GTEST_SKIP();
  // All fonts go to the script in one call, so Python starts once. It answers with a "#" line
  // naming the file, then one line per glyph with its id and four box values.
  std::string befehl = "/usr/bin/python3 " + std::string(VARNEK_QUELLEN) + "/tools/sfnt_orakel.py kaesten";
  for (const auto& p : alle) befehl += " '" + p.string() + "'";
  std::istringstream aus(Laufe(befehl));
  std::map<std::string, std::map<int, GlyphBox>> erwartet;
  std::string zeile, datei;
  while (std::getline(aus, zeile)) {
    if (zeile.starts_with("#")) {
      datei = zeile.substr(1);
      // Creates the entry even if no glyph line follows, so the count check below tells a font
      // without boxes from one the script did not report.
      erwartet[datei];
      continue;
    }
    int gid;
    GlyphBox b;
    ASSERT_EQ(std::sscanf(zeile.c_str(), "%d %d %d %d %d", &gid, &b.xMin, &b.yMin, &b.xMax, &b.yMax), 5) << zeile;
    erwartet[datei][gid] = b;
  }
  ASSERT_EQ(erwartet.size(), alle.size());
  for (const auto& p : alle) {
    SCOPED_TRACE(p.string());
    Bytes d = Lies(p);
    auto leser = GlyphBoundsReader::Create(TrueTypeFont::Parse(d));
    int abweichend = 0;
    const auto& soll = erwartet[p.string()];
    for (int g = 0; g < leser->Font().NumGlyphs(); ++g) {
      GlyphBox box;
      bool ok = leser->TryGetBounds(g, box);
      auto it = soll.find(g);
      // Checks both directions: a glyph the script lists must have the same box, and one it leaves
      // out must have none.
      if (ok != (it != soll.end()) || (ok && box != it->second)) ++abweichend;
    }
    EXPECT_EQ(abweichend, 0);
  }
}

TEST(FontTools, CmapIsTheChosenSubtable) {
  std::vector<fs::path> alle;
  for (const auto& o : {kDejaVu, kNoto, kInter})
    for (auto& p : Dateien(o, ".ttf")) alle.push_back(p);
  if (alle.empty() || !fs::exists("/usr/bin/python3")) GTEST_SKIP();
  std::string befehl = "/usr/bin/python3 " + std::string(VARNEK_QUELLEN) + "/tools/sfnt_orakel.py cmap";
  for (const auto& p : alle) befehl += " '" + p.string() + "'";
  std::istringstream aus(Laufe(befehl));
  std::map<std::string, std::unordered_map<char32_t, std::int32_t>> erwartet;
  std::string zeile, datei;
  while (std::getline(aus, zeile)) {
    if (zeile.starts_with("#")) {
      datei = zeile.substr(1);
      erwartet[datei];
      continue;
    }
    unsigned long code;
    int gid;
    ASSERT_EQ(std::sscanf(zeile.c_str(), "%lu %d", &code, &gid), 2) << zeile;
    erwartet[datei][static_cast<char32_t>(code)] = gid;
  }
  ASSERT_EQ(erwartet.size(), alle.size());
  for (const auto& p : alle) {
    SCOPED_TRACE(p.string());
    Bytes d = Lies(p);
    auto font = TrueTypeFont::Parse(d);
    std::unordered_map<char32_t, std::int32_t> ist;
    // Glyph 0 is the missing glyph, so a code point mapped to it counts as unmapped and is left
    // out of the comparison.
    for (auto [k, v] : font->Cmap())
      if (v != 0) ist[k] = v;
    // Compared as a plain truth value, so a failure prints the two sizes instead of thousands of
    // mappings.
    EXPECT_TRUE(ist == erwartet[p.string()]) << ist.size() << " statt " << erwartet[p.string()].size();
  }
}

// Our sfnt outputs must pass the sanitizer and fontTools' checksums.
void PruefeGeschrieben(const std::vector<fs::path>& dateien, bool ganz) {
  // The sanitizer is optional and passed over where it is not installed; the fontTools check below
  // always runs.
  if (Hat("ots-sanitize"))
    for (const auto& p : dateien) {
      int rc = 0;
      auto aus = Laufe("ots-sanitize '" + p.string() + "' /dev/null", &rc);
      EXPECT_EQ(rc, 0) << p << "\n" << aus;
    }
  std::string befehl =
      "/usr/bin/python3 " + std::string(VARNEK_QUELLEN) + "/tools/sfnt_orakel.py pruefe" + (ganz ? " --ganz" : "");
  for (const auto& p : dateien) befehl += " '" + p.string() + "'";
  std::istringstream aus(Laufe(befehl));
  std::string zeile;
  int n = 0;
  while (std::getline(aus, zeile)) {
    ++n;
    EXPECT_TRUE(zeile.ends_with(" ok")) << zeile;
  }
  // The script prints one line per file. Without this count a script that stopped early, or
  // printed nothing, would pass.
  EXPECT_EQ(n, static_cast<int>(dateien.size()));
}

TEST(FontTools, CollectionMembersAndStandaloneCopies) {
  auto alle = Dateien("/usr/share/fonts/opentype/noto", ".ttc");
  if (alle.empty()) GTEST_SKIP() << "fonts-noto-cjk fehlt";
  auto ordner = Arbeitsordner();
  std::vector<fs::path> geschrieben;
  for (const auto& ttc : alle) {
    SCOPED_TRACE(ttc.string());
    Bytes d = Lies(ttc);
    std::istringstream aus(
        Laufe("/usr/bin/python3 " + std::string(VARNEK_QUELLEN) + "/tools/sfnt_orakel.py ttc '" + ttc.string() + "'"));
    std::vector<std::map<std::string, TabellenOrt>> erwartet;
    std::string zeile;
    while (std::getline(aus, zeile)) {
      if (zeile.starts_with("#")) {
        // Each "#" line opens the next collection member, and the table lines after it go to the
        // last one opened.
        erwartet.emplace_back();
        continue;
      }
      char tag[8];
      long o, l;
      ASSERT_EQ(std::sscanf(zeile.c_str(), "%7s %ld %ld", tag, &o, &l), 3);
      std::string t = tag;
      // The script writes spaces in a tag as underscores, because %7s stops at white space: "CFF_"
      // becomes "CFF " again.
      std::replace(t.begin(), t.end(), '_', ' ');
      erwartet.back()[t] = {static_cast<std::int32_t>(o), static_cast<std::int32_t>(l)};
    }
    ASSERT_FALSE(erwartet.empty());
    for (std::size_t i = 0; i < erwartet.size(); ++i) {
      SCOPED_TRACE(i);
      auto member = TrueTypeFont::ParseCollectionMember(d, static_cast<std::int32_t>(i));
      std::map<std::string, TabellenOrt> ist(member->Tables().begin(), member->Tables().end());
      EXPECT_EQ(ist, erwartet[i]);
      // The standalone copies are large; the first member of each file is enough.
      if (i != 0) continue;
      auto allein = member->AsStandalone();
      for (const auto& [tag, ort] : member->Tables()) {
        std::int32_t o, l;
        ASSERT_TRUE(allein->TryGetTable(tag, o, l));
        // The copy lays its tables out anew, so each side is read at the offset its own directory
        // gives.
        auto a = member->FontData().subspan(static_cast<std::size_t>(ort.offset), static_cast<std::size_t>(ort.length));
        auto b = allein->FontData().subspan(static_cast<std::size_t>(o), static_cast<std::size_t>(l));
        if (tag == "head") {
          // Bytes 8 to 11 of head hold the checksum adjustment, which depends on the whole file
          // and so may differ in a standalone copy; everything around them must match.
          EXPECT_TRUE(std::equal(a.begin(), a.begin() + 8, b.begin()) &&
                      std::equal(a.begin() + 12, a.end(), b.begin() + 12));
        } else {
          EXPECT_TRUE(std::equal(a.begin(), a.end(), b.begin(), b.end())) << tag;
        }
      }
      EXPECT_EQ(allein->Cmap(), member->Cmap());
      // Of all collections only the first one's copy is written out and given to the outside
      // tools.
      if (ttc == alle.front()) {
        geschrieben.push_back(ordner / (ttc.stem().string() + ".otf"));
        Schreibe(geschrieben.back(), allein->FontData());
      }
    }
  }
  PruefeGeschrieben(geschrieben, true);
  fs::remove_all(ordner);
}

// Every table but glyf, loca and head byte for byte, and glyf glyph for glyph.
void GleicheSchrift(const TrueTypeFont& a, const TrueTypeFont& b, bool glyfRoh) {
  ASSERT_EQ(a.NumGlyphs(), b.NumGlyphs());
  for (const auto& [tag, ort] : a.Tables()) {
    // WOFF only compresses tables, so with `glyfRoh` every one must come back unchanged. WOFF2 may
    // rebuild glyf and loca with other bytes for the same shapes, and head changes with them, so
    // those are left to the glyph loop below.
    if (!glyfRoh && (tag == "glyf" || tag == "loca" || tag == "head")) continue;
    std::int32_t o, l;
    ASSERT_TRUE(b.TryGetTable(tag, o, l)) << tag;
    auto x = a.FontData().subspan(static_cast<std::size_t>(ort.offset), static_cast<std::size_t>(ort.length));
    auto y = b.FontData().subspan(static_cast<std::size_t>(o), static_cast<std::size_t>(l));
    EXPECT_TRUE(std::equal(x.begin(), x.end(), y.begin(), y.end())) << tag;
  }
  // The readers take a shared pointer, but the caller owns both fonts, so the deleter does
  // nothing. The readers are local and end before the fonts do.
  auto la = GlyphBoundsReader::Create(std::shared_ptr<const TrueTypeFont>(&a, [](auto*) {}));
  auto lb = GlyphBoundsReader::Create(std::shared_ptr<const TrueTypeFont>(&b, [](auto*) {}));
  int abweichend = 0;
  for (int g = 0; g < a.NumGlyphs(); ++g) {
    auto pa = la->GlyphPoints(g), pb = lb->GlyphPoints(g);
    GlyphBox ba, bb;
    la->TryGetBounds(g, ba);
    lb->TryGetBounds(g, bb);
    if (pa != pb || ba != bb || a.AdvanceWidth(g) != b.AdvanceWidth(g)) ++abweichend;
  }
  EXPECT_EQ(abweichend, 0);
}

TEST(Woff, DejaVuWebUnpacksToDejaVuCore) {
  auto woffs = Dateien(kDejaVuWoff, ".woff");
  auto woff2s = Dateien(kDejaVuWoff2, ".woff2");
  if (woffs.empty() || woff2s.empty()) GTEST_SKIP() << "fonts-dejavu-web fehlt";
  auto ordner = Arbeitsordner();
  std::vector<fs::path> geschrieben;
  int verglichen = 0;
  for (const auto& liste : {woffs, woff2s})
    for (const auto& p : liste) {
      SCOPED_TRACE(p.string());
      // The counterpart is found by name alone: DejaVuSans.woff and DejaVuSans.woff2 both lead to
      // DejaVuSans.ttf.
      auto ttfPfad = kDejaVu / (p.stem().string() + ".ttf");
      Bytes w = Lies(p);
      auto sfnt = p.extension() == ".woff" ? WoffFont::Unpack(w) : Woff2Font::Unpack(w);
      // Keeping the old extension in the name, as in DejaVuSans.woff2.ttf, stops the two formats
      // from overwriting each other's output.
      geschrieben.push_back(ordner / (p.filename().string() + ".ttf"));
      Schreibe(geschrieben.back(), sfnt);
      // A web font without a counterpart is not compared, but its unpacked form is already on the
      // list for the outside tools.
      if (!fs::exists(ttfPfad)) continue;
      Bytes t = Lies(ttfPfad);
      auto ttf = TrueTypeFont::Parse(t);
      // Parses the packed bytes directly, so this route is tested beside the explicit Unpack
      // above.
      auto aus = TrueTypeFont::Parse(w);
      GleicheSchrift(*ttf, *aus, p.extension() == ".woff");
      ++verglichen;
    }
  // Files without a counterpart are passed over silently, so this lower bound makes the test fail
  // if the names stop matching.
  EXPECT_GE(verglichen, 12);
  PruefeGeschrieben(geschrieben, false);
  fs::remove_all(ordner);
}

TEST(Woff, CompressorsAndSecondReader) {
  auto ttfPfad = kDejaVu / "DejaVuSans.ttf";
  if (!fs::exists(ttfPfad) || !Hat("woff2_compress") || !Hat("woff2_decompress")) GTEST_SKIP();
  auto ordner = Arbeitsordner();
  Bytes t = Lies(ttfPfad);
  auto ttf = TrueTypeFont::Parse(t);
  // The compressor writes a.woff2 beside its input, so it works on a copy inside the folder.
  // copy_file throws if the target already exists, which is why the folder must be removed at the
  // end.
  fs::copy_file(ttfPfad, ordner / "a.ttf");
  int rc = 0;
  Laufe("cd '" + ordner.string() + "' && woff2_compress a.ttf", &rc);
  ASSERT_EQ(rc, 0);
  const std::string ft = "/usr/bin/python3 -m fontTools.ttLib.woff2 compress ";
  Laufe(ft + "-o '" + (ordner / "b.woff2").string() + "' '" + ttfPfad.string() + "'", &rc);
  ASSERT_EQ(rc, 0);
  // This variant also stores hmtx transformed, so the reader has to rebuild it; the table
  // comparison then demands the original bytes.
  Laufe(ft + "--hmtx-transform -o '" + (ordner / "c.woff2").string() + "' '" + ttfPfad.string() + "'", &rc);
  ASSERT_EQ(rc, 0);
  std::vector<fs::path> geschrieben;
  for (const char* name : {"a.woff2", "b.woff2", "c.woff2"}) {
    SCOPED_TRACE(name);
    Bytes w = Lies(ordner / name);
    auto aus = TrueTypeFont::Parse(w);
    GleicheSchrift(*ttf, *aus, false);
    geschrieben.push_back(ordner / (std::string(name) + ".ttf"));
    Schreibe(geschrieben.back(), aus->FontData());
    // the reference decoder reads the same file to the same font
    fs::copy_file(ordner / name, ordner / ("z" + std::string(name)));
    // The decoder names its output after its input, so a.woff2 would overwrite the a.ttf made
    // above. The z prefix turns it into za.woff2 and za.ttf, the name built below from the first
    // letter.
    Laufe("cd '" + ordner.string() + "' && woff2_decompress z" + name, &rc);
    ASSERT_EQ(rc, 0);
    Bytes z = Lies(ordner / ("z" + std::string(name).substr(0, 1) + ".ttf"));
    auto zweit = TrueTypeFont::Parse(z);
    // After the original font, the reference decoder's result serves as a second yardstick for our
    // reading of the same file.
    GleicheSchrift(*zweit, *aus, false);
  }
  PruefeGeschrieben(geschrieben, false);
  fs::remove_all(ordner);
}

}  // namespace
}  // namespace varnek::fonts
