/*
 * Turns a script code into the list of OpenType script tags to look for in a font. Bilde derives
 * the tags from the four-letter code, Tabelle does so once for all codes, and Von picks the row by
 * index. The order of kKodes is therefore the numbering of the scripts: moving an entry would give
 * scripts the tags of others.
 */
#include "text/shaping/Skripttags.h"

#include <array>
#include <string_view>
#include <vector>

namespace varnek::text::Skripttags {

namespace {

using layout::Tag;

// The four-letter codes of the script codes (0 Unknown, then the long names in ordinal order).
constexpr std::string_view kKodes[] = {
    "Zzzz", "Adlm", "Ahom", "Hluw", "Arab", "Armn", "Avst", "Bali", "Bamu", "Bass", "Batk", "Beng", "Berf", "Bhks",
    "Bopo", "Brah", "Brai", "Bugi", "Buhd", "Cans", "Cari", "Aghb", "Cakm", "Cham", "Cher", "Chrs", "Zyyy", "Copt",
    "Xsux", "Cprt", "Cpmn", "Cyrl", "Dsrt", "Deva", "Diak", "Dogr", "Dupl", "Egyp", "Elba", "Elym", "Ethi", "Gara",
    "Geor", "Glag", "Goth", "Gran", "Grek", "Gujr", "Gong", "Guru", "Gukh", "Hani", "Hang", "Rohg", "Hano", "Hatr",
    "Hebr", "Hira", "Armi", "Zinh", "Phli", "Prti", "Java", "Kthi", "Knda", "Kana", "Kawi", "Kali", "Khar", "Kits",
    "Khmr", "Khoj", "Sind", "Krai", "Laoo", "Latn", "Lepc", "Limb", "Lina", "Linb", "Lisu", "Lyci", "Lydi", "Mahj",
    "Maka", "Mlym", "Mand", "Mani", "Marc", "Gonm", "Medf", "Mtei", "Mend", "Merc", "Mero", "Plrd", "Modi", "Mong",
    "Mroo", "Mult", "Mymr", "Nbat", "Nagm", "Nand", "Talu", "Newa", "Nkoo", "Nshu", "Hmnp", "Ogam", "Olck", "Onao",
    "Hung", "Ital", "Narb", "Perm", "Xpeo", "Sogo", "Sarb", "Orkh", "Ougr", "Orya", "Osge", "Osma", "Hmng", "Palm",
    "Pauc", "Phag", "Phnx", "Phlp", "Rjng", "Runr", "Samr", "Saur", "Shrd", "Shaw", "Sidd", "Sidt", "Sgnw", "Sinh",
    "Sogd", "Sora", "Soyo", "Sund", "Sunu", "Sylo", "Syrc", "Tglg", "Tagb", "Tale", "Lana", "Tavt", "Tayo", "Takr",
    "Taml", "Tnsa", "Tang", "Telu", "Thaa", "Thai", "Tibt", "Tfng", "Tirh", "Todr", "Tols", "Toto", "Tutg", "Ugar",
    "Vaii", "Vith", "Wcho", "Wara", "Yezi", "Yiii", "Zanb",
};

// Three tags are the most a script gets: the two newer Indic ones and the old one. n counts those
// in use.
struct Eintrag {
  std::array<std::uint32_t, 3> tags{};
  std::size_t n = 0;
};

// The font tags of a script: the newer Indic models first, then the old; a few scripts whose
// font tag is not their code in lower case.
Eintrag Bilde(std::string_view kode) {
  static constexpr struct {
    std::string_view kode, neu;
  } kNeu[] = {{"Deva", "dev2"}, {"Beng", "bng2"}, {"Guru", "gur2"}, {"Gujr", "gjr2"}, {"Orya", "ory2"},
              {"Taml", "tml2"}, {"Telu", "tel2"}, {"Knda", "knd2"}, {"Mlym", "mlm2"}, {"Mymr", "mym2"}};
  static constexpr struct {
    std::string_view kode, tag;
  } kAnders[] = {{"Hira", "kana"}, {"Laoo", "lao "}, {"Yiii", "yi  "}, {"Nkoo", "nko "},
                 {"Vaii", "vai "}, {"Zyyy", "DFLT"}, {"Zinh", "DFLT"}, {"Zzzz", "DFLT"}};
  Eintrag e;
  for (const auto& x : kNeu)
    if (x.kode == kode) {
      // The third-generation tag is the second with its digit replaced, "dev2" becoming "dev3",
      // and goes in front as the preferred one. The array has no terminator, hence the explicit
      // length.
      char drei[4] = {x.neu[0], x.neu[1], x.neu[2], '3'};
      e.tags[e.n++] = Tag(std::string_view(drei, 4));
      e.tags[e.n++] = Tag(x.neu);
    }
  for (const auto& x : kAnders)
    if (x.kode == kode) {
      // These scripts get this one tag: none of them is in kNeu, and the return keeps the
      // lower-case code out.
      e.tags[e.n++] = Tag(x.tag);
      return e;
    }
  char klein[4];
  // Setting bit 0x20 lowers an ASCII capital, 'D' (0x44) to 'd' (0x64), and leaves small letters
  // alone.
  for (std::size_t i = 0; i < 4; ++i) klein[i] = static_cast<char>(kode[i] | 0x20);
  e.tags[e.n++] = Tag(std::string_view(klein, 4));
  return e;
}

// Built on the first call, which the language makes safe between threads, and unchanged
// afterwards, so pointers into it stay valid.
const std::vector<Eintrag>& Tabelle() {
  static const std::vector<Eintrag> t = [] {
    std::vector<Eintrag> v;
    for (std::string_view k : kKodes) v.push_back(Bilde(k));
    return v;
  }();
  return t;
}

}  // namespace

layout::Skriptwahl Von(std::uint8_t script) {
  const auto& t = Tabelle();
  // Code 33 is "Deva" and yields dev3, dev2, deva; a code past the end takes row 0, which is DFLT.
  const Eintrag& e = script < t.size() ? t[script] : t[0];
  return layout::Skriptwahl(e.tags.data(), e.n);
}

}  // namespace varnek::text::Skripttags
