// Character trimming beside hb-shape: the same binary search over prefix widths that hb-shape
// measures on DejaVu Sans gives the same shown text (skips without the tool or the face).
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <limits>
#include <string>

#include "basis/Utf.h"
#include "ui/controls/base/TextBlock.h"
#include "ui/controls/base/testhilfe/Textprobe.h"

namespace varnek::ui {
namespace {

// Both sides use this size: HbBreite scales the advances by it, and the block under test gets it
// as its font size.
constexpr double kGroesse = 14;

// The advance sum of the text in DejaVu Sans at kGroesse, from hb-shape's JSON.
double HbBreite(const std::u16string& text) {
  const std::string utf8 = basis::Utf8(text, basis::Schlecht::Ersetzen);
  const std::string datei = (std::filesystem::temp_directory_path() / "textanzeige_hb.txt").string();
  if (FILE* f = std::fopen(datei.c_str(), "wb")) {
    std::fwrite(utf8.data(), 1, utf8.size(), f);
    std::fclose(f);
  }
  // Shaping at size 2048 gives advances on a grid of 2048 units per em, and the return line scales
  // them back: a sum of 4096 becomes 4096 * 14 / 2048 = 28.
  const std::string befehl = std::string("hb-shape --output-format=json --no-glyph-names --font-size=2048 ") +
                             test::kDejaVu + " --text-file=" + datei;
  FILE* p = popen(befehl.c_str(), "r");
  // NaN makes the comparison in Orakel false, so no candidate counts as fitting.
  if (!p) return std::nan("");
  std::string aus;
  char puffer[4096];
  while (std::size_t n = std::fread(puffer, 1, sizeof puffer, p)) aus.append(puffer, n);
  pclose(p);
  double summe = 0;
  // Searching on from i + 1 counts each "ax" key once; stod stops at the first character that is
  // not part of the number.
  for (std::size_t i = aus.find("\"ax\":"); i != std::string::npos; i = aus.find("\"ax\":", i + 1))
    summe += std::stod(aus.substr(i + 5));
  return summe * kGroesse / 2048;
}

bool IstLeer(char16_t c) { return c == u' ' || c == u'\t'; }

std::u16string Orakel(const std::u16string& text, double breite) {
  // This start value remains if not even one character fits beside the ellipsis.
  std::u16string ergebnis = u"…";
  std::size_t unten = 0, oben = text.size();
  for (int schritt = 0; schritt < 32; ++schritt) {
    // Rounding up lets unten = mitte make progress: with unten 3 and oben 4, mitte is 4. Once both
    // are 4, mitte is 4 again and the loop ends.
    std::size_t mitte = (unten + oben + 1) / 2;
    if (mitte <= unten) break;
    // Blanks before the cut are dropped from the candidate only; the bounds keep moving on the
    // untrimmed position.
    std::size_t ende = mitte;
    while (ende > 0 && IstLeer(text[ende - 1])) --ende;
    const std::u16string kandidat = text.substr(0, ende) + u"…";
    if (breite >= HbBreite(kandidat)) {
      ergebnis = kandidat;
      unten = mitte;
    } else {
      oben = mitte - 1;
    }
  }
  return ergebnis;
}

// Orakel puts an ellipsis on every result, so each text here has to be wider than the widest width
// tried.
TEST(TextBlockOrakel, KuerzungWieHbShape) {
  VARNEK_PROBEBIBLIOTHEK(b);
  if (std::system("hb-shape --version > /dev/null 2>&1") != 0) GTEST_SKIP() << "hb-shape fehlt (libharfbuzz-bin)";
  const std::u16string texte[] = {u"Der Bescheid ist binnen eines Monats anzufechten.",
                                  u"Widerspruch einlegen: Frist läuft am 17. April ab", u"AVAWAY Tee, Kaffee & Wasser"};
  for (const auto& text : texte) {
    for (double breite : {41.3, 97.7, 151.1, 203.9}) {
      SCOPED_TRACE(basis::Utf8(text, basis::Schlecht::Ersetzen) + " @ " + std::to_string(breite));
      auto t = FrameworkElement::Neu<TextBlock>();
      // Without rounding, fractional widths such as 41.3 reach the trimming as they are, and both
      // searches compare against the same number.
      t->SetUseLayoutRounding(false);
      t->SetValue(TextElement::SchriftbibliothekProperty, b);
      t->SetFontFamily(u"DejaVu Sans");
      t->SetFontSize(kGroesse);
      t->SetText(text);
      t->SetTextTrimming(TextTrimming::CharacterEllipsis);
      test::Lege(*t, breite, 40);
      EXPECT_EQ(basis::Utf8(*t->GezeigterText(), basis::Schlecht::Ersetzen),
                basis::Utf8(Orakel(text, breite), basis::Schlecht::Ersetzen));
    }
  }
}

}  // namespace
}  // namespace varnek::ui
