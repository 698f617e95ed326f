// Path shortening: roots, candidates in order, the end cut, the measuring counts; the path
// icon's size, centred scale, fill chain and mirroring.
#include "ui/controls/base/Pfadkuerzung.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "basis/Fehler.h"
#include "basis/Utf.h"
#include "ui/controls/base/PathIcon.h"
#include "ui/controls/base/Symbole.h"
#include "ui/core/testhilfe/TestElemente.h"
#include "ui/graphics/DrawingContext.h"
#include "ui/graphics/DrawingList.h"
#include "ui/theme/ResourceDictionary.h"
#include "ui/theme/ThemeFarben.h"
#include "ui/theme/ThemeMasse.h"

namespace varnek::ui {
namespace {

std::shared_ptr<const std::u16string> P(std::u16string_view s) { return std::make_shared<const std::u16string>(s); }

// One unit per code unit.
struct Zaehler {
  int Aufrufe = 0;
  double operator()(std::u16string_view s) {
    ++Aufrufe;
    return static_cast<double>(s.size());
  }
};

std::string U8(const std::u16string& s) { return basis::Utf8(s, basis::Schlecht::Ersetzen); }

TEST(Pfadkuerzung, Wurzeln) {
  struct Fall {
    std::u16string_view pfad;
    std::size_t wurzel;
  };
  for (const Fall& f : {Fall{u"\\\\server\\freigabe\\a\\b", 18}, Fall{u"\\\\server\\freigabe", 0},
                        Fall{u"\\\\server", 0}, Fall{u"C:\\a\\b", 3}, Fall{u"C:a\\b", 2}, Fall{u"/usr/lib", 1},
                        Fall{u"~/a/b", 2}, Fall{u"a/b", 0}, Fall{u"1:\\a", 0}}) {
    SCOPED_TRACE(U8(std::u16string(f.pfad)));
    EXPECT_EQ(Pfadkuerzung::WurzelLaenge(f.pfad, Pfadkuerzung::Trenner(f.pfad)), f.wurzel);
  }
}

TEST(Pfadkuerzung, KandidatenUndEnde) {
  struct Fall {
    std::u16string_view pfad;
    double breite;
    std::u16string_view erwartet;
  };
  const Fall faelle[] = {
      // Each candidate drops one more folder; the first that fits wins.
      {u"C:\\eins\\zwei\\drei\\vier.txt", 20, u"C:\\…\\drei\\vier.txt"},
      {u"C:\\eins\\zwei\\drei\\vier.txt", 13, u"C:\\…\\vier.txt"},
      {u"/usr/local/lib/x", 14, u"/…/local/lib/x"},
      {u"~/a/b/c", 6, u"~/…/c"},
      {u"\\\\srv\\frei\\a\\b\\datei", 19, u"\\\\srv\\frei\\…\\datei"},
      // Repeated separators make no empty folders.
      {u"/a//b///c", 6, u"/…/b/c"},
      // A bare name and a file directly under a drive: cut at the end.
      {u"dateiname.txt", 6, u"datei…"},
      {u"C:\\datei.txt", 6, u"C:\\da…"},
      // Two parts: exactly one candidate, then its end is cut.
      {u"C:\\ordner\\datei.txt", 13, u"C:\\…\\datei.t…"},
      {u"x", 0, u"…"},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(U8(std::u16string(f.pfad)));
    Zaehler z;
    auto ergebnis = Pfadkuerzung::Kuerze(P(f.pfad), f.breite, std::ref(z));
    EXPECT_EQ(U8(*ergebnis), U8(std::u16string(f.erwartet)));
  }
}

TEST(Pfadkuerzung, PassenderPfadIstDasselbeObjekt) {
  auto pfad = P(u"C:\\kurz");
  Zaehler z;
  EXPECT_EQ(Pfadkuerzung::Kuerze(pfad, 100, std::ref(z)), pfad);
  auto leer = P(u"");
  EXPECT_EQ(Pfadkuerzung::Kuerze(leer, -1, std::ref(z)), leer);
  EXPECT_THROW(Pfadkuerzung::Kuerze(nullptr, 1, std::ref(z)), basis::ArgumentNullFehler);
  EXPECT_THROW(Pfadkuerzung::Kuerze(pfad, 1, nullptr), basis::ArgumentNullFehler);
}

TEST(Pfadkuerzung, EndeTrenntKeinPaar) {
  // "a" then surrogate pairs: every cut ends before a pair.
  std::u16string s = u"a";
  for (int i = 0; i < 8; ++i) s += u"\U0001F600";
  for (double w = 0; w < 18; ++w) {
    auto r = Pfadkuerzung::AmEnde(s, w, [](std::u16string_view t) { return double(t.size()); });
    EXPECT_TRUE(basis::IstUtf16(r)) << w;
    EXPECT_EQ(r.back(), u'\u2026');
  }
  // A text that begins with a lone low half: nothing fits, so "…" alone (the search once wrapped
  // below 0 here and never ended).
  const std::u16string lose = u"\xDFFF\xFFFF/a/b";
  EXPECT_EQ(Pfadkuerzung::AmEnde(lose, 0, [](std::u16string_view t) { return double(t.size()); }), u"\u2026");
}

TEST(Pfadkuerzung, LangerPfadMisstLogarithmischViele) {
  // 32,767 code units of one-letter folders: the whole path, the shortest candidate, the halving
  // search and the result, never every candidate (that is the square of the path's length).
  std::u16string pfad;
  while (pfad.size() + 2 <= 32767) pfad += u"/a";
  Zaehler z;
  const std::size_t teile = pfad.size() / 2;
  auto r = Pfadkuerzung::Kuerze(P(pfad), 4, std::ref(z));
  EXPECT_EQ(U8(*r), "/…/a");
  EXPECT_LE(static_cast<std::size_t>(z.Aufrufe), 3 + static_cast<std::size_t>(std::ceil(std::log2(teile))));
}

// --- path icon ---------------------------------------------------------------------------

TEST(PathIcon, GroesseAusEntwurfOderThema) {
  auto i = FrameworkElement::Neu<PathIcon>();
  i->Measure({500, 500});
  EXPECT_EQ(i->GemesseneGroesse().Width, 16);
  struct Fall {
    double ressource, erwartet;
  };
  for (const Fall f : {Fall{24, 24}, Fall{5000, 1000}, Fall{0, 16}, Fall{-1, 16}, Fall{std::nan(""), 16}}) {
    auto d = ResourceDictionary::Neu();
    d->Setze(&ThemeMasse::IconGroesse, f.ressource);
    i->SetResources(d);
    EXPECT_EQ(i->Kante(), f.erwartet) << f.ressource;
  }
  i->SetEntwurfsgroesse(24);
  EXPECT_EQ(i->Kante(), 24);
  EXPECT_THROW(i->SetEntwurfsgroesse(0), basis::ArgumentFehler);
  EXPECT_THROW(i->SetEntwurfsgroesse(std::nan("")), basis::ArgumentFehler);
  EXPECT_THROW(i->SetEntwurfsgroesse(INFINITY), basis::ArgumentFehler);
}

TEST(PathIcon, SkaliertUndZentriert) {
  auto i = FrameworkElement::Neu<PathIcon>();
  i->SetUseLayoutRounding(false);
  i->SetEntwurfsgroesse(24);
  i->SetData(Symbole::Haken());
  i->Measure({48, 32});
  i->Arrange({0, 0, 48, 32});
  auto liste = DrawingList::CreateReusable();
  DrawingContext dc;
  dc.Open(liste);
  i->Zeichne(&dc);
  dc.Close();
  // The geometry's bounds under the icon's transform: scale 32/24, x offset 8.
  const Rect g = Symbole::Haken()->Bounds();
  const Rect r = liste->Grenzen();
  const double m = 32.0 / 24.0;
  EXPECT_NEAR(r.X, 8 + g.X * m, 0.6);
  EXPECT_NEAR(r.Width, g.Width * m, 1.2);
}

TEST(PathIcon, FuellungUndSpiegelung) {
  auto i = FrameworkElement::Neu<PathIcon>();
  std::shared_ptr<const Brush> an, aus;
  ASSERT_TRUE(i->TryFindResource(&ThemeFarben::Icon, an));
  ASSERT_TRUE(i->TryFindResource(&ThemeFarben::IconAus, aus));
  EXPECT_EQ(i->Fuellung(), an);
  i->SetIsEnabled(false);
  EXPECT_EQ(i->Fuellung(), aus);
  auto eigen = std::make_shared<SolidColorBrush>(Color{255, 5, 5, 5});
  i->SetForeground(eigen);
  EXPECT_EQ(i->Fuellung(), eigen);
  // A chevron is mirrored, a check mark is not, and the property decides when set.
  i->SetFlowDirection(FlowDirection::RightToLeft);
  i->SetData(Symbole::ChevronRechts());
  EXPECT_TRUE(i->DarstellungRechtsNachLinks());
  i->SetMirrorInRightToLeft(false);
  EXPECT_FALSE(i->DarstellungRechtsNachLinks());
  i->SetData(Symbole::Haken());
  i->SetMirrorInRightToLeft(std::nullopt);
  EXPECT_FALSE(i->DarstellungRechtsNachLinks());
  i->SetMirrorInRightToLeft(true);
  EXPECT_TRUE(i->DarstellungRechtsNachLinks());
}

}  // namespace
}  // namespace varnek::ui
