// hb-shape as the oracle of the Arabic, Indic and Thai shapers, on Debian's Noto faces: glyph
// ids, clusters, advances and offsets of each word, with HarfBuzz's features cut to what the
// shaper applies and the script given. Each row says "equal" or names the reduction that
// makes it differ.
#include <gtest/gtest.h>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <filesystem>
#include <map>

#include "basis/testhilfe/Ausgabe.h"
#include "basis/testhilfe/Png.h"
#include "text/shaping/Komplexschriften.inc"
#include "text/shaping/TextShaper.h"
#include "text/shaping/ThaiShaper.h"
#include "text/shaping/testhilfe/HbOrakel.h"
#include "text/unicode/ScriptItemizer.h"

namespace varnek::text {
namespace {

namespace fs = std::filesystem;
// Joined only with bare file names; the DejaVu row carries an absolute path and skips this folder.
const fs::path kNoto = "/usr/share/fonts/truetype/noto";

// HarfBuzz's defaults that the shapers do not apply, per path.
const std::string kOhneLiga = "-rvrn,-ltra,-ltrm,-rtla,-rtlm,-frac,-numr,-dnom,-kern,-curs,-rclt";
const std::string kGemeinsam = kOhneLiga + ",-liga";
// Written out in full and not built on kOhneLiga, because "kern", "curs", "liga" and "rclt" have
// to stay on here: the Arabic rows compare kerning and ligatures too. A change to kOhneLiga
// therefore doesn't reach this string or kAusThai.
const std::string kAusArabisch = "-rvrn,-ltra,-ltrm,-rtla,-rtlm,-frac,-numr,-dnom,-med2,-fin2,-fin3,-stch";
// Takes kOhneLiga up to ",-kern", which drops ",-kern,-curs,-rclt" from its end, then puts "-curs"
// and "-rclt" back. The net effect is that kerning stays on for Devanagari while "liga" and "pref"
// go off. The cut relies on "-kern" standing ahead of those two in kOhneLiga.
const std::string kAusDevanagari = kOhneLiga.substr(0, kOhneLiga.find(",-kern")) + ",-curs,-rclt,-liga,-pref";
const std::string kAusBengalisch = kAusDevanagari + ",-abvf";
// Third link of a chain: Devanagari's list, then "abvf", then "rphf" and "cfar". A feature added
// to kAusDevanagari is thus turned off for Bengali, Tamil, Malayalam, Telugu, Kannada, Khmer and
// Myanmar as well.
const std::string kAusBrahmisch = kAusBengalisch + ",-rphf,-cfar";
// "kern" and "liga" are absent and so stay on, while "dist", "abvm" and "blwm" are off for Thai
// alone.
const std::string kAusThai = "-rvrn,-ltra,-ltrm,-rtla,-rtlm,-frac,-numr,-dnom,-curs,-rclt,-dist,-abvm,-blwm";

// A face with the script and reductions hb-shape gets for it.
struct Schrift {
  // A bare name is looked up under kNoto, one that begins with '/' is taken as it stands. The same
  // text is the key of the font cache in WieHbShape.
  const char* datei;
  const char* script;
  // A reference, not a copy: the string must be initialised before the face and outlive it. The
  // constants above meet both, since they stand earlier in the same file.
  const std::string& aus;
  // Embedding level given to ShapeRun. Its lowest bit is the direction: 1 makes the run right to
  // left for both sides, 0 left to right.
  std::int32_t level;
};

const Schrift kSansArabisch{"NotoSansArabic-Regular.ttf", "arab", kAusArabisch, 1};
const Schrift kNaskh{"NotoNaskhArabic-Regular.ttf", "arab", kAusArabisch, 1};
const Schrift kDevanagari{"NotoSansDevanagari-Regular.ttf", "deva", kAusDevanagari, 0};
const Schrift kBengalisch{"NotoSansBengali-Regular.ttf", "beng", kAusBengalisch, 0};
const Schrift kTamil{"NotoSansTamil-Regular.ttf", "taml", kAusBrahmisch, 0};
const Schrift kMalayalam{"NotoSansMalayalam-Regular.ttf", "mlym", kAusBrahmisch, 0};
const Schrift kTelugu{"NotoSansTelugu-Regular.ttf", "telu", kAusBrahmisch, 0};
const Schrift kKannada{"NotoSansKannada-Regular.ttf", "knda", kAusBrahmisch, 0};
const Schrift kKhmer{"NotoSansKhmer-Regular.ttf", "khmr", kAusBrahmisch, 0};
const Schrift kMyanmar{"NotoSansMyanmar-Regular.ttf", "mymr", kAusBrahmisch, 0};
const Schrift kThai{"NotoSansThai-Regular.ttf", "thai", kAusThai, 0};
// Linux's fallback sends Arabic to DejaVu Sans first.
const Schrift kDejaVuArabisch{"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "arab", kAusArabisch, 1};

struct Zeile {
  // Points at one of the face constants above, which live as long as the program; the row owns
  // nothing.
  const Schrift* schrift;
  const char* name;
  std::u32string text;
  const char* ergebnis;  // "equal" or "differs: <the reduction>"
};

class KomplexVergleich : public testing::Test {
protected:
  // A skip in SetUp keeps the body of each TEST_F below from running, so a machine without
  // hb-shape reports skipped tests, not failures. The two ThaiUmrisse tests don't use this fixture
  // and run there as well.
  void SetUp() override {
    if (!hb::Vorhanden()) GTEST_SKIP() << "hb-shape fehlt";
  }
};

// WieHbShape compares the text, not the pointer. A different wording here would send all these
// rows into the branch that expects a difference.
const char* E = "equal";
// Any text other than exactly "equal" marks a row as expected to differ; the wording itself
// appears just in the failure message.
const char* kCluster = "differs: every glyph of a syllable carries its first character's cluster";

// Both Arabic faces shape the same words; only lam-alef differs between them.
void ArabischeWoerter(std::vector<Zeile>& zeilen, const Schrift& s, const char* lamAlef) {
  // Each row stores the address of s, so the caller has to pass a face that outlives the rows. A
  // temporary would leave dangling pointers; the namespace constants don't.
  zeilen.insert(zeilen.end(),
                {
                    {&s, "salam (lam-alef)", U"\u0633\u0644\u0627\u0645", lamAlef},
                    {&s, "bayt", U"\u0628\u064A\u062A", E},
                    {&s, "muhammad", U"\u0645\u062D\u0645\u062F", E},
                    {&s, "al-arabiya", U"\u0627\u0644\u0639\u0631\u0628\u064A\u0629", E},
                    {&s, "la", U"\u0644\u0627", lamAlef},
                    {&s, "ein Buchstabe", U"\u0628", E},
                    {&s, "mit Vokalzeichen", U"\u0628\u064E\u064A\u0652\u062A\u064C", E},
                    {&s, "zwei Marken auf einer Basis", U"\u0645\u064F\u062D\u064E\u0645\u0651\u064E\u062F", E},
                    {&s, "Marke am Anfang", U"\u064E\u0628\u062A", E},
                    {&s, "mit ZWJ", U"\u0628\u200D", E},
                    {&s, "Satz",
                     U"\u0627\u0644\u0643\u062A\u0627\u0628 \u0639\u0644\u0649 "
                     U"\u0627\u0644\u0637\u0627\u0648\u0644\u0629",
                     E},
                });
}

// Builds the table anew on each call. The Arabic words come first, once per Noto face, then the
// rows for single cases grouped by script.
std::vector<Zeile> Zeilen() {
  std::vector<Zeile> z;
  ArabischeWoerter(z, kSansArabisch, E);
  ArabischeWoerter(z, kNaskh, E);
  z.insert(
      z.end(),
      {
          // below anchors in one lookup, above anchors in another, both in class 0
          {&kDejaVuArabisch, "kasra unter ain", U"\u0639\u0650", E},
          {&kDejaVuArabisch, "fatha ueber ain", U"\u0639\u064E", E},
          {&kDejaVuArabisch, "lam-alef mit Hamza (liga)", U"\u0644\u0623", E},
          {&kDejaVuArabisch, "Marke zwischen lam und alef", U"\u0644\u064E\u0627", E},
          {&kDejaVuArabisch, "Marke auf lam-alef", U"\u0644\u0627\u064E", E},
          {&kDejaVuArabisch, "shadda mit fatha", U"\u0628\u0651\u064E", E},
          {&kSansArabisch, "Marke zwischen lam und alef", U"\u0644\u064E\u0627", E},
          {&kSansArabisch, "Marke auf lam-alef", U"\u0644\u0627\u0650", E},
          // ccmp's mark ligatures, joining forms from a chained "isol", marks stacked by the
          // mark glyph sets of "mkmk", kerning of "GPOS"
          {&kSansArabisch, "shadda mit kasra: eine Markenligatur", U"\u0628\u0651\u0650", E},
          {&kSansArabisch, "shadda mit kasra nach alef", U"\u0635\u0627\u0650\u0651", E},
          {&kSansArabisch, "shadda mit fatha nach tatweel", U"\u062E\u0624\u0640\u0639\u0651\u064E", E},
          {&kSansArabisch, "kerning", U"\u063D\u0640\u0627\u0649\u0646", E},
          {&kNaskh, "sukun, fatha, kasra: Marken nach ihren Mengen", U"\u0628\u0652\u064E\u0650\u062F\u064A", E},
          {&kNaskh, "shadda mit damma", U"\u0625\u064E\u0647\u064B\u0638\u0651\u064F\u0626", E},
          // DejaVu's mark-to-mark lookups come before its mark-to-base ones
          {&kDejaVuArabisch, "sukun und damma, beide auf der Basis", U"\u0631\u0633\u0652\u064F\u062E\u062E\u0627", E},
          // Hindi keeps its own letter and digit forms: the Marathi and Nepali ones stand
          // in other language systems
          {&kDevanagari, "sha la neun", U"\u0936 \u0932 \u096F", E},
          {&kDevanagari, "ka", U"\u0915", E},
          {&kDevanagari, "ka virama: sichtbarer Virama", U"\u0915\u094D", E},
          {&kDevanagari, "ka virama ZWNJ", U"\u0915\u094D\u200C", E},
          {&kDevanagari, "ka i (Vokalzeichen vorn)", U"\u0915\u093F", E},
          {&kDevanagari, "namaste", U"\u0928\u092E\u0938\u094D\u0924\u0947", kCluster},
          {&kDevanagari, "ra virama ka (Reph)", U"\u0930\u094D\u0915", E},
          {&kDevanagari, "karma", U"\u0915\u0930\u094D\u092E", E},
          {&kDevanagari, "hindi", U"\u0939\u093F\u0928\u094D\u0926\u0940",
           "differs: no type 5 lookups, no \"dist\" pairs (no kerning for Indic scripts), one cluster a syllable"},
          {&kDevanagari, "ksha", U"\u0915\u094D\u0937", E},
          {&kDevanagari, "aa mit Anusvara", U"\u0906\u0902", E},
          {&kDevanagari, "ka nukta", U"\u0915\u093C", E},
          {&kDevanagari, "ka virama ZWJ", U"\u0915\u094D\u200D", E},
          {&kDevanagari, "bharat", U"\u092D\u093E\u0930\u0924", E},
          {&kDevanagari, "Vokalzeichen allein: auf dem Punktkreis", U"\u093F", E},
          // a sign out of the syllable's order is a broken cluster, also within a word
          {&kDevanagari, "Vokalzeichen nach Visarga", U"\u0920\u0934\u093E\u0903\u094A", E},
          {&kDevanagari, "Candrabindu vor Vokalzeichen", U"\u0915\u0901\u0948", E},
          {&kDevanagari, "Vokal mit Virama, dann ein Vokalzeichen", U"\u090F\u094D\u0941", E},
          {&kDevanagari, "Vokalzeichen i vor dem Vokal", U"\u090A\u0945\u093F", E},
          // a vowel letter and a sign that together make another vowel letter
          {&kDevanagari, "a und o-Zeichen", U"\u090F\u0905\u094B\u0907", E},
          {&kDevanagari, "aa und e-Zeichen", U"\u0906\u0946\u090A", E},
          // the virama stays visible before a bindu
          {&kDevanagari, "ga virama anusvara", U"\u0917\u094D\u0902\u0946", E},
          {&kDevanagari, "sha nukta virama", U"\u0924\u0947\u0947\u091A\u0936\u093C\u094D", E},
          {&kDevanagari, "Satz", U"\u092F\u0939 \u0915\u093E\u092E \u0905\u091A\u094D\u091B\u093E \u0939\u0948", E},

          {&kBengalisch, "bangla", U"\u09AC\u09BE\u0982\u09B2\u09BE", E},
          {&kBengalisch, "ki", U"\u0995\u09BF", E},
          {&kBengalisch, "ko (geteilt)", U"\u0995\u09CB", E},
          {&kBengalisch, "kau (geteilt)", U"\u0995\u09CC", E},
          {&kBengalisch, "ra virama ka (Reph)", U"\u09B0\u09CD\u0995", E},
          {&kBengalisch, "ksha", U"\u0995\u09CD\u09B7", E},
          {&kBengalisch, "Satz", U"\u0986\u09AE\u09BF \u09AD\u09BE\u09A4 \u0996\u09BE\u0987", E},
          // "init" on a pre-base vowel sign at the start of a word, not within it
          {&kBengalisch, "e am Wortanfang", U"\u09C7\u09B0\u09C0 \u099A\u099B", E},
          {&kBengalisch, "o nach einem Wort", U"\u09A0\u09C1\u09CC \u09B2\u09AE", E},
          {&kBengalisch, "zwei Vokalzeichen vorn", U"\u09AA\u09C2\u0987\u099A\u09C7\u09C8\u09B9", E},
          // signs after the base in the order of their places
          {&kBengalisch, "u nach aa", U"\u09AC\u09A6\u098A\u09CB\u09C1", E},
          {&kBengalisch, "Candrabindu vor aa", U"\u0995\u09BE\u0981", E},
          {&kBengalisch, "Anusvara vor Candrabindu", U"\u0996\u0982\u0981", E},
          {&kBengalisch, "a und aa-Zeichen", U"\u0985\u09BE\u0995", E},
          {&kBengalisch, "Nukta geht mit dem Vokalzeichen vorn", U"\u09B6\u09C8\u09BC\u09AB", E},
          {&kBengalisch, "Virama bleibt nach dem Punktkreis", U"\u09C8\u09CD", E},
          {&kBengalisch, "init nach einem Punktkreis", U"\u09C8\u098C\u09CB\u09A4", E},
          {&kBengalisch, "rr vor der au-Laenge", U"\u0994\u0998\u09CC\u09C4\u09B0", E},

          {&kTamil, "tamil", U"\u0BA4\u0BAE\u0BBF\u0BB4\u0BCD", E},
          {&kTamil, "ko", U"\u0B95\u0BCA", E},
          {&kTamil, "koo", U"\u0B95\u0BCB", E},
          {&kTamil, "kau", U"\u0B95\u0BCC", E},
          {&kTamil, "ke", U"\u0B95\u0BC6", E},
          {&kTamil, "ksha", U"\u0B95\u0BCD\u0BB7", E},
          {&kTamil, "Satz",
           U"\u0BA8\u0BBE\u0BA9\u0BCD \u0BB5\u0BC0\u0B9F\u0BCD\u0B9F\u0BC1\u0B95\u0BCD\u0B95\u0BC1 "
           U"\u0BAA\u0BCB\u0B95\u0BBF\u0BB1\u0BC7\u0BA9\u0BCD",
           kCluster},

          {&kMalayalam, "malayalam", U"\u0D2E\u0D32\u0D2F\u0D3E\u0D33\u0D02", E},
          {&kMalayalam, "ko", U"\u0D15\u0D4A", E},
          {&kMalayalam, "ke", U"\u0D15\u0D46", E},
          {&kMalayalam, "kka", U"\u0D15\u0D4D\u0D15", E},
          {&kMalayalam, "Satz", U"\u0D0E\u0D28\u0D4D\u0D31\u0D46 \u0D35\u0D40\u0D1F\u0D4D", E},

          {&kTelugu, "telugu", U"\u0C24\u0C46\u0C32\u0C41\u0C17\u0C41", E},
          {&kTelugu, "kai (geteilt)", U"\u0C15\u0C48", E},
          {&kTelugu, "kka", U"\u0C15\u0C4D\u0C15", E},

          {&kKannada, "kannada", U"\u0C95\u0CA8\u0CCD\u0CA8\u0CA1", E},
          {&kKannada, "kii (geteilt)", U"\u0C95\u0CC0", E},
          {&kKannada, "ke", U"\u0C95\u0CC6", E},
          {&kKannada, "koo (dreiteilig)", U"\u0C95\u0CCB", E},
          {&kKannada, "ko", U"\u0C95\u0CCA", E},

          {&kKhmer, "khmer", U"\u1781\u17D2\u1798\u17C2\u179A", E},
          {&kKhmer, "kaa", U"\u1780\u17B6", E},
          {&kKhmer, "ke (Vokalzeichen vorn)", U"\u1780\u17C1", E},
          {&kKhmer, "kka", U"\u1780\u17D2\u1780", E},
          {&kKhmer, "Satz", U"\u179F\u17BD\u179F\u17D2\u178F\u17B8 \u1796\u17B7\u1797\u1796\u179B\u17C4\u1780",
           "differs: the Khmer variant splits no vowel sign; HarfBuzz splits U+17C4"},

          {&kMyanmar, "myanma", U"\u1019\u103C\u1014\u103A\u1019\u102C",
           "differs: the medial ra U+103C stays after its consonant; one cluster a syllable"},
          {&kMyanmar, "ke (U+1031 vorn)", U"\u1000\u1031", E},
          {&kMyanmar, "kiu", U"\u1000\u102D\u102F", E},
          {&kMyanmar, "kka", U"\u1000\u1039\u1000", E},

          {&kThai, "sawatdi", U"\u0E2A\u0E27\u0E31\u0E2A\u0E14\u0E35", E},
          {&kThai, "nam (SARA AM mit Ton)", U"\u0E19\u0E49\u0E33", E},
          {&kThai, "kam (SARA AM)", U"\u0E01\u0E33", E},
          {&kThai, "SARA I und MAI EK", U"\u0E01\u0E34\u0E48", E},
          {&kThai, "SARA U und MAI EK", U"\u0E01\u0E38\u0E48", E},
          {&kThai, "phasa thai", U"\u0E20\u0E32\u0E29\u0E32\u0E44\u0E17\u0E22", E},
          {&kThai, "po pla mit MAI EK", U"\u0E1B\u0E48", E},
          {&kThai, "yo ying mit SARA UU", U"\u0E0D\u0E39", E},
          {&kThai, "Marke am Anfang", U"\u0E48\u0E01", E},
          {&kThai, "Satz",
           U"\u0E09\u0E31\u0E19\u0E23\u0E31\u0E01\u0E40\u0E21\u0E37\u0E2D\u0E07\u0E44\u0E17\u0E22 "
           U"\u0E1E\u0E35\u0E48\u0E19\u0E49\u0E2D\u0E07",
           E},
      });
  return z;
}

TEST_F(KomplexVergleich, WieHbShape) {
  // One parsed font per file name, since dozens of rows share a face and parsing it for each word
  // would be wasted work.
  std::map<std::string, fonts::TrueTypeFont::Zeiger> fonts;
  for (const auto& z : Zeilen()) {
    const Schrift& s = *z.schrift;
    SCOPED_TRACE(std::string(s.datei) + ": " + z.name);
    const fs::path pfad = s.datei[0] == '/' ? fs::path(s.datei) : kNoto / s.datei;
    // On the first row of a face this inserts a null entry, and the reference lets the code below
    // fill it in place.
    auto& font = fonts[s.datei];
    if (!font) {
      auto bytes = hb::Lies(pfad);
      // An unreadable face fails the row without ending the test. The cache entry stays null, so
      // the next row with the same face tries to read it again and reports its own failure.
      if (bytes.empty()) {
        ADD_FAILURE() << pfad;
        continue;
      }
      // The bytes are moved into the call; nothing below reads them again, as hb::Shape is given
      // the path instead.
      font = fonts::TrueTypeFont::ParseEigene(std::move(bytes));
    }
    std::vector<char32_t> cps(z.text.begin(), z.text.end());
    auto unsere = TextShaper::ShapeRun(cps, s.level, font, true);
    // ShapeRun gives a right-to-left run in logical order, whereas hb-shape lists glyphs from left
    // to right as drawn. For the three letters of "bayt" our clusters run 0, 1, 2 and hb-shape's
    // 2, 1, 0, so without the reversal each Arabic row of more than one glyph would be compared
    // back to front.
    if (s.level % 2) std::reverse(unsere.begin(), unsere.end());
    // Gets the same code points and direction as ShapeRun, plus the script tag and the feature
    // cuts of the face. The script is named outright, so hb-shape has no need to guess it from the
    // text.
    auto hb = hb::Shape(pfad, cps, s.level % 2, s.script, s.aus);
    if (std::string(z.ergebnis) == "equal") {
      // Compares whole glyph records in order, clusters included, with no tolerance for rounding.
      // Both lists are printed in full because one differing glyph says little without its
      // neighbours.
      EXPECT_TRUE(unsere == hb) << "unsere:\n" << hb::Zeige(unsere) << "hb-shape:\n" << hb::Zeige(hb);
    } else {
      // A documented difference has to stay one: if a change to the shaper makes the row agree,
      // the test fails here, and the row is then to be set to E.
      EXPECT_NE(unsere, hb) << "documented as " << z.ergebnis << " but equal";
    }
  }
}

// The joining forms the joiner gives, against the forms the font's glyph names tell
// ("uniFE91" is beh's initial form in Unicode's presentation forms).
TEST_F(KomplexVergleich, ArabischeFormenUndGlyphnamen) {
  // presentation form -> (letter, form) from the Unicode data
  std::map<std::uint32_t, std::pair<std::uint32_t, JoiningForm>> formen;
  // VARNEK_QUELLEN has to be a string literal, as it is joined to the path by literal
  // concatenation. The version in the path must move along with the data folder.
  std::ifstream ein(VARNEK_QUELLEN "/data/unicode/17.0.0/UnicodeData.txt");
  ASSERT_TRUE(ein) << "UnicodeData.txt";
  // The space belongs to each tag: what follows it in the field is then directly the hexadecimal
  // code point that std::stoul reads below.
  const std::pair<const char*, JoiningForm> arten[] = {{"<isolated> ", JoiningForm::Isolated},
                                                       {"<initial> ", JoiningForm::Initial},
                                                       {"<medial> ", JoiningForm::Medial},
                                                       {"<final> ", JoiningForm::Final}};
  for (std::string zeile; std::getline(ein, zeile);) {
    // Returns field n, counted from 0, by stepping over n semicolons. The line needs at least n of
    // them; fields 0 (code point) and 5 (decomposition) are the ones asked for.
    auto feld = [&](int n) {
      std::size_t a = 0;
      for (int i = 0; i < n; ++i) a = zeile.find(';', a) + 1;
      return zeile.substr(a, zeile.find(';', a) - a);
    };
    // For U+FE91 this field is "<initial> 0628", which stores formen[0xFE91] = {0x628, Initial}. A
    // second space after the tag means more than one character, as in "<isolated> 0644 0627" of
    // the lam-alef ligature U+FEFB; such entries are left out, because one glyph then stands for
    // two letters with forms of their own.
    std::string zerlegung = feld(5);
    for (auto& [art, form] : arten)
      if (zerlegung.rfind(art, 0) == 0 && zerlegung.find(' ', std::string(art).size()) == std::string::npos)
        formen[std::stoul(feld(0), nullptr, 16)] = {std::stoul(zerlegung.substr(std::string(art).size()), nullptr, 16),
                                                    form};
  }
  // Stops the test when the data was read but hardly any form was recognised; otherwise the loop
  // below would have nothing to look up.
  ASSERT_GT(formen.size(), 200u);
  const std::u32string woerter[] = {U"\u0627\u0644\u0639\u0631\u0628\u064A\u0629",
                                    U"\u0645\u062D\u0645\u062F",
                                    U"\u0628\u064A\u062A",
                                    U"\u0643\u062A\u0627\u0628",
                                    U"\u0634\u0645\u0633 \u0642\u0645\u0631",
                                    U"\u0628\u064E\u064A\u0652\u062A",
                                    U"\u0647\u0630\u0647 \u0644\u063A\u0629",
                                    U"\u0633\u0639\u064A\u062F \u062C\u062F\u0627"};
  // Counts the comparisons made, since the loop passes over a glyph whenever its name doesn't tell
  // a form beyond doubt.
  std::size_t geprueft = 0;
  for (const auto& w : woerter) {
    std::vector<char32_t> cps(w.begin(), w.end());
    // One form per character of the word, in logical order, so that a cluster value from hb-shape
    // serves directly as index.
    auto joiner = ArabicJoiner::Join(cps);
    // Raw entries of hb-shape, where "g" is read as a glyph name. The names are what carries the
    // form here; the glyph ids used elsewhere would say nothing about it.
    auto hb = hb::Roh(kNoto / "NotoSansArabic-Regular.ttf", cps, true, "arab", kAusArabisch, true);
    std::map<std::int32_t, int> jeCluster;
    // First pass: how many glyphs share each cluster. A letter with a vowel sign on it, or one
    // drawn from several parts, gives more than one, and then it isn't clear which glyph shows the
    // letter's form.
    for (auto& e : hb) ++jeCluster[e["cl"]];
    for (auto& e : hb) {
      std::string name = e["g"];
      std::int32_t cl = e["cl"];
      // Goes on only with names that begin with "uniFE", the block of the forms checked here, and
      // with clusters of a single glyph.
      if (name.rfind("uniFE", 0) != 0 || jeCluster[cl] != 1) continue;
      // Skips "uni" and reads the hexadecimal digits: "uniFE91" gives 0xFE91. std::stoul stops at
      // the first character that is no hexadecimal digit, so a suffix such as ".alt" does no harm.
      auto it = formen.find(std::stoul(name.substr(3), nullptr, 16));
      // The form's letter must also be the character at that cluster. This drops names that stand
      // for something other than the typed letter, which would compare the forms of two different
      // letters.
      if (it == formen.end() || it->second.first != cps[static_cast<std::size_t>(cl)]) continue;
      SCOPED_TRACE(name);
      EXPECT_EQ(static_cast<int>(joiner[static_cast<std::size_t>(cl)]), static_cast<int>(it->second.second));
      ++geprueft;
    }
  }
  // Without this floor the test would pass when the font's names change and all glyphs are skipped
  // above.
  EXPECT_GT(geprueft, 25u);
}

// The bounds heuristic on Noto Sans Thai without its positioning table and on a small CFF
// font, against FreeType's unscaled glyph boxes.
void WieFreeType(const unsigned char* daten, std::size_t laenge, std::size_t mindestens) {
  auto font = fonts::TrueTypeFont::Parse(fonts::ByteSpan(daten, laenge));
  // The values expected below are derived from glyph boxes and advances alone, so they hold only
  // for a font that has no anchors in "GPOS".
  ASSERT_FALSE(font->HatTabelle("GPOS"));
  FT_Library ft;
  ASSERT_EQ(FT_Init_FreeType(&ft), 0);
  FT_Face face;
  // FreeType doesn't copy the memory, so daten must stay valid until FT_Done_Face. The arrays
  // passed in are static data and do.
  ASSERT_EQ(FT_New_Memory_Face(ft, daten, static_cast<FT_Long>(laenge), 0, &face), 0);
  // da is false when the glyph can't be loaded, has no points or has no height. The expectations
  // then use the font's ascender, the baseline or 0 in place of the box edge.
  struct Box {
    long yMin, yMax;
    bool da;
  };
  // Unscaled loading gives font units, the unit of the shaper's offsets. The control box also
  // takes in curve points that lie off the outline, so for some glyphs it is larger than the ink.
  auto box = [&](std::int32_t gid) {
    if (FT_Load_Glyph(face, static_cast<FT_UInt>(gid), FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING) != 0)
      return Box{0, 0, false};
    FT_BBox b;
    FT_Outline_Get_CBox(&face->glyph->outline, &b);
    return Box{b.yMin, b.yMax, face->glyph->outline.n_points > 0 && b.yMin < b.yMax};
  };
  // Loads into the same glyph slot as box and overwrites it. Both lambdas return plain values and
  // no pointers into the slot, so their calls may be mixed in any order.
  auto vorschub = [&](std::int32_t gid) {
    FT_Load_Glyph(face, static_cast<FT_UInt>(gid), FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING);
    return static_cast<std::int32_t>(face->glyph->metrics.horiAdvance);
  };
  // Gap between a mark and what it sits on: a twentieth of the em, so 50 units at 1000 units per
  // em and 102 at 2048. The lower bound of 1 keeps a gap for an em below 20 units.
  const long abstand = std::max<long>(face->units_per_EM / 20, 1);
  const std::u32string woerter[] = {U"\u0E2A\u0E27\u0E31\u0E2A\u0E14\u0E35",
                                    U"\u0E01\u0E34\u0E48",
                                    U"\u0E1B\u0E31\u0E49\u0E19",
                                    U"\u0E0E\u0E38",
                                    U"\u0E19\u0E49\u0E33",
                                    U"\u0E1F\u0E34\u0E49",
                                    U"\u0E1D\u0E35\u0E48",
                                    U"\u0E0D\u0E39",
                                    U"\u0E2C\u0E38\u0E4C",
                                    U"\u0E01\u0E38\u0E48\u0E4A"};
  std::size_t marken = 0;
  for (const auto& w : woerter) {
    SCOPED_TRACE(std::to_string(w[0]) + " ...");
    // The word as the shaper splits it: SARA AM U+0E33 becomes U+0E4D and U+0E32. U+0E19 U+0E49
    // U+0E33 thus grows from three entries to four, with the tone mark still ahead of U+0E4D.
    // Without this step z[k] and g[k] would no longer speak of the same character.
    std::vector<char32_t> z;
    for (char32_t c : w) {
      if (c == 0xE33)
        z.insert(z.end(), {0xE4D, 0xE32});
      else
        z.push_back(c);
    }
    auto g = ThaiShaper::For(font).ShapePositionedTracked(std::u32string_view(w), nullptr);
    // Fatal, because the loop below indexes g with positions of z.
    ASSERT_EQ(g.size(), z.size());
    for (std::size_t k = 0; k < z.size(); ++k) {
      const bool oben = ThaiShaper::IsAboveMark(z[k]), unten = ThaiShaper::IsBelowMark(z[k]);
      const auto gid = static_cast<std::int32_t>(FT_Get_Char_Index(face, z[k]));
      ASSERT_EQ(g[k].Glyph, gid);
      // Whatever is no mark keeps its full advance and gets no offset. The fifth value, the
      // cluster, is expected to be 0 for each glyph here.
      if (!oben && !unten) {
        EXPECT_EQ(g[k], (ShapedGlyph{gid, vorschub(gid), 0, 0, 0}));
        continue;
      }
      // Walks back over all marks, so that b - 1 is the base. In U+0E01 U+0E38 U+0E48 U+0E4A the
      // last mark, k = 3, ends at b = 1 and base g[0]. The words all begin with a consonant, which
      // stops the walk before b reaches 0; a new word has to keep to that.
      std::size_t b = k;
      while (ThaiShaper::IsAboveMark(z[b - 1]) || ThaiShaper::IsBelowMark(z[b - 1])) --b;
      // Looks for the nearest above mark between the base and this one; vorige == k means there is
      // none. In U+0E01 U+0E38 U+0E48 U+0E4A, U+0E48 at k = 2 finds just the below mark U+0E38 and
      // sits on the base, while U+0E4A at k = 3 finds index 2 and stacks on it. For a below mark
      // the loop doesn't run at all, so below marks don't stack.
      std::size_t vorige = k;
      for (std::size_t j = k; oben && j > b; --j)
        if (ThaiShaper::IsAboveMark(z[j - 1])) {
          vorige = j - 1;
          break;
        }
      const std::int32_t basis = g[b - 1].Glyph;
      ShapedGlyph erwartet{gid, 0, 0, 0, 0};
      if (vorige == k) {
        // The pen already stands behind the base, so the mark goes back by half of both advances,
        // which centres it. The halves are rounded one by one: with 601 and 301 the result is -300
        // - 150 = -450, while halving the sum would give -451.
        erwartet.XOffset = -(vorschub(basis) / 2) - (vorschub(gid) / 2);
        Box bb = box(basis);
        // An above mark is raised by the top of the base plus the gap. A below mark is lowered by
        // the bottom of the base minus the gap, but not past the descender: with a bottom of -250,
        // a gap of 50 and a descender of -280 the offset is -280, not -300.
        erwartet.YOffset =
            static_cast<std::int32_t>(oben ? (bb.da ? bb.yMax : font->Ascender()) + abstand
                                           : std::max<long>((bb.da ? bb.yMin : 0) - abstand, font->Descender()));
      } else {
        Box vb = box(g[vorige].Glyph), mb = box(gid);
        erwartet.XOffset = g[vorige].XOffset;
        // Puts the bottom of this mark one gap above the top of the previous one. With a previous
        // offset of 100, its top at 700, this mark's bottom at 600 and a gap of 50 the offset is
        // 250: the mark then starts at 850, and the one beneath it ends at 800. No limit by the
        // ascender applies here.
        erwartet.YOffset =
            static_cast<std::int32_t>(g[vorige].YOffset + abstand + (vb.da ? vb.yMax : 0) - (mb.da ? mb.yMin : 0));
      }
      EXPECT_EQ(g[k], erwartet) << "Marke " << k;
      ++marken;
    }
  }
  // Strictly greater, so the number passed in is one less than the marks required. It catches a
  // change that makes the shaper treat marks as plain letters, which would leave the position
  // checks unused.
  EXPECT_GT(marken, mindestens);
  FT_Done_Face(face);
  FT_Done_FreeType(ft);
}

// sizeof needs the arrays themselves, with their length known here; for a pointer it would give
// the pointer's size. No hb-shape is involved, hence TEST and not the fixture.
TEST(ThaiUmrisse, GlyfWieFreeType) { WieFreeType(kNotoThaiOhneGpos, sizeof kNotoThaiOhneGpos, 12); }
TEST(ThaiUmrisse, CffWieFreeType) { WieFreeType(kThaiCff, sizeof kThaiCff, 8); }

// Pictures of the mended strings: our glyphs above, hb-shape's with its default features
// below, drawn alike by FreeType; hb-view's own picture beside them in the build folder.
TEST_F(KomplexVergleich, BilderDerBehobenenFaelle) {
  struct Bild {
    const char* name;
    // A full path, unlike Schrift::datei, because it goes unchanged to the reader, to hb::Shape
    // and into the hb-view command.
    std::string datei;
    std::u32string text;
    bool rtl;
    const char* script;
  };
  const std::string dejavu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  const std::vector<Bild> bilder = {
      {"kasra-dejavu", dejavu, U"\u0639\u0650 \u0639\u064E \u0644\u0623 \u0644\u064E\u0627 \u0644\u0627\u064E", true,
       "arab"},
      {"hindi-formen", (kNoto / kDevanagari.datei).string(), U"\u0936 \u0932 \u096F \u0915\u094D \u093F", false,
       "deva"},
      {"normalform-dejavu", dejavu, U"u\u0306 M\u0307 T\u0323 co\u00ADop a\u200Cb", false, "latn"},
      {"thai-nam", (kNoto / kThai.datei).string(), U"\u0E19\u0E49\u0E33 \u0E01\u0E33", false, "thai"},
      {"arabisch-marken", (kNoto / kSansArabisch.datei).string(),
       U"\u0628\u0651\u0650 \u0635\u0627\u0650\u0651 \u062E\u0624\u0640\u0639\u0651\u064E", true, "arab"},
      {"dejavu-marken", dejavu, U"\u0631\u0633\u0652\u064F\u062E\u062E\u0627", true, "arab"},
      {"bengalisch-init", (kNoto / kBengalisch.datei).string(),
       U"\u09C7\u09B0\u09C0 \u09AC\u09A6\u098A\u09CB\u09C1 \u09B6\u09C8\u09BC\u09AB", false, "beng"},
      {"devanagari-punktkreis", (kNoto / kDevanagari.datei).string(),
       U"\u0920\u0934\u093E\u0903\u094A \u0915\u0901\u0948 \u090A\u0945\u093F", false, "deva"},
  };
  FT_Library ft;
  ASSERT_EQ(FT_Init_FreeType(&ft), 0);
  for (const auto& b : bilder) {
    auto bytes = hb::Lies(b.datei);
    ASSERT_FALSE(bytes.empty()) << b.datei;
    // Passed without std::move: FreeType reads from the same bytes below, and they must stay in
    // place until FT_Done_Face at the end of this round.
    auto font = fonts::TrueTypeFont::ParseEigene(bytes);
    FT_Face face;
    ASSERT_EQ(FT_New_Memory_Face(ft, bytes.data(), static_cast<FT_Long>(bytes.size()), 0, &face), 0);
    // Each text line is 90 pixels high, so the picture measures 900 by 180: our glyphs in the
    // upper half, hb-shape's in the lower.
    constexpr int kPixel = 48, kBreite = 900, kZeile = 90;
    FT_Set_Pixel_Sizes(face, 0, kPixel);
    // Turns font units into pixels: at 2048 units per em an advance of 1024 becomes 24 pixels.
    const double skala = static_cast<double>(kPixel) / font->UnitsPerEm();
    // Four bytes a pixel, all 255: opaque white to draw on.
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(kBreite) * 2 * kZeile * 4, 255);
    std::vector<char32_t> cps(b.text.begin(), b.text.end());
    // Takes the whole string, spaces included, and returns it in visual order, so nothing is
    // reversed here as it is after ShapeRun.
    auto unsere = TextShaper::ShapeVisual(cps, font, b.rtl ? 1 : 0, true);
    auto hb = hb::Shape(b.datei, cps, b.rtl, b.script, "");
    for (int zeile = 0; zeile < 2; ++zeile) {
      const auto& g = zeile == 0 ? unsere : hb;
      double stift = 10;
      for (const auto& x : g) {
        // A glyph that can't be rendered is left blank, yet the pen still moves on after this
        // block, so that the rest of the line keeps its place.
        if (FT_Load_Glyph(face, static_cast<FT_UInt>(x.Glyph), FT_LOAD_NO_HINTING | FT_LOAD_RENDER) == 0) {
          const FT_Bitmap& bm = face->glyph->bitmap;
          int x0 = static_cast<int>(stift + x.XOffset * skala) + face->glyph->bitmap_left;
          // Picture rows count downwards while font offsets count upwards, hence the subtractions.
          // The baseline lies 65 pixels below the top of each half, at 65 and at 155.
          int y0 = zeile * kZeile + 65 - static_cast<int>(x.YOffset * skala) - face->glyph->bitmap_top;
          for (unsigned r = 0; r < bm.rows; ++r)
            for (unsigned c = 0; c < bm.width; ++c) {
              int px = x0 + static_cast<int>(c), py = y0 + static_cast<int>(r);
              // Cuts at the edges of the whole picture, not of the half, so a very deep mark of
              // the upper line may reach into the lower one.
              if (px < 0 || py < 0 || px >= kBreite || py >= 2 * kZeile) continue;
              // Rows lie pitch bytes apart, which can be more than the width. Each byte is the
              // coverage of one pixel, from 0 to 255.
              std::uint8_t a = bm.buffer[r * static_cast<unsigned>(bm.pitch) + c];
              auto* p = &rgba[(static_cast<std::size_t>(py) * kBreite + static_cast<std::size_t>(px)) * 4];
              // Keeps the darker of old and new, so that a mark's faint edge doesn't lighten a
              // letter already drawn beneath it: coverage 255 gives black, 0 leaves the pixel
              // alone. The fourth byte, the opacity, isn't touched.
              for (int k = 0; k < 3; ++k) p[k] = static_cast<std::uint8_t>(std::min<int>(p[k], 255 - a));
            }
        }
        // The pen is kept as a fraction and cut to whole pixels only when drawing, so rounding
        // errors don't add up along the line.
        stift += x.XAdvance * skala;
      }
    }
    // Written before the comparison below, so that a failing case has its picture too.
    basis::test::SchreibePng(basis::test::Ausgabepfad(std::string("formung-") + b.name + ".png"), rgba, kBreite,
                             2 * kZeile);
    // Has to come before the end of this round, when the bytes that the face reads from are
    // released.
    FT_Done_Face(face);
    std::string befehl = "hb-view --font-size=48 --direction=" + std::string(b.rtl ? "rtl" : "ltr") +
                         " --script=" + b.script + " --output-format=png --output-file='" +
                         basis::test::Ausgabepfad(std::string("formung-") + b.name + "-hbview.png").string() +
                         "' --unicodes=";
    // Appends the code points as a list such as "U+0639,U+0650", which spares the shell the raw
    // text. The longest piece, ",U+10FFFF", has nine characters and fits the buffer.
    for (std::size_t i = 0; i < cps.size(); ++i) {
      char u[16];
      std::snprintf(u, sizeof u, "%sU+%04X", i ? "," : "", static_cast<unsigned>(cps[i]));
      befehl += u;
    }
    // Run for the picture it writes; the text it returns isn't used, so this call by itself can't
    // fail the test.
    basis::Befehlsausgabe(befehl + " '" + b.datei + "'");
    EXPECT_TRUE(unsere == hb) << b.name << "\nunsere:\n" << hb::Zeige(unsere) << "hb-shape:\n" << hb::Zeige(hb);
  }
  FT_Done_FreeType(ft);
}

}  // namespace
}  // namespace varnek::text
