/*
 * Rewrites UTF-16 text in normalisation form C. Each character is split recursively into its
 * smallest parts, runs of marks are sorted by combining class, and the list is then recombined in
 * place and encoded again. Text whose units are all below U+0300 skips these steps. Decompositions
 * and composites are found by binary search in tables of packed integers, key in the high bits and
 * result in the low bits, while classes come from a page table built on first use. Composition
 * relies on the sorted order of marks, so it has to follow decomposition.
 */
#include "text/unicode/Normalform.h"

#include <algorithm>
#include <vector>

#include "basis/Utf.h"

namespace varnek::text {
namespace {

#include "text/unicode/NormalformTabellen.inc"

static_assert(std::size(KlassenTabelle) == 968);
static_assert(std::size(ZerlegungsTabelle) == 2081);
static_assert(std::size(ZusammenTabelle) == 961);

constexpr char32_t SilbeAnfang = 0xAC00;
constexpr char32_t SilbeEnde = 0xD7A3;
constexpr char32_t AnlautAnfang = 0x1100;
constexpr char32_t VokalAnfang = 0x1161;
// One below the first trailing consonant, so that offset 0 can mean a syllable without a final.
constexpr char32_t AuslautBasis = 0x11A7;
constexpr char32_t AnlautZahl = 19;
constexpr char32_t VokalZahl = 21;
constexpr char32_t AuslautZahl = 28;
constexpr char32_t JeAnlaut = VokalZahl * AuslautZahl;  // 588

// A code point fits in 21 bits, so a 64-bit entry has room for three: a character and its two
// parts, or a pair and its composite.
constexpr std::uint64_t Maske21 = (1u << 21) - 1;

// The combining classes once in pages of 128 code points: pages without a mark share the
// zero block, so the table stays small and a lookup is two loads.
struct Klassenseiten {
  static constexpr int kBits = 7;
  std::vector<std::uint16_t> seiten = std::vector<std::uint16_t>(0x110000 >> kBits, 0);
  std::vector<std::uint8_t> bloecke = std::vector<std::uint8_t>(std::size_t{1} << kBits, 0);
};

const Klassenseiten& Seiten() {
  static const Klassenseiten k = [] {
    Klassenseiten t;
    for (const std::uint32_t eintrag : KlassenTabelle) {
      const std::uint32_t zeichen = eintrag >> 8;
      std::uint16_t& seite = t.seiten[zeichen >> Klassenseiten::kBits];
      // Block 0 is the shared zero block and must stay zero, so a page that still points to it
      // gets its own block before the first write.
      if (seite == 0) {
        // The number is taken before the block is appended: with only the zero block present, 128
        // >> 7 gives 1.
        seite = static_cast<std::uint16_t>(t.bloecke.size() >> Klassenseiten::kBits);
        t.bloecke.resize(t.bloecke.size() + (std::size_t{1} << Klassenseiten::kBits), 0);
      }
      t.bloecke[(std::size_t{seite} << Klassenseiten::kBits) | (zeichen & ((1u << Klassenseiten::kBits) - 1))] =
          static_cast<std::uint8_t>(eintrag & 0xFF);
    }
    return t;
  }();
  return k;
}

// The table must ascend by shifted key. The bounds are signed because oben reaches -1 for an empty
// table or a key below the first entry, which ends the loop.
template <typename T>
std::ptrdiff_t SucheIn(std::span<const T> tabelle, T schluessel, int verschiebung) {
  std::ptrdiff_t unten = 0;
  std::ptrdiff_t oben = static_cast<std::ptrdiff_t>(tabelle.size()) - 1;
  while (unten <= oben) {
    const std::ptrdiff_t mitte = unten + (oben - unten) / 2;
    const T wert = tabelle[static_cast<std::size_t>(mitte)] >> verschiebung;
    if (wert == schluessel) return mitte;
    if (wert < schluessel) {
      unten = mitte + 1;
    } else {
      oben = mitte - 1;
    }
  }
  return -1;
}

}  // namespace

std::u16string Normalform::Nfc(std::u16string text) {
  if (BrauchtNichts(text)) return text;
  std::vector<char32_t> liste = Zerlege(text);
  Setze(liste);
  return AlsText(liste);
}

bool Normalform::BrauchtNichts(std::u16string_view text) {
  return std::all_of(text.begin(), text.end(), [](char16_t e) { return e < 0x300; });
}

std::vector<char32_t> Normalform::Zerlege(std::u16string_view text) {
  std::vector<char32_t> liste;
  liste.reserve(text.size() + 8);
  for (std::size_t pos = 0; pos < text.size();) {
    ZerlegeZeichen(basis::LiesUtf16(text, pos), liste);
  }
  // Canonical ordering: a stable sort by class of every run of non-starters gives the same
  // order as moving marks back one by one, without the quadratic cost on long runs.
  for (auto anfang = liste.begin(); anfang != liste.end();) {
    if (Klasse(*anfang) == 0) {
      ++anfang;
      continue;
    }
    auto ende = std::find_if(anfang, liste.end(), [](char32_t c) { return Klasse(c) == 0; });
    if (ende - anfang > 1) {
      // Marks of equal class must keep their order, because swapping them would change the meaning
      // of the text.
      std::stable_sort(anfang, ende, [](char32_t a, char32_t b) { return Klasse(a) < Klasse(b); });
    }
    anfang = ende;
  }
  return liste;
}

void Normalform::ZerlegeZeichen(char32_t zeichen, std::vector<char32_t>& liste) {
  for (;;) {
    if (zeichen >= SilbeAnfang && zeichen <= SilbeEnde) {
      // U+AC01 has s = 1: lead 1 / 588 = 0 and vowel 1 / 28 = 0 give U+1100 and U+1161, and final
      // 1 % 28 = 1 gives U+11A8.
      const char32_t s = zeichen - SilbeAnfang;
      liste.push_back(AnlautAnfang + s / JeAnlaut);
      liste.push_back(VokalAnfang + (s % JeAnlaut) / AuslautZahl);
      if (s % AuslautZahl != 0) liste.push_back(AuslautBasis + s % AuslautZahl);
      return;
    }
    const std::ptrdiff_t i = Suche(ZerlegungsTabelle, zeichen, 42);
    if (i < 0) {
      liste.push_back(zeichen);
      return;
    }
    const std::uint64_t eintrag = ZerlegungsTabelle[i];
    // The first part may split again, so it recurses, while the second goes round the loop. This
    // order keeps the output in text order.
    ZerlegeZeichen(static_cast<char32_t>((eintrag >> 21) & Maske21), liste);
    zeichen = static_cast<char32_t>(eintrag & Maske21);
    // A second part of 0 marks a singleton such as U+212B, which maps to one character only.
    if (zeichen == 0) return;
  }
}

void Normalform::Setze(std::vector<char32_t>& liste) {
  if (liste.empty()) return;
  std::size_t starterPos = 0;
  char32_t starter = liste[0];
  // 256 lies above every class, since classes fit in a byte, so the entry right after a leading
  // mark counts as blocked.
  int letzteKlasse = Klasse(starter) != 0 ? 256 : 0;
  std::size_t schreib = 1;
  for (std::size_t i = 1; i < liste.size(); ++i) {
    const char32_t c = liste[i];
    const int d = Klasse(c);
    // A kept mark of the same or a higher class cuts c off from the starter, and after any kept
    // mark another starter cannot combine either.
    const bool blockiert = letzteKlasse != 0 && letzteKlasse >= d;
    if (!blockiert) {
      const std::int32_t zusammen = Zusammen(starter, c);
      if (zusammen >= 0) {
        starter = static_cast<char32_t>(zusammen);
        liste[starterPos] = starter;
        // The absorbed character leaves letzteKlasse and schreib alone, as it no longer stands
        // between starter and next mark: a, U+0323, U+0302 becomes U+1EA1, then U+1EAD.
        continue;
      }
    }
    liste[schreib] = c;
    if (d == 0) {
      starterPos = schreib;
      starter = c;
    }
    ++schreib;
    letzteKlasse = d;
  }
  liste.resize(schreib);
}

std::int32_t Normalform::Zusammen(char32_t erstes, char32_t zweites) {
  if (erstes >= AnlautAnfang && erstes < AnlautAnfang + AnlautZahl && zweites >= VokalAnfang &&
      zweites < VokalAnfang + VokalZahl) {
    // U+1112 and U+1175 give (18 * 21 + 20) * 28 = 0x2B88, hence U+D788.
    return static_cast<std::int32_t>(SilbeAnfang +
                                     ((erstes - AnlautAnfang) * VokalZahl + (zweites - VokalAnfang)) * AuslautZahl);
  }
  // Remainder 0 means the syllable has no final yet; only then may one be added.
  if (erstes >= SilbeAnfang && erstes <= SilbeEnde && (erstes - SilbeAnfang) % AuslautZahl == 0 &&
      zweites > AuslautBasis && zweites < AuslautBasis + AuslautZahl) {
    return static_cast<std::int32_t>(erstes + (zweites - AuslautBasis));
  }
  // A larger second value would spill into the bits of the first and could match a different pair.
  if (erstes > Maske21 || zweites > Maske21) return -1;
  const std::ptrdiff_t i = Suche(ZusammenTabelle, (std::uint64_t{erstes} << 21) | zweites, 21);
  return i < 0 ? -1 : static_cast<std::int32_t>(ZusammenTabelle[i] & Maske21);
}

int Normalform::Klasse(char32_t zeichen) {
  // Values past U+10FFFF have no page, so they must return before the table is indexed.
  if (zeichen < 0x300 || zeichen > 0x10FFFF) return 0;
  const Klassenseiten& k = Seiten();
  return k.bloecke[(std::size_t{k.seiten[zeichen >> Klassenseiten::kBits]} << Klassenseiten::kBits) |
                   (zeichen & ((1u << Klassenseiten::kBits) - 1))];
}

std::ptrdiff_t Normalform::Suche(std::span<const std::uint64_t> tabelle, std::uint64_t schluessel, int verschiebung) {
  return SucheIn(tabelle, schluessel, verschiebung);
}

std::ptrdiff_t Normalform::Suche(std::span<const std::uint32_t> tabelle, std::uint32_t schluessel, int verschiebung) {
  return SucheIn(tabelle, schluessel, verschiebung);
}

std::u16string Normalform::AlsText(std::span<const char32_t> liste) {
  std::u16string text;
  // The extra quarter leaves room for surrogate pairs.
  text.reserve(liste.size() + liste.size() / 4);
  for (char32_t c : liste) {
    if (!basis::HaengeUtf16An(text, c)) basis::HaengeUtf16An(text, U'\uFFFD');
  }
  return text;
}

}  // namespace varnek::text
