/*
 * Checks the path rules, the shortening of names, the hashing of archive entries and the reading
 * of the content list, mostly right at their limits. Archives are built in memory with TestZip,
 * opened as ZipArchiv and handed to Lies, whose refusals LiesFehler turns into texts that can be
 * compared. JSON goes to AusVerzeichnis as bytes through B. Nearly all refusal texts are compared
 * word for word, so a message changed in the code under test has to be changed here too.
 */
#include "trust/Paketinhalt.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "archiv/testhilfe/TestZip.h"
#include "basis/Texthilfen.h"
#include "basis/testhilfe/ErwarteFehler.h"
#include "trust/Krypto.h"
#include "trust/Paketsignatur.h"

namespace varnek::trust {
namespace {

using basis::test::ErwarteFehler;

using archiv::test::TestZip;

// Views the bytes of `s` without copying them, so the span must not outlive the text. Temporaries
// passed in the calls below last until the whole call expression has ended.
std::span<const std::uint8_t> B(std::string_view s) {
  return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}
std::string Sha(std::string_view s) { return basis::Hex(Hash(HashArt::Sha256, B(s))); }

// Message of the DatenFehler that Lies raises.
std::string LiesFehler(const TestZip& bau) {
  // Opening stays outside the lambda, so only an error raised by Lies itself counts. When nothing
  // is raised the helper gives "kein Fehler", which the tests below compare against.
  const auto zip = archiv::ZipArchiv::AusBytes(bau.Bytes());
  return ErwarteFehler<basis::DatenFehler>([&] { Paketinhalt::Lies(&zip); });
}

TEST(Paketinhalt, PfadRegelnInIhrerReihenfolge) {
  const std::string lang260(260, 'a'), lang261(261, 'a');
  // Paths that break two rules fix the order of the checks: length before relative, relative
  // before control characters, control characters before leaving the package. Length counts UTF-16
  // units, so 259 letters and one surrogate pair make 261 and are refused, although they are only
  // 260 code points. U+0085 is a control character, U+00A0 is not.
  const struct {
    std::string pfad;
    const char* grund;  // nullptr: allowed
  } faelle[] = {
      {"a/b.txt", nullptr},
      {"grüße/ä ö.txt", nullptr},
      {lang260, nullptr},
      {std::string(130, 'a') + "\U0001D11E", nullptr},  // 132 UTF-16 units
      {std::string(259, 'a') + "\U0001D11E", "Der Pfad ist leer oder zu lang."},
      {"", "Der Pfad ist leer oder zu lang."},
      {lang261 + "\\", "Der Pfad ist leer oder zu lang."},
      {"/a", "Der Pfad ist nicht relativ."},
      {"a\\b", "Der Pfad ist nicht relativ."},
      {"c:/a", "Der Pfad ist nicht relativ."},
      {"/a\x01", "Der Pfad ist nicht relativ."},
      {"a\x1F", "Der Pfad enthält Steuerzeichen."},
      {"a\x7F", "Der Pfad enthält Steuerzeichen."},
      {"a\u0085b", "Der Pfad enthält Steuerzeichen."},
      {"a\u00A0b", nullptr},
      {"a\x01/../b", "Der Pfad enthält Steuerzeichen."},
      {"a//b", "Der Pfad führt aus dem Paket."},
      {"a/", "Der Pfad führt aus dem Paket."},
      {"./a", "Der Pfad führt aus dem Paket."},
      {"a/../b", "Der Pfad führt aus dem Paket."},
      {"..", "Der Pfad führt aus dem Paket."},
      {"...", nullptr},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.pfad);
    const auto grund = Paketinhalt::PfadFehler(f.pfad);
    if (f.grund) {
      EXPECT_EQ(grund, std::optional<std::string>(f.grund));
    } else {
      EXPECT_EQ(grund, std::nullopt);
    }
  }
}

TEST(Paketinhalt, KurzSchneidetNach60Zeichen) {
  EXPECT_EQ(Paketinhalt::Kurz(std::string(80, 'x')), std::string(60, 'x') + "…");
  EXPECT_EQ(Paketinhalt::Kurz(std::string(60, 'x')), std::string(60, 'x'));
  EXPECT_EQ(Paketinhalt::Kurz(std::string(60, 'x') + "ä"), std::string(60, 'x') + "…");
  std::string umlaute;
  // 59 umlauts take 118 bytes but count as 59 characters. With one "z" they reach exactly 60 and
  // stay whole; with a second "z" the cut falls after the first.
  for (int i = 0; i < 59; ++i) umlaute += "ä";
  EXPECT_EQ(Paketinhalt::Kurz(umlaute + "z"), umlaute + "z");
  EXPECT_EQ(Paketinhalt::Kurz(umlaute + "zz"), umlaute + "z…");
  // A surrogate pair is never split.
  EXPECT_EQ(Paketinhalt::Kurz(std::string(59, 'x') + "\U0001D11E"), std::string(59, 'x') + "…");
}

TEST(Paketinhalt, HashtUndSortiertDieInhaltseintraege) {
  TestZip bau;
  // The list and its signature at the root are not content entries, so this archive gives an empty
  // list rather than an error.
  bau.Dazu("inhalt.json", "{}").Dazu("signatur.json", "{}");
  EXPECT_EQ(LiesFehler(bau), "kein Fehler");
  {
    const auto zip = archiv::ZipArchiv::AusBytes(bau.Bytes());
    EXPECT_TRUE(Paketinhalt::Lies(&zip).empty());
  }
  // Only the exact root names are exempt: "ordner/inhalt.json" and "Inhalt.json" are hashed like
  // other files. The empty folder entry "ordner/" is left out of the result.
  bau.Dazu("b.txt", "bee")
      .Dazu("ordner/", "", false)
      .Dazu("ordner/inhalt.json", "innen", false)
      .Dazu("Inhalt.json", "gross")
      .Dazu("\uFF61", "halbbreit")
      .Dazu("\U0001D11E", "note")
      .Dazu("a", "");
  const auto zip = archiv::ZipArchiv::AusBytes(bau.Bytes());
  const auto liste = Paketinhalt::Lies(&zip);
  // U+1D11E starts with the unit D834, which is below FF61. Sorting by UTF-8 bytes would swap the
  // last two, because F0 comes after EF.
  const std::vector<Paketeintrag> erwartet = {
      {"Inhalt.json", 5, Sha("gross")}, {"a", 0, Sha("")},
      {"b.txt", 3, Sha("bee")},         {"ordner/inhalt.json", 5, Sha("innen")},
      {"\U0001D11E", 4, Sha("note")},  // UTF-16 order puts surrogates before U+FF61
      {"\uFF61", 9, Sha("halbbreit")},
  };
  EXPECT_EQ(liste, erwartet);
  EXPECT_EQ(liste[2].Text(), "Paketeintrag { Pfad = b.txt, Groesse = 3, Sha256 = " + Sha("bee") + " }");
  EXPECT_THROW(Paketinhalt::Lies(nullptr), basis::ArgumentNullFehler);
}

TEST(Paketinhalt, VerweigerteArchive) {
  // Gives each name one byte of data. That is why "ordner/" is not skipped as a folder below: it
  // is held to the path rules, and its trailing slash leaves an empty last segment.
  auto mit = [](std::initializer_list<std::string> namen) {
    TestZip bau;
    for (const auto& n : namen) bau.Dazu(n, "x");
    return bau;
  };
  const std::string lang(80, 'l');
  // Duplicates are found without regard to case even when another entry lies between them, and the
  // message quotes the later spelling. Names in messages go through the 60-character cut, so the
  // 81 characters of `lang` and its backslash appear as 60 and "…".
  const struct {
    const char* fall;
    TestZip bau;
    std::string erwartet;
  } faelle[] = {
      {"doppelt ohne Fall", mit({"a.txt", "b", "A.TXT"}), "„A.TXT“ steht doppelt im Paket."},
      {"Pfadregel", mit({"ok", "../x"}), "„../x“: Der Pfad führt aus dem Paket."},
      {"Ordnername mit Daten", mit({"ordner/"}), "„ordner/“: Der Pfad führt aus dem Paket."},
      {"langer Name", mit({lang + "\\"}), "„" + std::string(60, 'l') + "…“: Der Pfad ist nicht relativ."},
      {"Sondername im Ordner zählt als Pfad", mit({"x/../inhalt.json"}),
       "„x/../inhalt.json“: Der Pfad führt aus dem Paket."},
  };
  for (const auto& f : faelle) EXPECT_EQ(LiesFehler(f.bau), f.erwartet) << f.fall;

  TestZip kaputt;
  kaputt.Dazu("a", "inhalt");
  auto bytes = kaputt.Bytes();
  // Counts back from the end: 22 bytes of end record, then the single central header with 46 fixed
  // bytes and the one-byte name "a". This holds only while the archive has one entry and no extra
  // fields or comments.
  const std::size_t zentral = bytes.size() - 22 - (46 + 1);
  bytes[zentral + 16] ^= 0xFF;  // CRC-32 in the central directory
  // The archive still opens with the wrong checksum, so the error has to come from Lies when it
  // reads the entry.
  const auto zip = archiv::ZipArchiv::AusBytes(bytes);
  EXPECT_THAT(ErwarteFehler<basis::DatenFehler>([&] { Paketinhalt::Lies(&zip); }), testing::StartsWith("ZIP: "));
}

TEST(Paketinhalt, GrenzeVon2000Eintraegen) {
  TestZip bau;
  for (int i = 0; i < 2000; ++i) bau.Dazu("e" + std::to_string(i), "", false);
  // The folder and the root list do not count towards the limit: 2002 archive entries pass here,
  // and the 2001st content entry is the one refused.
  bau.Dazu("ordner/", "", false).Dazu("inhalt.json", "", false);
  EXPECT_EQ(LiesFehler(bau), "kein Fehler");
  bau.Dazu("zuviel", "", false);
  EXPECT_EQ(LiesFehler(bau), "Mehr als 2000 Einträge.");
}

TEST(Paketinhalt, GrenzeVon256MiBUeberDasGanzeArchiv) {
  // 128 MiB twice is 268,435,456 bytes, exactly MaxEntpackt. The limit is inclusive and covers the
  // sum of the entries, not a single one.
  const std::vector<std::uint8_t> haelfte(128u << 20, 0x5A);
  TestZip bau;
  bau.Dazu("a", haelfte).Dazu("b", haelfte).Dazu("c", "", false);
  const auto zip = archiv::ZipArchiv::AusBytes(bau.Bytes());
  const auto liste = Paketinhalt::Lies(&zip);
  ASSERT_EQ(liste.size(), 3u);
  EXPECT_EQ(liste[0].Groesse, 128 << 20);
  EXPECT_EQ(liste[0].Sha256, basis::Hex(Hash(HashArt::Sha256, haelfte)));
  // One byte in the formerly empty "c" brings the sum to 268,435,457. LiesFehler builds the
  // archive again, so the change takes effect.
  bau.teile.back().daten = {1};
  EXPECT_EQ(LiesFehler(bau), "Mehr als 256 MiB entpackt.");
}

TEST(Paketinhalt, LiesBegrenzt) {
  TestZip bau;
  bau.Dazu("j", std::string(20000, '{'));
  const auto zip = archiv::ZipArchiv::AusBytes(bau.Bytes());
  const auto& e = zip.Eintraege()[0];
  EXPECT_EQ(Paketinhalt::LiesBegrenzt(zip, e, 20000)->size(), 20000u);
  // One byte over the limit gives no value at all, not the first 19999 bytes.
  EXPECT_EQ(Paketinhalt::LiesBegrenzt(zip, e, 19999), std::nullopt);
}

struct JsonFall {
  const char* fall;
  std::string json;
  const char* grund;  // nullptr: read
};

TEST(Paketinhalt, AusVerzeichnis) {
  const std::string h(64, 'a');
  // Inserts `groesse` without quotes, so a case can write -1, 1.5 or, with its own quotes, a JSON
  // text.
  auto eintrag = [&](const std::string& groesse, const std::string& sha = std::string(64, 'a')) {
    return R"({"format":1,"eintraege":[{"pfad":"p","groesse":)" + groesse + R"(,"sha256":")" + sha + "\"}]}";
  };
  // Eight containers in all, the root included, are allowed.
  std::string tief8 = R"({"format":1,"eintraege":[],"x":[[[[[[[]]]]]]]})";
  // The root object and eight arrays make nine levels, one over MaxTiefe. The nesting counts
  // although it sits under a key the list does not use.
  std::string tief9 = R"({"format":1,"eintraege":[],"x":[[[[[[[[]]]]]]]]})";
  std::string liste2000 = R"({"format":1,"eintraege":[)";
  // Every entry has the same path "p", so this also shows that AusVerzeichnis accepts duplicates.
  // Paketpruefung::Pruefe refuses them when it builds its index.
  for (int i = 0; i < 2000; ++i)
    liste2000 += std::string(i ? "," : "") + R"({"pfad":"p","groesse":0,"sha256":")" + h + "\"}";
  // Has to be taken before `liste2000` is closed below. The extra entry is an empty object, so the
  // expected reason also shows that the count is checked before that entry's members.
  std::string liste2001 = liste2000 + R"(,{}]})";
  liste2000 += "]}";
  std::string genau = R"({"format":1,"eintraege":[]})";
  // Pads with blanks after the root to exactly 1,048,576 bytes, which is still read. The next case
  // adds one more byte and is refused for its size.
  genau += std::string(Paketinhalt::MaxVerzeichnis - genau.size(), ' ');
  const char* unvollst = "Ein Eintrag im Inhaltsverzeichnis ist unvollständig.";
  const char* format = "Unbekanntes Format des Inhaltsverzeichnisses.";
  const char* kaputt = "Das Inhaltsverzeichnis ist kein gültiges JSON.";
  // 4294967297 is 2^32 + 1 and would pass as format 1 if it were cut to 32 bits. For "groesse",
  // 2^63 - 1 is the largest value read and 2^63 is refused. Unknown keys are ignored, but key
  // names are case-sensitive and 1.0 does not count as format 1.
  const JsonFall faelle[] = {
      {"leer", R"({"format":1,"eintraege":[]})", nullptr},
      {"weitere Schlüssel",
       R"({"format":1,"x":{"y":2},"eintraege":[{"pfad":"p","groesse":9223372036854775807,"sha256":")" + h +
           R"(","z":0}]})",
       nullptr},
      {"genau 1 MiB", genau, nullptr},
      {"1 MiB und ein Byte", genau + " ", "Das Inhaltsverzeichnis ist zu gross."},
      {"Tiefe 8", tief8, nullptr},
      {"Tiefe 9", tief9, kaputt},
      {"Kommentar", "{\"format\":1,/*x*/\"eintraege\":[]}", kaputt},
      {"Komma am Ende", R"({"format":1,"eintraege":[],})", kaputt},
      {"Daten nach der Wurzel", R"({"format":1,"eintraege":[]} {})", kaputt},
      {"kein Objekt", "[1]", format},
      {"ohne format", R"({"eintraege":[]})", format},
      {"format 2", R"({"format":2,"eintraege":[]})", format},
      {"format 1.0", R"({"format":1.0,"eintraege":[]})", format},
      {"format zu gross", R"({"format":4294967297,"eintraege":[]})", format},
      {"Format klein geschrieben", R"({"Format":1,"eintraege":[]})", format},
      {"ohne eintraege", R"({"format":1})", "Dem Inhaltsverzeichnis fehlen die Einträge."},
      {"eintraege kein Array", R"({"format":1,"eintraege":{}})", "Dem Inhaltsverzeichnis fehlen die Einträge."},
      {"2000 Einträge", liste2000, nullptr},
      {"2001 Einträge", liste2001, "Mehr als 2000 Einträge im Inhaltsverzeichnis."},
      {"Element kein Objekt", R"({"format":1,"eintraege":[1]})", unvollst},
      {"ohne pfad", R"({"format":1,"eintraege":[{"groesse":1,"sha256":")" + h + "\"}]}", unvollst},
      {"groesse -1", eintrag("-1"), unvollst},
      {"groesse 1.5", eintrag("1.5"), unvollst},
      {"groesse 2^63", eintrag("9223372036854775808"), unvollst},
      {"sha256 fehlt", R"({"format":1,"eintraege":[{"pfad":"p","groesse":1}]})", unvollst},
      {"sha256 gross", eintrag("1", std::string(64, 'A')), "Ein Hash im Inhaltsverzeichnis ist ungültig."},
      {"sha256 63 Zeichen", eintrag("1", std::string(63, 'a')), "Ein Hash im Inhaltsverzeichnis ist ungültig."},
      {"sha256 mit g", eintrag("1", std::string(63, 'a') + "g"), "Ein Hash im Inhaltsverzeichnis ist ungültig."},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.fall);
    // New for each case, so a reason left over from the case before cannot satisfy the comparison.
    std::string fehler;
    const auto liste = Paketinhalt::AusVerzeichnis(B(f.json), fehler);
    if (f.grund) {
      EXPECT_FALSE(liste);
      EXPECT_EQ(fehler, f.grund);
    } else {
      EXPECT_TRUE(liste) << f.fall << ": " << fehler;
    }
  }
  std::string fehler;
  // "z" stays before "a": the list keeps document order, unlike Lies, which sorts.
  const auto zwei = Paketinhalt::AusVerzeichnis(B(R"({"format":1,"eintraege":[{"pfad":"z","groesse":2,"sha256":")" + h +
                                                  R"("},{"pfad":"a","groesse":0,"sha256":")" + h + "\"}]}"),
                                                fehler);
  ASSERT_TRUE(zwei);
  EXPECT_EQ(*zwei, (std::vector<Paketeintrag>{{"z", 2, h}, {"a", 0, h}}));
  // Present but not a number: a type error for the check's general reason.
  EXPECT_THROW(Paketinhalt::AusVerzeichnis(B(R"({"format":"1","eintraege":[]})"), fehler), JsonTypFehler);
  EXPECT_THROW(Paketinhalt::AusVerzeichnis(B(eintrag("\"5\"")), fehler), JsonTypFehler);
}

}  // namespace
}  // namespace varnek::trust
