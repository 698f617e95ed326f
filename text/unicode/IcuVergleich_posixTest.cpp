// ICU 72 (Unicode 15.0) as the oracle: properties of every code point not new since 15.0,
// and random paragraphs against ubidi.
#include <gtest/gtest.h>
#include <unicode/ubidi.h>
#include <unicode/uchar.h>
#include <unicode/uscript.h>

#include <random>
#include <set>

#include "text/unicode/BidiAlgorithm.h"
#include "text/unicode/Eigenschaftstabellen.h"
#include "text/unicode/UnicodeTabellen.inc"
#include "text/unicode/Zeicheneigenschaften.h"
#include "text/unicode/testhilfe/UcdDatei.h"

namespace varnek::text {
namespace {

// ICU's UCharDirection → our class codes
const std::uint8_t kIcuBidi[] = {Bidi::L,   Bidi::R,   Bidi::EN, Bidi::ES,  Bidi::ET,  Bidi::AN,  Bidi::CS,  Bidi::B,
                                 Bidi::S,   Bidi::WS,  Bidi::ON, Bidi::LRE, Bidi::LRO, Bidi::AL,  Bidi::RLE, Bidi::RLO,
                                 Bidi::PDF, Bidi::NSM, Bidi::BN, Bidi::FSI, Bidi::LRI, Bidi::RLI, Bidi::PDI};
// ICU's UJoiningType → ours
const JoiningType kIcuVerbindung[] = {JoiningType::U, JoiningType::C, JoiningType::D,
                                      JoiningType::L, JoiningType::R, JoiningType::T};

// Indexed by the number of Zeicheneigenschaften::Kategorie and spelled like ICU's short names,
// because the two sides are compared as text.
const char* kKategorien[] = {"Cn", "Lu", "Ll", "Lt", "Lm", "Lo", "Mn", "Mc", "Me", "Nd", "Nl", "No", "Pc", "Pd", "Ps",
                             "Pe", "Pi", "Pf", "Po", "Sm", "Sc", "Sk", "So", "Zs", "Zl", "Zp", "Cc", "Cf", "Cs", "Co"};
// Indexed by bits 0-5 of IndicCategory::Raw. The spelling must match ICU's long property value
// names; code 36, for example, has to read Reordering_Killer.
const char* kSilben[] = {"Other",
                         "Consonant",
                         "Consonant_Dead",
                         "Consonant_Placeholder",
                         "Consonant_Preceding_Repha",
                         "Consonant_Succeeding_Repha",
                         "Consonant_Subjoined",
                         "Consonant_Medial",
                         "Consonant_Final",
                         "Consonant_Head_Letter",
                         "Consonant_Initial_Postfixed",
                         "Consonant_With_Stacker",
                         "Consonant_Prefixed",
                         "Consonant_Killer",
                         "Vowel",
                         "Vowel_Independent",
                         "Vowel_Dependent",
                         "Virama",
                         "Pure_Killer",
                         "Invisible_Stacker",
                         "Nukta",
                         "Bindu",
                         "Visarga",
                         "Avagraha",
                         "Cantillation_Mark",
                         "Gemination_Mark",
                         "Syllable_Modifier",
                         "Tone_Mark",
                         "Tone_Letter",
                         "Register_Shifter",
                         "Modifying_Letter",
                         "Number",
                         "Number_Joiner",
                         "Brahmi_Joining_Number",
                         "Non_Joiner",
                         "Joiner",
                         "Reordering_Killer"};
// Indexed by bits 6-9 of Raw; with 16 entries, no four-bit value falls outside.
const char* kLagen[] = {"NA",
                        "Left",
                        "Right",
                        "Top",
                        "Bottom",
                        "Left_And_Right",
                        "Top_And_Bottom",
                        "Top_And_Right",
                        "Top_And_Left",
                        "Top_And_Left_And_Right",
                        "Bottom_And_Right",
                        "Bottom_And_Left",
                        "Top_And_Bottom_And_Right",
                        "Overstruck",
                        "Visual_Order_Left",
                        "Top_And_Bottom_And_Left"};

// ICU numbers its property values differently, so they are compared by name. ICU gives a null
// pointer for a value without a name; the question mark replaces it, since a string cannot be
// built from null, and shows up as a deviation.
std::string IcuName(UProperty p, int wert, UPropertyNameChoice wahl = U_LONG_PROPERTY_NAME) {
  const char* n = u_getPropertyValueName(p, wert, wahl);
  return n ? n : "?";
}

// The classes that rule X9 of UAX #9 removes. LRE to PDF are neighbours in the Bidi enum (14 to
// 18), which the range test depends on; the isolates begin at 19 and stay. Implementations may
// give removed characters different levels and places, so the comparisons leave them out.
bool Entfernt(std::uint8_t c) { return c == Bidi::BN || (c >= Bidi::LRE && c <= Bidi::PDF); }

// In the order of the Bidi enum, which indexes it.
const char* kBidiNamen[] = {"L",  "R",  "AL",  "EN",  "ES",  "ET",  "AN",  "CS",  "NSM", "BN",  "B",  "S",
                            "WS", "ON", "LRE", "LRO", "RLE", "RLO", "PDF", "LRI", "RLI", "FSI", "PDI"};
// In the order of the JoiningType enum; ICU's values go through kIcuVerbindung before they index
// it.
const char* kVerbindungsnamen[] = {"U", "R", "L", "D", "C", "T"};

// One expected difference; von and bis both belong to the range, and eigenschaft is the short tag
// that the test passes to pruefe.
struct Aenderung {
  std::uint32_t von, bis;
  const char* eigenschaft;
  const char* jetzt;   // 17.0
  const char* vorher;  // 15.0, as ICU 72 has it
};

// Values Unicode changed after 15.0 for code points that 15.0 already had.
const Aenderung kGeaendert[] = {
    {0x0295, 0x0295, "gc", "Lo", "Ll"},
    {0x0D41, 0x0D42, "InPC", "Bottom", "Right"},
    {0x1900, 0x1900, "InSC", "Consonant", "Consonant_Placeholder"},
    {0x1BF2, 0x1BF3, "InSC", "Reordering_Killer", "Pure_Killer"},
    {0x1171E, 0x1171E, "bc", "L", "NSM"},
    {0x1171E, 0x1171E, "gc", "Mc", "Mn"},
    {0x1171E, 0x1171E, "jt", "U", "T"},
    {0x11A00, 0x11A00, "InSC", "Consonant", "Vowel_Independent"},
    {0x11A3A, 0x11A3A, "InPC", "NA", "Top"},
    {0x11A3A, 0x11A3A, "InSC", "Consonant_With_Stacker", "Consonant_Prefixed"},
    {0x11A50, 0x11A50, "InSC", "Consonant", "Vowel_Independent"},
    {0x11A86, 0x11A86, "InSC", "Consonant_Preceding_Repha", "Consonant_Prefixed"},
    {0x1D6C1, 0x1D6C1, "bc", "ON", "L"},
    {0x1D6FB, 0x1D6FB, "bc", "ON", "L"},
    {0x1D735, 0x1D735, "bc", "ON", "L"},
    {0x1D76F, 0x1D76F, "bc", "ON", "L"},
    {0x1D7A9, 0x1D7A9, "bc", "ON", "L"},
};

// Excuses a difference only when both sides are as recorded: our table has the new value and ICU
// the old one. For U+0295, gc may be Lo here and Ll in ICU, but any other pair remains a
// deviation. The property is part of the match because U+1171E has an entry for each of three
// properties.
bool Geaendert(std::uint32_t cp, const std::string& eigenschaft, const std::string& ist, const std::string& soll) {
  for (const auto& a : kGeaendert)
    if (cp >= a.von && cp <= a.bis && eigenschaft == a.eigenschaft) return ist == a.jetzt && soll == a.vorher;
  return false;
}

TEST(IcuVergleich, EigenschaftenJedesAltenCodepunkts) {
  // kGeaendert lists the changes since exactly this version, so against another Unicode version
  // the comparison would mean nothing.
  ASSERT_STREQ(U_UNICODE_VERSION, "15.0");
  // Marks the code points assigned after 15.0, which ICU 72 still treats as unassigned. Those that
  // no version has assigned stay in the comparison with their default values.
  std::vector<bool> neu(0x110000, false);
  ASSERT_TRUE(ucd::Lies(ucd::Pfad("DerivedAge.txt"), [&](const ucd::Zeile& z) {
    const std::string alter = z.felder.at(0);
    if (alter == "15.1" || alter == "16.0" || alter == "17.0")
      for (std::uint32_t c = z.von; c <= z.bis; ++c) neu[c] = true;
  }));
  // Collects the deviations instead of stopping at the first, so that one run shows everything a
  // table update has changed.
  std::set<std::string> abweichungen;
  const auto pruefe = [&](std::uint32_t cp, const char* eigenschaft, const std::string& ist, const std::string& soll) {
    if (ist == soll || Geaendert(cp, eigenschaft, ist, soll)) return;
    char zeile[160];
    std::snprintf(zeile, sizeof zeile, "%04X %s: %s statt %s", cp, eigenschaft, ist.c_str(), soll.c_str());
    abweichungen.insert(zeile);
  };
  for (std::uint32_t cp = 0; cp < 0x110000; ++cp) {
    if (neu[cp]) continue;
    const auto c = static_cast<UChar32>(cp);
    // Both sides end in the same name list: our code directly, ICU's direction by way of kIcuBidi.
    pruefe(cp, "bc", kBidiNamen[BidiClassTable::Of(cp)], kBidiNamen[kIcuBidi[u_charDirection(c)]]);
    pruefe(cp, "jt", kVerbindungsnamen[static_cast<int>(JoiningTypeTable::Of(cp))],
           kVerbindungsnamen[static_cast<int>(kIcuVerbindung[u_getIntPropertyValue(c, UCHAR_JOINING_TYPE)])]);
    UErrorCode fehler = U_ZERO_ERROR;
    pruefe(cp, "sc", tabellen::kSchriftnamen[ScriptTable::Of(cp)],
           IcuName(UCHAR_SCRIPT, uscript_getScript(c, &fehler)));
    pruefe(cp, "InSC", kSilben[IndicCategory::Raw(cp) & 0x3F],
           IcuName(UCHAR_INDIC_SYLLABIC_CATEGORY, u_getIntPropertyValue(c, UCHAR_INDIC_SYLLABIC_CATEGORY)));
    pruefe(cp, "InPC", kLagen[(IndicCategory::Raw(cp) >> 6) & 0x0F],
           IcuName(UCHAR_INDIC_POSITIONAL_CATEGORY, u_getIntPropertyValue(c, UCHAR_INDIC_POSITIONAL_CATEGORY)));
    pruefe(cp, "gc", kKategorien[static_cast<int>(Zeicheneigenschaften::Kategorie(cp))],
           IcuName(UCHAR_GENERAL_CATEGORY, u_charType(c), U_SHORT_PROPERTY_NAME));
  }
  std::string liste;
  for (const auto& a : abweichungen) liste += a + "\n";
  EXPECT_TRUE(abweichungen.empty()) << abweichungen.size() << " Abweichungen:\n" << liste;
}

bool IstKlammer(char32_t c) { return c == '(' || c == ')' || c == '[' || c == ']' || c == '{' || c == '}'; }

// Where ubidi 72 departs from the conformance files, which cover these cases: marks after a
// bracket, brackets and isolate marks under an override (it keeps their own class), and pairs
// that mix U+2329/U+232A with U+3008/U+3009. So every other paragraph has brackets and
// isolates without overrides and no mark after a bracket, the rest overrides without brackets
// and isolates; the angle brackets are left to BidiCharacterTest.
bool Ausgelassen(const std::vector<char32_t>& text, std::size_t i, char32_t c, bool mitKlammern) {
  // Paragraphs without brackets also go without the isolates U+2066 to U+2069; overrides remain
  // allowed in them.
  if (!mitKlammern) return IstKlammer(c) || (c >= 0x2066 && c <= 0x2069);
  if (c == 0x202D || c == 0x202E) return true;
  // The two nonspacing marks of the palette. Whether one is left out depends on the character
  // before it, so text must already be filled up to i.
  if (c == 0x301 || c == 0x64B) {
    // Steps back over characters that X9 removes, since the mark still follows the bracket once
    // they are gone: in '(' U+00AD U+0301 the soft hyphen is skipped and the mark is left out.
    std::size_t j = i;
    while (j > 0 && Entfernt(BidiClassTable::Of(text[j - 1]))) --j;
    return j > 0 && IstKlammer(text[j - 1]);
  }
  return false;
}

// Builds random paragraphs, resolves each with ubidi and with BidiAlgorithm, and compares the
// embedding levels, the visual order and the paragraph level.
TEST(IcuVergleich, ZufaelligeAbsaetzeWieUbidi) {
  // isolates, embeddings, overrides, brackets, numbers, marks; no paragraph separator, which
  // ICU splits at
  const char32_t palette[] = {'a',    'b',    0x5D0,  0x5D1,  0x627,  0x628,  '1',    '2',    0x663,  '+',
                              '$',    ',',    '.',    0x301,  0x64B,  ' ',    ' ',    '!',    '(',    ')',
                              '[',    ']',    '{',    '}',    '(',    ')',    '\t',   0xAD,   0x200D, 0x202A,
                              0x202B, 0x202D, 0x202E, 0x202C, 0x2066, 0x2067, 0x2068, 0x2069, 0x6F0,  0xB0};
  // The fixed seed makes a failure repeatable. The numbers are reduced with a remainder because
  // the generator's sequence is set by the standard, while the results of the library's
  // distributions are not.
  std::mt19937 zufall(1234);
  UBiDi* ubidi = ubidi_open();
  ASSERT_NE(ubidi, nullptr);
  int fehler = 0;
  // Ten failing paragraphs are enough to see a pattern; after that the loop ends.
  for (int fall = 0; fall < 30000 && fehler < 10; ++fall) {
    const std::size_t laenge = 1 + zufall() % 48;
    std::vector<char32_t> text(laenge);
    std::u16string utf16;
    for (std::size_t i = 0; i < laenge; ++i) {
      char32_t c;
      do {
        // Draws again until the character is allowed. Even cases may contain brackets and
        // isolates, odd ones overrides.
        c = palette[zufall() % std::size(palette)];
      } while (Ausgelassen(text, i, c, fall % 2 == 0));
      text[i] = c;
      // Every palette entry lies below U+10000, so a code point is one UTF-16 unit and ICU's
      // indices match those of text.
      utf16.push_back(static_cast<char16_t>(c));
    }
    // -1, 0 or 1: -1 lets the first strong character decide, with left-to-right as the fallback,
    // and the others fix the paragraph level.
    const int richtung = static_cast<int>(zufall() % 3) - 1;
    UErrorCode status = U_ZERO_ERROR;
    // ubidi refers to this text without copying it, so utf16 must outlive the calls below.
    ubidi_setPara(ubidi, reinterpret_cast<const UChar*>(utf16.data()), static_cast<int32_t>(utf16.size()),
                  richtung < 0 ? UBIDI_DEFAULT_LTR : static_cast<UBiDiLevel>(richtung), nullptr, &status);
    ASSERT_TRUE(U_SUCCESS(status));
    // The levels belong to ubidi and are valid only until the next paragraph is set.
    const UBiDiLevel* icuEbenen = ubidi_getLevels(ubidi, &status);
    // Maps visual positions to logical ones, the same direction in which r.VisualOrder is read
    // below.
    std::vector<int32_t> karte(laenge);
    ubidi_getVisualMap(ubidi, karte.data(), &status);
    ASSERT_TRUE(U_SUCCESS(status));

    const BidiResult r = BidiAlgorithm::Resolve(text, richtung);
    std::vector<int> ist, soll, reiheIst, reiheSoll;
    // Both level lists skip the same text positions, so their entries still correspond.
    for (std::size_t i = 0; i < laenge; ++i) {
      if (Entfernt(BidiClassTable::Of(text[i]))) continue;
      ist.push_back(r.Levels[i]);
      soll.push_back(icuEbenen[i]);
    }
    // Removed characters are filtered out of both orders by their position in the text; what is
    // left must agree exactly.
    for (const auto i : r.VisualOrder)
      if (!Entfernt(BidiClassTable::Of(text[i]))) reiheIst.push_back(i);
    for (const auto i : karte)
      if (i >= 0 && !Entfernt(BidiClassTable::Of(text[i]))) reiheSoll.push_back(i);
    // text without any right-to-left (or without any left-to-right) character ICU leaves at the
    // paragraph level; the visual order is the same
    const bool gemischt = ubidi_getDirection(ubidi) == UBIDI_MIXED;
    // Levels count only for mixed text, whereas the order and the paragraph level must agree in
    // every case.
    if ((gemischt && ist != soll) || reiheIst != reiheSoll || r.ParagraphLevel != ubidi_getParaLevel(ubidi)) {
      ++fehler;
      std::string t;
      // Prints the code points as decimal numbers, since controls and marks would be unreadable in
      // the message.
      for (const auto c : text) t += " " + std::to_string(static_cast<std::uint32_t>(c));
      ADD_FAILURE() << "Richtung " << richtung << ", Text" << t << "\n"
                    << ::testing::PrintToString(ist) << " statt " << ::testing::PrintToString(soll) << "\n"
                    << ::testing::PrintToString(reiheIst) << " statt " << ::testing::PrintToString(reiheSoll);
    }
  }
  ubidi_close(ubidi);
}

}  // namespace
}  // namespace varnek::text
