/*
 * Compares two fonts by what their glyphs hold, not by their bytes. Glyphen reads outline, stored
 * box and metrics of each glyph into a Glyphbild, and VergleicheInstanzen walks both lists in
 * step. Structure must match exactly, while positions, boxes and metrics may be one unit apart.
 * The size checks are ASSERTs because the loops after them index both sides with one counter.
 */
#pragma once
// Compares two static fonts glyph by glyph, as the variable-font tests read them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "fonts/TrueTypeFont.h"
#include "fonts/variable/GlyfReader.h"

namespace varnek::fonts::test {

// In a composite, x and y hold one entry per component, at the same index as in teile. kasten is
// xMin, yMin, xMax, yMax.
struct Glyphbild {
  std::vector<std::int32_t> x, y, enden;
  std::vector<bool> an;
  std::vector<MutableGlyph::Component> teile;
  std::int16_t kasten[4] = {0, 0, 0, 0};
  std::int32_t advance = 0, lsb = 0;
  bool zusammengesetzt = false;
};

inline std::vector<Glyphbild> Glyphen(const TrueTypeFont::Zeiger& f) {
  GlyfReader r(f);
  std::vector<Glyphbild> alle;
  for (std::int32_t g = 0; g < r.NumGlyphs(); ++g) {
    MutableGlyph m = r.Read(g);
    Glyphbild b;
    // The coordinate arrays run on past PointCount with the phantom points, which are left out
    // here.
    const auto n = static_cast<std::size_t>(m.PointCount());
    b.x.assign(m.X().begin(), m.X().begin() + static_cast<std::ptrdiff_t>(n));
    b.y.assign(m.Y().begin(), m.Y().begin() + static_cast<std::ptrdiff_t>(n));
    b.an.assign(m.OnCurve().begin(), m.OnCurve().begin() + static_cast<std::ptrdiff_t>(n));
    b.enden = m.EndPoints();
    b.teile = m.Components();
    b.zusammengesetzt = m.IsComposite();
    const auto [start, ende] = r.GlyphRange(g);
    // A glyph without data, such as a blank, has no header to read; its box stays at zeros.
    if (start < ende) {
      std::int32_t o = 0, l = 0;
      f->TryGetTable("glyf", o, l);
      // Read from the glyph header, after the 2-byte contour count, so the comparison covers the
      // box actually stored in the font.
      for (int i = 0; i < 4; ++i) b.kasten[i] = TrueTypeFont::S16(f->FontData(), o + start + 2 + 2 * i);
    }
    b.advance = r.AdvanceWidth(g);
    b.lsb = r.LeftSideBearing(g);
    alle.push_back(std::move(b));
  }
  return alle;
}

// Equal, or one apart where a sum of deltas falls on a half.
inline void Nahe(std::int32_t a, std::int32_t b, const char* was) {
  EXPECT_LE(std::abs(a - b), 1) << was << ": " << a << " / " << b;
}

inline void VergleicheInstanzen(const TrueTypeFont::Zeiger& unsere, const TrueTypeFont::Zeiger& orakel) {
  const auto u = Glyphen(unsere), o = Glyphen(orakel);
  ASSERT_EQ(u.size(), o.size());
  for (std::size_t g = 0; g < u.size(); ++g) {
    SCOPED_TRACE("glyph " + std::to_string(g));
    ASSERT_EQ(u[g].zusammengesetzt, o[g].zusammengesetzt);
    ASSERT_EQ(u[g].x.size(), o[g].x.size());
    for (std::size_t i = 0; i < u[g].x.size(); ++i) {
      // Without IsXy a component is placed by matching points, so its entry is not an offset and
      // is not compared.
      if (!u[g].zusammengesetzt || u[g].teile[i].IsXy) {
        Nahe(u[g].x[i], o[g].x[i], "x");
        Nahe(u[g].y[i], o[g].y[i], "y");
      }
    }
    EXPECT_EQ(u[g].an, o[g].an);
    EXPECT_EQ(u[g].enden, o[g].enden);
    ASSERT_EQ(u[g].teile.size(), o[g].teile.size());
    for (std::size_t i = 0; i < u[g].teile.size(); ++i) {
      EXPECT_EQ(u[g].teile[i].GlyphIndex, o[g].teile[i].GlyphIndex);
      EXPECT_EQ(u[g].teile[i].IsXy, o[g].teile[i].IsXy);
      EXPECT_DOUBLE_EQ(u[g].teile[i].A, o[g].teile[i].A);
      EXPECT_DOUBLE_EQ(u[g].teile[i].C, o[g].teile[i].C);
    }
    for (int i = 0; i < 4; ++i) Nahe(u[g].kasten[i], o[g].kasten[i], "bounds");
    Nahe(u[g].advance, o[g].advance, "advance");
    Nahe(u[g].lsb, o[g].lsb, "lsb");
  }
}

}  // namespace varnek::fonts::test
