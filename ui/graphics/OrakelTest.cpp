// Comparison with independent readers on real paths: the icon theme's SVG paths and glyph
// outlines of a free font, with segments and tight bounds from a font toolkit's readers and
// hit-test answers from a 2D graphics library (fixture made by testdaten/orakel.py).
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "ressourcen/orakel.h"
#include "ui/graphics/Pen.h"
#include "ui/graphics/Pfadleser.h"

namespace varnek::ui {
namespace {

// Reads the remaining tokens of a line as numbers. A token that is no number at all is kept as 0,
// so the positions of later values stay right.
std::vector<double> Zahlen(std::istringstream& ein) {
  std::vector<double> z;
  std::string w;
  while (ein >> w) {
    double d = 0;
    std::from_chars(w.data(), w.data() + w.size(), d);
    z.push_back(d);
  }
  return z;
}

// Absolute up to 1, relative above: at 500 the allowance is 5e-4.
double Toleranz(double wert) { return 1e-6 * std::max(1.0, std::fabs(wert)); }

// Each fixture line starts with a letter for its kind. P sets the path, and the S, B, F and K
// lines after it test segments, bounds, fill and stroke hits against that path, so the order of
// lines matters.
TEST(Orakel, PfadeSegmenteGrenzenUndTreffer) {
  const auto bytes = ressourcen::orakel();
  std::istringstream datei(std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  std::string zeile;
  std::shared_ptr<PathGeometry> g;
  std::string text;
  auto pinsel = std::make_shared<const SolidColorBrush>(Color{255, 0, 0, 0});
  int pfade = 0, fuell = 0, strich = 0;
  while (std::getline(datei, zeile)) {
    // substr(2) below needs at least the letter and the separator.
    if (zeile.size() < 2) continue;
    const char art = zeile[0];
    std::istringstream rest(zeile.substr(2));
    if (art == 'P') {
      text = zeile.substr(2);
      std::string meldung;
      // The text is widened byte by byte, which fits as long as path data is plain ASCII.
      g = Pfadleser::Lies(std::u16string(text.begin(), text.end()), meldung);
      ASSERT_NE(g, nullptr) << meldung << "\n" << text;
      ++pfade;
      continue;
    }
    SCOPED_TRACE(text.substr(0, 120));
    if (art == 'S') {
      std::string verben;
      rest >> verben;
      const auto z = Zahlen(rest);
      // The toolkit's reader writes the closing edge as an explicit line before Z; ours has
      // Close imply it.
      const auto p = g->Points();
      const auto& v = g->Verbs();
      // i and pi walk our verbs and points, j and zj the expected verbs and numbers; they advance
      // separately because the closing line exists on one side only.
      std::size_t i = 0, j = 0, pi = 0, zj = 0;
      Point start{};
      auto pruefe = [&](std::size_t anzahl) {
        for (std::size_t k = 0; k < anzahl; ++k, ++pi, zj += 2) {
          ASSERT_LT(pi, p.size());
          ASSERT_NEAR(p[pi].X, z[zj], Toleranz(z[zj])) << pi;
          ASSERT_NEAR(p[pi].Y, z[zj + 1], Toleranz(z[zj + 1])) << pi;
        }
      };
      while (j < verben.size()) {
        const char o = verben[j];
        // The extra line is checked against the figure's start and skipped without advancing i or
        // pi.
        if (o == 'L' && j + 1 < verben.size() && verben[j + 1] == 'Z' && i < v.size() && v[i] == PathVerb::Close) {
          EXPECT_NEAR(z[zj], start.X, Toleranz(start.X));
          EXPECT_NEAR(z[zj + 1], start.Y, Toleranz(start.Y));
          zj += 2;
          ++j;
          continue;
        }
        ASSERT_LT(i, v.size()) << verben;
        // The enumerator's value indexes the letters, so the verbs must be numbered in the order
        // M, L, Q, C, Z.
        ASSERT_EQ("MLQCZ"[static_cast<int>(v[i])], o) << "Schritt " << i << " von " << verben;
        if (o == 'M') start = p[pi];
        // An ASSERT inside the lambda leaves only the lambda; this wrapper ends the test as well.
        ASSERT_NO_FATAL_FAILURE(pruefe(o == 'M' || o == 'L' ? 1 : o == 'Q' ? 2 : o == 'C' ? 3 : 0));
        ++i;
        ++j;
      }
      EXPECT_EQ(i, v.size());
      EXPECT_EQ(zj, z.size());
    } else if (art == 'B') {
      const Rect e = g->EngeGrenzen();
      const auto z = Zahlen(rest);
      // A line without numbers expects the empty rectangle.
      if (z.empty()) {
        EXPECT_EQ(e, Rect{});
        continue;
      }
      EXPECT_NEAR(e.X, z[0], Toleranz(z[0]));
      EXPECT_NEAR(e.Y, z[1], Toleranz(z[1]));
      EXPECT_NEAR(e.Right(), z[2], Toleranz(z[2]));
      EXPECT_NEAR(e.Bottom(), z[3], Toleranz(z[3]));
    } else if (art == 'F') {
      const auto z = Zahlen(rest);
      const Point p{z[0], z[1]};
      // Both geometries take the same verbs and points, so the fill rule is their one difference.
      auto nz = std::make_shared<PathGeometry>(
          g->VerbTabelle(), std::vector<Point>(g->Points().begin(), g->Points().end()), FillRule::Nonzero);
      auto eo = std::make_shared<PathGeometry>(
          g->VerbTabelle(), std::vector<Point>(g->Points().begin(), g->Points().end()), FillRule::EvenOdd);
      EXPECT_EQ(nz->Contains(p), z[2] != 0) << p.Text();
      EXPECT_EQ(eo->Contains(p), z[3] != 0) << p.Text();
      ++fuell;
    } else if (art == 'K') {
      // In order: x, y, stroke width, round or not, expected answer.
      const auto z = Zahlen(rest);
      const bool rund = z[3] != 0;
      Pen stift(pinsel, z[2], rund ? PenLineJoin::Round : PenLineJoin::Miter,
                rund ? PenLineCap::Round : PenLineCap::Flat, 10, {}, 0);
      EXPECT_EQ(g->StrokeContains(stift, {z[0], z[1]}), z[4] != 0) << z[0] << " " << z[1] << " " << rund;
      ++strich;
    }
  }
  // An empty fixture would otherwise pass without testing anything.
  EXPECT_GT(pfade, 100);
  EXPECT_GT(fuell, 100);
  EXPECT_GT(strich, 100);
}

}  // namespace
}  // namespace varnek::ui
