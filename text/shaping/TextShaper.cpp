/*
 * Turns code points into positioned glyphs in visual order. ShapeVisual splits the text into runs
 * of one bidi level, ShapeRun drops the format controls, and ShapeKept splits further by script,
 * mirrors, normalises, shapes and hides ignorables. ShapeScriptRun picks the shaper for a script
 * or the generic path of substitution, widths and positioning. Alongside the glyphs goes tracking,
 * the source position of each glyph, which every step must keep in line with them. AssignClusters
 * finally turns it into indices of the caller's text.
 */
#include "text/shaping/TextShaper.h"

#include <algorithm>
#include <atomic>
#include <string_view>

#include "basis/Fehler.h"
#include "text/shaping/ArabicShaper.h"
#include "text/shaping/BrahmicShaper.h"
#include "text/shaping/DevanagariShaper.h"
#include "text/shaping/GlyphKerning.h"
#include "text/shaping/MotorSpeicher.h"
#include "text/shaping/Skripttags.h"
#include "text/shaping/ThaiShaper.h"
#include "text/unicode/BidiAlgorithm.h"
#include "text/unicode/BidiMirroring.h"
#include "text/unicode/Eigenschaftstabellen.h"
#include "text/unicode/Normalform.h"
#include "text/unicode/ScriptItemizer.h"
#include "text/unicode/Zeicheneigenschaften.h"

namespace varnek::text {

namespace {

// The generic lists serve scripts without a shaper of their own, the Hebrew ones Hebrew at odd
// levels. Hebrew at an even level takes the generic path.
constexpr std::string_view kGenerischGsub[] = {"ccmp", "locl", "liga", "clig"};
constexpr std::string_view kGenerischGpos[] = {"kern", "mark", "mkmk"};
constexpr std::string_view kHebraeischGsub[] = {"ccmp", "locl", "rlig", "calt"};
constexpr std::string_view kHebraeischGpos[] = {"mark", "dist", "kern"};

// Offsets and cluster start at zero; AssignClusters fills in the cluster once tracking is final.
std::vector<ShapedGlyph> Glyphen(std::span<const std::int32_t> ids, const fonts::TrueTypeFont& font) {
  std::vector<ShapedGlyph> g;
  g.reserve(ids.size());
  for (std::int32_t id : ids) g.push_back({id, font.AdvanceWidth(id), 0, 0, 0});
  return g;
}

void Paarkerning(std::vector<ShapedGlyph>& g, const fonts::TrueTypeFont& font, bool rechtsNachLinks,
                 const GposEngine* gpos = nullptr) {
  GlyphKerning::Kerne(g, font, rechtsNachLinks, gpos);
}

// Pair kerning runs even without a GPOS engine; Apply needs one. The glyphs are taken by value, so
// the caller's list stays as it was.
std::vector<ShapedGlyph> Positioniere(std::vector<ShapedGlyph> g, const TextShaper::Font& font, bool rechtsNachLinks,
                                      layout::Skriptwahl wahl) {
  GposEngine* gpos = MotorSpeicher::Gpos(font);
  Paarkerning(g, *font, rechtsNachLinks, gpos);
  if (gpos) return gpos->Apply(g, rechtsNachLinks, kGenerischGpos, wahl);
  return g;
}

// A property of the BMP's characters, found per block of 256 on first use (threads that meet
// an unfilled block fill it alike); characters beyond the BMP ask `Pruefe` each time.
template <bool (*Pruefe)(char32_t)>
class Blockbits {
public:
  // U+0301 lies in block 3, word 0, bit 1. The acquire load pairs with the release store in
  // Fuelle: a thread that sees the flag also sees the four words.
  bool Von(char32_t c) {
    if (c >= 0x10000) return Pruefe(c);
    const std::size_t b = c >> 8;
    if (!bereit_[b].load(std::memory_order_acquire)) Fuelle(b);
    return (bits_[b][(c >> 6) & 3].load(std::memory_order_relaxed) >> (c & 63)) & 1;
  }

private:
  // Four words of 64 bits cover the 256 characters of a block. The flag must be stored last, or
  // another thread could read words not yet written.
  void Fuelle(std::size_t b) {
    for (std::size_t w = 0; w < 4; ++w) {
      std::uint64_t v = 0;
      for (std::size_t i = 0; i < 64; ++i)
        if (Pruefe(static_cast<char32_t>(b << 8 | w << 6 | i))) v |= 1ull << i;
      bits_[b][w].store(v, std::memory_order_relaxed);
    }
    bereit_[b].store(true, std::memory_order_release);
  }
  // All flags start false, so a block costs its 256 checks when a character of it first turns up.
  std::atomic<bool> bereit_[256];
  std::atomic<std::uint64_t> bits_[256][4];
};

// Spacing and enclosing marks count too, so a mark here may well have combining class 0.
bool PruefeMarke(char32_t c) {
  auto k = Zeicheneigenschaften::Kategorie(c);
  return k == Allgemeinkategorie::Mn || k == Allgemeinkategorie::Mc || k == Allgemeinkategorie::Me;
}
// A character without a decomposition comes back as itself alone.
bool PruefeZerlegbar(char32_t c) {
  std::vector<char32_t> teile;
  Normalform::ZerlegeZeichen(c, teile);
  return teile.size() != 1 || teile[0] != c;
}
bool PruefeSpiegel(char32_t c) { return BidiMirroring::Of(c) != c; }
bool PruefeKlasse(char32_t c) { return Normalform::Klasse(c) != 0; }

// Shared by all threads and never reset, as the properties do not depend on a font.
Blockbits<PruefeMarke> gMarken;
Blockbits<PruefeZerlegbar> gZerlegbar;
Blockbits<PruefeSpiegel> gSpiegel;
Blockbits<PruefeKlasse> gKlasse;
Blockbits<TextShaper::IsDefaultIgnorable> gIgnorierbar;

bool IstMarke(char32_t c) { return gMarken.Von(c); }
// Whether the character has a canonical decomposition.
bool Zerlegbar(char32_t c) { return gZerlegbar.Von(c); }
// Whether the character may have a mirror.
bool Spiegelbar(char32_t c) { return gSpiegel.Von(c); }
// The canonical combining class, asked only of characters that have one.
int Kombinationsklasse(char32_t c) { return gKlasse.Von(c) ? Normalform::Klasse(c) : 0; }
bool Ignorierbar(char32_t c) { return gIgnorierbar.Von(c); }

// The order fonts expect among Hebrew points and Arabic harakat, which differs from the
// combining classes' own: shin and sin dots, dagesh, rafe and holam before the vowels, meteg
// last; shadda before the Arabic vowel signs, which the fonts stack on it.
int Ordnungsklasse(int klasse) {
  static constexpr int kHebraeisch[] = {22, 15, 16, 17, 23, 18, 19, 20, 21, 14, 24, 12, 25, 13, 10, 11, 26};
  static constexpr int kArabisch[] = {28, 29, 30, 31, 32, 33, 27};
  if (klasse >= 10 && klasse <= 26) return kHebraeisch[klasse - 10];
  if (klasse >= 27 && klasse <= 33) return kArabisch[klasse - 27];
  return klasse;
}

// Canonically equivalent text gives the same glyphs: a character the font lacks is
// decomposed where it has the parts, marks are put in canonical order, and a base and mark
// are composed where the font has the composite. herkunft: the run position of each output.
std::vector<char32_t> Normalisiere(std::span<const char32_t> cps, const fonts::TrueTypeFont& font,
                                   std::vector<std::int32_t>& herkunft) {
  // von is the position in the input run and survives decomposing, sorting and composing; klasse
  // is the true combining class, not the one used for sorting.
  struct Zeichen {
    char32_t c;
    std::int32_t von;
    int klasse;
  };
  std::vector<Zeichen> z;
  z.reserve(cps.size() + 8);
  std::vector<char32_t> teile;
  // Values above U+10FFFF are kept away from the property lookups here and below and pass through
  // with class 0.
  bool marke = !cps.empty() && cps[0] <= 0x10FFFF && IstMarke(cps[0]);
  for (std::size_t i = 0; i < cps.size(); ++i) {
    char32_t c = cps[i];
    const bool dieseMarke = marke;
    // The answer for the next character is carried over to the next turn, so each is asked once.
    marke = i + 1 < cps.size() && cps[i + 1] <= 0x10FFFF && IstMarke(cps[i + 1]);
    // within a cluster of marks every character is decomposed, so that the marks can be
    // ordered and composed anew; elsewhere only what the font lacks
    const bool mitMarken = marke || dieseMarke;
    if (c >= 0xC0 && c <= 0x10FFFF && Zerlegbar(c) && (mitMarken || font.GidForCodepoint(c) == 0)) {
      teile.clear();
      Normalform::ZerlegeZeichen(c, teile);
      // The parts replace the character only if the font has all of them; otherwise it stays
      // whole, even beside marks.
      bool alle = teile.size() > 1 || (teile.size() == 1 && teile[0] != c);
      for (char32_t t : teile) alle = alle && font.GidForCodepoint(t) != 0;
      if (alle) {
        // All parts keep position i, so their glyphs still lead back to the one source character.
        for (char32_t t : teile) z.push_back({t, static_cast<std::int32_t>(i), Kombinationsklasse(t)});
        continue;
      }
    }
    z.push_back({c, static_cast<std::int32_t>(i), c <= 0x10FFFF ? Kombinationsklasse(c) : 0});
  }
  // Runs of characters with a nonzero class are sorted one by one. A character of class 0 ends a
  // run, and no mark moves across it.
  for (std::size_t i = 0; i < z.size();) {
    if (z[i].klasse == 0) {
      ++i;
      continue;
    }
    std::size_t j = i;
    while (j < z.size() && z[j].klasse != 0) ++j;
    auto schluessel = [](const Zeichen& x) { return Ordnungsklasse(x.klasse); };
    // Swapping on strictly greater keeps equal classes in their order, as canonical order demands.
    // For qamats (18) then dagesh (21) the keys are 21 and 12, so dagesh moves ahead. Longer runs
    // use the merge sort because insertion would take quadratic time.
    if (j - i <= 8) {
      // the few marks of a cluster: a stable insertion, without the merge sort's buffer
      for (std::size_t k = i + 1; k < j; ++k)
        for (std::size_t m = k; m > i && schluessel(z[m - 1]) > schluessel(z[m]); --m) std::swap(z[m - 1], z[m]);
    } else {
      std::stable_sort(z.begin() + static_cast<std::ptrdiff_t>(i), z.begin() + static_cast<std::ptrdiff_t>(j),
                       [&](const Zeichen& a, const Zeichen& b) { return schluessel(a) < schluessel(b); });
    }
    i = j;
  }
  std::vector<Zeichen> aus;
  aus.reserve(z.size());
  // The index in aus of the last class 0 character, -1 while there is none to compose with.
  std::ptrdiff_t starter = -1;
  for (const Zeichen& x : z) {
    if (starter >= 0 && x.klasse != 0 && IstMarke(x.c)) {
      // A mark may reach the starter if nothing stands between them or the mark kept last has a
      // lower class. After o with an uncomposed dot below (220), an acute (230) still reaches the
      // o; after another uncomposed mark of 230 it is blocked.
      const bool direkt = static_cast<std::ptrdiff_t>(aus.size()) - 1 == starter;
      if (direkt || aus.back().klasse < x.klasse) {
        std::int32_t zusammen = Normalform::Zusammen(aus[static_cast<std::size_t>(starter)].c, x.c);
        if (zusammen >= 0 && font.GidForCodepoint(static_cast<char32_t>(zusammen)) != 0) {
          // The composite takes the starter's place and position and the mark is dropped. The next
          // mark then meets the composite, so several can fold into one character.
          aus[static_cast<std::size_t>(starter)].c = static_cast<char32_t>(zusammen);
          continue;
        }
      }
    }
    if (x.klasse == 0) starter = static_cast<std::ptrdiff_t>(aus.size());
    aus.push_back(x);
  }
  std::vector<char32_t> ergebnis;
  ergebnis.reserve(aus.size());
  // Refilled in step with the result: herkunft[k] is the source position of the k-th character
  // returned.
  herkunft.clear();
  herkunft.reserve(aus.size());
  for (const Zeichen& x : aus) {
    ergebnis.push_back(x.c);
    herkunft.push_back(x.von);
  }
  return ergebnis;
}

// Whether Normalisiere changes the run: its three steps asked in one pass, up to the first
// change (before it, its lists are the run itself).
bool NormalisierungNoetig(std::span<const char32_t> cps, const fonts::TrueTypeFont& font) {
  // without a mark only a character that decomposes and that the font lacks can change
  if (std::none_of(cps.begin(), cps.end(), [&](char32_t c) {
        // Plain ASCII ends here. Below U+0300 no combining class is asked for, only whether a
        // character decomposes and is missing from the font.
        return c >= 0xC0 && c <= 0x10FFFF &&
               ((c >= 0x300 && (gKlasse.Von(c) || IstMarke(c))) || (Zerlegbar(c) && font.GidForCodepoint(c) == 0));
      }))
    return false;
  std::vector<char32_t> teile;
  std::ptrdiff_t starter = -1;
  int vorher = 0;  // the class before
  bool marke = !cps.empty() && cps[0] <= 0x10FFFF && IstMarke(cps[0]);
  for (std::size_t i = 0; i < cps.size(); ++i) {
    const char32_t c = cps[i];
    const bool dieseMarke = marke;
    marke = i + 1 < cps.size() && cps[i + 1] <= 0x10FFFF && IstMarke(cps[i + 1]);
    if (c >= 0xC0 && c <= 0x10FFFF && Zerlegbar(c) && (marke || dieseMarke || font.GidForCodepoint(c) == 0)) {
      teile.clear();
      Normalform::ZerlegeZeichen(c, teile);
      // One character that Normalisiere would replace settles the answer.
      if (std::all_of(teile.begin(), teile.end(), [&](char32_t t) { return font.GidForCodepoint(t) != 0; }))
        return true;
    }
    const int klasse = c <= 0x10FFFF ? Kombinationsklasse(c) : 0;
    if (klasse == 0) {
      starter = static_cast<std::ptrdiff_t>(i);
    } else {
      // A run is sorted exactly when no neighbouring pair is out of order, so comparing with the
      // class before is enough.
      if (vorher != 0 && Ordnungsklasse(klasse) < Ordnungsklasse(vorher)) return true;
      // The same blocking rule as in Normalisiere. Indices into cps can stand in for its output
      // list, since nothing has changed up to this point.
      if (starter >= 0 && dieseMarke && (starter + 1 == static_cast<std::ptrdiff_t>(i) || vorher < klasse)) {
        const std::int32_t zusammen = Normalform::Zusammen(cps[static_cast<std::size_t>(starter)], c);
        if (zusammen >= 0 && font.GidForCodepoint(static_cast<char32_t>(zusammen)) != 0) return true;
      }
    }
    vorher = klasse;
  }
  return false;
}

// Script codes of ScriptItemizer with a shaper of their own.
namespace skript {
// The numbers are also the positions of these scripts in the code list of Skripttags.cpp, 33 being
// "Deva" there, so the two must be kept in step.
constexpr std::uint8_t Bengali = 11, Devanagari = 33, Kannada = 64, Khmer = 70, Malayalam = 85, Myanmar = 100,
                       Tamil = 154, Telugu = 157, Thai = 159;
}

// The Brahmic variant of a script, -1 for none.
std::int32_t BrahmicVariante(std::uint8_t script) {
  switch (script) {
    case skript::Tamil: return 0;
    case skript::Bengali: return 1;
    case skript::Malayalam: return 2;
    case skript::Telugu: return 3;
    case skript::Kannada: return 4;
    case skript::Khmer: return 5;
    case skript::Myanmar: return 6;
    default: return -1;
  }
}

// Returns the glyphs in logical order, with tracking holding positions in cps. The order of the
// tests matters: scripts with their own shaper leave early, and applyFeatures is looked at only in
// the generic path at the end.
std::vector<ShapedGlyph> ShapeScriptRun(std::span<const char32_t> cps, std::uint8_t script, bool ungerade,
                                        const TextShaper::Font& font, bool applyFeatures,
                                        std::vector<std::int32_t>& tracking) {
  // Arabic at an even level is not joined here but falls through to the generic path.
  if (script == Schrift::Arabic && ungerade)
    return ArabicShaper::Gespeichert(font).ShapePositionedTracked(cps, &tracking);
  if (script == skript::Devanagari) {
    auto shaper = DevanagariShaper::For(font);
    // This shaper yields bare glyph ids, so widths, kerning and positioning are added here.
    auto g = Glyphen(shaper.ShapeTracked(cps, &tracking), *font);
    Paarkerning(g, *font, false, shaper.Gpos());
    if (GposEngine* gpos = shaper.Gpos())
      g = gpos->Apply(g, false, DevanagariShaper::PositioningFeatures, DevanagariShaper::Skripte());
    return g;
  }
  if (std::int32_t v = BrahmicVariante(script); v >= 0)
    return BrahmicShaper::For(v, font).ShapePositionedTracked(cps, &tracking);
  if (script == skript::Thai) return ThaiShaper::Gespeichert(font).ShapePositionedTracked(cps, &tracking);
  const layout::Skriptwahl wahl = Skripttags::Von(script);
  if (script == Schrift::Hebrew && ungerade) {
    auto ids = TextShaper::Nominal(cps, *font, tracking);
    // Substitution can merge or split glyphs, so ids and tracking are updated in the same call.
    if (GsubEngine* gsub = MotorSpeicher::Gsub(font)) ids = gsub->ApplyTracked(ids, &tracking, kHebraeischGsub, wahl);
    auto g = Glyphen(ids, *font);
    if (GposEngine* gpos = MotorSpeicher::Gpos(font)) {
      Paarkerning(g, *font, true, gpos);
      g = gpos->Apply(g, true, kHebraeischGpos, wahl);
    }
    return g;
  }
  auto ids = TextShaper::Nominal(cps, *font, tracking);
  // With features off, the characters' nominal glyphs are returned with their plain widths.
  if (applyFeatures)
    if (GsubEngine* gsub = MotorSpeicher::Gsub(font)) ids = gsub->ApplyTracked(ids, &tracking, kGenerischGsub, wahl);
  auto g = Glyphen(ids, *font);
  if (applyFeatures) g = Positioniere(g, font, ungerade, wahl);
  return g;
}

}  // namespace

std::vector<ShapedGlyph> TextShaper::ShapeVisual(const std::vector<char32_t>* codepoints, const Font& font,
                                                 std::int32_t direction, bool applyFeatures) {
  if (!codepoints) throw basis::ArgumentNullFehler("codepoints");
  return ShapeVisual(std::span<const char32_t>(*codepoints), font, direction, applyFeatures);
}

// Without right-to-left characters, Arabic numbers and explicit controls, a paragraph that is
// not forced right to left resolves to level 0 everywhere: one level run, nothing to filter.
static bool NurLinksOhneSteuerung(std::span<const char32_t> codepoints, std::int32_t direction) {
  // A direction of 1 forces the paragraph right to left, so even Latin text needs the full
  // algorithm.
  if (direction == 1) return false;
  for (char32_t c : codepoints) {
    std::uint8_t k = BidiClassTable::Of(c);
    if (k == Bidi::R || k == Bidi::AL || k == Bidi::AN || (k >= Bidi::LRE && k <= Bidi::PDI)) return false;
  }
  return true;
}

// Clusters in the result are indices into codepoints, whatever the visual order. Text that needs
// no bidi work goes straight to ShapeKept.
std::vector<ShapedGlyph> TextShaper::ShapeVisual(std::span<const char32_t> codepoints, const Font& font,
                                                 std::int32_t direction, bool applyFeatures) {
  if (!font) throw basis::ArgumentNullFehler("font");
  if (codepoints.empty()) return {};
  if (NurLinksOhneSteuerung(codepoints, direction)) {
    // Nothing is filtered on this path, so each kept character maps to itself.
    std::vector<std::int32_t> map(codepoints.size());
    for (std::size_t i = 0; i < map.size(); ++i) map[i] = static_cast<std::int32_t>(i);
    return ShapeKept(codepoints, codepoints, map, 0, font, applyFeatures);
  }
  auto bidi = BidiAlgorithm::Resolve(codepoints, direction);
  struct Lauf {
    std::size_t start, laenge;
    std::int32_t level;
  };
  std::vector<Lauf> laeufe;
  for (std::size_t i = 0; i < codepoints.size();) {
    // Levels 0 0 1 1 0 give three runs: two characters at 0, two at 1, one at 0.
    std::size_t j = i + 1;
    while (j < codepoints.size() && bidi.Levels[j] == bidi.Levels[i]) ++j;
    laeufe.push_back({i, j - i, bidi.Levels[i]});
    i = j;
  }
  std::vector<std::vector<ShapedGlyph>> geformt;
  std::vector<std::int32_t> levels;
  for (const Lauf& l : laeufe) {
    auto g = ShapeRun(codepoints.subspan(l.start, l.laenge), l.level, font, applyFeatures);
    // ShapeRun counts clusters from the start of its own span; adding l.start makes them indices
    // of the whole text.
    for (auto& x : g) x.Cluster += static_cast<std::int32_t>(l.start);
    // Shaping gives logical order, so a right-to-left run is turned here. ReorderRuns below moves
    // whole runs and leaves the glyphs inside them alone.
    if (l.level % 2) std::reverse(g.begin(), g.end());
    geformt.push_back(std::move(g));
    levels.push_back(l.level);
  }
  std::vector<ShapedGlyph> ergebnis;
  for (std::int32_t r : ReorderRuns(levels)) {
    const auto& g = geformt[static_cast<std::size_t>(r)];
    ergebnis.insert(ergebnis.end(), g.begin(), g.end());
  }
  return ergebnis;
}

std::int32_t TextShaper::ResolveParagraphBaseDirection(const std::vector<char32_t>* codepoints) {
  if (!codepoints) throw basis::ArgumentNullFehler("codepoints");
  return ResolveParagraphBaseDirection(std::span<const char32_t>(*codepoints));
}

std::int32_t TextShaper::ResolveParagraphBaseDirection(std::span<const char32_t> codepoints) {
  return BidiAlgorithm::FirstStrongLevel(codepoints);
}

// Shapes a single level run. The glyphs stay in logical order even at an odd level, and clusters
// count from the start of codepoints, controls included.
std::vector<ShapedGlyph> TextShaper::ShapeRun(std::span<const char32_t> codepoints, std::int32_t level,
                                              const Font& font, bool applyFeatures) {
  if (!font) throw basis::ArgumentNullFehler("font");
  std::vector<std::int32_t> map;
  auto behalten = FilterInvisibleFormatControls(codepoints, map);
  return ShapeKept(codepoints, behalten, map, level, font, applyFeatures);
}

bool TextShaper::IstPiktogramm(char32_t c) {
  // the blocks that hold Extended_Pictographic, wide enough for emoji sequences
  return (c >= 0x1F000 && c <= 0x1FAFF) || (c >= 0x2600 && c <= 0x27BF) || (c >= 0x2300 && c <= 0x23FF) ||
         (c >= 0x2B00 && c <= 0x2BFF) || c == 0x00A9 || c == 0x00AE || c == 0x203C || c == 0x2049 || c == 0x2122 ||
         c == 0x2139 || (c >= 0x2190 && c <= 0x21FF) || c == 0x3030 || c == 0x303D || c == 0x3297 || c == 0x3299;
}

// Joiners and variation selectors are among these. They still take part in shaping, and
// VerbergeIgnorierbare hides their glyphs afterwards.
bool TextShaper::IsDefaultIgnorable(char32_t c) {
  // Default_Ignorable_Code_Point without the Hangul fillers, which stand for a missing jamo
  // and keep their width
  if (c < 0x00AD) return false;
  return c == 0x00AD || c == 0x034F || c == 0x061C || (c >= 0x17B4 && c <= 0x17B5) || (c >= 0x180B && c <= 0x180F) ||
         (c >= 0x200B && c <= 0x200F) || (c >= 0x202A && c <= 0x202E) || (c >= 0x2060 && c <= 0x206F) ||
         (c >= 0xFE00 && c <= 0xFE0F) || c == 0xFEFF || (c >= 0xFFF0 && c <= 0xFFF8) ||
         (c >= 0x1BCA0 && c <= 0x1BCA3) || (c >= 0x1D173 && c <= 0x1D17A) || (c >= 0xE0000 && c <= 0xE0FFF);
}

// Works in place, closing gaps as it goes. cps must be the very text that tracking refers to, so
// this runs before ShapeKept translates the positions.
void TextShaper::VerbergeIgnorierbare(std::vector<ShapedGlyph>& g, std::vector<std::int32_t>& tracking,
                                      std::span<const char32_t> cps, const fonts::TrueTypeFont& font) {
  if (std::none_of(cps.begin(), cps.end(), Ignorierbar)) return;
  // The glyphs the font gives the ignorables of the run, unless a visible character shares one
  std::vector<std::int32_t> ids;
  for (char32_t c : cps)
    if (Ignorierbar(c))
      if (std::int32_t id = font.GidForCodepoint(c); id != 0) ids.push_back(id);
  for (char32_t c : cps)
    if (!Ignorierbar(c)) std::erase(ids, font.GidForCodepoint(c));
  // Tracking is trusted only with one entry per glyph; otherwise the glyph ids alone decide.
  const bool passend = tracking.size() == g.size();
  const std::int32_t leer = font.GidForCodepoint(U' ');
  std::size_t aus = 0;
  for (std::size_t k = 0; k < g.size(); ++k) {
    std::int32_t t = passend ? tracking[k] : -1;
    bool verbergen =
        t >= 0 && static_cast<std::size_t>(t) < cps.size() && Ignorierbar(cps[static_cast<std::size_t>(t)]);
    verbergen = verbergen || std::find(ids.begin(), ids.end(), g[k].Glyph) != ids.end();
    if (verbergen && leer == 0) continue;  // nothing invisible to show it with: dropped
    // The space glyph with zero width draws nothing and takes no room, while the cluster is kept.
    if (verbergen) g[k] = {leer, 0, 0, 0, g[k].Cluster};
    // aus never passes k, so no glyph is overwritten before it has been read.
    g[aus] = g[k];
    if (passend) tracking[aus] = tracking[k];
    ++aus;
  }
  g.resize(aus);
  if (passend) tracking.resize(aus);
}

// behalten is codepoints without the format controls, and map[k] gives the place of its k-th
// character in codepoints. Glyph positions are led back in that order: normalised run, script run,
// behalten, codepoints.
std::vector<ShapedGlyph> TextShaper::ShapeKept(std::span<const char32_t> codepoints, std::span<const char32_t> behalten,
                                               std::span<const std::int32_t> map, std::int32_t level, const Font& font,
                                               bool applyFeatures) {
  std::vector<ShapedGlyph> ergebnis;
  if (behalten.empty()) return ergebnis;
  const bool ungerade = level % 2 != 0;
  std::vector<std::int32_t> tracking;
  for (const ScriptRun& run : ScriptItemizer::Itemize(behalten)) {
    // A copy, because mirroring and normalising rewrite the characters.
    std::vector<char32_t> kopie(behalten.begin() + run.Start, behalten.begin() + run.Start + run.Length);
    if (ungerade) {
      // Right to left, a paired character shows its mirror where the font has one.
      for (char32_t& c : kopie) {
        if (!Spiegelbar(c)) continue;
        char32_t m = BidiMirroring::Of(c);
        // If the font lacks the mirrored character, the original stays rather than a missing
        // glyph.
        if (m != c && font->GidForCodepoint(m) != 0) c = m;
      }
    }
    // Marks where this run's glyphs begin, so that AssignClusters leaves earlier runs alone.
    std::size_t erste = ergebnis.size();
    tracking.clear();
    std::vector<std::int32_t> herkunft;
    const bool normal = applyFeatures && NormalisierungNoetig(kopie, *font);
    if (normal) kopie = Normalisiere(kopie, *font, herkunft);
    auto g = ShapeScriptRun(kopie, run.Script, ungerade, font, applyFeatures, tracking);
    // Must come before the translation below: at this point tracking still indexes kopie.
    VerbergeIgnorierbare(g, tracking, kopie, *font);
    // Composing shortens the run: e, U+0301, b becomes é, b with herkunft {0, 2}, so the glyph of
    // b goes from position 1 back to 2.
    if (normal)
      for (std::int32_t& t : tracking)
        if (t >= 0 && static_cast<std::size_t>(t) < herkunft.size()) t = herkunft[static_cast<std::size_t>(t)];
    ergebnis.insert(ergebnis.end(), g.begin(), g.end());
    AssignClusters(ergebnis, erste, tracking, run.Start, map, codepoints);
  }
  return ergebnis;
}

// Maps characters to glyphs before any feature runs; what the font lacks becomes glyph 0. tracking
// is appended to, not cleared, so it must arrive empty to match the ids.
std::vector<std::int32_t> TextShaper::Nominal(std::span<const char32_t> codepoints, const fonts::TrueTypeFont& font,
                                              std::vector<std::int32_t>& tracking) {
  std::vector<std::int32_t> ids;
  ids.reserve(codepoints.size());
  for (std::size_t i = 0; i < codepoints.size(); ++i) {
    // a variation sequence the font knows is one glyph; the selector has done its work
    if (i + 1 < codepoints.size() && IstVariationsselektor(codepoints[i + 1]))
      if (std::int32_t v = VariantenGlyph(font, codepoints[i], codepoints[i + 1]); v >= 0) {
        ids.push_back(v);
        tracking.push_back(static_cast<std::int32_t>(i));
        // Steps over the selector, which gets neither a glyph nor a tracking entry.
        ++i;
        continue;
      }
    ids.push_back(font.GidForCodepoint(codepoints[i]));
    tracking.push_back(static_cast<std::int32_t>(i));
  }
  return ids;
}

// The standard, supplementary and Mongolian selectors.
bool TextShaper::IstVariationsselektor(char32_t c) {
  return (c >= 0xFE00 && c <= 0xFE0F) || (c >= 0xE0100 && c <= 0xE01EF) || (c >= 0x180B && c <= 0x180D) || c == 0x180F;
}

// Looks a sequence up in the format 14 subtable of cmap. It returns the special glyph, the plain
// glyph where the font lists the sequence as default, or -1 when the sequence is unknown and
// Nominal must treat both characters singly.
std::int32_t TextShaper::VariantenGlyph(const fonts::TrueTypeFont& font, char32_t basis, char32_t selektor) {
  namespace l = fonts::lesen;
  std::int32_t offset = 0, laenge = 0;
  if (!font.TryGetTable("cmap", offset, laenge) || offset < 0) return -1;
  fonts::ByteSpan d = font.FontData();
  // Three bytes, highest first: 0E 01 00 reads as 0xE0100.
  auto u24 = [&](std::int64_t o) { return std::uint32_t{l::U8(d, o)} << 16 | l::U16(d, o + 1); };
  try {
    std::int64_t c = offset;
    std::uint32_t n = l::U16(d, c + 2);
    // The fixed limits here and below bound the work when a damaged font states huge counts.
    for (std::uint32_t i = 0; i < n && i < 256; ++i) {
      std::int64_t rec = c + 4 + 8 * std::int64_t{i};
      // Platform 0 with encoding 5 is the place reserved for variation sequences.
      if (l::U16(d, rec) != 0 || l::U16(d, rec + 2) != 5) continue;
      std::int64_t t = c + l::U32(d, rec + 4);
      if (l::U16(d, t) != 14) return -1;
      std::uint32_t anzahl = l::U32(d, t + 6);
      for (std::uint32_t k = 0; k < anzahl && k < 256; ++k) {
        // A record is 11 bytes, a 3-byte selector and two 4-byte offsets, after a 10-byte header:
        // record 2 starts at t + 32.
        std::int64_t r = t + 10 + 11 * std::int64_t{k};
        if (u24(r) != selektor) continue;
        // The list of sequences with a glyph of their own: 5 bytes each, the character in three
        // and the glyph in two. A zero offset means there is no list.
        if (std::uint32_t nd = l::U32(d, r + 7); nd != 0) {
          std::uint32_t m = l::U32(d, t + nd);
          for (std::uint32_t j = 0; j < m && j < 0x10000; ++j)
            if (u24(t + nd + 4 + 5 * std::int64_t{j}) == basis) return l::U16(d, t + nd + 4 + 5 * std::int64_t{j} + 3);
        }
        // Ranges that show the character's usual glyph. The last byte counts the characters after
        // the first: start 0x4E00 with 2 covers 0x4E00 to 0x4E02.
        if (std::uint32_t st = l::U32(d, r + 3); st != 0) {
          std::uint32_t m = l::U32(d, t + st);
          for (std::uint32_t j = 0; j < m && j < 0x10000; ++j) {
            std::uint32_t a = u24(t + st + 4 + 4 * std::int64_t{j});
            std::uint32_t b = a + l::U8(d, t + st + 4 + 4 * std::int64_t{j} + 3);
            if (basis >= a && basis <= b) return font.GidForCodepoint(basis);
          }
        }
        // The selector's record has been read without a match, so no other record is tried.
        return -1;
      }
      return -1;
    }
  } catch (const basis::BereichFehler&) {
    // a damaged table: the plain glyph and the selector stay
  }
  return -1;
}

// Kerns and positions glyphs that were chosen elsewhere, with the generic features and an empty
// script choice.
std::vector<ShapedGlyph> TextShaper::Position(std::span<const ShapedGlyph> glyphs, const Font& font, bool rightToLeft) {
  if (!font) throw basis::ArgumentNullFehler("font");
  return Positioniere(std::vector<ShapedGlyph>(glyphs.begin(), glyphs.end()), font, rightToLeft, {});
}

// Entry i of the result is the index of the run shown at place i from the left. For levels {1, 2,
// 2}, step 2 turns the last two runs to {0, 2, 1} and step 1 turns all three to {1, 2, 0}: the
// level 2 runs read left to right again, left of run 0.
std::vector<std::int32_t> TextShaper::ReorderRuns(std::span<const std::int32_t> levels) {
  std::vector<std::int32_t> reihe(levels.size());
  for (std::size_t i = 0; i < reihe.size(); ++i) reihe[i] = static_cast<std::int32_t>(i);
  if (levels.empty()) return reihe;
  std::int32_t hoechste = *std::max_element(levels.begin(), levels.end());
  // The lowest odd level, where the turning stops. Without an odd level the runs keep their order.
  std::int32_t ungerade = -1;
  for (std::int32_t l : levels)
    if (l % 2 && (ungerade < 0 || l < ungerade)) ungerade = l;
  if (ungerade < 0) return reihe;
  for (std::int32_t stufe = hoechste; stufe >= ungerade; --stufe) {
    for (std::size_t i = 0; i < reihe.size();) {
      // The level is looked up through reihe, since earlier steps have already moved the runs.
      if (levels[static_cast<std::size_t>(reihe[i])] < stufe) {
        ++i;
        continue;
      }
      std::size_t j = i;
      while (j < reihe.size() && levels[static_cast<std::size_t>(reihe[j])] >= stufe) ++j;
      std::reverse(reihe.begin() + static_cast<std::ptrdiff_t>(i), reihe.begin() + static_cast<std::ptrdiff_t>(j));
      i = j;
    }
  }
  return reihe;
}

bool TextShaper::IsInvisibleFormatControl(char32_t codepoint) {
  std::uint8_t k = BidiClassTable::Of(codepoint);
  return k >= Bidi::LRE && k <= Bidi::PDI;
}

// For a, U+202A, b it keeps a and b and sets map to {0, 2}.
std::vector<char32_t> TextShaper::FilterInvisibleFormatControls(std::span<const char32_t> codepoints,
                                                                std::vector<std::int32_t>& map) {
  std::vector<char32_t> behalten;
  map.clear();
  for (std::size_t i = 0; i < codepoints.size(); ++i) {
    if (IsInvisibleFormatControl(codepoints[i])) continue;
    behalten.push_back(codepoints[i]);
    map.push_back(static_cast<std::int32_t>(i));
  }
  return behalten;
}

// Tells whether a character belongs to the cluster before it; the zero width joiner counts
// although it is not a mark.
bool TextShaper::IsCombining(char32_t codepoint) {
  if (codepoint == 0x200D) return true;
  if (codepoint >= 0x1F3FB && codepoint <= 0x1F3FF) return true;  // skin tones belong to their emoji
  return codepoint <= 0x10FFFF && IstMarke(codepoint);
}

// Gives the glyphs from first on their cluster. map must not be empty and levelRun must be the
// text it points into; ShapeKept ensures the former by returning early.
void TextShaper::AssignClusters(std::vector<ShapedGlyph>& result, std::size_t first,
                                std::span<const std::int32_t> tracking, std::int32_t runStart,
                                std::span<const std::int32_t> map, std::span<const char32_t> levelRun) {
  // Without one tracking entry per glyph, the whole run is attributed to its first character.
  const bool passend = tracking.size() == result.size() - first;
  for (std::size_t k = first; k < result.size(); ++k) {
    std::int32_t t = passend ? tracking[k - first] : 0;
    // A negative or too large position also falls back to the start of the run.
    if (t < 0 || static_cast<std::size_t>(runStart) + static_cast<std::size_t>(t) >= map.size()) t = 0;
    std::int32_t kandidat = map[static_cast<std::size_t>(runStart + t)];
    // a pictograph after a ZWJ joins the emoji sequence before it
    const bool nachZwj = kandidat > 0 && levelRun[static_cast<std::size_t>(kandidat - 1)] == 0x200D &&
                         IstPiktogramm(levelRun[static_cast<std::size_t>(kandidat)]);
    // The previous glyph's cluster is already final, so it passes along a chain: U+1F468, U+200D,
    // U+1F469 at 0, 1, 2 all end in cluster 0. The first glyph of a run keeps its own, even if it
    // is a mark.
    if (k > first && (IsCombining(levelRun[static_cast<std::size_t>(kandidat)]) || nachZwj))
      kandidat = result[k - 1].Cluster;
    result[k].Cluster = kandidat;
  }
}

}  // namespace varnek::text
