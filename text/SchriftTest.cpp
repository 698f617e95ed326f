/*
 * Checks a face from its bytes to its glyphs: loading single files and collections, style and line
 * metrics, outlines and their bounded cache, and shaping with its remembered results. The sample
 * fonts come from Probe as bytes or from Lade as ready faces, and are addressed by glyph index.
 * Outlines are compared as text through Pfadtext. Where a result should come from a cache, the
 * tests compare pointers rather than contents, so a rebuilt but equal result would fail.
 */
#include "text/Schrift.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "basis/Fehler.h"
#include "basis/testhilfe/ErwarteFehler.h"
#include "fonts/testhilfe/TestHilfen.h"
#include "text/shaping/TextShaper.h"
#include "text/testhilfe/Schriftproben.h"

namespace varnek::text {
namespace {

using basis::test::ErwarteFehler;

using namespace schriftproben;
using testhilfe::Lade;
using testhilfe::Probe;

// A plain file counts as one face and accepts index 0 alone. In a collection of three, the indices
// 3 and -1 lie just outside either end. The two kinds of file report a bad index with different
// messages.
TEST(SchriftLaden, EinzelneSchriftUndSammlung) {
  auto grund = Probe(kGrund);
  auto schrift = Schrift::Laden(grund, 0);
  EXPECT_EQ(schrift->Familie(), u"Probe");
  EXPECT_EQ(schrift->Schnitt(), u"Regular");
  EXPECT_EQ(schrift->EinheitenJeEm(), 1000);
  EXPECT_EQ(ErwarteFehler<basis::DatenFehler>([&] { Schrift::Laden(grund, 1); }),
            "Die Datei ist keine Sammlung; Schrift Nummer 1 gibt es nicht.");
  EXPECT_EQ(ErwarteFehler<basis::DatenFehler>([&] { Schrift::Laden(grund, -1); }),
            "Die Datei ist keine Sammlung; Schrift Nummer -1 gibt es nicht.");

  auto sammlung = Probe(kSammlung3);
  EXPECT_TRUE(Schrift::IstSammlung(sammlung.Span()));
  EXPECT_FALSE(Schrift::IstSammlung(grund.Span()));
  EXPECT_EQ(Schrift::AnzahlInSammlung(sammlung.Span()), 3);
  EXPECT_EQ(Schrift::AnzahlInSammlung(grund.Span()), 1);
  EXPECT_EQ(Schrift::Laden(sammlung, 0)->Familie(), u"Erste");
  EXPECT_EQ(Schrift::Laden(sammlung, 2)->Familie(), u"Dritte");
  // The damaged middle face fails on its own.
  EXPECT_THROW(Schrift::Laden(sammlung, 1), basis::DatenFehler);
  for (std::int32_t index : {3, -1}) {
    SCOPED_TRACE(index);
    EXPECT_EQ(ErwarteFehler<basis::DatenFehler>([&] { Schrift::Laden(sammlung, index); }),
              "Die Sammlung enthält keine Schrift Nummer " + std::to_string(index) + ".");
  }
}

// The header is twelve bytes, followed by four for each face. The cases sit at the edges of the
// accepted range: counts 0 and 257 fail while 256 passes, and three faces need 24 bytes, so 23 are
// too few.
TEST(SchriftLaden, KopfDerSammlung) {
  auto kopf = [](std::uint32_t anzahl, std::size_t laenge) {
    std::vector<std::uint8_t> d(laenge, 0);
    const char tag[] = "ttcf";
    std::copy(tag, tag + 4, d.begin());
    if (laenge >= 12)
      for (int i = 0; i < 4; ++i) d[8 + i] = static_cast<std::uint8_t>(anzahl >> (24 - 8 * i));
    return d;
  };
  const std::string ungueltig = "Die Schriftsammlung nennt eine ungültige Zahl von Schriften.";
  struct Fall {
    const char* name;
    std::vector<std::uint8_t> bytes;
    std::string meldung;
  } faelle[] = {
      {"11 Bytes", kopf(0, 11), "Der Kopf der Schriftsammlung ist abgeschnitten."},
      {"0 Schriften", kopf(0, 64), ungueltig},
      {"257 Schriften", kopf(257, 12 + 4 * 257), ungueltig},
      {"Tabelle zu kurz", kopf(3, 12 + 4 * 3 - 1), ungueltig},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    EXPECT_EQ(ErwarteFehler<basis::DatenFehler>([&] { Schrift::AnzahlInSammlung(f.bytes); }), f.meldung);
    // Loading must fail with the same message as counting, even for index 0.
    EXPECT_EQ(ErwarteFehler<basis::DatenFehler>([&] { Schrift::Laden(basis::Bytespeicher(f.bytes), 0); }), f.meldung);
  }
  // The face offsets are all zero here; counting does not follow them.
  EXPECT_EQ(Schrift::AnzahlInSammlung(kopf(256, 12 + 4 * 256)), 256);
  // Three bytes cannot hold the whole tag, so this is no damaged collection but a single file.
  EXPECT_EQ(Schrift::AnzahlInSammlung(std::vector<std::uint8_t>{'t', 't', 'c'}), 1);
}

// The caller's bytes leave scope before the outline is first asked for, so the face must keep its
// own hold on them.
TEST(SchriftLaden, HaeltDieBytesAmLeben) {
  std::shared_ptr<Schrift> schrift;
  {
    auto bytes = Probe(kGrund);
    schrift = Schrift::Laden(bytes, 0);
  }
  std::shared_ptr<const ui::PathGeometry> umriss;
  EXPECT_TRUE(schrift->TryGetGlyphOutline(2, umriss));
}

TEST(SchriftMasse, GewichtBreiteKursivUndZeilen) {
  struct Fall {
    const char* name;
    std::shared_ptr<Schrift> schrift;
    std::int32_t gewicht, breite;
    bool kursiv;
    double zeilenabstand;
  } faelle[] = {
      {"Grund", Lade(kGrund), 400, 5, false, 0},
      {"Gewicht 7", Lade(kGewicht7), 700, 5, false, 0},
      {"Gewicht 0", Lade(kGewicht0), 400, 5, false, 0},
      {"Gewicht 1200", Lade(kGewicht1200), 400, 5, false, 0},
      {"Breite 3", Lade(kBreite3), 400, 3, false, 0},
      {"Breite 12", Lade(kBreite12), 400, 5, false, 0},
      {"nur OBLIQUE", Lade(kSchraeg), 400, 5, true, 0},
      {"ITALIC", Lade(kKursiv), 400, 5, true, 0},
      {"ohne OS/2", Lade(kOhneOs2), 400, 5, true, 0},
      // 60 bytes: weight and width are read, fsSelection is not (macStyle is 0).
      {"OS/2 von 60 Bytes", Lade(kKurzesOs2), 300, 7, false, 0},
      {"OS/2 von 5 Bytes", Lade(kWinzigesOs2), 400, 5, true, 0},
      {"negativer lineGap", Lade(kLueckeNegativ), 400, 5, false, 0},
      {"lineGap 100", Lade(kLuecke), 400, 5, false, 0.1},
  };
  // The samples have 1000 units per em, so a line gap of 100 gives 0.1, and a negative gap counts
  // as 0. Weight ends at byte 6 of OS/2, so a table of 5 bytes falls back to 400 and width 5, as a
  // missing one does.
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    EXPECT_EQ(f.schrift->Gewicht(), f.gewicht);
    EXPECT_EQ(f.schrift->Breite(), f.breite);
    EXPECT_EQ(f.schrift->Kursiv(), f.kursiv);
    EXPECT_DOUBLE_EQ(f.schrift->Zeilenabstand(), f.zeilenabstand);
    EXPECT_DOUBLE_EQ(f.schrift->Oberlaenge(), 0.8);
    EXPECT_DOUBLE_EQ(f.schrift->Unterlaenge(), -0.2);
    EXPECT_TRUE(f.schrift->GetAchswerte().empty());
    EXPECT_EQ(f.schrift->Basis(), nullptr);
  }
}

// Writes a path as letters and points, such as "M 0,0 L 10,0 Z ". One counter walks the points
// across all verbs, so each case must take exactly as many as its verb owns. Coordinates are cut
// to whole numbers, and a blank follows each item, the last included.
std::string Pfadtext(const ui::PathGeometry& g) {
  std::string s;
  std::size_t p = 0;
  auto punkt = [&] {
    auto q = g.Points()[p++];
    s += std::to_string(static_cast<int>(q.X)) + "," + std::to_string(static_cast<int>(q.Y)) + " ";
  };
  for (auto v : g.Verbs()) {
    switch (v) {
      case ui::PathVerb::MoveTo:
        s += "M ";
        punkt();
        break;
      case ui::PathVerb::LineTo:
        s += "L ";
        punkt();
        break;
      case ui::PathVerb::QuadraticTo:
        s += "Q ";
        punkt();
        punkt();
        break;
      case ui::PathVerb::CubicTo:
        s += "C ";
        punkt();
        punkt();
        punkt();
        break;
      case ui::PathVerb::Close: s += "Z "; break;
    }
  }
  return s;
}

TEST(SchriftUmriss, GlyphenKastenUndNichts) {
  auto schrift = Lade(kGrund);
  std::shared_ptr<const ui::PathGeometry> umriss;
  // Glyph order: .notdef, space, A, O, hohl, zwei.
  ASSERT_TRUE(schrift->TryGetGlyphOutline(2, umriss));
  EXPECT_EQ(Pfadtext(*umriss), "M 100,0 L 100,700 L 500,700 L 500,0 L 100,0 Z ");
  EXPECT_EQ(umriss->FillRule(), ui::FillRule::Nonzero);
  std::shared_ptr<const ui::PathGeometry> wieder;
  ASSERT_TRUE(schrift->TryGetGlyphOutline(2, wieder));
  // The same object, not merely an equal one: the second call is answered from the cache.
  EXPECT_EQ(wieder, umriss);

  // Quadratic segments stay quadratic, the implied on-curve point included.
  ASSERT_TRUE(schrift->TryGetGlyphOutline(3, umriss));
  // Each end point lies halfway between its neighbouring control points: 0,350 between 0,0 and
  // 0,700, and 150,700 between 0,700 and 300,700.
  EXPECT_EQ(Pfadtext(*umriss),
            "M 300,0 Q 0,0 0,350 Q 0,700 150,700 Q 300,700 450,700 "
            "Q 600,700 600,350 Q 600,0 300,0 Z ");
  ASSERT_TRUE(schrift->TryGetGlyphOutline(5, umriss));
  EXPECT_EQ(Pfadtext(*umriss), "M 0,0 L 0,100 L 100,100 L 0,0 Z M 200,0 L 300,100 L 300,0 L 200,0 Z ");

  // Glyphs 1 and 4 exist but have no outline; 6 is the first index past the end.
  for (std::int32_t glyph : {1, 4, 6, -1, 1 << 30}) {
    SCOPED_TRACE(glyph);
    // Cleared first, so the check below shows that a miss writes the shared empty geometry rather
    // than leaving the argument alone.
    umriss = nullptr;
    EXPECT_FALSE(schrift->TryGetGlyphOutline(glyph, umriss));
    EXPECT_EQ(umriss, Schrift::LeereGeometrie());
  }
  EXPECT_TRUE(Schrift::LeereGeometrie()->Verbs().empty());
}

// Advance 600 gives r = 600 - 50 = 550. Advance 300 is raised to 500 and gives 450. The inner edge
// lies another 50 further in.
TEST(SchriftUmriss, KastenFuerDieFehlendeGlyphe) {
  // u = 1000, c = 50, d = 700; r = max(500, advance) - 50.
  struct Fall {
    const char* name;
    std::shared_ptr<Schrift> schrift;
    int r;
  } faelle[] = {{"Vorschub 600", Lade(kGrund), 550}, {"Vorschub 300", Lade(kSchmaleNotdef), 450}};
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    std::shared_ptr<const ui::PathGeometry> kasten;
    ASSERT_TRUE(f.schrift->TryGetGlyphOutline(0, kasten));
    const std::string r = std::to_string(f.r), innen = std::to_string(f.r - 50);
    EXPECT_EQ(Pfadtext(*kasten), "M 50,0 L 50,700 L " + r + ",700 L " + r + ",0 Z M 100,50 L " + innen + ",50 L " +
                                     innen + ",650 L 100,650 Z ");
    // The inner rectangle runs against the outer one, so the middle is a hole; x = 70 lies in the
    // frame between 50 and 100.
    EXPECT_FALSE(kasten->Contains({f.r / 2.0, 350}));
    EXPECT_TRUE(kasten->Contains({70, 350}));
  }
}

// A hostile font's glyphs take megabytes each; the cache lets the oldest go at its bound.
TEST(SchriftUmriss, SpeicherBleibtUnterDerGrenze) {
  auto schrift = Schrift::Laden(basis::Bytespeicher(fonts::test::GlyfSchrift(
                                    std::vector<fonts::test::Bytes>(300, fonts::test::VielePunkte(20000)))),
                                0);
  // Weak pointers watch the outlines without keeping them alive. The strong pointer in the loop
  // ends with each pass for the same reason.
  std::vector<std::weak_ptr<const ui::PathGeometry>> gesehen;
  for (std::int32_t g = 0; g < 300; ++g) {
    std::shared_ptr<const ui::PathGeometry> umriss;
    ASSERT_TRUE(schrift->TryGetGlyphOutline(g, umriss));
    ASSERT_EQ(umriss->Points().size(), 20001u);
    gesehen.push_back(umriss);
    ASSERT_LE(schrift->Umrissbytes(), Schrift::kUmrissBytes);
  }
  // Only the cache holds the outlines: what it let go is freed.
  std::size_t lebend = 0;
  for (const auto& w : gesehen) lebend += !w.expired();
  // Guards against a cache that keeps its bound by throwing nearly everything away.
  EXPECT_GT(lebend, 50u);
  EXPECT_LE(lebend * 20001 * sizeof(ui::Point), Schrift::kUmrissBytes);
  // What went is exactly the oldest run: with 100 alive, glyphs 0 to 199 are gone and 200 to 299
  // remain.
  for (std::size_t g = 0; g < 300; ++g) EXPECT_EQ(gesehen[g].expired(), g < 300 - lebend) << g;

  // A hit makes a glyph the newest: five more outlines pass over it.
  const std::size_t aeltester = 300 - lebend;
  std::shared_ptr<const ui::PathGeometry> umriss;
  // Counting from the oldest survivor, the hit moves +3 to the newest end. Glyphs 0 to 4 were
  // dropped and are built anew, and each pushes one out: +0, +1, +2, +4, +5. So +5 is gone and +6
  // is now the oldest.
  ASSERT_TRUE(schrift->TryGetGlyphOutline(static_cast<std::int32_t>(aeltester + 3), umriss));
  // A strong pointer left here would keep the outline alive and hide whether the cache still holds
  // it.
  umriss.reset();
  for (std::int32_t g = 0; g < 5; ++g) ASSERT_TRUE(schrift->TryGetGlyphOutline(g, umriss));
  umriss.reset();
  EXPECT_FALSE(gesehen[aeltester + 3].expired());
  EXPECT_TRUE(gesehen[aeltester + 5].expired());
  EXPECT_FALSE(gesehen[aeltester + 6].expired());
  EXPECT_EQ(schrift->Umrissmeldung(), "");
}

// Segments and closes outside a figure leave no trace, whether before the first MoveTo or after a
// Close. The last figure is still open when Baue is called and comes out closed.
TEST(UmrissSammler, SegmenteNurInEinerFigur) {
  UmrissSammler s;
  s.LineTo(1, 1);
  s.QuadraticTo(1, 1, 2, 2);
  s.CubicTo(1, 1, 2, 2, 3, 3);
  s.Close();
  EXPECT_FALSE(s.FigurBegonnen());
  s.MoveTo(0, 0);
  s.LineTo(10, 0);
  s.MoveTo(20, 0);  // closes the first figure
  s.QuadraticTo(25, 5, 30, 0);
  s.Close();
  s.LineTo(99, 99);  // after the close: ignored
  s.Close();
  s.MoveTo(40, 0);
  s.CubicTo(41, 1, 42, 1, 43, 0);
  EXPECT_TRUE(s.FigurBegonnen());
  EXPECT_EQ(Pfadtext(*s.Baue()), "M 0,0 L 10,0 Z M 20,0 Q 25,5 30,0 Z M 40,0 C 41,1 42,1 43,0 Z ");
}

TEST(SchriftZeichnen, KannZeichnen) {
  auto schrift = Lade(kGrund);
  struct Fall {
    char32_t codepoint;
    bool erwartet;
  } faelle[] = {
      {U'A', true},      {U'O', true}, {U' ', true},  // a space without outline
      {0x200B, true},                                 // a format character without outline
      {U'B', false},                                  // a letter mapped to a glyph without outline
      {U'C', false},                                  // mapped to glyph 0
      {U'D', false},                                  // not mapped
      {0xD800, false},                                // not a scalar value
      {0x110000, false},
  };
  for (auto f : faelle) {
    SCOPED_TRACE(static_cast<std::uint32_t>(f.codepoint));
    EXPECT_EQ(schrift->KannZeichnen(f.codepoint), f.erwartet);
  }
}

// Copies the glyphs out of the shared result, so that lists are compared by content and not by
// pointer.
std::vector<ShapedGlyph> Glyphen(const Glyphenfolge& g) { return *g; }

// The second argument is the direction, 0 left to right and 1 right to left. It is part of what a
// result is remembered under, so the same text has one result for each.
TEST(SchriftFormen, GemerktJeRichtung) {
  auto schrift = Lade(kGrund);
  const std::u32string text = U"AO";
  auto ltr = schrift->Forme(text, 0);
  ASSERT_EQ(ltr->size(), 2u);
  EXPECT_EQ((*ltr)[0].Glyph, 2);
  EXPECT_EQ((*ltr)[1].Glyph, 3);
  EXPECT_EQ(schrift->Forme(text, 0), ltr);
  auto rtl = schrift->Forme(text, 1);
  EXPECT_NE(rtl, ltr);
  EXPECT_EQ(schrift->Forme(text, 1), rtl);

  // Hebrew alef and bet, right to left: visual order, clusters of the logical indices.
  auto hebraeisch = schrift->Forme(std::u32string(U"\u05D0\u05D1"), 1);
  ASSERT_EQ(hebraeisch->size(), 2u);
  EXPECT_EQ((*hebraeisch)[0].Glyph, 3);
  EXPECT_EQ((*hebraeisch)[0].Cluster, 1);
  EXPECT_EQ((*hebraeisch)[1].Glyph, 2);

  // Empty text gives an empty list, not a null pointer, and is remembered too.
  auto leer = schrift->Forme(std::u32string(), 0);
  EXPECT_TRUE(leer->empty());
  EXPECT_EQ(schrift->Forme(std::u32string(), 0), leer);
}

// The bound is 512 characters, which still fits. The first result stays held in a while the text
// is shaped again, so the new list cannot reuse its address and pass for the same one.
TEST(SchriftFormen, LangeLaeufeWerdenNichtGemerkt) {
  auto schrift = Lade(kGrund);
  const std::u32string lang(513, U'A'), passt(512, U'A');
  auto a = schrift->Forme(lang, 0);
  EXPECT_EQ(a->size(), 513u);
  EXPECT_NE(schrift->Forme(lang, 0), a);
  auto b = schrift->Forme(passt, 0);
  EXPECT_EQ(schrift->Forme(passt, 0), b);
}

TEST(SchriftFormen, NominaleGlyphenWennDerFormerScheitert) {
  auto schrift = Lade(kGposKaputt);
  // Advances: 500 + 10 x glyph index (tools/testschriften.py); .notdef 600.
  const std::u32string text = U"AOZ";
  // The shaper itself refuses the font.
  EXPECT_THROW(TextShaper::ShapeVisual(std::span<const char32_t>(text), schrift->Font(), 0, true), basis::DatenFehler);
  auto ltr = Glyphen(schrift->Forme(text, 0));
  // Each entry is glyph, advance, two zero offsets and cluster: A is glyph 2 and advances 500 + 10
  // x 2 = 520.
  std::vector<ShapedGlyph> erwartet = {{2, 520, 0, 0, 0}, {3, 530, 0, 0, 1}, {5, 550, 0, 0, 2}};
  EXPECT_EQ(ltr, erwartet);
  // Right to left the nominal glyphs come in visual order too: reversed, clusters kept.
  auto rtl = Glyphen(schrift->Forme(std::u32string(U"\u05D0\u05D1"), 1));
  std::vector<ShapedGlyph> umgekehrt = {{3, 530, 0, 0, 1}, {2, 520, 0, 0, 0}};
  EXPECT_EQ(rtl, umgekehrt);
  // The fallback is remembered like any result.
  EXPECT_EQ(schrift->Forme(text, 0), schrift->Forme(text, 0));
}

}  // namespace
}  // namespace varnek::text
