/*
 * Checks the icon set against the path strings of Symbole.inc and against strings written out
 * here. The tests cover order, identity, bounds, shapes derived from one another, reading
 * direction and the named list. ErwarteGleich compares two geometries point by point, optionally
 * through a matrix, and ErsteFiguren cuts a path down to its leading figures for such a
 * comparison.
 */
#include "ui/controls/base/Symbole.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "ui/graphics/Matrix.h"
#include "ui/theme/Gestalt.h"

namespace varnek::ui {
namespace {

// Expanded from the same include as the icons, so Pfade[i], Namen[i] and Alle()[i] belong
// together.
constexpr std::u16string_view Pfade[] = {
#define VARNEK_SYMBOL(name, pfad) pfad,
#include "ui/controls/base/Symbole.inc"
#undef VARNEK_SYMBOL
};
constexpr const char* Namen[] = {
#define VARNEK_SYMBOL(name, pfad) #name,
#include "ui/controls/base/Symbole.inc"
#undef VARNEK_SYMBOL
};

// Same verbs and, within rounding of the decimal strings, the same points.
void ErwarteGleich(const PathGeometry& a, const PathGeometry& b, const Matrix& m = Matrix{}) {
  // A failed ASSERT leaves only this helper, not the calling test. The size check must come before
  // the loop, which indexes both lists with one i.
  ASSERT_EQ(a.Verbs(), b.Verbs());
  ASSERT_EQ(a.Points().size(), b.Points().size());
  EXPECT_EQ(a.FillRule(), b.FillRule());
  for (std::size_t i = 0; i < a.Points().size(); ++i) {
    // Only b is transformed; a is the expected result of applying m to b.
    const Point p = m.Transform(b.Points()[i]);
    EXPECT_NEAR(a.Points()[i].X, p.X, 1e-9) << i;
    EXPECT_NEAR(a.Points()[i].Y, p.Y, 1e-9) << i;
  }
}

// The figures of a path from the first up to (not including) figure `bis`.
std::shared_ptr<PathGeometry> ErsteFiguren(const PathGeometry& g, int bis) {
  auto verben = std::make_shared<std::vector<PathVerb>>();
  std::vector<Point> punkte;
  // Starts at -1 so that the first MoveTo makes it 0. With bis = 1 the second MoveTo makes it 1
  // and ends the loop before that verb is copied, leaving exactly one figure.
  int figur = -1;
  std::size_t p = 0;
  for (PathVerb v : g.Verbs()) {
    if (v == PathVerb::MoveTo && ++figur == bis) break;
    verben->push_back(v);
    // The number of points each verb consumes. p must advance by exactly this much to stay in step
    // with the verbs; a closing verb takes none.
    const int n = v == PathVerb::MoveTo || v == PathVerb::LineTo ? 1
                  : v == PathVerb::QuadraticTo                   ? 2
                  : v == PathVerb::CubicTo                       ? 3
                                                                 : 0;
    for (int k = 0; k < n; ++k) punkte.push_back(g.Points()[p++]);
  }
  return std::make_shared<PathGeometry>(verben, std::move(punkte), g.FillRule());
}

TEST(Symbole, SiebzigGeometrienInIhrerOrdnungEinmalGebaut) {
  const auto alle = Symbole::Alle();
  ASSERT_EQ(alle.size(), 70u);
  // Collects addresses, so the count of 70 below proves that no two icons share one object, even
  // if their shapes were equal.
  std::set<const PathGeometry*> verschieden;
  for (std::size_t i = 0; i < alle.size(); ++i) {
    SCOPED_TRACE(Namen[i]);
    ASSERT_NE(alle[i], nullptr);
    verschieden.insert(alle[i].get());
    EXPECT_FALSE(alle[i]->Verbs().empty());
    EXPECT_EQ(alle[i]->FillRule(), FillRule::Nonzero);
    const Rect r = alle[i]->Bounds();
    EXPECT_GE(r.X, 0);
    EXPECT_GE(r.Y, 0);
    EXPECT_LE(r.X + r.Width, 16);
    EXPECT_LE(r.Y + r.Height, 16);
    // The bounding box must cover more than 16 square units. The flat Minus just passes with 12 x
    // 1.5 = 18.
    EXPECT_GT(r.Width * r.Height, 16) << "zu klein";
    // Each icon is the geometry of its path.
    ErwarteGleich(*alle[i], *PathGeometry::Parse(Pfade[i]));
  }
  EXPECT_EQ(verschieden.size(), 70u);
  EXPECT_EQ(Symbole::Haken().get(), alle[0].get());
  // Compares the addresses of the returned references: the accessor hands out the stored pointer
  // itself, not a fresh copy.
  EXPECT_EQ(&Symbole::Haken(), &Symbole::Haken());
  // Pins the first, the last and one middle index, so that reordering Symbole.inc is noticed.
  EXPECT_EQ(Symbole::KastenStufe().get(), alle[69].get());
  EXPECT_EQ(Symbole::Kalender().get(), alle[29].get());
}

TEST(Symbole, GegebenePfadeZeichenFuerZeichen) {
  // The pairs hold references to the stored pointers, which outlive this array.
  const std::pair<const Symbole::Symbol&, std::u16string_view> gegeben[] = {
      {Symbole::Haken(), u"M2.3 8.6L3.4 7.5L6.2 10.3L12.6 3.9L13.7 5L6.2 12.5Z"},
      {Symbole::Schliessen(),
       u"M3.5 2.4L8 6.9L12.5 2.4L13.6 3.5L9.1 8L13.6 12.5L12.5 13.6L8 9.1L3.5 13.6L2.4 12.5L6.9 8L2.4 3.5Z"},
      {Symbole::Minus(), u"M2 7.25h12v1.5H2Z"},
      {Symbole::Maximieren(), u"M2.5 2.5H13.5V13.5H2.5Z M4 4V12H12V4Z"},
      {Symbole::ChevronLinks(), u"M4.4 8L10.5 1.9L11.6 3L6.6 8L11.6 13L10.5 14.1Z"},
      {Symbole::ChevronUnten(), u"M8 11.6L1.9 5.5L3 4.4L8 9.4L13 4.4L14.1 5.5Z"},
      {Symbole::PfeilLinks(), u"M2 8L7 3L8.06 4.06L4.87 7.25H14V8.75H4.87L8.06 11.94L7 13Z"},
      {Symbole::Uhr(),
       u"M8 1.5A6.5 6.5 0 1 1 7.99 1.5Z M8 2.75A5.25 5.25 0 1 0 8.01 2.75Z M7.4 4H8.6V7.7L11.1 9.6L10.4 "
       u"10.6L7.4 8.3Z"},
      {Symbole::SternHalb(),
       u"M8 1.6L9.7 6.05L14.47 6.3L10.76 9.3L12 13.9L8 11.3L4 13.9L5.24 9.3L1.53 6.3L6.3 6.05Z "
       u"M6.84 6.71L3.6 6.88L6.12 8.92L5.28 12.04L8 10.28L10.72 12.04L9.88 8.92L12.4 6.88L9.16 "
       u"6.71L8 3.68Z M8 1.6L8 11.3L4 13.9L5.24 9.3L1.53 6.3L6.3 6.05Z"},
  };
  for (const auto& [symbol, pfad] : gegeben) {
    bool gefunden = false;
    // Finds the index by object identity, then compares the string at that index character by
    // character. Without gefunden, an icon missing from Alle would pass unnoticed.
    for (std::size_t i = 0; i < std::size(Pfade); ++i)
      if (Symbole::Alle()[i] == symbol) {
        EXPECT_EQ(Pfade[i], pfad) << Namen[i];
        gefunden = true;
      }
    EXPECT_TRUE(gefunden);
    // Also covers Uhr, whose geometry comes from Gestalt and not from the string in Symbole.inc.
    ErwarteGleich(*symbol, *PathGeometry::Parse(pfad));
  }
}

TEST(Symbole, AbgeleiteteSindGedrehteGegebene) {
  // Turned by half a turn about the centre, which keeps the winding; for these shapes the same as
  // mirroring about x = 8 (or y = 8).
  const Matrix halbeDrehung{-1, 0, 0, -1, 16, 16};
  // The matrix maps (x, y) to (16 - x, 16 - y), so the tip of ChevronLinks at (4.4, 8) lands on
  // (11.6, 8). Points are compared by index, so the turned path must also start at the matching
  // corner.
  ErwarteGleich(*Symbole::ChevronRechts(), *Symbole::ChevronLinks(), halbeDrehung);
  ErwarteGleich(*Symbole::PfeilRechts(), *Symbole::PfeilLinks(), halbeDrehung);
  ErwarteGleich(*Symbole::ChevronOben(), *Symbole::ChevronUnten(), halbeDrehung);
  // The star and the empty star are the half star's first contour and first two contours.
  ErwarteGleich(*Symbole::Stern(), *ErsteFiguren(*Symbole::SternHalb(), 1));
  // The third contour of the half star, which fills its left side, is cut off by bis = 2.
  ErwarteGleich(*Symbole::SternLeer(), *ErsteFiguren(*Symbole::SternHalb(), 2));
}

TEST(Symbole, KalenderUndUhrSindDieObjekteDerGestalt) {
  // Equality of shared pointers means the same object here, not merely the same shape.
  EXPECT_EQ(Symbole::Kalender(), Gestalt::Kalendersymbol());
  EXPECT_EQ(Symbole::Uhr(), Gestalt::Uhrsymbol());
}

TEST(Symbole, HatRichtungNachIdentitaet) {
  for (const auto* s : {&Symbole::ChevronLinks(), &Symbole::ChevronRechts(), &Symbole::PfeilLinks(),
                        &Symbole::PfeilRechts(), &Symbole::SternHalb()})
    EXPECT_TRUE(Symbole::HatRichtung(*s));
  int mitRichtung = 0;
  // Each true counts as 1. Together with the five checks above, a sum of 5 proves that no other
  // icon is directional.
  for (const auto& s : Symbole::Alle()) mitRichtung += Symbole::HatRichtung(s);
  EXPECT_EQ(mitRichtung, 5);
  EXPECT_FALSE(Symbole::HatRichtung(Symbole::ChevronOben()));
  EXPECT_FALSE(Symbole::HatRichtung(Symbole::Stern()));
  EXPECT_FALSE(Symbole::HatRichtung(nullptr));
  EXPECT_FALSE(Symbole::HatRichtung(Symbole::Symbol{}));
  // The same path string as PfeilLinks, but parsed into a new object, so it must not count as
  // directional.
  EXPECT_FALSE(
      Symbole::HatRichtung(PathGeometry::Parse(u"M2 8L7 3L8.06 4.06L4.87 7.25H14V8.75H4.87L8.06 11.94L7 13Z")));
}

TEST(Symbole, SechsundzwanzigBenannteInIhrerOrdnung) {
  const auto b = Symbole::Benannte();
  ASSERT_EQ(b.size(), 26u);
  const char* namen[] = {
      "Haken",         "Schliessen", "Plus",        "Minus",      "ChevronOben",     "ChevronUnten", "ChevronLinks",
      "ChevronRechts", "PfeilLinks", "PfeilRechts", "Suche",      "Menue",           "Info",         "Warnung",
      "Fehler",        "Ordner",     "Datei",       "Speichern",  "Loeschen",        "Bearbeiten",   "Kopieren",
      "Aktualisieren", "Startseite", "Stern",       "Maximieren", "Wiederherstellen"};
  for (std::size_t i = 0; i < 26; ++i) {
    // Widens the plain ASCII name character by character to UTF-16 for the comparison.
    EXPECT_EQ(b[i].first, std::u16string(namen[i], namen[i] + std::char_traits<char>::length(namen[i])));
    bool gefunden = false;
    // Looks the name up among the macro's names, so a named entry paired with the wrong icon is
    // caught.
    for (std::size_t k = 0; k < 70; ++k)
      if (std::string(Namen[k]) == namen[i]) {
        EXPECT_EQ(b[i].second, Symbole::Alle()[k]) << namen[i];
        gefunden = true;
      }
    EXPECT_TRUE(gefunden) << namen[i];
  }
  // Counts from zero: Haken is 0, Suche 10, Menue 11 and Info 12.
  EXPECT_EQ(b[12].second, Symbole::Info());
}

}  // namespace
}  // namespace varnek::ui
