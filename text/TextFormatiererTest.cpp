#include "text/TextFormatierer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "basis/Fehler.h"
#include "text/testhilfe/Layoutproben.h"
#include "text/unicode/BidiAlgorithm.h"

namespace varnek::text {
namespace {

using namespace layoutproben;
constexpr double kInf = std::numeric_limits<double>::infinity();
const double kNaN = std::nan("");

TextAbschnitt Abschnitt(std::int32_t laenge, std::shared_ptr<const Schrift> s, double groesse,
                        std::int32_t kennung = 0) {
  return {laenge, std::move(s), groesse, kennung, std::nan(""), 0};
}

double Zeilenhoehe(const Schrift& s, double groesse) {
  return (s.Zeilenabstand() + s.Oberlaenge() - s.Unterlaenge()) * groesse;
}

TEST(TextFormatierer, PrueftInDieserReihenfolgeMitDenMeldungen) {
  VARNEK_SCHRIFT(f, kDejaVu);
  const TextFormatierer t;
  const std::u16string text = u"abc";
  const auto gut = Abschnitt(3, f, 12);
  struct Fall {
    const char* name;
    std::function<void()> ruf;
    const char* art;
    const char* parameter;
    const char* nachricht;
  } faelle[] = {
      {"text null (ein Abschnitt)",
       [&] { t.Formatiere(static_cast<const std::u16string*>(nullptr), f, 12, 100, TextAusrichtung::Links); },
       "ArgumentNullFehler", "text", nullptr},
      {"schrift null", [&] { t.Formatiere(&text, nullptr, 12, 100, TextAusrichtung::Links); }, "ArgumentNullFehler",
       "schrift", nullptr},
      {"groesse 0", [&] { t.Formatiere(&text, f, 0, 100, TextAusrichtung::Links); }, "BereichFehler", "groesse",
       "Die Grösse muss grösser als 0 und höchstens 1e6 sein."},
      {"groesse NaN", [&] { t.Formatiere(&text, f, kNaN, 100, TextAusrichtung::Links); }, "BereichFehler", "groesse",
       "Die Grösse muss grösser als 0 und höchstens 1e6 sein."},
      {"groesse über 1e6", [&] { t.Formatiere(&text, f, 1e6 + 1, 100, TextAusrichtung::Links); }, "BereichFehler",
       "groesse", "Die Grösse muss grösser als 0 und höchstens 1e6 sein."},
      {"text null vor der Form",
       [&] {
         AbsatzForm form;
         form.Einzug = kInf;
         t.Formatiere(static_cast<const std::u16string*>(nullptr), std::span(&gut, 1), 100, TextAusrichtung::Links,
                      form);
       },
       "ArgumentNullFehler", "text", nullptr},
      {"Einzug unendlich vor der Zeilenhöhe",
       [&] {
         AbsatzForm form;
         form.Einzug = kInf;
         form.Zeilenhoehe = -1;
         t.Formatiere(&text, std::span(&gut, 1), 100, TextAusrichtung::Links, form);
       },
       "BereichFehler", "form", "Der Einzug muss endlich sein."},
      {"Zeilenhöhe negativ vor den Abschnitten",
       [&] {
         AbsatzForm form;
         form.Zeilenhoehe = -1;
         t.Formatiere(&text, std::span<const TextAbschnitt>(), 100, TextAusrichtung::Links, form);
       },
       "BereichFehler", "form", "Die Zeilenhöhe muss 0 (aus der Schrift) bis 1e6 sein."},
      {"Zeilenhöhe unendlich",
       [&] {
         AbsatzForm form;
         form.Zeilenhoehe = kInf;
         t.Formatiere(&text, std::span(&gut, 1), 100, TextAusrichtung::Links, form);
       },
       "BereichFehler", "form", "Die Zeilenhöhe muss 0 (aus der Schrift) bis 1e6 sein."},
      {"kein Abschnitt vor maxBreite NaN",
       [&] { t.Formatiere(&text, std::span<const TextAbschnitt>(), kNaN, TextAusrichtung::Links, AbsatzForm{}); },
       "ArgumentFehler", "abschnitte", "Es braucht mindestens einen Abschnitt."},
      {"Abschnitt ohne Schrift vor negativer Länge",
       [&] {
         const TextAbschnitt a[] = {gut, {-1, nullptr, 12, 0, kNaN, 0}};
         t.Formatiere(&text, a, 100, TextAusrichtung::Links, AbsatzForm{});
       },
       "ArgumentNullFehler", "abschnitte", "Ein Abschnitt hat keine Schrift."},
      {"negative Länge vor der Grösse",
       [&] {
         const TextAbschnitt a[] = {{-1, f, 0, 0, kNaN, 0}};
         t.Formatiere(&text, a, 100, TextAusrichtung::Links, AbsatzForm{});
       },
       "BereichFehler", "abschnitte", "Eine Abschnittslänge ist negativ."},
      {"Grösse eines Abschnitts vor dem Objekt",
       [&] {
         const TextAbschnitt a[] = {{1, f, 0, 0, -1, 0}};
         t.Formatiere(&text, a, 100, TextAusrichtung::Links, AbsatzForm{});
       },
       "BereichFehler", "abschnitte", "Die Grösse muss grösser als 0 und höchstens 1e6 sein."},
      {"Objektbreite unendlich",
       [&] {
         const TextAbschnitt a[] = {{1, f, 10, 0, kInf, 0}};
         t.Formatiere(&text, a, 100, TextAusrichtung::Links, AbsatzForm{});
       },
       "BereichFehler", "abschnitte", "Breite und Höhe eines Objekts müssen 0 bis 1e6 sein."},
      {"Objekthöhe NaN",
       [&] {
         const TextAbschnitt a[] = {{1, f, 10, 0, 5, kNaN}};
         t.Formatiere(&text, a, 100, TextAusrichtung::Links, AbsatzForm{});
       },
       "BereichFehler", "abschnitte", "Breite und Höhe eines Objekts müssen 0 bis 1e6 sein."},
      {"Objektbreite über 1e6 vor maxBreite",
       [&] {
         const TextAbschnitt a[] = {{1, f, 10, 0, 2e6, 0}};
         t.Formatiere(&text, a, kNaN, TextAusrichtung::Links, AbsatzForm{});
       },
       "BereichFehler", "abschnitte", "Breite und Höhe eines Objekts müssen 0 bis 1e6 sein."},
      {"maxBreite NaN", [&] { t.Formatiere(&text, f, 12, kNaN, TextAusrichtung::Links); }, "BereichFehler", "maxBreite",
       "Die Breite darf nicht NaN sein."},
  };
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(fall.name);
    try {
      fall.ruf();
      ADD_FAILURE() << "kein Fehler";
    } catch (const basis::ArgumentFehler& e) {
      EXPECT_EQ(basis::Fehlerkurzname(e), fall.art);
      EXPECT_EQ(e.Parameter(), fall.parameter);
      if (fall.nachricht) {
        EXPECT_EQ(e.Nachricht(), fall.nachricht);
      }
    }
  }
  // NaN line height and NaN object width pass.
  AbsatzForm form;
  form.Zeilenhoehe = kNaN;
  EXPECT_NO_THROW(t.Formatiere(&text, std::span(&gut, 1), 100, TextAusrichtung::Links, form));
}

TEST(TextAbschnitt, GleichheitHashUndText) {
  VARNEK_SCHRIFT(f, kDejaVu);
  const TextAbschnitt a = Abschnitt(3, f, 12, 7);
  TextAbschnitt b = a;
  EXPECT_EQ(a, b) << "NaN object widths are equal";
  EXPECT_EQ(std::hash<TextAbschnitt>{}(a), std::hash<TextAbschnitt>{}(b));
  EXPECT_FALSE(a.IstObjekt());
  b.ObjektBreite = 4;
  EXPECT_TRUE(b.IstObjekt());
  EXPECT_NE(a, b);
  TextAbschnitt c = a;
  c.Schrift = Lade(kNoto);
  EXPECT_NE(a, c) << "faces by reference";
  EXPECT_EQ(a.Text(),
            "TextAbschnitt { Laenge = 3, Schrift = Schrift, Groesse = 12, Kennung = 7, ObjektBreite = NaN, "
            "ObjektHoehe = 0, IstObjekt = False }");
}

TEST(TextFormatierer, LeererTextIstEineLeereZeile) {
  VARNEK_SCHRIFT(f, kDejaVu);
  const auto l = TextFormatierer().Formatiere(u"", f, 10, 100, TextAusrichtung::Links);
  ASSERT_EQ(l->Zeilen().size(), 1u);
  EXPECT_EQ(l->Zeilen()[0].Anzahl(), 0);
  EXPECT_NEAR(l->Zeilen()[0].Hoehe(), Zeilenhoehe(*f, 10), 1e-9);
  EXPECT_EQ(l->Breite(), 0);
  EXPECT_NEAR(l->Hoehe(), Zeilenhoehe(*f, 10), 1e-9);
  const ui::Rect c = l->Caret(5);
  EXPECT_EQ(c.X, l->Zeilen()[0].X());
  EXPECT_EQ(c.Width, 0);
  EXPECT_NEAR(c.Height, Zeilenhoehe(*f, 10), 1e-9);
}

TEST(TextFormatierer, AbsaetzeAnHartenUmbruechen) {
  VARNEK_SCHRIFT(f, kDejaVu);
  struct Fall {
    std::u16string text;
    std::vector<std::pair<int, int>> zeilen;  // Beginn, Anzahl
  } faelle[] = {
      {u"a\n", {{0, 2}, {2, 0}}},
      {u"a\r\nb", {{0, 3}, {3, 1}}},
      {u"a\rb", {{0, 2}, {2, 1}}},
      {u"a\u2028b\u2029", {{0, 2}, {2, 2}, {4, 0}}},
      {u"\r\n\r\n", {{0, 2}, {2, 2}, {4, 0}}},
  };
  for (const auto& fall : faelle) {
    SCOPED_TRACE(std::string(fall.text.begin(), fall.text.end()));
    const auto l = TextFormatierer().Formatiere(fall.text, f, 10, kInf, TextAusrichtung::Links);
    ASSERT_EQ(l->Zeilen().size(), fall.zeilen.size());
    for (std::size_t i = 0; i < fall.zeilen.size(); ++i) {
      EXPECT_EQ(l->Zeilen()[i].Beginn(), fall.zeilen[i].first);
      EXPECT_EQ(l->Zeilen()[i].Anzahl(), fall.zeilen[i].second);
    }
    PruefeInvarianten(*l, fall.text, kInf, true);
  }
}

TEST(TextFormatierer, UmbruchBreiten) {
  VARNEK_SCHRIFT(f, kDejaVu);
  const TextFormatierer t;
  // Width 0 and negative widths: one cluster per line; "e\u0301" is one cluster.
  for (double w : {0.0, -5.0}) {
    SCOPED_TRACE(w);
    const auto l = t.Formatiere(u"ab e\u0301", f, 10, w, TextAusrichtung::Links);
    ASSERT_EQ(l->Zeilen().size(), 3u);
    EXPECT_EQ(l->Zeilen()[0].Anzahl(), 1);
    EXPECT_EQ(l->Zeilen()[1].Anzahl(), 2) << "the space hangs on the line it ends";
    EXPECT_EQ(l->Zeilen()[2].Anzahl(), 2) << "a cluster is never split";
  }
  const auto nie = t.Formatiere(u"lorem ipsum dolor sit amet", f, 10, kInf, TextAusrichtung::Links);
  EXPECT_EQ(nie->Zeilen().size(), 1u);
  // A word wider than the width breaks at the last cluster that fits.
  const auto wort = t.Formatiere(u"abcdefghij", f, 10, 35, TextAusrichtung::Links);
  ASSERT_GT(wort->Zeilen().size(), 1u);
  for (const auto& z : wort->Zeilen()) EXPECT_LE(z.Breite(), 35 + 1e-9);
  EXPECT_GE(wort->Zeilen()[0].Anzahl(), 5);
}

TEST(TextFormatierer, LeerzeichenAmUmbruchHaengen) {
  VARNEK_SCHRIFT(f, kDejaVu);
  const TextFormatierer t;
  const auto eins = t.Formatiere(u"aaa", f, 10, kInf, TextAusrichtung::Links);
  const double w = eins->Zeilen()[0].Breite();
  // Exactly "aaa" fits; the spaces after it neither wrap it nor count.
  const auto l = t.Formatiere(u"aaa     aaa", f, 10, w, TextAusrichtung::Links);
  ASSERT_EQ(l->Zeilen().size(), 2u);
  EXPECT_EQ(l->Zeilen()[0].Anzahl(), 8);
  EXPECT_NEAR(l->Zeilen()[0].Breite(), w, 1e-9);
  EXPECT_EQ(l->Zeilen()[1].Beginn(), 8);
  // The trailing spaces lie right of the content in a left-to-right line.
  EXPECT_NEAR(l->KanteLinks()[3], w, 1e-9);
  EXPECT_GT(l->KanteRechts()[7], l->KanteLinks()[7]);
}

TEST(TextFormatierer, Ausrichtungen) {
  VARNEK_SCHRIFT(f, kDejaVu);
  const TextFormatierer t;
  const std::u16string text = u"aa bb cc dd ee ff gg";
  const double w = 60;
  const auto links = t.Formatiere(text, f, 10, w, TextAusrichtung::Links);
  struct Fall {
    TextAusrichtung a;
    std::function<double(const TextZeile&)> x;
  } faelle[] = {
      {TextAusrichtung::Links, [](const TextZeile&) { return 0.0; }},
      {TextAusrichtung::Mitte, [&](const TextZeile& z) { return (w - z.Breite()) / 2; }},
      {TextAusrichtung::Rechts, [&](const TextZeile& z) { return w - z.Breite(); }},
      {TextAusrichtung::Anfang, [](const TextZeile&) { return 0.0; }},
      {TextAusrichtung::Ende, [&](const TextZeile& z) { return w - z.Breite(); }},
      {static_cast<TextAusrichtung>(42), [](const TextZeile&) { return 0.0; }},
  };
  for (const auto& fall : faelle) {
    SCOPED_TRACE(static_cast<int>(fall.a));
    const auto l = t.Formatiere(text, f, 10, w, fall.a);
    ASSERT_EQ(l->Zeilen().size(), links->Zeilen().size());
    for (const auto& z : l->Zeilen()) EXPECT_NEAR(z.X(), fall.x(z), 1e-9);
    PruefeInvarianten(*l, text, w, true);
  }
  // Right-to-left paragraph: start is right, end is left.
  const TextFormatierer rtl(nullptr, true);
  const auto anfang = rtl.Formatiere(text, f, 10, w, TextAusrichtung::Anfang);
  for (const auto& z : anfang->Zeilen()) EXPECT_NEAR(z.X(), w - z.Breite(), 1e-9);
  const auto ende = rtl.Formatiere(text, f, 10, w, TextAusrichtung::Ende);
  for (const auto& z : ende->Zeilen()) EXPECT_NEAR(z.X(), 0, 1e-9);
  // Centred without wrapping: against the widest line.
  const auto mitte = t.Formatiere(u"a\naaaa", f, 10, kInf, TextAusrichtung::Mitte);
  EXPECT_NEAR(mitte->Zeilen()[0].X(), (mitte->Breite() - mitte->Zeilen()[0].Breite()) / 2, 1e-9);
  EXPECT_NEAR(mitte->Zeilen()[1].X(), 0, 1e-9);
}

TEST(TextFormatierer, Blocksatz) {
  VARNEK_SCHRIFT(f, kDejaVu);
  const std::u16string text = u"aa bb cc dd ee ff gg\nxx yy";
  const double w = 60;
  const auto l = TextFormatierer().Formatiere(text, f, 10, w, TextAusrichtung::Blocksatz);
  ASSERT_GE(l->Zeilen().size(), 3u);
  const auto& z = l->Zeilen();
  for (std::size_t i = 0; i + 1 < z.size(); ++i) {
    SCOPED_TRACE(i);
    const bool letzteDesAbsatzes = l->HarteUmbrueche()[z[i].Beginn() + z[i].Anzahl() - 1];
    if (letzteDesAbsatzes) {
      EXPECT_LT(z[i].Breite(), w) << "a paragraph's last line stays start-aligned";
      continue;
    }
    EXPECT_NEAR(z[i].Breite(), w, 1e-9);
    EXPECT_NEAR(TextFormatierer::Summe(z[i].Laeufe()), w, 1e-9) << "the extras are in the runs";
    EXPECT_EQ(z[i].X(), 0);
  }
  EXPECT_LT(z.back().Breite(), w);
  // A wrapped line without spaces stays as it is.
  const auto ohne = TextFormatierer().Formatiere(u"abcdefghijkl", f, 10, 30, TextAusrichtung::Blocksatz);
  EXPECT_LT(ohne->Zeilen()[0].Breite(), 30);
  PruefeInvarianten(*l, text, w, true);
}

TEST(TextFormatierer, FesteZeilenhoehe) {
  VARNEK_SCHRIFT(f, kDejaVu);
  const TextAbschnitt a[] = {Abschnitt(1, f, 10)};
  const double natur = Zeilenhoehe(*f, 10);
  const auto grundlinie = [&](double h, bool kleiner) {
    AbsatzForm form;
    form.Zeilenhoehe = h;
    form.DarfVerkleinern = kleiner;
    const auto l = TextFormatierer().Formatiere(u"a", a, kInf, TextAusrichtung::Links, form);
    return std::pair(l->Zeilen()[0].Grundlinie(), l->Zeilen()[0].Hoehe());
  };
  const auto [g0, h0] = grundlinie(0, false);
  EXPECT_NEAR(h0, natur, 1e-9);
  const auto [g1, h1] = grundlinie(natur + 10, false);
  EXPECT_NEAR(h1, natur + 10, 1e-9);
  EXPECT_NEAR(g1, g0 + 5, 1e-9) << "half above";
  const auto [g2, h2] = grundlinie(natur - 4, false);
  EXPECT_NEAR(h2, natur, 1e-9) << "not lower without DarfVerkleinern";
  const auto [g3, h3] = grundlinie(natur - 4, true);
  EXPECT_NEAR(h3, natur - 4, 1e-9);
  EXPECT_NEAR(g3, g0 - 2, 1e-9);
}

TEST(TextFormatierer, EinzugNurAufDerErstenZeile) {
  VARNEK_SCHRIFT(f, kDejaVu);
  const std::u16string text = u"aaa\nbbb";
  const TextAbschnitt a[] = {Abschnitt(7, f, 10)};
  AbsatzForm form;
  form.Einzug = 20;
  const auto l = TextFormatierer().Formatiere(text, a, 200, TextAusrichtung::Links, form);
  EXPECT_EQ(l->Zeilen()[0].X(), 20);
  EXPECT_EQ(l->Zeilen()[1].X(), 0);
  EXPECT_NEAR(l->Breite(), l->Zeilen()[0].Breite() + 20, 1e-9);
  // Right to left: x stays 0 and the available width shrinks at the right.
  const auto r = TextFormatierer(nullptr, true).Formatiere(text, a, 200, TextAusrichtung::Anfang, form);
  EXPECT_NEAR(r->Zeilen()[0].X(), 180 - r->Zeilen()[0].Breite(), 1e-9);
  EXPECT_NEAR(r->Zeilen()[1].X(), 200 - r->Zeilen()[1].Breite(), 1e-9);
}

TEST(TextFormatierer, ObjektAbschnitt) {
  VARNEK_SCHRIFT(f, kDejaVu);
  const std::u16string text = u"a\uFFFC\uFFFCb";
  const TextAbschnitt a[] = {Abschnitt(1, f, 10), {2, f, 10, 3, 16, 30}, Abschnitt(1, f, 10)};
  const auto l = TextFormatierer().Formatiere(text, a, kInf, TextAusrichtung::Links, AbsatzForm{});
  const auto& z = l->Zeilen()[0];
  EXPECT_NEAR(z.Grundlinie() - z.Oben(), 30, 1e-9) << "the object raises the ascent";
  ASSERT_EQ(z.Laeufe().size(), 3u);
  const auto& objekt = z.Laeufe()[1];
  EXPECT_TRUE(objekt.Glyphen().empty());
  EXPECT_NEAR(objekt.Breite(), 32, 1e-9);
  EXPECT_EQ(objekt.Kennung(), 3);
  EXPECT_NEAR(l->KanteRechts()[1] - l->KanteLinks()[1], 16, 1e-9);
  EXPECT_NEAR(l->KanteLinks()[2], l->KanteRechts()[1], 1e-9);
}

TEST(TextFormatierer, AbschnittslaengenUndRest) {
  VARNEK_SCHRIFT(f, kDejaVu);
  VARNEK_SCHRIFT(g, kNoto);
  const std::u16string text = u"abcdef";
  // Length 0 adds nothing; the sum falls short, so the rest goes to the last section.
  const TextAbschnitt a[] = {Abschnitt(2, f, 10, 1), Abschnitt(0, g, 10, 2), Abschnitt(1, g, 20, 3)};
  const auto l = TextFormatierer().Formatiere(text, a, kInf, TextAusrichtung::Links, AbsatzForm{});
  const auto& laeufe = l->Zeilen()[0].Laeufe();
  ASSERT_EQ(laeufe.size(), 2u);
  EXPECT_EQ(laeufe[0].Kennung(), 1);
  EXPECT_EQ(laeufe[0].Glyphen().size(), 2u);
  EXPECT_EQ(laeufe[1].Kennung(), 3);
  EXPECT_EQ(laeufe[1].Groesse(), 20);
  EXPECT_EQ(laeufe[1].Glyphen().size(), 4u);
}

TEST(TextFormatierer, Hindernisse) {
  VARNEK_SCHRIFT(f, kDejaVu);
  const std::u16string text = u"aa bb cc dd ee ff gg hh ii jj";
  const TextAbschnitt a[] = {Abschnitt(static_cast<std::int32_t>(text.size()), f, 10)};
  AbsatzForm form;
  form.Hindernisse = std::make_shared<const std::vector<ui::Rect>>(std::vector<ui::Rect>{{0, 0, 40, 15}});
  const auto l = TextFormatierer().Formatiere(text, a, 100, TextAusrichtung::Links, form);
  EXPECT_EQ(l->Zeilen()[0].X(), 40) << "left half covered: the line starts at the obstacle's right edge";
  EXPECT_EQ(l->Zeilen()[0].Oben(), 0);
  // Covering the whole width moves the line below it.
  form.Hindernisse = std::make_shared<const std::vector<ui::Rect>>(
      std::vector<ui::Rect>{{-10, 0, 200, 25}, {0, 0, 0, 500}, {0, 0, 50, -1}});
  const auto unten = TextFormatierer().Formatiere(text, a, 100, TextAusrichtung::Links, form);
  EXPECT_EQ(unten->Zeilen()[0].Oben(), 25);
  EXPECT_EQ(unten->Zeilen()[0].X(), 0);
  EXPECT_GE(unten->Hoehe(), 25 + unten->Zeilen()[0].Hoehe());
  PruefeInvarianten(*unten, text, 100, false);
}

TEST(TextFormatierer, RueckfallNurFuerDenCluster) {
  VARNEK_SCHRIFT(f, kDejaVu);
  VARNEK_SCHRIFT(thai, kThai);
  const std::u16string text = u"ab\u0E01\u0E34cd";  // Thai consonant with a vowel mark: one cluster
  // The library's chain names the platform's families; the Windows chain has no Noto.
  if (Bibliothek()->FuerZeichen(0x0E01, f) == f) GTEST_SKIP() << "die Ersatzkette dieser Plattform kennt Noto nicht";
  const auto l = TextFormatierer(Bibliothek()).Formatiere(text, f, 10, kInf, TextAusrichtung::Links);
  const auto& laeufe = l->Zeilen()[0].Laeufe();
  ASSERT_EQ(laeufe.size(), 3u);
  EXPECT_EQ(laeufe[0].Schrift(), f);
  EXPECT_NE(laeufe[1].Schrift(), f);
  EXPECT_TRUE(laeufe[1].Schrift()->KannZeichnen(0x0E01));
  EXPECT_EQ(laeufe[2].Schrift(), f);
  EXPECT_NEAR(l->Zeilen()[0].Hoehe(), Zeilenhoehe(*f, 10), 1e-9) << "heights follow the section's face";
  // Without a library every code point keeps the section's face.
  const auto ohne = TextFormatierer().Formatiere(text, f, 10, kInf, TextAusrichtung::Links);
  EXPECT_EQ(ohne->Zeilen()[0].Laeufe().size(), 1u);
}

TEST(TextFormatierer, Codepunktabbildungen) {
  VARNEK_SCHRIFT(f, kDejaVu);
  const std::u16string text =
      u"a\U0001F600\xD800"
      u"b";  // a pair and an unpaired surrogate
  const auto l = TextFormatierer().Formatiere(text, f, 10, kInf, TextAusrichtung::Links);
  EXPECT_EQ(l->Anzahl(), 4);
  EXPECT_EQ(l->Utf16VonCp(), (std::vector<std::int32_t>{0, 1, 3, 4, 5}));
  EXPECT_EQ(l->CpVonUtf16(), (std::vector<std::int32_t>{0, 1, 1, 2, 3, 4}));
  EXPECT_EQ(l->Graphemanfaenge(), (std::vector<bool>{true, true, true, true, true}));
}

TEST(TextFormatierer, LinksNachRechtsOhneAuflösungGleichDerAuflösung) {
  VARNEK_SCHRIFT(f, kDejaVu);
  // Paragraphs without R, AL, AN or explicit controls: the algorithm gives level 0 throughout.
  for (std::u32string t : {U"abc 123 def", U"12.5% +3 -4 (x) [y] \t e\u0301 \u00A0", U"1,2/3:4 \u2212 \u00B0 !?",
                           U"\u0300x 42", U"\u0915\u094D\u0937 \u0E01\u0E34 \u4E2D 7 \u001C x\u0085y \u2028"}) {
    const auto r = BidiAlgorithm::Resolve(std::span<const char32_t>(t.data(), t.size()), 0);
    for (auto level : r.Levels) EXPECT_EQ(level, 0);
  }
  // An override is resolved.
  const auto l = TextFormatierer().Formatiere(u"a\u202Eb\u202Cc", f, 10, kInf, TextAusrichtung::Links);
  EXPECT_TRUE(l->RechtsNachLinks()[2]);
  EXPECT_FALSE(l->RechtsNachLinks()[0]);
}

// ---- Runs and caret edges ----

TEST(Kanten, LigaturteileTeilenIhreSpanne) {
  VARNEK_SCHRIFT(f, kDejaVu);
  const auto l = TextFormatierer().Formatiere(u"fi", f, 100, kInf, TextAusrichtung::Links);
  const auto& lauf = l->Zeilen()[0].Laeufe()[0];
  ASSERT_EQ(lauf.Glyphen().size(), 1u) << "DejaVu Sans has the fi ligature";
  const double w = lauf.Breite();
  EXPECT_NEAR(l->KanteLinks()[0], 0, 1e-9);
  EXPECT_NEAR(l->KanteRechts()[0], w / 2, 1e-9);
  EXPECT_NEAR(l->KanteLinks()[1], w / 2, 1e-9);
  EXPECT_NEAR(l->KanteRechts()[1], w, 1e-9);
  // Right to left: the first code point takes the right half.
  std::vector<double> links(2, std::nan("")), rechts(2, std::nan(""));
  const char32_t cps[] = {U'f', U'i'};
  std::vector<GlyphenLauf> laeufe;
  laeufe.push_back(TextFormatierer::Lauf(cps, f, 0, 2, false, 100, 0, 0, links, rechts, nullptr));
  const std::vector<bool> hart(2, false), rtl(2, true);
  const double vorschub[] = {w, 0};
  TextFormatierer::Kanten(0, 2, 2, true, 0, laeufe, hart, vorschub, links, rechts, rtl);
  EXPECT_NEAR(links[0], w / 2, 1e-9);
  EXPECT_NEAR(rechts[0], w, 1e-9);
  EXPECT_NEAR(links[1], 0, 1e-9);
}

TEST(Kanten, OhneGlyphenUndNachlauf) {
  const std::vector<GlyphenLauf> laeufe;
  std::vector<double> links = {std::nan(""), std::nan(""), std::nan("")}, rechts = links;
  const std::vector<bool> hart = {false, false, true}, rtl(3, false);
  const double vorschub[] = {0, 7, 5};
  // Nothing placed: the first code point sits at 0; a space trails; a hard break has width 0.
  TextFormatierer::Kanten(0, 1, 3, false, 10, laeufe, hart, vorschub, links, rechts, rtl);
  EXPECT_EQ(links[0], 10);
  EXPECT_EQ(rechts[0], 10);
  EXPECT_EQ(links[1], 10);
  EXPECT_EQ(rechts[1], 17);
  EXPECT_EQ(links[2], 17);
  EXPECT_EQ(rechts[2], 17);
  // Right to left: trailing codepoints hang left of the line's start.
  std::vector<double> l2 = {std::nan(""), 0, 0}, r2 = l2;
  const std::vector<bool> rtl2(3, true);
  TextFormatierer::Kanten(0, 1, 3, true, 10, laeufe, hart, vorschub, l2, r2, rtl2);
  EXPECT_EQ(l2[1], 3);
  EXPECT_EQ(r2[1], 10);
  EXPECT_EQ(l2[2], 3);
}

TEST(Laeufe, UmkehrungNachL2) {
  VARNEK_SCHRIFT(f, kDejaVu);
  // Levels 0 1 2 1 0 over five single-code-point runs (sections differ so runs split).
  const char32_t cps[] = {U'a', U'b', U'c', U'd', U'e'};
  const std::vector<std::shared_ptr<const Schrift>> schriften = {f};
  const std::int32_t schrift[] = {0, 0, 0, 0, 0};
  std::vector<TextAbschnitt> abschnitte;
  for (int k = 0; k < 5; ++k) abschnitte.push_back(Abschnitt(1, f, 10, k));
  const std::int32_t abschnitt[] = {0, 1, 2, 3, 4};
  const std::int32_t stufe[] = {0, 1, 2, 1, 0};
  std::vector<double> links(5), rechts(5);
  const auto laeufe =
      TextFormatierer::Laeufe(cps, schriften, schrift, abschnitte, abschnitt, 0, 5, stufe, links, rechts, nullptr);
  std::vector<std::int32_t> reihe;
  for (const auto& l : laeufe) reihe.push_back(l.Kennung());
  EXPECT_EQ(reihe, (std::vector<std::int32_t>{0, 3, 2, 1, 4}));
  EXPECT_LT(links[3], links[2]);
  EXPECT_LT(links[2], links[1]);
}

TEST(Laeufe, BlocksatzzugabeEinmalJeCluster) {
  VARNEK_SCHRIFT(f, kDejaVu);
  const char32_t cps[] = {U'e', 0x0301, U' ', U'a'};
  const double extras[] = {0, 0, 5, 0};
  std::vector<double> links(4, std::nan("")), rechts(4, std::nan(""));
  const auto ohne = TextFormatierer::Lauf(cps, f, 0, 4, false, 10, 0, 0, links, rechts, nullptr);
  std::fill(links.begin(), links.end(), std::nan(""));
  const auto mit = TextFormatierer::Lauf(cps, f, 0, 4, false, 10, 0, 0, links, rechts, extras);
  EXPECT_NEAR(mit.Breite(), ohne.Breite() + 5, 1e-9);
  // An object run of two code points: width 2w and no glyphs.
  const TextAbschnitt objekt{2, f, 10, 0, 8, 3};
  const auto o = TextFormatierer::Objektlauf(objekt, 1, 3, 4, links, rechts);
  EXPECT_EQ(o.Breite(), 16);
  EXPECT_TRUE(o.Glyphen().empty());
  EXPECT_EQ(links[2], 12);
  EXPECT_EQ(rechts[2], 20);
}

}  // namespace
}  // namespace varnek::text
