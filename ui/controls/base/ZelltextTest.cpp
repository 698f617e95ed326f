// The cell text: setting the text (limits, line characters, unchanged texts), the choice of
// path, line metrics and widths, trimming at the cut points on both paths, the five alignments
// in both flow directions, the ellipsis of a face without one, and the cells without a face.
#include "ui/controls/base/Zelltext.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "basis/Allokationen.h"
#include "basis/Fehler.h"
#include "basis/Plattform.h"
#include "basis/Utf.h"
#include "text/Schrift.h"
#include "ui/controls/base/testhilfe/Textprobe.h"
#include "ui/controls/base/testhilfe/Zellprobe.h"
#include "ui/core/testhilfe/TestElemente.h"
#include "ui/graphics/DrawingContext.h"
#include "ui/graphics/DrawingList.h"

namespace varnek::ui {
namespace {

using test::OffenerZelltext;
using test::Zelle;

constexpr double kInf = std::numeric_limits<double>::infinity();

std::u16string Wiederholt(char16_t c, std::size_t n) { return std::u16string(n, c); }

TEST(Zelltext, SetzeTextGrenzenUndZeilenzeichen) {
  const std::u16string paar = u"\U0001F600";
  // The limit of 4096 counts UTF-16 units after line characters have turned into blanks: CR LF
  // behind 4095 units becomes one blank at unit 4096, and the q behind it falls away. A surrogate
  // pair that would straddle the limit is dropped whole, leaving 4095 units, while a lone high
  // half at the very end stays. In CR CR LF the first CR stands alone, which gives two blanks.
  struct Fall {
    const char* name;
    std::u16string ein, aus;
  } faelle[] = {
      {"leer", u"", u""},
      {"CR LF ein Leerzeichen", u"a\r\nb", u"a b"},
      {"CR, LF, Tab, U+2028, U+2029", u"a\rb\nc\td\u2028e\u2029f", u"a b c d e f"},
      {"CR CR LF", u"a\r\r\nb", u"a  b"},
      {"VT und FF bleiben", u"a\vb\fc", u"a\vb\fc"},
      {"5000 Zeichen", Wiederholt(u'x', 5000), Wiederholt(u'x', 4096)},
      {"Paar an Einheit 4096", Wiederholt(u'x', 4095) + paar + u"yz", Wiederholt(u'x', 4095)},
      {"Paar passt genau", Wiederholt(u'x', 4094) + paar + u"y", Wiederholt(u'x', 4094) + paar},
      {"einzelne hohe Haelfte am Ende", Wiederholt(u'x', 4095) + u"\xD83D", Wiederholt(u'x', 4095) + u"\xD83D"},
      {"CR LF an Einheit 4096", Wiederholt(u'x', 4095) + u"\r\nq", Wiederholt(u'x', 4095) + u" "},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    auto z = FrameworkElement::Neu<Zelltext>();
    z->SetzeText(f.ein);
    EXPECT_EQ(z->Text(), f.aus);
    EXPECT_EQ(std::u16string(z->Zeichen()), f.aus);
    // A new cell already holds the empty text, so setting it again is no change and the version
    // stays 0; each other case counts as one change, however much was replaced or cut.
    EXPECT_EQ(z->Textversion(), f.aus.empty() ? 0 : 1);
  }
}

TEST(Zelltext, GleicherTextAendertNichts) {
  VARNEK_ZELLBIBLIOTHEK(b);
  auto z = Zelle(b, u"Montag");
  test::Lege(*z, 200, 30);
  const auto zeichnung = z->EigeneZeichnung(false);
  const auto version = z->Textversion();
  const auto vorbereitet = z->Vorbereitungen();
  // Each case is judged against the text the case before it left, so the order matters. "Montag"
  // with CR LF is stored as "Montag" plus a blank and counts as new; the LF, blank and tab
  // variants after it end in the same stored text and must change nothing.
  struct Fall {
    std::u16string text;
    bool neu;
  } faelle[] = {
      {u"Montag", false},   {u"Mont", true},     {u"Montag", true},    {u"Montag\r\n", true},
      {u"Montag\n", false}, {u"Montag ", false}, {u"Montag\t", false}, {u"Dienstag", true},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(basis::Utf8(f.text, basis::Schlecht::Ersetzen));
    // The counters and the recording are read afresh for each case, because the expected values
    // are steps of one from here and not totals.
    const auto v = z->Textversion();
    const auto p = z->Vorbereitungen();
    const auto liste = z->EigeneZeichnung(false);
    z->SetzeText(f.text);
    EXPECT_EQ(z->Textversion(), f.neu ? v + 1 : v);
    // The invalid measure is checked before the next layout, since laying out makes it valid
    // again.
    EXPECT_EQ(z->MessungUngueltig(), f.neu);
    test::Lege(*z, 200, 30);
    EXPECT_EQ(z->Vorbereitungen(), f.neu ? p + 1 : p);
    // An unchanged cell keeps its recording: nothing was redrawn.
    EXPECT_EQ(z->EigeneZeichnung(false) == liste, !f.neu);
  }
  EXPECT_GT(z->Textversion(), version);
  EXPECT_GT(z->Vorbereitungen(), vorbereitet);
  EXPECT_NE(zeichnung, nullptr);
}

TEST(Zelltext, EinfacheBereiche) {
  // The values sit on both sides of each border: 0x7E is simple and 0x7F is not, 0x24F is and
  // 0x250 is not. The soft hyphen 0xAD is a hole within a simple range, so its neighbours 0xAC and
  // 0xAE are probed too. Surrogate halves are refused one by one, which rules out whole pairs as
  // well.
  struct Fall {
    char16_t c;
    bool einfach;
  } faelle[] = {
      {0x1F, false},   {0x20, true},    {0x7E, true},    {0x7F, false},   {0x9F, false},   {0xA0, true},
      {0xAC, true},    {0xAD, false},   {0xAE, true},    {0x24F, true},   {0x250, false},  {0x300, false},
      {0x200D, false}, {0x200E, false}, {0x200F, false}, {0x2010, true},  {0x2027, true},  {0x2028, false},
      {0x202E, false}, {0x209F, false}, {0x20A0, true},  {0x20AC, true},  {0x20CF, true},  {0x20D0, false},
      {0xD83D, false}, {0xDE00, false}, {0x0627, false}, {0x05D0, false}, {0xFEFF, false},
  };
  for (const auto& f : faelle) EXPECT_EQ(Zelltext::IstEinfach(f.c), f.einfach) << std::hex << int(f.c);
}

TEST(Zelltext, SchnellerOderVollerWeg) {
  VARNEK_ZELLBIBLIOTHEK(b);
  // One unsuitable character sends the whole text to the full path. U+20C0 lies in a simple range
  // but has no glyph in the face, so the range test alone does not decide. "Montag" would qualify
  // by its characters, yet right-to-left flow is enough to rule out the fast path. The direction
  // has a default, so only that last case has to name one.
  struct Fall {
    const char* name;
    std::u16string text;
    bool schnell;
    FlowDirection richtung = FlowDirection::LeftToRight;
  } faelle[] = {
      {"Umlaute, Eurozeichen, Gedankenstrich", u"Grüße für 12,50 € – „gut“…", true},
      {"leer", u"", true},
      {"nur Leerzeichen", u"   ", true},
      {"arabischer Buchstabe", u"Tag \u0628", false},
      {"hebraeischer Buchstabe", u"\u05D0\u05D1", false},
      {"kombinierendes Zeichen", u"e\u0301", false},
      {"Emoji", u"ok \U0001F600", false},
      {"einzelne Haelfte",
       u"a\xD800"
       u"b",
       false},
      {"Richtungszeichen", u"a\u200Eb", false},
      {"Verbinder", u"a\u200Db", false},
      {"im Bereich, nicht in der Schrift", u"5 \u20C0", false},
      {"weiches Trennzeichen", u"Zeit\u00ADung", false},
      {"rechts nach links", u"Montag", false, FlowDirection::RightToLeft},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    auto z = Zelle(b, f.text);
    z->SetFlowDirection(f.richtung);
    test::Lege(*z, 500, 30);
    ASSERT_TRUE(z->Vorbereitet());
    EXPECT_EQ(z->Schnell(), f.schnell);
    // The fast path leaves no layout behind, so callers must not follow Layout() without asking
    // Schnell() first. On the full path, width and line height are taken from the layout
    // unchanged.
    EXPECT_EQ(z->Layout() == nullptr, f.schnell);
    if (!f.schnell) {
      EXPECT_EQ(z->Textbreite(), z->Layout()->Breite());
      EXPECT_EQ(z->Zeilenhoehe(), z->Layout()->Hoehe());
    }
  }
}

TEST(Zelltext, ZeilenmasseUndBreiten) {
  VARNEK_ZELLBIBLIOTHEK(b);
  auto z = Zelle(b, u"ab");
  z->SetValue(TextElement::FontSizeProperty, 20.0);
  test::Lege(*z, 500, 40);
  const auto& s = *z->Schrift();
  // Half the line gap lies above the ascent and half below the descent. The descent is subtracted
  // because it is a signed value, negative below the baseline. With ascent 0.9, descent −0.2 and
  // gap 0.1, size 20 gives a baseline at 0.95 × 20 = 19 and a line height of 19 + 0.25 × 20 = 24.
  const double grund = (s.Zeilenabstand() / 2 + s.Oberlaenge()) * 20;
  EXPECT_DOUBLE_EQ(z->Grundlinie(), grund);
  EXPECT_DOUBLE_EQ(z->Zeilenhoehe(), grund + (s.Zeilenabstand() / 2 - s.Unterlaenge()) * 20);
  EXPECT_DOUBLE_EQ(z->GemesseneGroesse().Height, z->Zeilenhoehe());
  const double ab = z->Textbreite();
  EXPECT_GT(ab, 0);
  EXPECT_EQ(z->GemesseneGroesse().Width, ab);
  // Trailing blanks do not count; trailing no-break spaces do.
  z->SetzeText(u"ab  ");
  test::Lege(*z, 500, 40);
  EXPECT_EQ(z->Textbreite(), ab);
  // Vorschub() includes the trailing blanks that Textbreite() leaves out; the difference matters
  // wherever the end of the last character is needed.
  EXPECT_GT(z->Vorschub(), ab);
  EXPECT_EQ(z->GemesseneGroesse().Width, ab);
  z->SetzeText(u"ab\u00A0");
  test::Lege(*z, 500, 40);
  EXPECT_GT(z->Textbreite(), ab);
  EXPECT_EQ(z->Textbreite(), z->Vorschub());
  // The available width caps the desired width.
  z->Measure({3, 40});
  EXPECT_EQ(z->GemesseneGroesse().Width, 3);
}

// A library without faces leaves nothing to resolve. The cell then stays unprepared and measures 0
// by 0, and OnRender still has to be callable, recording no command.
TEST(Zelltext, OhneSchriftLeer) {
  auto z = Zelle(std::make_shared<text::Schriftbibliothek>(), u"Text");
  test::Lege(*z, 100, 30);
  EXPECT_FALSE(z->Vorbereitet());
  EXPECT_EQ(z->GemesseneGroesse().Width, 0);
  EXPECT_EQ(z->GemesseneGroesse().Height, 0);
  auto liste = DrawingList::CreateReusable();
  DrawingContext dc;
  dc.Open(liste);
  z->OnRender(dc);
  dc.Close();
  EXPECT_TRUE(liste->Commands().empty());
}

// The character counts a fast-path trim may show: the ends of characters other than white space.
std::vector<std::int32_t> Schnitte(std::u16string_view text) {
  // The leading 0 stands for showing the ellipsis alone. For "a b" the result is 0, 1, 3: a cut
  // after the blank would leave a gap before "…", so 2 is missing.
  std::vector<std::int32_t> s{0};
  for (std::size_t i = 0; i < text.size(); ++i)
    if (!Zelltext::IstLeerraum(text[i])) s.push_back(static_cast<std::int32_t>(i + 1));
  return s;
}

TEST(Zelltext, KuerzungSchnellAnJedemSchnittpunkt) {
  VARNEK_ZELLBIBLIOTHEK(b);
  // The text mixes single blanks, a no-break space followed by a blank, and a run of three, so
  // neighbouring cuts are often more than one character apart.
  const std::u16string text = u"Mo, 3. Feb\u00A0 2025   xy";
  auto z = Zelle(b, text);
  test::Lege(*z, 1000, 30);
  ASSERT_TRUE(z->Schnell());
  ASSERT_NE(z->Auslassungsglyphe(), 0);
  const double e = z->Auslassungsbreite();
  const auto pos = z->Positionen();
  // The first n characters end where character n starts. Behind the last character there is no
  // such position, so the full advance takes its place.
  auto ende = [&](std::int32_t n) { return n < static_cast<std::int32_t>(text.size()) ? pos[n].X : z->Vorschub(); };
  const auto schnitte = Schnitte(text);
  // The last cut is the whole text, which is never a trimmed state, so the loop stops before it.
  for (std::size_t k = 0; k + 1 < schnitte.size(); ++k) {
    const std::int32_t n = schnitte[k];
    SCOPED_TRACE(n);
    // The smallest width that holds n characters and the ellipsis. If they end at 20 and "…" is 12
    // wide, 32 must still show them, and the next smaller double must fall back to the cut before.
    // In this text the cut before 5 is 3, as character 4 is a blank. At n = 0 there is nothing to
    // fall back to, so 0 stays.
    const double genau = (n == 0 ? 0 : ende(n)) + e;
    // A cut whose ellipsis reaches the text's own end never trims.
    if (genau >= z->Textbreite()) continue;
    for (const auto& [breite, erwartet] :
         {std::pair{genau, n}, std::pair{std::nextafter(genau, -kInf), k == 0 ? 0 : schnitte[k - 1]}}) {
      test::Lege(*z, breite, 30);
      ASSERT_TRUE(z->Gekuerzt());
      EXPECT_EQ(z->GezeigteZeichen(), erwartet);
      EXPECT_EQ(z->GekuerzteBreite(), erwartet == 0 ? 0 : ende(erwartet));
      if (erwartet > 0) {
        EXPECT_LE(z->Zeichenbreite(), breite);
      }
    }
  }
  // The text width itself shows all; just below trims.
  test::Lege(*z, z->Textbreite(), 30);
  EXPECT_FALSE(z->Gekuerzt());
  // The neighbouring double below the text width shows that the comparison has no tolerance: equal
  // fits, the least bit narrower trims.
  test::Lege(*z, std::nextafter(z->Textbreite(), 0.0), 30);
  EXPECT_TRUE(z->Gekuerzt());
}

TEST(Zelltext, KuerzungSonderbreiten) {
  VARNEK_ZELLBIBLIOTHEK(b);
  for (const char16_t* text : {u"Donnerstag", u"\u0627\u0644\u0633\u0628\u062A"}) {
    SCOPED_TRACE(basis::Utf8(text, basis::Schlecht::Ersetzen));
    auto z = Zelle(b, text);
    test::Lege(*z, 1000, 30);
    // NaN and positive infinity count as no limit, so the whole text shows; the −1 in the table
    // stands for its full length. Negative widths and minus infinity behave like a width too small
    // for any character.
    struct Fall {
      double breite;
      bool gekuerzt;
      std::int32_t gezeigt;
    } faelle[] = {
        {std::nan(""), false, -1}, {kInf, false, -1}, {-5, true, 0}, {-kInf, true, 0}, {0.5, true, 0}, {1e9, false, -1},
    };
    for (const auto& f : faelle) {
      SCOPED_TRACE(f.breite);
      // ArrangeOverride is called directly, so the odd width reaches the cell as it stands. The
      // cell was prepared by the layout before the loop.
      z->ArrangeOverride({f.breite, 30});
      EXPECT_EQ(z->Gekuerzt(), f.gekuerzt);
      EXPECT_EQ(z->GezeigteZeichen(), f.gezeigt < 0 ? static_cast<std::int32_t>(z->Text().size()) : f.gezeigt);
      if (f.gekuerzt) {
        // The ellipsis is kept even where it does not fit: at −5 the drawn width is still that of
        // "…", so Zeichenbreite() may exceed the cell's width when no character is shown.
        EXPECT_DOUBLE_EQ(z->Zeichenbreite(), z->Auslassungsbreite());  // only the ellipsis
      }
    }
  }
}

// Runs on one cell at falling widths, so each step starts from the trimmed state of the last and
// must not be misled by it.
TEST(Zelltext, KuerzungVollTrenntKeinPaarUndHoechstens32Schritte) {
  VARNEK_ZELLBIBLIOTHEK(b);
  std::u16string text = u"ab ";
  // Each round adds an Arabic letter, a surrogate pair and a blank, four units, which makes 3 + 30
  // × 4 = 123. Cuts thus often come close to the middle of a pair, and the changing direction
  // keeps the width from simply following the character count.
  for (int i = 0; i < 30; ++i) text += u"\u0628\U0001D400 ";
  auto z = Zelle(b, text);
  test::Lege(*z, kInf, 30);
  ASSERT_FALSE(z->Schnell());
  const double voll = z->Textbreite();
  double vorher = kInf;
  // The start values are larger than any result, so the first width passes the comparisons with
  // its predecessor.
  std::int32_t vorherGezeigt = std::numeric_limits<std::int32_t>::max();
  for (double anteil : {0.95, 0.7, 0.5, 0.31, 0.1, 0.02, 0.0}) {
    const double w = voll * anteil;
    SCOPED_TRACE(w);
    // The counter only grows, so the cost of one trim is the difference across the layout call. It
    // may exceed the step limit by one at most.
    const auto f = z->Formatierungen();
    test::Lege(*z, w, 30);
    ASSERT_TRUE(z->Gekuerzt());
    EXPECT_LE(z->Formatierungen() - f, Zelltext::kHoechstSchritte + 1);
    const std::int32_t n = z->GezeigteZeichen();
    // A narrower cell never shows more characters than a wider one; equal counts are allowed,
    // since several widths can share a cut.
    EXPECT_LE(n, vorherGezeigt);
    if (n > 0) {
      EXPECT_LE(z->GekuerzteBreite(), w);
      EXPECT_FALSE(Zelltext::IstLeerraum(text[static_cast<std::size_t>(n - 1)]));
    }
    // A unit from DC00 to DFFF right behind the cut would be the second half of a pair whose first
    // half is still shown.
    EXPECT_FALSE(n > 0 && n < static_cast<std::int32_t>(text.size()) && text[n] >= 0xDC00 && text[n] <= 0xDFFF);
    EXPECT_LE(z->Zeichenbreite(), vorher);
    vorher = z->Zeichenbreite();
    vorherGezeigt = n;
    // The same width again formats nothing.
    const auto g = z->Formatierungen();
    test::Lege(*z, w, 30);
    EXPECT_EQ(z->Formatierungen(), g);
  }
}

TEST(Zelltext, AusrichtungRefusesBlocksatz) {
  auto z = FrameworkElement::Neu<Zelltext>();
  EXPECT_EQ(z->TextAlignment(), text::TextAusrichtung::Anfang);
  // Blocksatz is a proper member of the enumeration and still refused, so a plain range check
  // would not do; the −1 stands for values outside the enumeration.
  EXPECT_THROW(z->SetTextAlignment(text::TextAusrichtung::Blocksatz), basis::ArgumentFehler);
  EXPECT_THROW(z->SetTextAlignment(static_cast<text::TextAusrichtung>(-1)), basis::ArgumentFehler);
  z->SetTextAlignment(text::TextAusrichtung::Ende);
  EXPECT_EQ(z->TextAlignment(), text::TextAusrichtung::Ende);
}

TEST(Zelltext, AusrichtungInBeidenRichtungen) {
  VARNEK_ZELLBIBLIOTHEK(b);
  using A = text::TextAusrichtung;
  constexpr double W = 300, H = 40;
  // zeileRechts says whether the line itself reads right to left. That can come from the cell's
  // flow direction or, as in the Arabic case, from the text within a left-to-right cell.
  struct Fall {
    const char* name;
    std::u16string text;
    FlowDirection richtung;
    bool zeileRechts;
  } faelle[] = {
      {"schnell", u"Woche 12", FlowDirection::LeftToRight, false},
      {"voll, links nach rechts", u"Woche e\u0301", FlowDirection::LeftToRight, false},
      {"arabisch in links nach rechts", u"\u0627\u0644\u0633\u0628\u062A", FlowDirection::LeftToRight, true},
      {"rechts nach links", u"Woche 12", FlowDirection::RightToLeft, true},
  };
  for (const auto& f : faelle) {
    for (A a : {A::Links, A::Mitte, A::Rechts, A::Anfang, A::Ende}) {
      SCOPED_TRACE(std::string(f.name) + " " + std::to_string(static_cast<int>(a)));
      auto z = Zelle(b, f.text);
      z->SetFlowDirection(f.richtung);
      z->SetTextAlignment(a);
      test::Lege(*z, W, H);
      const double breite = z->Zeichenbreite();
      double erwartet = 0;
      // Links, Mitte and Rechts are fixed sides, while Anfang and Ende follow the line's
      // direction. For a text 80 wide in 300, Mitte starts at 110 and Rechts at 220; Anfang starts
      // at 0 and Ende at 220, and the two swap when the line reads right to left. Links keeps the
      // 0 set above.
      switch (a) {
        case A::Mitte: erwartet = (W - breite) / 2; break;
        case A::Rechts: erwartet = W - breite; break;
        case A::Anfang: erwartet = f.zeileRechts ? W - breite : 0; break;
        case A::Ende: erwartet = f.zeileRechts ? 0 : W - breite; break;
        default: break;
      }
      const auto runs = test::Laeufe(*z);
      ASSERT_FALSE(runs.empty());
      // A text may be drawn as several runs, not necessarily from left to right, so the leftmost
      // origin marks where the line begins.
      double links = kInf, grund = 0;
      for (const auto& r : runs) {
        links = std::min(links, r->Origin().X);
        grund = r->Origin().Y;
      }
      EXPECT_NEAR(links, erwartet, 1e-9);
      // Centred vertically on the cell's baseline.
      EXPECT_NEAR(grund, (H - z->Zeilenhoehe()) / 2 + z->Grundlinie(), 1e-9);
    }
  }
}

TEST(Zelltext, SchreibrichtungVerwirftDasLayout) {
  VARNEK_ZELLBIBLIOTHEK(b);
  auto z = Zelle(b, u"Montag");
  test::Lege(*z, 200, 30);
  EXPECT_TRUE(z->Schnell());
  z->SetFlowDirection(FlowDirection::RightToLeft);
  // The preparation is gone as soon as the direction changes, not only at the next layout. Anyone
  // reading glyphs or layout in between must check Vorbereitet().
  EXPECT_FALSE(z->Vorbereitet());
  EXPECT_TRUE(z->MessungUngueltig());
  test::Lege(*z, 200, 30);
  EXPECT_FALSE(z->Schnell());
  EXPECT_TRUE(z->Layout()->Zeilen().front().RechtsNachLinks());
  // Never mirrored: the cell aligns itself.
  EXPECT_FALSE(z->DarstellungRechtsNachLinks());
}

TEST(Zelltext, GekuerzteZeichnungLeihtDieFelderUndGibtSieZurueck) {
  VARNEK_ZELLBIBLIOTHEK(b);
  auto z = Zelle(b, u"Samstag, 1. März");
  test::Lege(*z, 1000, 30);
  // Copies taken while nothing is trimmed. They are compared with the cell's own fields after a
  // trimmed drawing, which catches an ellipsis left behind in them.
  const std::vector<std::int32_t> glyphen(z->Glyphen().begin(), z->Glyphen().end());
  const std::vector<Point> lagen(z->Positionen().begin(), z->Positionen().end());
  test::Lege(*z, z->Textbreite() / 2, 30);
  ASSERT_TRUE(z->Gekuerzt());
  const auto n = static_cast<std::size_t>(z->GezeigteZeichen());
  // With no character shown there would be no borrowed glyphs to compare.
  ASSERT_GT(n, 0u);
  const auto runs = test::Laeufe(*z);
  ASSERT_EQ(runs.size(), 1u);
  const GlyphRun& r = *runs[0];
  // The ellipsis takes the place of the first hidden character. With n = 5 the run has six glyphs:
  // 0 to 4 from the text and "…" at index 5, with its x at the end of the shown characters.
  EXPECT_EQ(r.Count(), static_cast<std::int32_t>(n + 1));
  EXPECT_EQ(r.Glyphs()[n], z->Auslassungsglyphe());
  EXPECT_EQ(r.Positions()[n].X, z->GekuerzteBreite());
  for (std::size_t i = 0; i < n; ++i) EXPECT_EQ(r.Glyphs()[i], glyphen[i]);
  EXPECT_EQ(std::vector<std::int32_t>(z->Glyphen().begin(), z->Glyphen().end()), glyphen);
  EXPECT_EQ(std::vector<Point>(z->Positionen().begin(), z->Positionen().end()), lagen);
  // The drawing holds the very run object the cell keeps, not a copy.
  EXPECT_EQ(runs[0].get(), z->Lauf().get());
}

TEST(Zelltext, SchriftOhneAuslassungszeichen) {
  VARNEK_ZELLBIBLIOTHEK(b);
  auto z = Zelle(b, u"Spalte 12 Summe", u"Noto Sans Math");
  test::Lege(*z, 1000, 30);
  ASSERT_EQ(z->Schrift()->Familie(), u"Noto Sans Math");
  ASSERT_TRUE(z->Schnell());
  // Glyph 0 tells the cell that its face has no "…", although the text itself still takes the fast
  // path.
  EXPECT_EQ(z->Auslassungsglyphe(), 0);
  // "…" from the library's fallback, laid out once per face, size and library.
  const double e = z->Auslassungsbreite();
  EXPECT_GT(e, 0);
  // The counter is read once the ellipsis width is known. The four trims below must reuse that
  // layout and add no formatting of their own.
  const auto f = z->Formatierungen();
  for (double w : {60.0, 40.0, 20.0, 5.0}) {
    test::Lege(*z, w, 30);
    ASSERT_TRUE(z->Gekuerzt());
    const auto runs = test::Laeufe(*z);
    ASSERT_GE(runs.size(), 1u);
    const auto& letzter = *runs.back();
    if (basis::AufWindows) {
      // The fallback chain is the platform's: on Windows it names the system's families, none
      // of which this library holds, so the formatter keeps "…" in the cell's face, as its
      // missing glyph.
      EXPECT_TRUE(b->Kette(z->Schrift())->empty());
      EXPECT_EQ(letzter.Typeface(), std::static_pointer_cast<const IGlyphTypeface>(z->Schrift()));
      ASSERT_EQ(letzter.Count(), 1);
      EXPECT_EQ(letzter.Glyphs()[0], 0);
    } else {
      EXPECT_NE(letzter.Typeface(), std::static_pointer_cast<const IGlyphTypeface>(z->Schrift()));
    }
    EXPECT_NEAR(letzter.Origin().X, z->GekuerzteBreite(), 1e-9);
    EXPECT_NEAR(letzter.Origin().Y, (30 - z->Zeilenhoehe()) / 2 + z->Grundlinie(), 1e-9);
    if (z->GezeigteZeichen() > 0) {
      EXPECT_LE(z->Zeichenbreite(), w);
      // The ellipsis comes as a run of its own here: shown characters give two runs, where a face
      // with its own "…" needs one.
      EXPECT_EQ(runs.size(), 2u);
    }
  }
  EXPECT_EQ(z->Formatierungen(), f);
  // A new size makes the stored ellipsis unusable, so the counter must rise again.
  z->SetValue(TextElement::FontSizeProperty, 20.0);
  test::Lege(*z, 30, 30);
  EXPECT_GT(z->Formatierungen(), f);
}

// The cell keeps its face between texts; every font value, set on the cell or inherited from
// above, must still reach the next preparation, and the run must follow it.
TEST(Zelltext, SchriftwerteErreichenDieZelle) {
  VARNEK_ZELLBIBLIOTHEK(b);
  auto eltern = FrameworkElement::Neu<test::Reihe>();
  auto z = Zelle(b, u"Montag");
  // The size is set on the cell itself at first, so that a later case can take it away and let the
  // parent's value through.
  z->SetValue(TextElement::FontSizeProperty, 14.0);
  eltern->AddVisualChild(z);
  test::Lege(*z, 300, 40);
  const auto dejavu = z->Schrift();
  ASSERT_EQ(dejavu->Familie(), u"DejaVu Sans");
  // The cases build on one another: each changes one part of the state the last one left, and its
  // expected values describe the whole state. The weight of 700 from the first case, for instance,
  // lasts until a later case sets 400, so the order must not change.
  struct Fall {
    const char* name;
    std::function<void()> aendere;
    const char16_t* familie;
    bool fett;
    double groesse;
  };
  // Property and value are captured by copy because the returned function runs long after this
  // helper has ended; only the element, which lives to the end of the test, is held by reference.
  const auto lokal = [&](auto* p, auto wert) { return [=, &z] { z->SetValue(p, wert); }; };
  const auto oben = [&](auto* p, auto wert) { return [=, &eltern] { eltern->SetValue(p, wert); }; };
  const Fall faelle[] = {
      {"Gewicht von oben", oben(TextElement::FontWeightProperty, 700), u"DejaVu Sans", true, 14},
      {"Groesse geerbt statt eigener",
       [&] {
         eltern->SetValue(TextElement::FontSizeProperty, 18.0);
         z->ClearValue(TextElement::FontSizeProperty, Vorrang::Lokal);
       },
       u"DejaVu Sans", true, 18},
      {"Groesse von oben", oben(TextElement::FontSizeProperty, 22.0), u"DejaVu Sans", true, 22},
      {"Gewicht von oben zurueck", oben(TextElement::FontWeightProperty, 400), u"DejaVu Sans", false, 22},
      {"eigene Familie", lokal(TextElement::FontFamilyProperty, std::u16string(u"Noto Sans")), u"Noto Sans", false, 22},
      {"eigenes Gewicht", lokal(TextElement::FontWeightProperty, 700), u"Noto Sans", true, 22},
      {"Bibliothek ohne Noto von oben",
       [&] {
         // This library holds a single file. The weight of 700 set on the cell in the case before
         // is still in force, but there is no bold face to answer it, so the expected face is not
         // bold.
         auto nur = std::make_shared<text::Schriftbibliothek>();
         nur->HinzufuegenDatei(test::kZellDejaVu, 1);
         // The cell's own library would hide the parent's, so it has to be cleared before the
         // inherited one can take effect.
         z->ClearValue(TextElement::SchriftbibliothekProperty, Vorrang::Lokal);
         eltern->SetValue(TextElement::SchriftbibliothekProperty, nur);
         z->SetValue(TextElement::FontFamilyProperty, std::u16string(u"DejaVu Sans"));
       },
       u"DejaVu Sans", false, 22},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    // A new text in between: the face must not come from the last text's preparation.
    z->SetzeText(u"Dienstag");
    test::Lege(*z, 300, 40);
    f.aendere();
    z->SetzeText(u"Mittwoch");
    test::Lege(*z, 300, 40);
    ASSERT_TRUE(z->Vorbereitet());
    // The face is resolved once more from the element's current values, independently of what the
    // cell has kept; a stale face in the cell would differ from it.
    const auto erwartet = TextElement::LoeseSchrift(z.get());
    EXPECT_EQ(z->Schrift()->Familie(), erwartet->Familie());
    EXPECT_EQ(z->Schrift()->Gewicht(), erwartet->Gewicht());
    EXPECT_EQ(z->Schrift()->Familie(), f.familie);
    EXPECT_EQ(z->Schrift()->Gewicht() >= 700, f.fett);
    const auto runs = test::Laeufe(*z);
    ASSERT_EQ(runs.size(), 1u);
    // Face and size are checked on the recorded run as well, since a cell could report new values
    // and still draw with an old run.
    EXPECT_EQ(runs[0]->EmSize(), f.groesse);
    EXPECT_EQ(runs[0]->Typeface(), std::static_pointer_cast<const IGlyphTypeface>(z->Schrift()));
  }
}

}  // namespace
}  // namespace varnek::ui
