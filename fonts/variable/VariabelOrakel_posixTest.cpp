// Instances of Inter beside fontTools' instancer and FreeType's variation coordinates; the
// written fonts read back by FreeType, fontTools with checksum checks and the OpenType sanitizer.
// Draws variabel-inter.png into the build folder.
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_MULTIPLE_MASTERS_H

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "fonts/GlyphBoundsReader.h"
#include "fonts/testhilfe/OrakelHilfen.h"
#include "fonts/testhilfe/TestBild.h"
#include "fonts/variable/VariableFont.h"
#include "fonts/variable/testhilfe/Instanzvergleich.h"
#include "ui/graphics/DrawingContext.h"
#include "ui/graphics/PathBuilder.h"
#include "ui/graphics/Rasterisierer.h"

namespace varnek::fonts {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// The tests of this fixture are skipped where the font is not installed.
const fs::path kInter = "/usr/share/fonts/truetype/inter-vf/Inter.var.ttf";

// A file that cannot be opened gives an empty vector rather than an error.
Bytes Lies(const fs::path& p) {
  std::ifstream ein(p, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(ein), {});
}

// The temporary stream is destroyed at the end of the statement, which flushes and closes the file
// before an external tool opens it.
void Schreibe(const fs::path& p, const Bytes& d) {
  std::ofstream(p, std::ios::binary)
      .write(reinterpret_cast<const char*>(d.data()), static_cast<std::streamsize>(d.size()));
}

using test::Laufe;

// The process id keeps parallel test processes apart; within one process each call returns the
// same folder.
fs::path Ordner() {
  fs::path o = fs::temp_directory_path() / ("variabel-orakel-" + std::to_string(::getpid()));
  fs::create_directories(o);
  return o;
}

struct Punkt {
  double wght, slnt;
};
// The order matters: the tests pick entries by index, and the comparison with fontTools finds its
// files by position.
const std::vector<Punkt> kRaster = {{100, -10}, {400, 0}, {900, -10}, {650, -3.5}, {250, 0}, {900, 0}};

// Gives the form the script takes as an argument, for example wght=650,slnt=-3.5.
std::string Angabe(const Punkt& p) {
  std::ostringstream s;
  s << "wght=" << p.wght << ",slnt=" << p.slnt;
  return s.str();
}

// Loads the font once per test and gives each test a work folder that TearDown removes.
class Inter : public ::testing::Test {
protected:
  void SetUp() override {
    if (!fs::exists(kInter)) GTEST_SKIP() << kInter << " fehlt";
    quelle_ = Lies(kInter);
    font_ = TrueTypeFont::Parse(quelle_);
    ordner_ = Ordner();
  }
  void TearDown() override {
    // TearDown also runs after a skip in SetUp; the path is then still empty and there is nothing
    // to remove.
    if (!ordner_.empty()) fs::remove_all(ordner_);
  }
  Bytes Instanz(const Punkt& p) { return VariableFont::Instantiate(font_, {{"wght", p.wght}, {"slnt", p.slnt}}); }

  // A FreeType memory face reads from this buffer without copying it, so it has to outlive the
  // face.
  Bytes quelle_;
  TrueTypeFont::Zeiger font_;
  fs::path ordner_;
};

// A single run of the script writes one font per location, named 0.ttf, 1.ttf and so on in the
// order of the arguments; each is then compared with our own instance for the same location.
TEST_F(Inter, WieDerInstancerVonFontTools) {
  std::string befehl = "/usr/bin/python3 " VARNEK_QUELLEN "/tools/variabel_orakel.py instanzen " + kInter.string() +
                       " " + ordner_.string();
  for (const auto& p : kRaster) befehl += " " + Angabe(p);
  int rc = 0;
  const std::string aus = Laufe(befehl, &rc);
  ASSERT_EQ(rc, 0) << aus;
  std::size_t zusammengesetzt = 0;
  for (std::size_t i = 0; i < kRaster.size(); ++i) {
    SCOPED_TRACE(Angabe(kRaster[i]));
    auto unsere = TrueTypeFont::ParseEigene(Instanz(kRaster[i]));
    auto orakel = TrueTypeFont::ParseEigene(Lies(ordner_ / (std::to_string(i) + ".ttf")));
    test::VergleicheInstanzen(unsere, orakel);
    if (i == 0)
      for (const auto& g : test::Glyphen(unsere)) zusammengesetzt += g.zusammengesetzt;
  }
  // The count belongs to the font file at kInter and has to be adapted if another build of the
  // font is installed.
  EXPECT_EQ(zusammengesetzt, 1429u);
}

// Ties the library to the test's scope. FT_Done_FreeType also releases faces still open, which
// matters when an ASSERT leaves the test early.
struct FreeType {
  FT_Library bib = nullptr;
  FreeType() { FT_Init_FreeType(&bib); }
  ~FreeType() { FT_Done_FreeType(bib); }
};

// Outline points in font units, neither scaled nor hinted. If loading fails, the result is empty
// and advance keeps the caller's value.
std::vector<FT_Vector> Umriss(FT_Face f, FT_UInt g, FT_Pos* advance) {
  if (FT_Load_Glyph(f, g, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING)) return {};
  *advance = f->glyph->metrics.horiAdvance;
  const FT_Outline& o = f->glyph->outline;
  // Copied because the glyph slot is overwritten by the next FT_Load_Glyph on the same face.
  return std::vector<FT_Vector>(o.points, o.points + o.n_points);
}

// Puts FreeType's own variation of the source font beside our static instance, glyph by glyph and
// point by point, at three locations.
TEST_F(Inter, WieFreeTypeMitVariationskoordinaten) {
  FreeType ft;
  FT_Face var = nullptr;
  ASSERT_EQ(FT_New_Memory_Face(ft.bib, quelle_.data(), static_cast<FT_Long>(quelle_.size()), 0, &var), 0);
  for (const Punkt& p : {kRaster[0], kRaster[3], kRaster[5]}) {
    SCOPED_TRACE(Angabe(p));
    // Design coordinates in 16.16, in the axis order of the font: -3.5 becomes -229376.
    FT_Fixed koord[2] = {static_cast<FT_Fixed>(p.wght * 65536), static_cast<FT_Fixed>(p.slnt * 65536)};
    ASSERT_EQ(FT_Set_Var_Design_Coordinates(var, 2, koord), 0);
    const Bytes instanz = Instanz(p);
    FT_Face statisch = nullptr;
    // This face reads from instanz, so it is released at the end of the loop body, before the
    // buffer goes.
    ASSERT_EQ(FT_New_Memory_Face(ft.bib, instanz.data(), static_cast<FT_Long>(instanz.size()), 0, &statisch), 0);
    // The instance must no longer present itself as a variable font.
    ASSERT_FALSE(FT_HAS_MULTIPLE_MASTERS(statisch));
    // FreeType takes the coordinates in 16.16, not on the F2Dot14 grid, and rounds the deltas of
    // a component's points and of its offset apart: composites may be one unit further off.
    const auto art = test::Glyphen(TrueTypeFont::ParseEigene(instanz));
    std::size_t abweichend = 0, verglichen = 0;
    for (FT_UInt g = 0; g < static_cast<FT_UInt>(var->num_glyphs); ++g) {
      FT_Pos va = 0, sa = 0;
      const auto v = Umriss(var, g, &va);
      const auto s = Umriss(statisch, g, &sa);
      ASSERT_EQ(v.size(), s.size()) << "glyph " << g;
      EXPECT_LE(std::abs(va - sa), 1) << "advance of glyph " << g;
      for (std::size_t i = 0; i < v.size(); ++i) {
        ++verglichen;
        const long grenze = art.at(g).zusammengesetzt ? 2 : 1;
        if (std::abs(v[i].x - s[i].x) > grenze || std::abs(v[i].y - s[i].y) > grenze) {
          // Reports the first seven deviations in detail and merely counts the rest, so that a
          // broad mismatch does not flood the log.
          if (++abweichend < 8)
            ADD_FAILURE() << "glyph " << g << " point " << i << ": " << v[i].x << "," << v[i].y << " / " << s[i].x
                          << "," << s[i].y;
        }
      }
    }
    // Guards against a comparison that passes because hardly any points were loaded.
    EXPECT_GT(verglichen, 80000u);
    EXPECT_EQ(abweichend, 0u);
    FT_Done_Face(statisch);
  }
  FT_Done_Face(var);
}

// Writes three instances to disk and has three independent programs read them.
TEST_F(Inter, InstanzenLesenSichWieder) {
  std::vector<fs::path> pfade;
  for (const Punkt& p : {kRaster[0], kRaster[2], kRaster[3]}) {
    // The name is built before push_back adds to the list, so numbering starts at 0.
    pfade.push_back(ordner_ / ("unsere-" + std::to_string(pfade.size()) + ".ttf"));
    Schreibe(pfade.back(), Instanz(p));
  }
  std::string liste;
  for (const auto& p : pfade) liste += " " + p.string();
  int rc = 0;
  const std::string aus = Laufe("/usr/bin/python3 " VARNEK_QUELLEN "/tools/variabel_orakel.py pruefe" + liste, &rc);
  ASSERT_EQ(rc, 0) << aus;
  // The script has to confirm each file by name; an exit code of 0 alone would not show that it
  // saw them all.
  for (const auto& p : pfade) EXPECT_NE(aus.find(p.string() + " ok"), std::string::npos) << aus;
  for (const auto& p : pfade) {
    SCOPED_TRACE(p.string());
    // In quiet mode any output is a complaint, so the text has to be empty as well as the exit
    // code 0.
    EXPECT_EQ(Laufe("ttx -q -o /dev/null " + p.string(), &rc), "");
    EXPECT_EQ(rc, 0);
    // The sanitizer's rewritten font goes to a scratch file that each pass overwrites.
    const std::string ots = Laufe("ots-sanitize " + p.string() + " " + (ordner_ / "ots.ttf").string(), &rc);
    EXPECT_EQ(rc, 0) << ots;
  }
}

using test::Pfadsammler;
using test::SchreibePng;

// Draws the same text in six instances, one per row, and checks the row widths before writing the
// picture.
TEST_F(Inter, BildDerInstanzen) {
  // Rows 0 to 2 are the weights upright, rows 3 to 5 the same weights slanted; the width checks
  // below rely on this order.
  const std::vector<Punkt> zeilen = {{100, 0}, {400, 0}, {900, 0}, {100, -10}, {400, -10}, {900, -10}};
  const std::u32string text = U"Hamburgefonstiv 0123 ÄÖÜ ß";
  constexpr double kGroesse = 40, kZeile = 56;
  const int breite = 760, hoehe = static_cast<int>(kZeile * zeilen.size()) + 16;
  ui::DrawingContext dc;
  auto liste = ui::DrawingList::CreateReusable();
  dc.Open(liste);
  dc.DrawRectangle(std::make_shared<ui::SolidColorBrush>(ui::Color{255, 255, 255, 255}), nullptr,
                   {0, 0, double(breite), double(hoehe)});
  auto tinte = std::make_shared<ui::SolidColorBrush>(ui::Color{255, 20, 20, 60});
  // Keeps each instance's bytes until the drawing is finished. When the vector grows, the byte
  // buffers themselves stay where they are.
  std::vector<Bytes> behalten;
  std::vector<double> breiten;
  for (std::size_t z = 0; z < zeilen.size(); ++z) {
    behalten.push_back(Instanz(zeilen[z]));
    auto font = TrueTypeFont::Parse(behalten.back());
    auto leser = GlyphBoundsReader::Create(font);
    // Pixels per font unit: with 2000 units per em it would be 40 / 2000 = 0.02.
    const double mass = kGroesse / font->UnitsPerEm();
    double x = 12;
    // The baseline of each row: 52 for the first, 108 for the second.
    const double grund = 12 + kZeile * static_cast<double>(z) + kGroesse;
    for (char32_t c : text) {
      const std::int32_t g = font->GidForCodepoint(c);
      Pfadsammler p;
      // A character without an outline, such as the space, draws nothing but still moves x
      // forward.
      if (leser->TryGetOutline(g, p)) {
        p.b.Close();
        // Font y points up and picture y down, hence the negative vertical scale.
        dc.PushTransform({mass, 0, 0, -mass, x, grund});
        dc.DrawGeometry(tinte, nullptr, p.b.Build(ui::FillRule::Nonzero));
        dc.Pop();
      }
      x += font->AdvanceWidth(g) * mass;
    }
    breiten.push_back(x);
  }
  dc.Close();
  ui::PixelFlaeche bild(breite, hoehe);
  ui::Rasterisierer().Zeichne(*liste, bild, 1, bild.Gesamt());
  // heavier weights are wider; the slant keeps the advances
  EXPECT_LT(breiten[0], breiten[1]);
  EXPECT_LT(breiten[1], breiten[2]);
  // Rows 2 and 5 share weight 900 and differ only in slant.
  EXPECT_NEAR(breiten[2], breiten[5], 1.0);
  SchreibePng(bild, "variabel-inter.png");
}

}  // namespace
}  // namespace varnek::fonts
