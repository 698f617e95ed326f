// The text display gallery beside pango-view's and hb-view's renderings of each of its blocks, in
// one picture for a person to look at (textanzeige_orakel.png): ours left, Pango's in the middle
// (wrapped, ellipsised and aligned at the block's width as the block is), HarfBuzz's on the right
// (one line, no fallback). Each single-line block's ink must span Pango's within two pixels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "basis/Utf.h"
#include "basis/testhilfe/Ausgabe.h"
#include "basis/testhilfe/PngLesen.h"
#include "ui/controls/base/testhilfe/Textprobe.h"
#include "ui/controls/editing/testhilfe/Textgalerie.h"
#include "ui/core/EingabeVerwaltung.h"
#include "ui/core/Fensterwurzel.h"
#include "ui/graphics/DrawingContext.h"
#include "ui/graphics/DrawingList.h"
#include "ui/graphics/Rasterisierer.h"
#include "ui/graphics/testhilfe/Flaechenbild.h"

namespace varnek::ui {
namespace {

std::string Utf8(const std::u16string& s) { return basis::Utf8(s, basis::Schlecht::Ersetzen); }

// For the shell: between single quotes, each quote closed, escaped and reopened.
std::string Zitiert(const std::string& s) {
  // Single quotes make the shell take everything up to the next one literally, so a quote inside
  // the text is the one character to treat. The text it's becomes 'it'\''s'.
  std::string aus = "'";
  for (char c : s) aus += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return aus + "'";
}

// Pixels lie row by row from the top without padding, so (x, y) is at y * Breite + x.
struct Bild {
  int Breite = 0, Hoehe = 0;
  std::vector<std::uint32_t> Pixel;  // 0xRRGGBB
};

// The horizontal extent of what differs from the background by more than a third in any channel.
std::pair<int, int> Tinte(const std::vector<std::uint32_t>& px, int breite, int x0, int y0, int w, int h,
                          std::uint32_t grund) {
  // Without ink the result stays {1 << 30, -1}. The test recognises that case by a negative right
  // edge.
  int links = 1 << 30, rechts = -1;
  for (int y = y0; y < y0 + h; ++y)
    for (int x = x0; x < x0 + w; ++x) {
      // Nothing is clipped here: the rectangle must lie wholly inside the image.
      const std::uint32_t p = px[std::size_t(y) * std::size_t(breite) + std::size_t(x)];
      bool tinte = false;
      // The channels are compared one by one and the top byte is ignored, so 0xAARRGGBB and
      // 0xRRGGBB pixels can both be measured. Against white, a channel of 170 differs by 85 and is
      // still background, while 169 is ink.
      for (int s : {16, 8, 0}) tinte |= std::abs(int((p >> s) & 255) - int((grund >> s) & 255)) > 85;
      if (tinte) links = std::min(links, x), rechts = std::max(rechts, x);
    }
  // Both columns are inclusive and counted from the image's left edge, not from x0.
  return {links, rechts};
}

struct Block {
  // Borrowed from the gallery, which has to outlive the block list.
  const TextBlock* Text;
  int X, Y, W, H;
  bool EineZeile;  // no width, no wrapping, no trimming: Pango's ink must match ours
  bool HatHbView;
  Bild Pango, HarfBuzz;
};

// An empty result means that no font file is known for the family. The test then leaves out both
// hb-view and the ink comparison for that block.
std::string Schriftdatei(const TextBlock& t) {
  if (t.FontFamily() == u"Inter") return test::kInter;
  if (t.FontFamily() != u"DejaVu Sans") return {};
  // The weight limit of 700 and the italic test match those in PangoBefehl, so both tools are
  // asked for the same face. Weight 700 with italic gives DejaVuSans-BoldOblique.ttf.
  const bool fett = t.FontWeight() >= 700, kursiv = t.FontStyle() == FontStyle::Italic;
  return std::string("/usr/share/fonts/truetype/dejavu/DejaVuSans") +
         (fett && kursiv ? "-BoldOblique"
          : fett         ? "-Bold"
          : kursiv       ? "-Oblique"
                         : "") +
         ".ttf";
}

// pango-view at 72 dpi, so that its points are our units; unhinted, as our layout is.
std::string PangoBefehl(const TextBlock& t, const std::string& text, const std::string& ziel) {
  // Builds one Pango font description in the order family, style, size, variations, for example
  // "DejaVu Sans Bold Italic 14". The size is cut to a whole number.
  std::string schrift = Utf8(t.FontFamily());
  if (t.FontWeight() >= 700) schrift += " Bold";
  if (t.FontStyle() == FontStyle::Italic) schrift += " Italic";
  schrift += " " + std::to_string(int(TextElement::WirksameGroesse(&t)));
  std::string b = "pango-view -q --dpi=72 --margin=0 --hinting=none --hint-metrics=off --output=" + Zitiert(ziel);
  if (!t.FontVariations().empty()) {
    std::string v = Utf8(t.FontVariations());
    // An axis written as "wght 650" becomes "wght=650". Every space is replaced, so one may stand
    // only between an axis and its value.
    std::replace(v.begin(), v.end(), ' ', '=');
    schrift += " @" + v;
  }
  b += " --font=" + Zitiert(schrift);
  // A width of NaN means that none was set; Pango then lays the text out at its natural width.
  if (!std::isnan(t.Width())) b += " --width=" + std::to_string(int(t.Width()));
  if (t.TextWrapping() == TextWrapping::Wrap) b += " --wrap=word";
  if (t.TextTrimming() == TextTrimming::CharacterEllipsis) b += " --ellipsize=end";
  if (t.TextTrimming() == TextTrimming::PathEllipsis) b += " --ellipsize=middle";
  switch (t.TextAlignment()) {
    case text::TextAusrichtung::Mitte: b += " --align=center"; break;
    case text::TextAusrichtung::Rechts: b += " --align=right"; break;
    case text::TextAusrichtung::Blocksatz: b += " --justify"; break;
    default: break;
  }
  if (t.FlowDirection() == FlowDirection::RightToLeft) b += " --rtl";
  // The tool's output is discarded, so the exit status is all the caller learns from the command.
  return b + " --text=" + Zitiert(text) + " > /dev/null 2>&1";
}

std::string HbBefehl(const TextBlock& t, const std::string& datei, const std::string& text, const std::string& ziel) {
  // Width, wrapping, trimming and alignment are not passed on, so wrapped or trimmed blocks look
  // different in this column by design.
  std::string b =
      "hb-view --margin=0 --output-format=png --font-size=" + std::to_string(int(TextElement::WirksameGroesse(&t))) +
      " -o " + Zitiert(ziel);
  if (!t.FontVariations().empty()) {
    std::string v = Utf8(t.FontVariations());
    std::replace(v.begin(), v.end(), ' ', '=');
    b += " --variations=" + Zitiert(v);
  }
  if (t.FlowDirection() == FlowDirection::RightToLeft) b += " --direction=rtl";
  return b + " " + Zitiert(datei) + " " + Zitiert(text) + " > /dev/null 2>&1";
}

// Clips at the bottom of the target and at column spalteBis, which keeps a wide image out of the
// next column. The left and top are not clipped, so x0 and y0 must not be negative. The alpha byte
// is added because Bild carries none.
void Setze(PixelFlaeche& f, const Bild& b, int x0, int y0, int spalteBis) {
  for (int y = 0; y < b.Hoehe && y0 + y < f.Hoehe(); ++y)
    for (int x = 0; x < b.Breite && x0 + x < spalteBis; ++x)
      f.Pixel()[std::size_t(y0 + y) * std::size_t(f.Breite()) + std::size_t(x0 + x)] =
          0xFF000000u | b.Pixel[std::size_t(y) * std::size_t(b.Breite) + std::size_t(x)];
}

TEST(TextGalerieOrakel, NebenPangoUndHarfBuzz) {
  if (std::system("pango-view --version > /dev/null 2>&1") != 0) GTEST_SKIP() << "pango-view fehlt (pango1.0-tools)";
  // hb-view is optional: without it the right column stays empty and the Pango comparison still
  // runs.
  const bool mitHb = std::system("hb-view --version > /dev/null 2>&1") == 0;
  VARNEK_PROBEBIBLIOTHEK(bib);
  const auto g = test::BaueTextgalerie(bib);
  auto wurzel = std::make_shared<Fensterwurzel>(g.Seite);
  EingabeVerwaltung verwaltung(wurzel.get());
  const int spalte = 340, hoehe = 700;
  // Layout has to come before drawing and before the positions and sizes of the blocks are read
  // below.
  LayoutManager::Aktualisiere(wurzel.get(), {double(spalte), double(hoehe)});

  PixelFlaeche unsere(spalte, hoehe);
  auto liste = DrawingList::CreateReusable();
  DrawingContext dc;
  dc.Open(liste);
  wurzel->Zeichne(&dc);
  dc.Close();
  Rasterisierer().Zeichne(liste.get(), &unsere, 1, unsere.Gesamt());

  std::vector<Block> bloecke;
  for (const auto& kind : g.Seite->Children()) {
    const auto* rahmen = dynamic_cast<const Border*>(kind);
    const auto* t = rahmen ? dynamic_cast<const TextBlock*>(rahmen->Child().get()) : nullptr;
    // Children that are not a border around a text block are passed over, and so are selectable
    // blocks.
    if (!t || dynamic_cast<const SelectableTextBlock*>(t)) continue;
    // Root coordinates serve directly as pixel positions in our own rendering.
    const Point p = t->LokalZuWurzel().Transform({0, 0});
    bloecke.push_back({t,
                       int(p.X),
                       int(p.Y),
                       int(t->Lage().Width),
                       int(t->Lage().Height),
                       std::isnan(t->Width()) && t->TextWrapping() == TextWrapping::NoWrap &&
                           t->TextTrimming() == TextTrimming::None && t->Inlines().Leer(),
                       false,
                       {},
                       {}});
  }
  // Guards against a gallery whose structure has changed so that the loop above finds few blocks
  // or none.
  ASSERT_GE(bloecke.size(), 12u);

  int geprueft = 0;
  for (std::size_t i = 0; i < bloecke.size(); ++i) {
    Block& b = bloecke[i];
    // A block with an empty Text() supplies its string through Inhalt() instead.
    const std::string text = Utf8(b.Text->Text().empty() ? *b.Text->Inhalt() : b.Text->Text());
    const std::string pango = basis::test::Ausgabepfad("textanzeige-pango-" + std::to_string(i) + ".png").string();
    ASSERT_EQ(std::system(PangoBefehl(*b.Text, text, pango).c_str()), 0) << text;
    ASSERT_TRUE(basis::test::LiesPng(pango, b.Pango.Breite, b.Pango.Hoehe, b.Pango.Pixel)) << pango;
    const std::string datei = Schriftdatei(*b.Text);
    if (mitHb && !datei.empty()) {
      const std::string hb = basis::test::Ausgabepfad("textanzeige-hb-" + std::to_string(i) + ".png").string();
      // The PNG is read only if the command succeeded. A failure here leaves the right column
      // blank for this block and does not fail the test.
      b.HatHbView = std::system(HbBefehl(*b.Text, datei, text, hb).c_str()) == 0 &&
                    basis::test::LiesPng(hb, b.HarfBuzz.Breite, b.HarfBuzz.Hoehe, b.HarfBuzz.Pixel);
    }
    // This comes after both images are loaded, so blocks that are not measured still appear in the
    // picture.
    if (!b.EineZeile || datei.empty()) continue;
    // Our block sits on the gallery's grey; its foreground may be blue: any strong difference is ink.
    const auto wir = Tinte(unsere.Pixel(), spalte, b.X, b.Y, b.W, b.H, 0xF4F4F8);
    const auto sie = Tinte(b.Pango.Pixel, b.Pango.Breite, 0, 0, b.Pango.Breite, b.Pango.Hoehe, 0xFFFFFF);
    // Without ink the sentinels from Tinte would make the width below meaningless.
    ASSERT_GE(wir.second, 0) << text;
    ASSERT_GE(sie.second, 0) << text;
    // Ink from column 12 to 61 on our side gives 49; Pango's 0 to 48 gives 48, and the difference
    // of 1 passes.
    EXPECT_NEAR(wir.second - wir.first, sie.second - sie.first, 2) << text;
    // Our ink is measured in the whole page, Pango's in an image of its own, so the block's left
    // edge is subtracted first.
    EXPECT_NEAR(wir.first - b.X, sie.first, 2) << text;
    ++geprueft;
  }
  // Without this the test could pass with nearly all blocks skipped.
  EXPECT_GE(geprueft, 5);

  PixelFlaeche bild(3 * spalte, hoehe);
  std::fill(bild.Pixel().begin(), bild.Pixel().end(), 0xFFFFFFFFu);
  // Copied row by row, because a target row is three times as wide: row y starts at y * 1020, in
  // ours at y * 340.
  for (int y = 0; y < hoehe; ++y)
    std::copy_n(unsere.Pixel().begin() + std::ptrdiff_t(y) * spalte, spalte,
                bild.Pixel().begin() + std::ptrdiff_t(y) * 3 * spalte);
  for (const Block& b : bloecke) {
    Setze(bild, b.Pango, spalte + b.X, b.Y, 2 * spalte);
    if (b.HatHbView) Setze(bild, b.HarfBuzz, 2 * spalte + b.X, b.Y, 3 * spalte);
  }
  // The dividing lines at columns 340 and 680 come last, so that no rendering covers them.
  for (int y = 0; y < hoehe; ++y)
    for (int k : {1, 2}) bild.Pixel()[std::size_t(y) * std::size_t(3 * spalte) + std::size_t(k * spalte)] = 0xFFC0C0C0u;
  test::SchreibePng(bild, basis::test::Ausgabepfad("textanzeige_orakel.png"));
}

}  // namespace
}  // namespace varnek::ui
