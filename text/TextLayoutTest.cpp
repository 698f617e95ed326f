#include "text/TextLayout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "basis/Allokationen.h"
#include "basis/Fehler.h"
#include "text/TextZeichner.h"
#include "text/testhilfe/Layoutproben.h"
#include "ui/graphics/DrawingContext.h"

namespace varnek::text {
namespace {

using namespace layoutproben;
constexpr double kInf = std::numeric_limits<double>::infinity();

using basis::allokationen::Zaehle;

TEST(TextLayout, CaretInPaarenUndClustern) {
  VARNEK_SCHRIFT(f, kDejaVu);
  const std::u16string text = u"a\U0001F469\u200D\U0001F467b";  // woman ZWJ girl: one cluster
  const auto l = TextFormatierer(Bibliothek()).Formatiere(text, f, 20, kInf, TextAusrichtung::Links);
  const double start = l->Caret(1).X;
  for (std::int32_t i = 1; i <= 5; ++i) EXPECT_EQ(l->Caret(i).X, start) << i;
  EXPECT_GT(l->Caret(6).X, start);
  EXPECT_EQ(l->Caret(-3).X, l->Caret(0).X);
  EXPECT_EQ(l->Caret(99).X, l->Caret(7).X);
}

TEST(TextLayout, IndexBei) {
  VARNEK_SCHRIFT(f, kDejaVu);
  const std::u16string text = u"aa bb cc dd\nee";
  const auto l = TextFormatierer().Formatiere(text, f, 10, 40, TextAusrichtung::Links);
  const auto& z = l->Zeilen();
  ASSERT_GE(z.size(), 3u);
  // Far left and right of the first line: its first and last caret stop; its right end is
  // the start of its last cluster, not the next line's first position.
  const double y0 = z[0].Oben() + 1;
  EXPECT_EQ(l->IndexBei({-kInf, y0}), 0);
  const std::int32_t rechts = l->IndexBei({kInf, y0});
  EXPECT_EQ(rechts, z[0].Beginn() + z[0].Anzahl() - 1);
  // Below the last line: a position on the last line.
  const std::int32_t unten = l->IndexBei({kInf, 1e9});
  EXPECT_EQ(unten, 14);
  // The line that ends in U+000A never answers the position after it.
  const auto& vor = z[z.size() - 2];
  EXPECT_EQ(l->IndexBei({kInf, vor.Oben() + 1}), vor.Beginn() + vor.Anzahl() - 1);
  EXPECT_EQ(l->IndexBei({std::nan(""), std::nan("")}), 0);
}

// Each line answers from its top to just above its bottom, the bottom itself belonging to the
// next line; above the first line is the first, past the last the last.
TEST(TextLayout, IndexBeiFindetDieZeileJedesPunkts) {
  VARNEK_SCHRIFT(f, kDejaVu);
  std::u16string text;
  for (int i = 0; i < 40; ++i) text += u"wort" + std::u16string(1, char16_t(u'a' + i % 26)) + u" ";
  const auto l = TextFormatierer().Formatiere(text, f, 10, 60, TextAusrichtung::Links);
  const auto& z = l->Zeilen();
  ASSERT_GE(z.size(), 10u);
  const auto zeileVon = [&](double y) { return l->ZeileVonCp(l->IndexBei({0, y})); };
  for (std::size_t i = 0; i < z.size(); ++i) {
    const double oben = z[i].Oben(), unten = z[i].Oben() + z[i].Hoehe();
    EXPECT_EQ(zeileVon(oben), std::int32_t(i)) << i;
    EXPECT_EQ(zeileVon((oben + unten) / 2), std::int32_t(i)) << i;
    EXPECT_EQ(zeileVon(std::nextafter(unten, oben)), std::int32_t(i)) << i;
    if (i + 1 < z.size()) {
      EXPECT_EQ(zeileVon(unten), std::int32_t(i + 1)) << i;
    }
  }
  EXPECT_EQ(zeileVon(-kInf), 0);
  EXPECT_EQ(zeileVon(-5), 0);
  EXPECT_EQ(zeileVon(kInf), std::int32_t(z.size()) - 1);
}

TEST(TextLayout, AuswahlUndZeilen) {
  VARNEK_SCHRIFT(f, kDejaVu);
  VARNEK_SCHRIFT(he, kHebraeisch);
  const std::u16string text = u"abc \u05D0\u05D1\u05D2 def";
  const auto l = TextFormatierer(Bibliothek()).Formatiere(text, f, 20, kInf, TextAusrichtung::Links);
  std::vector<ui::Rect> a, b, leer;
  l->Auswahl(7, 3, &a);
  l->Auswahl(3, 7, &b);
  EXPECT_EQ(a, b);
  l->Auswahl(4, 4, &leer);
  EXPECT_TRUE(leer.empty());
  // From inside the left-to-right word into the Hebrew word: pieces not adjacent.
  std::vector<ui::Rect> gemischt;
  l->Auswahl(2, 5, &gemischt);
  EXPECT_EQ(gemischt.size(), 2u);
  EXPECT_THROW(l->Auswahl(0, 1, nullptr), basis::ArgumentNullFehler);
  // Appends, never clears.
  l->Auswahl(0, 1, &gemischt);
  EXPECT_EQ(gemischt.size(), 3u);
  // Hard breaks add no rectangle.
  const auto zwei = TextFormatierer().Formatiere(u"a\nb", f, 20, kInf, TextAusrichtung::Links);
  std::vector<ui::Rect> r;
  zwei->Auswahl(0, 3, &r);
  EXPECT_EQ(r.size(), 2u);
  EXPECT_EQ(zwei->ZeileVonCp(0), 0);
  EXPECT_EQ(zwei->ZeileVonCp(1), 0);
  EXPECT_EQ(zwei->ZeileVonCp(2), 1);
  EXPECT_EQ(zwei->ZeileVonCp(3), 1);
}

TEST(TextLayout, AbfragenAllozierenNichts) {
  VARNEK_SCHRIFT(f, kDejaVu);
  const std::u16string text = u"abc \u05D0\u05D1\u05D2 def\nghi";
  const auto l = TextFormatierer(Bibliothek()).Formatiere(text, f, 20, 80, TextAusrichtung::Links);
  std::vector<ui::Rect> ziel;
  ziel.reserve(64);
  const long n = Zaehle([&] {
                   for (int i = 0; i <= 14; ++i) {
                     const ui::Rect c = l->Caret(i);
                     l->IndexBei({c.X, c.Y + 1});
                     l->ZeileVonCp(i);
                     l->Auswahl(0, i, &ziel);
                   }
                 }).Anforderungen;
  EXPECT_EQ(n, 0);
}

// ---- Drawing ----

TEST(TextZeichner, SpiegelnPinselUndRing) {
  VARNEK_SCHRIFT(f, kDejaVu);
  const TextAbschnitt a[] = {{1, f, 10, 5, std::nan(""), 0}, {1, f, 10, -1, std::nan(""), 0}};
  const auto l = TextFormatierer().Formatiere(u"ab", a, kInf, TextAusrichtung::Links, AbsatzForm{});
  ASSERT_EQ(l->Zeilen()[0].Laeufe().size(), 2u);
  const std::shared_ptr<const ui::Brush> pinsel[] = {std::make_shared<ui::SolidColorBrush>(ui::Color{255, 1, 0, 0}),
                                                     std::make_shared<ui::SolidColorBrush>(ui::Color{255, 2, 0, 0}),
                                                     std::make_shared<ui::SolidColorBrush>(ui::Color{255, 3, 0, 0})};
  ui::DrawingContext dc;
  auto liste = ui::DrawingList::CreateReusable();
  dc.Open(liste);
  TextZeichner::DrawTextLayout(&dc, pinsel, l.get(), {10, 0});
  dc.Close();
  ASSERT_EQ(liste->Commands().size(), 2u);
  EXPECT_EQ(liste->Commands()[0].Brush, pinsel[2]) << "Kennung 5 with three brushes";
  EXPECT_EQ(liste->Commands()[1].Brush, pinsel[0]) << "Kennung -1";
  // Mirrored: each line is mirrored back around itself.
  dc.SetGespiegelt(true);
  dc.Open(liste);
  TextZeichner::DrawTextLayout(&dc, pinsel[0], l.get(), {10, 0});
  dc.Close();
  ASSERT_EQ(liste->Commands().size(), 4u);
  EXPECT_EQ(liste->Commands()[0].Kind, ui::DrawingCommandKind::PushTransform);
  EXPECT_EQ(liste->Commands()[0].Transform.M11, -1);
  EXPECT_DOUBLE_EQ(liste->Commands()[0].Transform.OffsetX, 2 * 10 + l->Zeilen()[0].Breite());
  EXPECT_EQ(liste->Commands()[3].Kind, ui::DrawingCommandKind::Pop);
  dc.SetGespiegelt(false);
  // A line of infinite width is never mirrored.
  std::vector<TextZeile> zeilen;
  zeilen.emplace_back(std::vector<GlyphenLauf>{}, 0, 0, 8, 10, kInf, 0, 0, false);
  const TextLayout breit(std::move(zeilen), 0, 10, 0, {}, {}, {}, {true}, {}, {0}, {0});
  dc.SetGespiegelt(true);
  dc.Open(liste);
  TextZeichner::DrawTextLayout(&dc, pinsel[0], &breit, {0, 0});
  dc.Close();
  EXPECT_TRUE(liste->Commands().empty());
  dc.SetGespiegelt(false);
  EXPECT_THROW(TextZeichner::DrawTextLayout(nullptr, pinsel[0], l.get(), {}), basis::ArgumentNullFehler);
  EXPECT_THROW(TextZeichner::DrawTextLayout(&dc, std::shared_ptr<const ui::Brush>(), l.get(), {}),
               basis::ArgumentNullFehler);
  EXPECT_THROW(TextZeichner::DrawTextLayout(&dc, pinsel[0], nullptr, {}), basis::ArgumentNullFehler);
  // An empty brush list draws nothing.
  dc.Open(liste);
  TextZeichner::DrawTextLayout(&dc, std::span<const std::shared_ptr<const ui::Brush>>(), l.get(), {});
  dc.Close();
  EXPECT_TRUE(liste->Commands().empty());
}

TEST(TextZeichner, RingVonVierUndKeineAllokationBeimNeuzeichnen) {
  VARNEK_SCHRIFT(f, kDejaVu);
  const auto l = TextFormatierer().Formatiere(u"Hallo Welt\nzweite Zeile", f, 14, kInf, TextAusrichtung::Links);
  const GlyphenLauf& lauf = l->Zeilen()[0].Laeufe()[0];
  const auto erster = lauf.AlsGlyphRun({0, 0});
  EXPECT_EQ(lauf.AlsGlyphRun({0, 0}), erster);
  EXPECT_EQ(lauf.AlsGlyphRun({std::nan(""), 1}), lauf.AlsGlyphRun({std::nan(""), 1})) << "NaN equals NaN";
  for (double x : {1.0, 2.0, 3.0}) lauf.AlsGlyphRun({x, 0});
  EXPECT_NE(lauf.AlsGlyphRun({0, 0}), erster) << "the fifth origin replaced the first slot";
  EXPECT_EQ(erster->Count(), static_cast<std::int32_t>(lauf.Glyphen().size()));

  const auto pinsel = std::make_shared<ui::SolidColorBrush>(ui::Color{255, 0, 0, 0});
  ui::DrawingContext dc;
  auto liste = ui::DrawingList::CreateReusable();
  const auto zeichne = [&] {
    dc.Open(liste);
    TextZeichner::DrawTextLayout(&dc, pinsel, l.get(), {5, 7});
    dc.Close();
  };
  zeichne();
  const auto vorher = liste->Commands()[0].GlyphRun;
  EXPECT_EQ(Zaehle(zeichne).Anforderungen, 0);
  EXPECT_EQ(liste->Commands()[0].GlyphRun, vorher) << "the very same glyph run";
}

// A layout made again after a change draws its unchanged lines with the old layout's glyph runs
// and every other line with runs of its own glyphs.
TEST(TextLayout, TeileZeichnungNurGleicherLaeufe) {
  VARNEK_SCHRIFT(f, kDejaVu);
  const std::u16string basis = u"Zeile eins\nZeile zwei\nDrei";
  struct Fall {
    const char* name;
    std::u16string text;
    double groesse;
    std::vector<bool> geteilt;  // per line of the new layout
  } faelle[] = {
      {"gleicher Text", basis, 14, {true, true, true}},
      {"am Ende getippt", basis + u"x", 14, {true, true, false}},
      {"Zeile davor eingefuegt", u"neu\n" + basis, 14, {false, false, false, false}},
      {"andere Groesse", basis, 15, {false, false, false}},
  };
  for (const auto& fall : faelle) {
    const auto alt = TextFormatierer().Formatiere(basis, f, 14, kInf, TextAusrichtung::Links);
    ui::DrawingContext dc;
    const auto pinsel = std::make_shared<ui::SolidColorBrush>(ui::Color{255, 0, 0, 0});
    TextZeichner::DrawTextLayout(&dc, pinsel, alt.get(), {});
    dc.Close();
    const auto neu = TextFormatierer().Formatiere(fall.text, f, fall.groesse, kInf, TextAusrichtung::Links);
    neu->TeileZeichnung(*alt);
    ASSERT_EQ(neu->Zeilen().size(), fall.geteilt.size()) << fall.name;
    for (std::size_t i = 0; i < neu->Zeilen().size(); ++i) {
      const TextZeile& zeile = neu->Zeilen()[i];
      ASSERT_EQ(zeile.Laeufe().size(), 1u) << fall.name;
      const GlyphenLauf& lauf = zeile.Laeufe()[0];
      const ui::Point ursprung{zeile.X() + lauf.X(), zeile.Grundlinie()};
      const auto gezeichnet = lauf.AlsGlyphRun(ursprung);
      const auto vorher = i < alt->Zeilen().size() ? alt->Zeilen()[i].Laeufe()[0].AlsGlyphRun(ursprung) : nullptr;
      EXPECT_EQ(gezeichnet == vorher, fall.geteilt[i]) << fall.name << ", Zeile " << i;
      EXPECT_EQ(gezeichnet->EmSize(), fall.groesse) << fall.name;
      EXPECT_TRUE(std::equal(lauf.Glyphen().begin(), lauf.Glyphen().end(), gezeichnet->Glyphs().begin(),
                             gezeichnet->Glyphs().end()))
          << fall.name << ", Zeile " << i;
      EXPECT_TRUE(std::equal(lauf.Positionen().begin(), lauf.Positionen().end(), gezeichnet->Positions().begin(),
                             gezeichnet->Positions().end()))
          << fall.name << ", Zeile " << i;
    }
  }
}

// ---- Invariants over a small corpus ----

TEST(TextLayout, InvariantenDesKorpus) {
  VARNEK_SCHRIFT(f, kDejaVu);
  const std::u16string korpus[] = {
      u"The quick brown fox jumps over the lazy dog, again and again.",
      u"\u0645\u0631\u062D\u0628\u0627 Hello 123 \u0628\u0627\u0644\u0639\u0627\u0644\u0645 456!",
      u"\u05E9\u05DC\u05D5\u05DD \u05E2\u05D5\u05DC\u05DD, \u05DE\u05D4 \u05E9\u05DC\u05D5\u05DE\u05DA?",
      u"\u0928\u092E\u0938\u094D\u0924\u0947 \u0926\u0941\u0928\u093F\u092F\u093E \u0915\u094D\u0937\u093F",
      u"\u0E2A\u0E27\u0E31\u0E2A\u0E14\u0E35\u0E0A\u0E32\u0E27\u0E42\u0E25\u0E01 \u0E04\u0E23\u0E31\u0E1A",
      u"ok \U0001F469\u200D\U0001F469\u200D\U0001F467 family \U0001F44D\U0001F3FD!",
      u"first\r\nsecond line\r\n\r\nlast   ",
      u"fi ffi office \u200B zero\u00ADwidth e\u0301e\u0301",
  };
  const TextFormatierer t(Bibliothek());
  for (const auto& text : korpus) {
    for (double w : {0.0, 25.0, 80.0, 200.0, kInf}) {
      for (auto a :
           {TextAusrichtung::Links, TextAusrichtung::Mitte, TextAusrichtung::Ende, TextAusrichtung::Blocksatz}) {
        SCOPED_TRACE(testing::Message() << "Text " << (&text - korpus) << " Breite " << w << " Ausrichtung "
                                        << static_cast<int>(a));
        const auto l = t.Formatiere(text, f, 16, w, a);
        PruefeInvarianten(*l, text, w, true);
      }
    }
  }
}

}  // namespace
}  // namespace varnek::text

namespace varnek::text {
namespace {

TEST(TextLayout, LaeufeEinerZeileTeilenIhrenGlyphenblock) {
  VARNEK_SCHRIFT(f, kDejaVu);
  const auto zeile = [](int paare) {
    std::u16string t;
    for (int i = 0; i < paare; ++i) t += u"ab \u05D0\u05D1 ";
    return t;
  };
  const TextFormatierer formatierer;
  const auto wenige = zeile(10), viele = zeile(40);
  formatierer.Formatiere(viele, f, 16, kInf, TextAusrichtung::Links);  // warm the shaping cache
  std::shared_ptr<const TextLayout> a, b;
  const long w = Zaehle([&] { a = formatierer.Formatiere(wenige, f, 16, kInf, TextAusrichtung::Links); }).Anforderungen;
  const long v = Zaehle([&] { b = formatierer.Formatiere(viele, f, 16, kInf, TextAusrichtung::Links); }).Anforderungen;
  ASSERT_EQ(b->Zeilen().size(), 1u);
  EXPECT_GE(b->Zeilen()[0].Laeufe().size(), 80u);
  // 60 more runs on the line cost no allocations of their own (the list of measured runs grows)
  EXPECT_LT(v - w, 10) << w << " against " << v;
}

TEST(TextLayout, Glyphenblock) {
  Glyphenblock block(2);
  block.Anhaengen(7, {1, 2}, 0);
  block.Anhaengen(8, {3, 4}, 1);
  EXPECT_THROW(block.Anhaengen(9, {5, 6}, 2), basis::OperationFehler);
  auto geteilt = std::make_shared<const Glyphenblock>(1);
  const GlyphenLauf leer(nullptr, 10, geteilt, 0, 0, 0, 0, 0);
  EXPECT_TRUE(leer.Glyphen().empty());
  EXPECT_THROW(GlyphenLauf(nullptr, 10, std::make_shared<const Glyphenblock>(0), 0, 1, 0, 0, 0), basis::BereichFehler);
  EXPECT_THROW(GlyphenLauf(nullptr, 10, {1, 2}, {{0, 0}}, {0, 0}, 0, 0, 0), basis::ArgumentFehler);
  const GlyphenLauf lauf(nullptr, 10, {1, 2}, {{0, 0}, {5, 1}}, {0, 1}, 0, 9, 0);
  ASSERT_EQ(lauf.Glyphen().size(), 2u);
  EXPECT_EQ(lauf.Glyphen()[1], 2);
  EXPECT_EQ(lauf.Positionen()[1].X, 5);
  EXPECT_EQ(lauf.Cluster()[1], 1);
}

}  // namespace
}  // namespace varnek::text
