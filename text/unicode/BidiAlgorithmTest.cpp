/*
 * Runs short hand-built paragraphs through Resolve and compares the paragraph level, the level of
 * each code point and, where a row gives one, the visual order. A table covers the ordinary rules,
 * while separate tests build inputs that reach the limits on embedding depth and on open brackets.
 * The helpers for the first strong class, for levels alone and for canonical brackets are called
 * directly, as are two error cases. The last test depends on call order, since its short paragraph
 * must follow the long one.
 */
#include "text/unicode/BidiAlgorithm.h"

#include <gtest/gtest.h>

#include "basis/Fehler.h"
#include "basis/testhilfe/ErwarteFehler.h"
#include "text/unicode/Eigenschaftstabellen.h"

namespace varnek::text {
namespace {

using basis::test::ErwarteFehler;

using V = std::vector<std::int32_t>;
// kHe has class R and kAr class AL; a table row relies on AL turning the digits after it into AN.
constexpr char32_t kHe = 0x5D0, kAr = 0x628, kRle = 0x202B, kLre = 0x202A, kPdf = 0x202C;
constexpr char32_t kLri = 0x2066, kRli = 0x2067, kFsi = 0x2068, kPdi = 0x2069;

// Embedding controls keep their slot in Levels: they repeat the level before them, or the
// paragraph level at the start, so kHe, kLre, 'a', kPdf, kHe gives 1, 1, 2, 2, 1. In the nested
// isolate row, FSI skips the Hebrew inside LRI and finds 'a', so it opens level 2; LRI then opens
// 4, and the Hebrew letter is raised to 5.
TEST(BidiAlgorithm, Randfaelle) {
  struct Fall {
    const char* name;
    std::vector<char32_t> text;
    std::int32_t richtung;
    std::int32_t absatz;
    V ebenen;
    V ordnung;  // empty: not checked
  } faelle[] = {
      {"leer, automatisch", {}, -1, 0, {}, {}},
      {"leer, rechts-links", {}, 1, 1, {}, {}},
      {"lateinisch, Leerzeichen, hebräisch",
       {'a', 'b', 'c', ' ', kHe, kHe + 1, kHe + 2},
       0,
       0,
       {0, 0, 0, 0, 1, 1, 1},
       {0, 1, 2, 3, 6, 5, 4}},
      {"starkes Zeichen nur im Isolat", {kRli, kHe, kPdi, '1'}, -1, 0, {0, 1, 0, 0}, {}},
      {"automatisch hebräisch", {'1', kHe, 'a'}, -1, 1, {2, 1, 2}, {2, 1, 0}},
      {"FSI mit Hebräisch wie RLI", {'a', kFsi, kHe, kPdi, 'b'}, 0, 0, {0, 0, 1, 0, 0}, {}},
      {"FSI nur mit Ziffern wie LRI", {kHe, kFsi, '1', '2', kPdi, kHe}, 1, 1, {1, 1, 2, 2, 1, 1}, {}},
      {"FSI sieht verschachteltes Isolat nicht", {kFsi, kLri, kHe, kPdi, 'a', kPdi}, 0, 0, {0, 2, 5, 2, 2, 0}, {}},
      {"Klammern nehmen L", {'a', '(', 'b', ')', kHe}, 0, 0, {0, 0, 0, 0, 1}, {}},
      {"Klammern nehmen R", {kHe, '(', kHe + 1, ')', 'a'}, 1, 1, {1, 1, 1, 1, 2}, {4, 3, 2, 1, 0}},
      {"Klammer mit Gegenrichtung ohne Kontext", {'a', '(', kHe, ')', 'b'}, 0, 0, {0, 0, 1, 0, 0}, {}},
      {"Klammer mit Gegenrichtung davor", {kHe, '(', kHe + 1, ')', 'a'}, 0, 0, {1, 1, 1, 1, 0}, {}},
      {"U+3008 schliesst mit U+232A", {kHe, 0x3008, kHe + 1, 0x232A, 'a'}, 0, 0, {1, 1, 1, 1, 0}, {}},
      {"Marke nach Klammer folgt ihr", {kHe, '(', kHe + 1, ')', 0x301, 'a'}, 0, 0, {1, 1, 1, 1, 1, 0}, {}},
      {"Leerzeichen am Ende in Einbettung", {kRle, 'a', ' ', ' '}, 0, 0, {0, 2, 0, 0}, {}},
      {"Leerzeichen mittendrin", {kHe, ' ', kHe + 1}, 0, 0, {1, 1, 1}, {2, 1, 0}},
      {"Tabulator und Absatz auf Absatzebene", {kHe, '\t', kHe, 0x2029}, 0, 0, {1, 0, 1, 0}, {}},
      {"Ziffern nach Arabisch werden AN", {kAr, '1', '2'}, 0, 0, {1, 2, 2}, {1, 2, 0}},
      {"Ziffern nach Latein werden L", {'a', '1'}, 1, 1, {2, 2}, {0, 1}},
      {"ET vor Ziffer", {kHe, '$', '1'}, 1, 1, {1, 2, 2}, {1, 2, 0}},
      {"CS zwischen Ziffern", {kHe, '1', ',', '2'}, 1, 1, {1, 2, 2, 2}, {1, 2, 3, 0}},
      {"ausserhalb des Bereichs als L", {0x110000, kHe}, 0, 0, {0, 1}, {}},
      {"entferntes Zeichen am Anfang", {kPdf, kHe}, 0, 0, {0, 1}, {}},
      {"LRE in Rechts-links", {kHe, kLre, 'a', kPdf, kHe}, 1, 1, {1, 1, 2, 2, 1}, {}},
      {"PDI ohne Initiator", {'a', kPdi, kHe}, 1, 1, {2, 1, 1}, {}},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    const BidiResult r = BidiAlgorithm::Resolve(f.text, f.richtung);
    EXPECT_EQ(r.ParagraphLevel, f.absatz);
    EXPECT_EQ(r.Levels, f.ebenen);
    // With empty text an empty expected order is a real expectation, so VisualOrder must then be
    // empty as well.
    if (!f.ordnung.empty() || f.text.empty()) {
      EXPECT_EQ(r.VisualOrder, f.ordnung);
    }
  }
}

TEST(BidiAlgorithm, UeberlaufBei125) {
  // 126 RLEs: levels stop at 125; the 63 excess embeddings are counted, so their PDFs pop nothing
  std::vector<char32_t> text(126, kRle);
  // Positions: 'a' is at 126, the 63 PDFs fill 127 to 189, 'b' is at 190, the last PDF at 191 and
  // 'c' at 192.
  text.push_back('a');
  text.insert(text.end(), 63, kPdf);
  text.push_back('b');
  text.push_back(kPdf);
  text.push_back('c');
  const BidiResult r = BidiAlgorithm::Resolve(text, 0);
  EXPECT_EQ(r.Levels[126], 126);  // L at 125 is raised to 126
  EXPECT_EQ(r.Levels[190], 126);  // still inside the 63rd RLE
  EXPECT_EQ(r.Levels[192], 124);  // the next PDF popped it: 123, raised to 124
  for (const std::int32_t l : r.Levels) EXPECT_LE(l, 126);

  // an isolate that overflows leaves the embedding counter alone; its PDI only undoes the overflow
  std::vector<char32_t> iso(62, kRle);  // levels 1, 3, ..., 123
  iso.push_back(kLre);                  // 124
  iso.push_back(kRli);                  // would be 125: valid
  iso.push_back(kLri);                  // 126: overflow
  iso.push_back('x');
  // This PDI, at 66, matches the overflowed LRI, so 'z' at 67 stays at the RLI's level 125. The
  // PDI at 68 closes the RLI itself and brings 'y' at 69 back to 124, which is even and needs no
  // raise for L.
  iso.push_back(kPdi);
  iso.push_back('z');
  iso.push_back(kPdi);
  iso.push_back('y');
  const BidiResult q = BidiAlgorithm::Resolve(iso, 0);
  EXPECT_EQ(q.Levels[65], 126);  // x at 125
  EXPECT_EQ(q.Levels[67], 126);  // z still in the RLI
  EXPECT_EQ(q.Levels[69], 124);  // y back in the LRE
}

TEST(BidiAlgorithm, KlammerstapelEndetBei63) {
  // 63 openers fit; the 64th stops pairing, so the closer after it pairs with nothing
  for (const int oeffner : {63, 64}) {
    SCOPED_TRACE(oeffner);
    std::vector<char32_t> text = {kHe};
    for (int i = 0; i < oeffner; ++i) text.push_back('[');
    text.push_back(kHe);
    // The closer lands at index oeffner + 2, after the first Hebrew letter, the openers and the
    // second Hebrew letter: 65 for 63 openers, 66 for 64.
    text.push_back(']');
    text.push_back('a');
    const BidiResult r = BidiAlgorithm::Resolve(text, 0);
    // a found pair takes R from the Hebrew inside and before it; unpaired it falls to N1 (L, R → 0)
    EXPECT_EQ(r.Levels[oeffner + 2], oeffner == 63 ? 1 : 0);
  }
}

TEST(BidiAlgorithm, ErsteStarkeEbeneUndFehler) {
  const std::vector<std::uint8_t> k = {Bidi::EN, Bidi::RLI, Bidi::L, Bidi::PDI, Bidi::AL, Bidi::L};
  // EN is not strong and the L lies inside the RLI, so AL at index 4 decides.
  EXPECT_EQ(BidiAlgorithm::FirstStrongLevel(k, 0, k.size()), 1);
  // Starting behind the RLI puts the same L at depth 0, where it counts.
  EXPECT_EQ(BidiAlgorithm::FirstStrongLevel(k, 2, k.size()), 0);
  EXPECT_EQ(BidiAlgorithm::FirstStrongLevel(k, 0, 4), 0);
  // The PDI at the start has no initiator in the range and must not push the depth below 0, or AL
  // would be passed over. AL is met long before the end value of 99.
  EXPECT_EQ(BidiAlgorithm::FirstStrongLevel(k, 3, 99), 1);
  std::vector<std::int32_t> kurz(1);
  EXPECT_THROW(BidiAlgorithm::ResolveLevels(std::u32string_view(U"ab"), 0, kurz), basis::ArgumentFehler);
  // The array may be longer than the text; empty text has no strong class, so automatic gives 0.
  EXPECT_EQ(BidiAlgorithm::ResolveLevels({}, -1, kurz), 0);
  EXPECT_EQ(BidiAlgorithm::CanonicalBracket(0x3008), 0x2329u);
  EXPECT_EQ(BidiAlgorithm::CanonicalBracket(0x3009), 0x232Au);
  EXPECT_EQ(BidiAlgorithm::CanonicalBracket('('), static_cast<char32_t>('('));
  // The cast selects the pointer overload, the one that can receive a missing list.
  ASSERT_EQ(ErwarteFehler<basis::ArgumentNullFehler>(
                [&] { BidiAlgorithm::Resolve(static_cast<const std::vector<char32_t>*>(nullptr), 0); }),
            "Der Wert darf nicht fehlen. (Parameter „codepoints“)");
  const BidiResult r = BidiAlgorithm::Resolve(std::vector<char32_t>{'a', kHe}, 0);
  EXPECT_EQ(r.Text(), "BidiResult { ParagraphLevel = 0, Levels = [0, 1], VisualOrder = [0, 1] }");
  // Equality covers levels and order, not the text, so other letters of the same classes give an
  // equal result.
  EXPECT_EQ(r, BidiAlgorithm::Resolve(std::vector<char32_t>{'b', kHe + 1}, 0));
}

TEST(BidiAlgorithm, LangerAbsatzUndDanachEinKurzer) {
  // the working arrays of a long paragraph are given up; the next call starts afresh
  std::vector<char32_t> lang(70000, 'a');
  lang[1] = kHe;
  EXPECT_EQ(BidiAlgorithm::Resolve(lang, -1).Levels[1], 1);
  // Position 1 had level 1 in the long paragraph and must now be 2, so a value left over from the
  // first call would show.
  const BidiResult r = BidiAlgorithm::Resolve(std::vector<char32_t>{kHe, 'a'}, -1);
  EXPECT_EQ(r.Levels, (V{1, 2}));
  EXPECT_EQ(r.VisualOrder, (V{1, 0}));
}

}  // namespace
}  // namespace varnek::text
