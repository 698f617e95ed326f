// hb-shape as the oracle of single-direction lines, and a gallery of layouts drawn through the
// rasteriser (with hb-view's rendering of each sample beside it in the build folder).
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <limits>
#include <sstream>

#include "basis/testhilfe/Ausgabe.h"
#include "basis/testhilfe/Befehl.h"
#include "basis/testhilfe/PngLesen.h"
#include "fonts/testhilfe/TestBild.h"
#include "text/TextZeichner.h"
#include "text/testhilfe/Layoutproben.h"
#include "ui/graphics/DrawingContext.h"
#include "ui/graphics/Rasterisierer.h"

namespace varnek::text {
namespace {

using namespace layoutproben;
constexpr double kInf = std::numeric_limits<double>::infinity();

// hb-shape's default features that our shaper does not add, per script path.
const char* kAusGenerisch = "-calt,-curs,-dist,-rclt,-abvm,-blwm,-rlig,-rvrn,-ltra,-ltrm,-rtla,-rtlm,-frac,-numr,-dnom";
// Unlike the generic list, this one leaves calt, dist and rlig on in hb-shape and turns liga, clig
// and mkmk off. A feature missing from the list stays at hb-shape's default, so the list must
// follow what our shaper applies on this script's path.
const char* kAusHebraeisch =
    "-liga,-clig,-mkmk,-curs,-rclt,-abvm,-blwm,-rvrn,-ltra,-ltrm,-rtla,-rtlm,-frac,-numr,-dnom";
// A macro rather than a constant, because adjacent string literals join at compile time and two
// const char* would not.
#define VARNEK_AUS_GEMEINSAM "-rvrn,-ltra,-ltrm,-rtla,-rtlm,-frac,-numr,-dnom,-curs,-rclt"
// Spelled out without the shared list, since that one would also turn off curs and rclt, which
// stay on for Arabic.
const char* kAusArabisch = "-rvrn,-ltra,-ltrm,-rtla,-rtlm,-frac,-numr,-dnom,-med2,-fin2,-fin3,-stch";
const char* kAusDevanagari = VARNEK_AUS_GEMEINSAM ",-liga,-pref";
const char* kAusThai = VARNEK_AUS_GEMEINSAM ",-dist,-abvm,-blwm";
#undef VARNEK_AUS_GEMEINSAM

// Joins the code points into the form that --unicodes takes: 0x41 and 0x1F44D become
// "U+0041,U+1F44D". An empty span gives an empty string.
std::string Unicodes(std::span<const char32_t> cps) {
  std::string s;
  for (std::size_t i = 0; i < cps.size(); ++i) {
    // The longest output is a comma, "U+", eight hex digits and the terminator, 12 bytes in all.
    char u[16];
    std::snprintf(u, sizeof u, "%sU+%04X", i ? "," : "", static_cast<unsigned>(cps[i]));
    s += u;
  }
  return s;
}

// Decodes UTF-16 so that a line's code point range can index the text directly.
std::u32string Codepunkte(std::u16string_view t) {
  std::u32string s;
  for (std::size_t i = 0; i < t.size(); ++i) {
    char32_t c = t[i];
    // Expects well-formed pairs: the unit after a high surrogate is taken as its low half. D83D
    // DC4D gives 0x10000 + (0x3D << 10) + 0x4D = 0x1F44D. The bounds check leaves a high surrogate
    // at the very end as it is.
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < t.size()) c = 0x10000 + ((c - 0xD800) << 10) + (t[++i] - 0xDC00);
    s += c;
  }
  return s;
}

// Formats each sample at three widths, then has hb-shape shape the code points of each resulting
// line on their own and compares glyph numbers, positions and line width.
TEST(TextLayoutOrakel, ZeilenWieHbShape) {
  if (basis::Befehlsausgabe("hb-shape --version").find("HarfBuzz") == std::string::npos)
    GTEST_SKIP() << "hb-shape fehlt";
  // The script tag and the feature list go to hb-shape alone; the formatter gets the text, the
  // font and the base direction, and has to find the script itself.
  struct Probe {
    const char* datei;
    std::u16string text;
    bool rtl;
    const char* script;
    const char* aus;
  } proben[] = {
      {kDejaVu, u"The official fit of waffles, flat and affine: AVATAR Tj 1234.", false, "latn", kAusGenerisch},
      {kNoto, u"Variable office fjords, efficient WAVE effect.", false, "latn", kAusGenerisch},
      {kHebraeisch,
       u"\u05E9\u05DC\u05D5\u05DD \u05E2\u05D5\u05DC\u05DD \u05D1\u05BC\u05B8\u05D9\u05EA \u05D8\u05D5\u05D1 "
       u"\u05DE\u05D0\u05D5\u05D3",
       true, "hebr", kAusHebraeisch},
      {kArabisch,
       u"\u0627\u0644\u0643\u062A\u0627\u0628 \u0639\u0644\u0649 \u0627\u0644\u0637\u0627\u0648\u0644\u0629 "
       u"\u0645\u064F\u062D\u064E\u0645\u0651\u064E\u062F \u0633\u0644\u0627\u0645 \u0628\u064A\u062A",
       true, "arab", kAusArabisch},
      {kDevanagari,
       u"\u092F\u0939 \u0915\u093E\u092E \u0905\u091A\u094D\u091B\u093E \u0939\u0948 \u0915\u0930\u094D\u092E "
       u"\u092D\u093E\u0930\u0924 \u0930\u094D\u0915 \u0906\u0902",
       false, "deva", kAusDevanagari},
      {kThai,
       u"\u0E09\u0E31\u0E19\u0E23\u0E31\u0E01\u0E40\u0E21\u0E37\u0E2D\u0E07\u0E44\u0E17\u0E22 "
       u"\u0E1E\u0E35\u0E48\u0E19\u0E49\u0E2D\u0E07 \u0E20\u0E32\u0E29\u0E32\u0E44\u0E17\u0E22 "
       u"\u0E2A\u0E27\u0E31\u0E2A\u0E14\u0E35",
       false, "thai", kAusThai},
  };
  for (const Probe& p : proben) {
    SCOPED_TRACE(p.datei);
    const auto f = Lade(p.datei);
    // GTEST_SKIP returns from the whole test, so samples after a missing font are not compared
    // either.
    if (!f) GTEST_SKIP() << p.datei << " fehlt";
    const double groesse = 17;
    // With no font size given, hb-shape reports in font units, so its values are scaled by size
    // over units per em: at 2048 units, an advance of 1000 becomes 1000 * 17 / 2048 = 8.30.
    const double upm = f->EinheitenJeEm();
    const auto cps = Codepunkte(p.text);
    // The finite widths let the text wrap, so shaping at line ends is compared too; infinity sets
    // no limit.
    for (double w : {90.0, 160.0, kInf}) {
      const auto l = TextFormatierer(nullptr, p.rtl).Formatiere(p.text, f, groesse, w, TextAusrichtung::Links);
      for (const auto& z : l->Zeilen()) {
        // White space at the end counts among the line's code points but has no glyphs in its run,
        // so it is cut off before hb-shape sees the line.
        std::int32_t ende = z.Beginn() + z.Anzahl();
        while (ende > z.Beginn() && Zeilenumbruch::IstLeerraum(cps[static_cast<std::size_t>(ende - 1)])) --ende;
        // A line of nothing but white space leaves no text to compare.
        if (ende == z.Beginn()) continue;
        // One font, size and direction must give one run. An ASSERT, because the next line reads
        // element 0.
        ASSERT_EQ(z.Laeufe().size(), 1u);
        const auto& lauf = z.Laeufe()[0];
        const std::span<const char32_t> zeile(cps.data() + z.Beginn(), static_cast<std::size_t>(ende - z.Beginn()));
        std::ostringstream befehl;
        // Glyph names are switched off so that "g" is a number. Direction and script are named so
        // that hb-shape does not guess them from a short line, and the text travels as hex code
        // points, which need no shell quoting.
        befehl << "hb-shape --no-glyph-names --output-format=json --direction=" << (p.rtl ? "rtl" : "ltr")
               << " --script=" << p.script << " --features=" << p.aus << " --unicodes=" << Unicodes(zeile) << " '"
               << p.datei << "'";
        // Output that is not JSON makes parse throw, which fails the test.
        const auto hb = nlohmann::json::parse(basis::Befehlsausgabe(befehl.str()));
        SCOPED_TRACE(Unicodes(zeile));
        // Must stop the test on a mismatch, since the loop below indexes both lists up to
        // hb.size().
        ASSERT_EQ(lauf.Glyphen().size(), hb.size());
        // The pen stays in font units and is scaled only when compared, so no rounding piles up.
        // After an advance of 1000, a glyph with dx -50 at 1000 units per em is expected at 950 *
        // 17 / 1000 = 16.15.
        double stift = 0;
        for (std::size_t i = 0; i < hb.size(); ++i) {
          EXPECT_EQ(lauf.Glyphen()[i], hb[i]["g"].get<int>()) << i;
          EXPECT_NEAR(lauf.Positionen()[i].X, (stift + hb[i]["dx"].get<double>()) * groesse / upm, 1e-6) << i;
          // HarfBuzz counts y upwards and the layout downwards, hence the minus sign.
          EXPECT_NEAR(lauf.Positionen()[i].Y, -hb[i]["dy"].get<double>() * groesse / upm, 1e-6) << i;
          stift += hb[i]["ax"].get<double>();
        }
        // The run's width is the sum of the advances, without the white space cut off above.
        EXPECT_NEAR(lauf.Breite(), stift * groesse / upm, 1e-6);
      }
    }
  }
}

// Records all samples from top to bottom into one drawing list, rasterises it, then pastes
// hb-view's images into the finished pixels. The checks cover only fit and ink; the shapes
// themselves are for the eye.
TEST(TextLayoutBild, Galerie) {
  VARNEK_SCHRIFT(f, kDejaVu);
  const auto bibliothek = Bibliothek();
  constexpr int kBreite = 1300, kHoehe = 880;
  // Left edge of the hb-view column. Boxes start at 10 and the widest finite one is 400, so they
  // end at 410.
  constexpr double kHbX = 470;
  ui::DrawingContext dc;
  auto liste = ui::DrawingList::CreateReusable();
  dc.Open(liste);
  // Takes the alpha last so that it can default to opaque, while ui::Color wants it first.
  const auto farbe = [](std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a = 255) {
    return std::make_shared<ui::SolidColorBrush>(ui::Color{a, r, g, b});
  };
  dc.DrawRectangle(farbe(255, 255, 255), nullptr, {0, 0, kBreite, kHoehe});
  const auto tinte = farbe(20, 20, 50);
  const auto rahmen = std::make_shared<ui::Pen>(farbe(200, 200, 230), 1);
  const auto markiert = farbe(120, 170, 255, 110);
  const auto caret = farbe(220, 30, 30);
  // Without hb-view the gallery is still drawn and checked, just with no comparison column.
  const bool mitHbView = basis::Befehlsausgabe("hb-view --version").find("HarfBuzz") != std::string::npos;
  // Remembers where an image belongs, because pasting has to wait until the list has been
  // rasterised.
  struct Vergleich {
    std::string png;
    double y;
  };
  std::vector<Vergleich> vergleiche;
  double y = 10;
  // Each sample: its box, the selection of [von, bis), a caret mark at every cluster start,
  // and hb-view's rendering of the same text, face and size to its right.
  const auto zeige = [&](const TextLayout& l, double breite, std::int32_t von, std::int32_t bis, const char* datei,
                         const std::u16string& text, double groesse) {
    constexpr double x = 10;
    // An unlimited width cannot be drawn as a box, so the layout's own width stands in for it.
    dc.DrawRectangle(nullptr, rahmen, {x, y, std::isfinite(breite) ? breite : l.Breite(), l.Hoehe()});
    std::vector<ui::Rect> auswahl;
    l.Auswahl(von, bis, &auswahl);
    // Selection rectangles are relative to the layout's origin. They are drawn before the text, so
    // the glyphs lie on top of the tint.
    for (auto r : auswahl) dc.DrawRectangle(markiert, nullptr, {x + r.X, y + r.Y, r.Width, r.Height});
    TextZeichner::DrawTextLayout(&dc, tinte, &l, {x, y});
    for (std::int32_t i = 0; i < l.Anzahl(); ++i) {
      if (!l.Graphemanfaenge()[i]) continue;
      // The loop counts code points but Caret takes a UTF-16 index; the two drift apart after the
      // first surrogate pair, as in the emoji sample.
      const ui::Rect c = l.Caret(l.Utf16VonCp()[i]);
      dc.DrawRectangle(caret, nullptr, {x + c.X - 0.5, y + c.Y + c.Height - 3, 1, 3});
    }
    if (datei && mitHbView) {
      // Numbered by the images kept so far, so a failed rendering's number is used again.
      const std::string png =
          basis::test::Ausgabepfad("text-layout-hb-" + std::to_string(vergleiche.size()) + ".png").string();
      std::ostringstream befehl;
      befehl << "hb-view --font-size=" << groesse << " --margin=0 --output-format=png -o " << png
             << " --unicodes=" << Unicodes(Codepunkte(text)) << " '" << datei << "' >/dev/null 2>&1";
      // A failing hb-view costs the sample its comparison, not the test.
      if (std::system(befehl.str().c_str()) == 0) vergleiche.push_back({png, y});
    }
    y += l.Hoehe() + 14;
  };
  const TextFormatierer ltr(bibliothek);
  const std::u16string latein = u"Wrapped Latin text flows into lines of this width; office affine fjord.";
  // The comparison is drawn for one alignment, since hb-view would give the same image for the
  // others.
  for (auto a : {TextAusrichtung::Links, TextAusrichtung::Mitte, TextAusrichtung::Rechts, TextAusrichtung::Anfang,
                 TextAusrichtung::Ende, TextAusrichtung::Blocksatz})
    zeige(*ltr.Formatiere(latein, f, 15, 260, a), 260, 8, 20, a == TextAusrichtung::Links ? kDejaVu : nullptr, latein,
          15);
  const std::u16string arabisch =
      u"\u0645\u0631\u062D\u0628\u0627 \u0628\u0643\u0645 \u0641\u064A Fristwerk 2027 "
      u"\u0648\u0627\u0644\u0639\u062F\u062F 123 "
      u"\u0647\u0646\u0627.";
  for (auto a : {TextAusrichtung::Anfang, TextAusrichtung::Ende, TextAusrichtung::Blocksatz})
    zeige(*ltr.Formatiere(arabisch, f, 18, 300, a), 300, 3, 25, a == TextAusrichtung::Anfang ? kDejaVu : nullptr,
          arabisch, 18);
  const std::u16string hebraeisch = u"\u05E9\u05DC\u05D5\u05DD (Hello, 42) \u05E2\u05D5\u05DC\u05DD!";
  zeige(*ltr.Formatiere(hebraeisch, f, 18, kInf, TextAusrichtung::Anfang), kInf, 2, 12, kDejaVu, hebraeisch, 18);
  const std::u16string devanagari =
      u"\u0928\u092E\u0938\u094D\u0924\u0947 \u0926\u0941\u0928\u093F\u092F\u093E, "
      u"\u0915\u094D\u0937\u093F\u0924\u093F\u091C \u0939\u093F\u0902\u0926\u0940";
  // The layout starts from the same font as the samples above, whereas hb-view is handed the
  // Devanagari font directly.
  zeige(*ltr.Formatiere(devanagari, f, 22, 400, TextAusrichtung::Links), 400, 0, 6, kDevanagari, devanagari, 22);
  const std::u16string thai =
      u"\u0E2A\u0E27\u0E31\u0E2A\u0E14\u0E35\u0E0A\u0E32\u0E27\u0E42\u0E25\u0E01 "
      u"\u0E04\u0E23\u0E31\u0E1A \u0E19\u0E49\u0E33\u0E43\u0E08";
  zeige(*ltr.Formatiere(thai, f, 22, 400, TextAusrichtung::Links), 400, 2, 9, kThai, thai, 22);
  const std::u16string rueckfall =
      u"Fallback: \u05D0\u05D1 \u0915\u093F \u0E01\u0E34 \U0001F44D\U0001F3FD "
      u"\U0001F469\u200D\U0001F469\u200D\U0001F467 end";
  // No comparison here: hb-view draws with the one font file it is given, and this text mixes
  // several scripts.
  zeige(*ltr.Formatiere(rueckfall, f, 22, kInf, TextAusrichtung::Links), kInf, 10, 16, nullptr, rueckfall, 22);
  // Obstacles: the text flows around two boxes, the first line indented.
  {
    const std::u16string text =
        u"Lines flow around obstacle rectangles: a box on the left, then one on the right, and later the full "
        u"width again, as long as the text goes on and on.";
    AbsatzForm form;
    form.Einzug = 24;
    // Obstacles are relative to the layout's origin. The second spans 250 to 350 and so touches
    // the right edge of the 350 wide paragraph.
    form.Hindernisse =
        std::make_shared<const std::vector<ui::Rect>>(std::vector<ui::Rect>{{0, 0, 90, 40}, {250, 45, 100, 30}});
    // A NaN object width marks a section as text; a number there makes it an inline object.
    const TextAbschnitt a[] = {{static_cast<std::int32_t>(text.size()), f, 15, 0, std::nan(""), 0}};
    const auto l = ltr.Formatiere(text, a, 350, TextAusrichtung::Links, form);
    for (const auto& r : *form.Hindernisse)
      dc.DrawRectangle(farbe(255, 220, 180), nullptr, {10 + r.X, y + r.Y, r.Width, r.Height});
    zeige(*l, 350, 0, 0, nullptr, text, 15);
  }
  // Sections with a brush per tag, and an inline object (a gap of 30 px).
  {
    const std::u16string text = u"Red, green \uFFFC and blue sections.";
    const TextAbschnitt a[] = {{4, f, 18, 0, std::nan(""), 0},
                               {7, f, 24, 1, std::nan(""), 0},
                               {1, f, 18, 9, 30, 20},
                               {21, f, 14, 2, std::nan(""), 0}};
    const auto l = ltr.Formatiere(text, a, kInf, TextAusrichtung::Links, AbsatzForm{});
    const std::shared_ptr<const ui::Brush> pinsel[] = {farbe(200, 20, 20), farbe(20, 150, 20), farbe(20, 20, 200)};
    TextZeichner::DrawTextLayout(&dc, pinsel, l.get(), {10, y});
    y += l->Hoehe() + 12;
  }
  dc.Close();
  // y already includes the gap after the last sample. Raise kHoehe when adding samples.
  ASSERT_LT(y, kHoehe);
  ui::PixelFlaeche bild(kBreite, kHoehe);
  ui::Rasterisierer().Zeichne(*liste, bild, 1, bild.Gesamt());
  // Counts pixels whose red and green are both below 80, such as the ink (20, 20, 50); background
  // and frames are far lighter. This must run before the pasting below, or hb-view's ink could
  // satisfy the check.
  std::size_t dunkel = 0;
  for (auto px : bild.Pixel()) dunkel += ((px >> 16) & 0xFF) < 80 && ((px >> 8) & 0xFF) < 80;
  EXPECT_GT(dunkel, 5000u);
  for (const auto& v : vergleiche) {
    int w = 0, h = 0;
    std::vector<std::uint32_t> px;
    // An image that cannot be read leaves its place as drawn.
    if (!basis::test::LiesPng(v.png, w, h, px)) continue;
    // Clipped at the right and bottom edges of the gallery. Alpha is forced to opaque; the first
    // pixel of an image at y 10 lands at index 10 * 1300 + 470 = 13470.
    for (int yy = 0; yy < h && int(v.y) + yy < kHoehe; ++yy)
      for (int xx = 0; xx < w && int(kHbX) + xx < kBreite; ++xx)
        bild.Pixel()[std::size_t(int(v.y) + yy) * kBreite + std::size_t(int(kHbX) + xx)] =
            0xFF000000u | px[std::size_t(yy) * w + xx];
  }
  fonts::test::SchreibePng(bild, "text-layout-galerie.png");
}

}  // namespace
}  // namespace varnek::text
