// The cell text's fast path against fontTools: glyph ids from the character map and x
// positions from hmtx (advance × size ÷ units per em, summed) of DejaVu Sans and Noto Sans,
// equal to the bit; and a face that fontTools' subsetter makes without U+2026 at test time,
// whose trimmed cells draw "…" from the library's fallback. Skips without python3-fonttools.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "basis/Utf.h"
#include "basis/testhilfe/Ausgabe.h"
#include "text/Schrift.h"
#include "ui/controls/base/testhilfe/Textprobe.h"
#include "ui/controls/base/testhilfe/Zellprobe.h"

namespace varnek::ui {
namespace {

namespace fs = std::filesystem;

// Reads one hex-coded text per line and prints each glyph with the x before its advance is added.
// With 2000 units per em, size 14 and a first advance of 1000, the second glyph stands at 1000 ×
// 14 ÷ 2000 = 7. The order multiply, divide, add matters: another order could round differently
// and break the comparison to the bit. The split drops only the piece after the last newline, so
// an empty text still gives its own empty line.
const char* const kSkript = R"(import sys
from fontTools.ttLib import TTFont
pfad, groesse = sys.argv[1], float(sys.argv[2])
f = TTFont(pfad)
cmap, hmtx, em = f.getBestCmap(), f['hmtx'].metrics, f['head'].unitsPerEm
order = f.getGlyphOrder()
for zeile in sys.stdin.read().split('\n')[:-1]:
    text = bytes.fromhex(zeile).decode('utf-8')
    x, aus = 0.0, []
    for c in text:
        g = f.getGlyphID(cmap[ord(c)])
        aus.append('%d:%s' % (g, x.hex()))
        x += hmtx[order[g]][0] * groesse / em
    print(' '.join(aus))
)";

// The exit status is 0 only if this very interpreter can import the module; the tests below use
// the same path to python3.
bool HatFonttools() { return std::system("/usr/bin/python3 -c 'import fontTools' > /dev/null 2>&1") == 0; }

// Hex digits keep quotes, blanks and non-ASCII characters away from the line format: "Mo" becomes
// 4d6f. The bytes are read as unsigned char because a negative char would widen to ffffffc3 and be
// cut to "ff" in the three-character buffer.
std::string Hex(const std::u16string& s) {
  std::string h;
  for (unsigned char c : basis::Utf8(s, basis::Schlecht::Ersetzen)) {
    char b[3];
    std::snprintf(b, sizeof b, "%02x", c);
    h += b;
  }
  return h;
}

// One line per text: "glyph:x" with x as a C99 hex float.
std::vector<std::string> Orakel(const char* schrift, double groesse, const std::vector<std::u16string>& texte) {
  const fs::path ordner = basis::test::Ausgabepfad("zelltext-orakel");
  fs::create_directories(ordner);
  {
    // Both streams live in an inner block, so they are flushed and closed before python3 opens the
    // files.
    std::ofstream s(ordner / "orakel.py");
    s << kSkript;
    std::ofstream e(ordner / "texte.txt");
    for (const auto& t : texte) e << Hex(t) << "\n";
  }
  char g[64];
  // Seventeen significant digits bring a double back unchanged, so the script calculates with
  // exactly the size the cell uses.
  std::snprintf(g, sizeof g, "%.17g", groesse);
  const std::string befehl = "/usr/bin/python3 '" + (ordner / "orakel.py").string() + "' '" + schrift + "' " + g +
                             " < '" + (ordner / "texte.txt").string() + "'";
  std::vector<std::string> zeilen;
  FILE* rohr = popen(befehl.c_str(), "r");
  // An empty result stands for a failed start. The callers compare the number of lines with the
  // number of texts, so this and a script that stops early fail there.
  if (!rohr) return zeilen;
  std::string alles;
  char puffer[4096];
  while (std::size_t n = std::fread(puffer, 1, sizeof puffer, rohr)) alles.append(puffer, n);
  pclose(rohr);
  std::istringstream ein(alles);
  for (std::string z; std::getline(ein, z);) zeilen.push_back(z);
  return zeilen;
}

// Writes the cell's glyphs in the script's format. %a prints a double without loss, so going
// through text costs no bit of the position; a cell without glyphs gives an empty string.
std::string Unsere(const Zelltext& z) {
  std::string s;
  for (std::size_t i = 0; i < z.Glyphen().size(); ++i) {
    char b[64];
    std::snprintf(b, sizeof b, "%s%d:%a", i ? " " : "", z.Glyphen()[i], z.Positionen()[i].X);
    s += b;
  }
  return s;
}

// Python writes 0.0 as 0x0.0p+0 and 1.5 as 0x1.8000000000000p+0; compare the numbers.
std::vector<std::pair<int, double>> Lies(const std::string& zeile) {
  // A pair such as "36:0x1.8p+0" is split at the colon into glyph 36 and x 1.5; strtod reads the
  // hex form exactly.
  std::vector<std::pair<int, double>> werte;
  std::istringstream ein(zeile);
  for (std::string teil; ein >> teil;) {
    const auto p = teil.find(':');
    werte.emplace_back(std::stoi(teil.substr(0, p)), std::strtod(teil.c_str() + p + 1, nullptr));
  }
  return werte;
}

const std::vector<std::u16string> kTexte = {
    u"Mo",
    u"31",
    u"Kalenderwoche 52",
    u"Grüße für 12,50 € – „gut“…",
    u"ÄÖÜäöüß ÀÉÎõñ ŁŚŻ ǅ",
    u"a\u00A0b  ",
    u"‐‑‒–—―‖‗‘’‚‛“”„‟†‡•‣․‥…‧",
    u"₠₡₢₣₤₥₦₧₨₩₪₫€₭₮₯₰₱₲₳₴₵₶₷₸₹₺₻₼₽₾",
    u"{[(<|>)]}~^",
    u"12:45:07",
    u"",
};

TEST(ZelltextOrakel, SchnellerWegGleichFonttools) {
  if (!HatFonttools()) GTEST_SKIP() << "python3-fonttools fehlt";
  VARNEK_ZELLBIBLIOTHEK(b);
  for (const auto& [pfad, familie] :
       {std::pair{test::kZellDejaVu, u"DejaVu Sans"}, std::pair{test::kNotoSans, u"Noto Sans"}}) {
    for (double groesse : {11.0, 14.0, 17.5}) {
      SCOPED_TRACE(std::string(pfad) + " " + std::to_string(groesse));
      // Only the texts the face maps whole: the others take the full path.
      std::vector<std::u16string> texte;
      for (const auto& t : kTexte) {
        auto z = test::Zelle(b, t, familie);
        z->SetValue(TextElement::FontSizeProperty, groesse);
        // A width of a million leaves nothing to trim, so the whole text is prepared and compared.
        test::Lege(*z, 1e6, 100);
        if (z->Schnell()) texte.push_back(t);
      }
      // At most two of the eleven texts may drop out to the full path; without this bound a face
      // that maps hardly anything would leave the comparison almost empty.
      ASSERT_GE(texte.size(), kTexte.size() - 2);
      const auto orakel = Orakel(pfad, groesse, texte);
      ASSERT_EQ(orakel.size(), texte.size());
      for (std::size_t i = 0; i < orakel.size(); ++i) {
        SCOPED_TRACE(basis::Utf8(texte[i], basis::Schlecht::Ersetzen));
        auto z = test::Zelle(b, texte[i], familie);
        z->SetValue(TextElement::FontSizeProperty, groesse);
        test::Lege(*z, 1e6, 100);
        // Glyph ids mean something only within one face, so the cell must have resolved to the
        // family whose file the script reads.
        ASSERT_EQ(z->Schrift()->Familie(), familie);
        const auto unsere = Lies(Unsere(*z)), ihre = Lies(orakel[i]);
        ASSERT_EQ(unsere.size(), ihre.size());
        for (std::size_t k = 0; k < unsere.size(); ++k) {
          EXPECT_EQ(unsere[k].first, ihre[k].first) << k;
          EXPECT_EQ(unsere[k].second, ihre[k].second) << k;  // exactly, not nearly
        }
      }
    }
  }
}

TEST(ZelltextOrakel, UntermengeOhneAuslassungszeichen) {
  if (!HatFonttools()) GTEST_SKIP() << "python3-fonttools fehlt";
  VARNEK_ZELLBIBLIOTHEK(b);
  const fs::path ordner = basis::test::Ausgabepfad("zelltext-orakel");
  fs::create_directories(ordner);
  const fs::path teil = ordner / "dejavu-ohne-ellipse.ttf";
  // An output left by an earlier run is removed, so the face loaded below is the one made now.
  fs::remove(teil);
  // The two ranges end at U+024F and so leave out U+2026, while the characters of the test text
  // stay in. Keeping all name entries lets the library still find the subset as "DejaVu Sans".
  const std::string befehl = std::string("/usr/bin/python3 -m fontTools.subset '") + test::kZellDejaVu +
                             "' --unicodes=U+0020-007E,U+00A0-024F --layout-features='*' --name-IDs='*'"
                             " --output-file='" +
                             teil.string() + "' > /dev/null 2>&1";
  ASSERT_EQ(std::system(befehl.c_str()), 0);
  auto eigene = std::make_shared<text::Schriftbibliothek>();
  // The subset supplies the cell's face; Noto Sans is there only to supply the missing "…".
  eigene->HinzufuegenDatei(teil, 1);
  eigene->HinzufuegenDatei(test::kNotoSans, 1);
  auto z = test::Zelle(eigene, u"Dienstag, 30. Dezember", u"DejaVu Sans");
  test::Lege(*z, 1e6, 30);
  ASSERT_TRUE(z->Schnell());
  // Glyph 0 means the face does not map the character; if the subset still held "…", the fallback
  // below would go untested.
  ASSERT_EQ(z->Schrift()->Font()->GidForCodepoint(0x2026), 0);
  EXPECT_EQ(z->Auslassungsglyphe(), 0);
  const auto orakel = Orakel(teil.c_str(), 14, {z->Text()});
  ASSERT_EQ(orakel.size(), 1u);
  EXPECT_EQ(Lies(Unsere(*z)), Lies(orakel[0]));
  // At 4 there may be no room for any character, only the ellipsis, which is why the last two
  // checks depend on GezeigteZeichen().
  for (double w : {120.0, 80.0, 30.0, 4.0}) {
    SCOPED_TRACE(w);
    test::Lege(*z, w, 30);
    ASSERT_TRUE(z->Gekuerzt());
    const auto laeufe = test::Laeufe(*z);
    ASSERT_FALSE(laeufe.empty());
    // The ellipsis comes from Noto Sans, right after the shown characters, on their baseline.
    const auto& letzter = *laeufe.back();
    const auto* noto = dynamic_cast<const text::Schrift*>(letzter.Typeface().get());
    ASSERT_TRUE(noto);
    EXPECT_EQ(noto->Familie(), u"Noto Sans");
    EXPECT_NEAR(letzter.Origin().X, z->GekuerzteBreite(), 1e-9);
    if (z->GezeigteZeichen() > 0) {
      EXPECT_LE(z->Zeichenbreite(), w);
      EXPECT_EQ(laeufe.front()->Origin().Y, letzter.Origin().Y);
    }
  }
}

}  // namespace
}  // namespace varnek::ui
