/*
 * Exercises how the font library fills itself: scanning folders, registering bytes and single
 * files, reading or mapping file content, and recording problems as messages. Most tests build
 * files in a Probeordner or pass probe bytes, then compare the returned count, the entries and the
 * exact messages. Problems are expected to surface as messages and a lower count rather than as
 * exceptions. The limits are set through the constructor, in the order of read limit, file cap,
 * entry cap, mapping threshold and largest file size, so small values can trigger each of them.
 */
#include "text/library/Schriftbibliothek.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <stdexcept>

#include "basis/Fehler.h"
#include "basis/Plattform.h"
#include "text/AbgebildeteDatei.h"
#include "text/Schrift.h"
#include "text/library/Schriftdateien.h"
#include "text/library/testhilfe/Probeordner.h"
#include "text/library/testhilfe/Probeschriften.h"

namespace varnek::text {
namespace {

using probe::Bytes;
using probe::Probeordner;
using probe::Q;
using probe::Roh;
using ::testing::ElementsAre;
using ::testing::UnorderedElementsAreArray;

// Builds the expected text for a cap that was reached: Deckel(3, u"Schriften") gives "Deckel von 3
// Schriften erreicht; der Rest wird übersprungen."
std::u16string Deckel(std::int64_t n, std::u16string_view was) {
  return u"Deckel von " + basis::Utf16(std::to_string(n), basis::Schlecht::Ablehnen) + u" " + std::u16string(was) +
         u" erreicht; der Rest wird übersprungen.";
}

TEST(Schriftbibliothek, MissingFolderGivesNothingAndOneMessage) {
  Probeordner o("fehlt");
  Schriftbibliothek b;
  EXPECT_EQ(b.DurchsucheOrdner(o.Pfad() / "nicht", 1), 0);
  // A path that exists but is a file gets the same answer as a missing folder, although the file
  // itself holds a readable font.
  EXPECT_EQ(b.DurchsucheOrdner(o.Schreibe("datei.ttf", Roh(kProbeRegular)), 1), 0);
  EXPECT_THAT(b.Meldungen(), ElementsAre(SchriftMeldung{Q(o.Pfad() / "nicht"), u"Ordner nicht gefunden."},
                                         SchriftMeldung{Q(o.Pfad() / "datei.ttf"), u"Ordner nicht gefunden."}));
  EXPECT_TRUE(b.Eintraege().empty());
}

// One tree holds the cases a scan has to tell apart: upper-case extensions, other files, empty and
// damaged fonts, a collection, deep nesting and links.
TEST(Schriftbibliothek, ScansATreeOfFontFiles) {
  Probeordner o("baum");
  Probeordner draussen("draussen");
  const auto wurzel = o.Pfad() / "wurzel";
  o.Schreibe("wurzel/a.ttf", Roh(kProbeRegular));
  o.Schreibe("wurzel/B.TTF", Roh(kProbeBold));
  o.Schreibe("wurzel/leer.ttf", "");
  o.Schreibe("wurzel/liesmich.txt", "kein Font");
  o.Schreibe("wurzel/text.otf.txt", "auch keiner");
  o.Schreibe("wurzel/kaputt.ttf", Roh(kKaputt));
  o.Schreibe("wurzel/drei.TtC", Roh(kDreierMitSchaden));
  std::filesystem::path tief = "wurzel";
  // Each round appends one more folder, giving d1/d2/ and so on down to d17. The face at depth 16
  // must be found and the one at depth 17 must not, which pins the depth limit.
  for (int stufe = 1; stufe <= 17; ++stufe) {
    tief /= "d" + std::to_string(stufe);
    if (stufe == 16) o.Schreibe(tief / "tief16.ttf", Roh(kEinzeln));
    if (stufe == 17) o.Schreibe(tief / "tief17.ttf", Roh(kSpaeter));
  }
  draussen.Schreibe("ordner/spaeter.ttf", Roh(kSpaeter));
  const auto doppel = draussen.Schreibe("doppel.ttf", Roh(kDoppel400));
  std::error_code fehler;
  // The error_code overload does not throw where links are not allowed. The result is kept, and
  // the expectations below adapt to it.
  std::filesystem::create_directory_symlink(draussen.Pfad() / "ordner", wurzel / "verweis", fehler);
  const bool ordnerverweis = !fehler;
  std::filesystem::create_symlink(doppel, wurzel / "dateiverweis.ttf", fehler);
  const bool dateiverweis = !fehler;

  Schriftbibliothek b;
  // One face each from a.ttf, B.TTF, tief16.ttf and the linked file, plus two from the collection
  // with its damaged member.
  const std::int32_t erwartet = 6 - (dateiverweis ? 0 : 1);
  EXPECT_EQ(b.DurchsucheOrdner(wurzel, 1), erwartet);

  std::vector<std::u16string> familien;
  for (const auto& e : b.Eintraege()) {
    familien.push_back(e->Familie() + u"/" + basis::Utf16(std::to_string(e->Index()), basis::Schlecht::Ablehnen));
    EXPECT_EQ(e->Vorrat(), 1);
    // A scan only lists faces; the font data is not kept in memory until a lookup needs it.
    EXPECT_EQ(e->Geladen(), nullptr);
  }
  std::vector<std::u16string> erwartetFamilien = {u"Probe/0", u"Probe/0", u"Dreier/0", u"Dreier/2", u"Einzeln/0"};
  if (dateiverweis) erwartetFamilien.push_back(u"Doppel/0");
  // Compared without order, because directory iteration promises none.
  EXPECT_THAT(familien, UnorderedElementsAreArray(erwartetFamilien));
  // Counts font files, not faces: leer.ttf and kaputt.ttf count although they give no entry, and
  // the collection counts once.
  EXPECT_EQ(b.Dateizaehler(), 6 + (dateiverweis ? 1 : 0));

  const auto meldungen = b.Meldungen();
  ASSERT_EQ(meldungen.size(), 3u);
  EXPECT_THAT(meldungen, ::testing::Contains(SchriftMeldung{Q(wurzel / "leer.ttf"), std::u16string(probe::kUnlesbar)}));
  const auto quelle = [&](const std::filesystem::path& p) {
    return std::count_if(meldungen.begin(), meldungen.end(), [&](const auto& m) { return m.Quelle == Q(p); });
  };
  // A damaged single face is named by its path, a damaged member by the path and its number.
  EXPECT_EQ(quelle(wurzel / "kaputt.ttf"), 1);
  // The collection as a whole is not reported, only its member 1.
  EXPECT_EQ(quelle(wurzel / "drei.TtC"), 0);
  ASSERT_EQ(std::count_if(meldungen.begin(), meldungen.end(),
                          [&](const auto& m) { return m.Quelle == Q(wurzel / "drei.TtC") + u" #1"; }),
            1);
  for (const auto& m : meldungen) EXPECT_FALSE(m.Text.empty());
  // A linked folder is passed over (where links can be made here: not by the windows build's
  // standard library).
  if (ordnerverweis) {
    // The family Spaeter lies only behind the linked folder and at depth 17, so finding it would
    // mean that a link was followed or the depth limit missed.
    for (const auto& e : b.Eintraege()) EXPECT_NE(e->Familie(), u"Spaeter");
  }
}

// The damaged member costs only itself. The others keep their place in the collection as Index(),
// so 0 and 2 remain and are not renumbered to 0 and 1. Lade needs this number to find the face
// again.
TEST(Schriftbibliothek, CollectionWithADamagedMemberKeepsTheOthers) {
  Schriftbibliothek b;
  EXPECT_EQ(b.Registriere(Bytes(kDreierMitSchaden), u"drei", 0, true), 2);
  const auto e = b.Eintraege();
  ASSERT_EQ(e.size(), 2u);
  EXPECT_EQ(e[0]->Index(), 0);
  EXPECT_EQ(e[0]->Gewicht(), 400);
  EXPECT_EQ(e[1]->Index(), 2);
  EXPECT_EQ(e[1]->Gewicht(), 700);
  EXPECT_EQ(e[1]->Quelle(), u"drei");
  EXPECT_EQ(e[1]->Vorrat(), 0);
  EXPECT_NE(e[1]->Geladen(), nullptr);
  ASSERT_EQ(b.Meldungen().size(), 1u);
  EXPECT_EQ(b.Meldungen()[0].Quelle, u"drei #1");
}

// Damage in the header affects the collection as a whole, so the message names the plain source
// without a member number.
TEST(Schriftbibliothek, DamagedCollectionHeadersAreRecorded) {
  struct Fall {
    const char* name;
    std::vector<std::uint8_t> bytes;
    std::u16string text;
  };
  // The start of a collection header: the tag ttcf and version 1.0. Each case appends the
  // big-endian count of fonts and, in one case, part of the offsets.
  const std::vector<std::uint8_t> kopf = {'t', 't', 'c', 'f', 0, 1, 0, 0};
  auto mit = [&](std::vector<std::uint8_t> rest) {
    auto b = kopf;
    b.insert(b.end(), rest.begin(), rest.end());
    return b;
  };
  // The first case has 11 bytes where the header needs 12. The bytes 0, 0, 1, 1 read as 256 + 1 =
  // 257. The last case names 2 fonts, which need 8 bytes of offsets, and supplies 4.
  const Fall faelle[] = {
      {"cut header", mit({0, 0, 0}), u"Der Kopf der Schriftsammlung ist abgeschnitten."},
      {"count 0", mit({0, 0, 0, 0}), u"Die Schriftsammlung nennt eine ungültige Zahl von Schriften."},
      {"count 257", mit({0, 0, 1, 1}), u"Die Schriftsammlung nennt eine ungültige Zahl von Schriften."},
      {"offsets cut", mit({0, 0, 0, 2, 0, 0, 0, 0}), u"Die Schriftsammlung nennt eine ungültige Zahl von Schriften."},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    Schriftbibliothek b;
    EXPECT_EQ(b.Registriere(basis::Bytespeicher(f.bytes), u"sammlung", 0, false), 0);
    EXPECT_THAT(b.Meldungen(), ElementsAre(SchriftMeldung{u"sammlung", f.text}));
  }
}

// The third constructor argument caps the entries at 3, a total over all registrations.
TEST(Schriftbibliothek, CapOnEntries) {
  Schriftbibliothek b(134217728, 10000, 3);
  EXPECT_EQ(b.Registriere(Bytes(kProbeRegular), u"r", 0, false), 1);
  EXPECT_EQ(b.Registriere(Bytes(kProbeBold), u"b", 0, false), 1);
  EXPECT_FALSE(b.EintraegeVoll());
  // Only one place is left, so the first face of the collection gets in and the rest is dropped
  // with a single message.
  EXPECT_EQ(b.Registriere(Bytes(kVierer), u"vier", 0, false), 1);
  EXPECT_TRUE(b.EintraegeVoll());
  EXPECT_EQ(b.Eintraege().back()->Familie(), u"Vierer");
  EXPECT_EQ(b.Eintraege().back()->Gewicht(), 100);
  EXPECT_THAT(b.Meldungen(), ElementsAre(SchriftMeldung{u"vier", Deckel(3, u"Schriften")}));

  // A scan stops at its first font file, with the root as the source.
  Probeordner o("voll");
  o.Schreibe("liesmich.txt", "x");
  o.Schreibe("a.ttf", Roh(kSpaeter));
  o.Schreibe("b.ttf", Roh(kSpaeter));
  // With the library full, the scan gives up before it opens or counts a font file. The text file
  // beside it does not set off the message.
  EXPECT_EQ(b.DurchsucheOrdner(o.Pfad(), 1), 0);
  EXPECT_EQ(b.Meldungen().back(), (SchriftMeldung{Q(o.Pfad()), Deckel(3, u"Schriften")}));
  EXPECT_EQ(b.Meldungen().size(), 2u);
  EXPECT_EQ(b.Dateizaehler(), 0);
}

// The second constructor argument caps the files at 2. The counter belongs to the library, so a
// later scan does not start from zero.
TEST(Schriftbibliothek, CapOnFilesCountsOverAllScans) {
  Probeordner erste("erste");
  Probeordner zweite("zweite");
  for (const char* n : {"a.ttf", "b.ttf", "c.ttf"}) erste.Schreibe(n, Roh(kProbeRegular));
  zweite.Schreibe("d.ttf", Roh(kProbeRegular));
  zweite.Schreibe("e.ttf", Roh(kProbeRegular));
  Schriftbibliothek b(134217728, 2);
  EXPECT_EQ(b.DurchsucheOrdner(erste.Pfad(), 1), 2);
  EXPECT_EQ(b.DurchsucheOrdner(zweite.Pfad(), 1), 0);
  EXPECT_EQ(b.DurchsucheOrdner(zweite.Pfad(), 1), 0);
  EXPECT_THAT(b.Meldungen(), ElementsAre(SchriftMeldung{Q(erste.Pfad()), Deckel(2, u"Schriftdateien")},
                                         SchriftMeldung{Q(zweite.Pfad()), Deckel(2, u"Schriftdateien")},
                                         SchriftMeldung{Q(zweite.Pfad()), Deckel(2, u"Schriftdateien")}));
  // The file that runs into the cap is counted as well. The first scan brings the counter to 3,
  // and the two further scans stop at their first file and add one each, giving 5.
  EXPECT_EQ(b.Dateizaehler(), 5);
  // Registering directly is not counted as a file of a scan.
  EXPECT_EQ(b.HinzufuegenDatei(zweite.Pfad() / "d.ttf", 1), 1);
}

// The fourth constructor argument is the size from which a file is mapped. With the threshold one
// byte above the file's length it is read; with the threshold equal to the length it is mapped.
TEST(Schriftbibliothek, ReadsSmallFilesAndMapsLargeOnes) {
  Probeordner o("lesen");
  const auto pfad = o.Schreibe("probe.ttf", Roh(kProbeRegular));
  const auto laenge = static_cast<std::int64_t>(sizeof(kProbeRegular));
  {
    Schriftbibliothek b(134217728, 10000, 20000, laenge + 1);
    const auto g = b.LeseDatei(pfad);
    ASSERT_TRUE(g.Lesbar);
    EXPECT_EQ(g.Abbildung, nullptr);
    EXPECT_EQ(g.Bytes.Length(), sizeof(kProbeRegular));
  }
  {
    Schriftbibliothek b(134217728, 10000, 20000, laenge);
    const auto g = b.LeseDatei(pfad);
    ASSERT_TRUE(g.Lesbar);
    ASSERT_NE(g.Abbildung, nullptr);
    // The bytes name the mapping as their owner, which ties the mapped memory to whoever holds the
    // bytes.
    EXPECT_EQ(g.Bytes.Verwalter(), g.Abbildung);
    EXPECT_TRUE(std::equal(g.Bytes.Span().begin(), g.Bytes.Span().end(), kProbeRegular));
    // Registration releases the mapping of a scanned file when it is done.
    EXPECT_EQ(b.HinzufuegenDatei(pfad, 1), 1);
    EXPECT_TRUE(b.Meldungen().empty());
  }
}

TEST(Schriftbibliothek, SizeLimitsAndAFailedMapping) {
  Probeordner o("grenzen");
  const auto pfad = o.Schreibe("probe.ttf", Roh(kProbeRegular));
  const auto laenge = static_cast<std::int64_t>(sizeof(kProbeRegular));
  {
    // Mapped from 100 bytes on, at most 101 bytes.
    Schriftbibliothek b(134217728, 10000, 20000, 100, 101);
    // The file is over the threshold of 100, so the mapping route applies, and the limit that
    // counts there is the fifth argument, 101.
    EXPECT_FALSE(b.LeseDatei(pfad).Lesbar);
    EXPECT_THAT(b.Meldungen(), ElementsAre(SchriftMeldung{Q(pfad), u"Datei grösser als 101 Bytes; übersprungen."}));
  }
  {
    // Below the mapping threshold but above the read limit.
    Schriftbibliothek b(100, 10000, 20000, laenge + 1);
    // Here the first argument is the limit, since the file is below the threshold and would be
    // read into memory.
    EXPECT_FALSE(b.LeseDatei(pfad).Lesbar);
    EXPECT_THAT(b.Meldungen(), ElementsAre(SchriftMeldung{Q(pfad), u"Datei grösser als 100 Bytes; übersprungen."}));
  }
  {
    // A length beyond the file's end cannot be mapped; the file is read instead and yields
    // the bytes that are there (as when it shrinks while it is read).
    Schriftbibliothek b(134217728, 10000, 20000, 100);
    const Schriftdateien::OffeneDatei datei(pfad);
    // Calls LeseInhalt directly to pass a length that differs from the real one, which LeseDatei
    // offers no way to do.
    const auto g = b.LeseInhalt(pfad, datei, laenge + 5000);
    ASSERT_TRUE(g.Lesbar);
    EXPECT_EQ(g.Abbildung, nullptr);
    EXPECT_EQ(g.Bytes.Length(), sizeof(kProbeRegular));
    EXPECT_TRUE(b.Meldungen().empty());
  }
  {
    // Too large to read when the mapping fails.
    Schriftbibliothek b(laenge, 10000, 20000, 100);
    const Schriftdateien::OffeneDatei datei(pfad);
    EXPECT_FALSE(b.LeseInhalt(pfad, datei, laenge + 5000).Lesbar);
    const auto meldungen = b.Meldungen();
    ASSERT_EQ(meldungen.size(), 1u);
    const auto& text = meldungen[0].Text;
    EXPECT_TRUE(text.starts_with(u"Abbilden gescheitert (")) << Text(meldungen[0]);
    EXPECT_TRUE(text.ends_with(u"); zum Lesen zu gross, übersprungen.")) << Text(meldungen[0]);
    // The reason in the brackets depends on the system and is not compared. The length check only
    // makes sure that it is not empty.
    EXPECT_GT(text.size(), std::u16string_view(u"Abbilden gescheitert (); zum Lesen zu gross, übersprungen.").size());
  }
  // The largest size is held to 2147483647, the highest signed 32-bit value, whatever is asked
  // for. The default is 2^30 bytes.
  EXPECT_EQ(Schriftbibliothek(1, 1, 1, 1, 5'000'000'000).Hoechstgroesse(), 2147483647);
  EXPECT_EQ(Schriftbibliothek().Hoechstgroesse(), 1073741824);
}

// A folder given as a file is reported like a missing one, while an empty file has its own
// message. Each failure adds one message, in the order of the calls.
TEST(Schriftbibliothek, FilesThatCannotBeRead) {
  Probeordner o("unlesbar");
  Schriftbibliothek b;
  EXPECT_FALSE(b.LeseDatei(o.Pfad() / "nicht.ttf").Lesbar);
  EXPECT_FALSE(b.LeseDatei(o.Pfad()).Lesbar);
  EXPECT_FALSE(b.LeseDatei(o.Schreibe("leer.ttf", "")).Lesbar);
  EXPECT_EQ(b.HinzufuegenDatei(o.Pfad() / "auch-nicht.otf", 1), 0);
  EXPECT_THAT(b.Meldungen(), ElementsAre(SchriftMeldung{Q(o.Pfad() / "nicht.ttf"), u"Datei nicht gefunden."},
                                         SchriftMeldung{Q(o.Pfad()), u"Datei nicht gefunden."},
                                         SchriftMeldung{Q(o.Pfad() / "leer.ttf"), std::u16string(probe::kUnlesbar)},
                                         SchriftMeldung{Q(o.Pfad() / "auch-nicht.otf"), u"Datei nicht gefunden."}));
}

// The list takes 1000 messages. The 1001st keeps its source but has its text replaced by the
// notice about the cap, and later ones are dropped without a trace, so the size stays at 1001.
TEST(Schriftbibliothek, MessageListIsCapped) {
  Schriftbibliothek b;
  for (int i = 0; i < 1000; ++i) b.Melde(u"q" + basis::Utf16(std::to_string(i), basis::Schlecht::Ablehnen), u"t");
  b.Melde(u"die 1001.", u"verdrängt");
  b.Melde(u"später", u"fällt weg");
  const auto m = b.Meldungen();
  ASSERT_EQ(m.size(), 1001u);
  EXPECT_EQ(m[999], (SchriftMeldung{u"q999", u"t"}));
  EXPECT_EQ(m[1000], (SchriftMeldung{u"die 1001.", u"Weitere Meldungen unterdrückt (Deckel 1000)."}));
}

// Comparison is by exact text, so paths that differ only in case are different messages, even on
// Windows.
TEST(Schriftbibliothek, MessageRecord) {
  const SchriftMeldung a{u"C:\\Fonts\\a.ttf", u"Datei nicht gefunden."};
  EXPECT_EQ(Text(a), "SchriftMeldung { Quelle = C:\\Fonts\\a.ttf, Text = Datei nicht gefunden. }");
  EXPECT_EQ(a, (SchriftMeldung{u"C:\\Fonts\\a.ttf", u"Datei nicht gefunden."}));
  EXPECT_NE(a, (SchriftMeldung{u"c:\\fonts\\a.ttf", u"Datei nicht gefunden."}));
  EXPECT_EQ(std::hash<SchriftMeldung>{}(a), std::hash<SchriftMeldung>{}(SchriftMeldung{a}));
  // Source and text swapped must give another hash, so the hash has to depend on the order of the
  // two fields.
  EXPECT_NE(std::hash<SchriftMeldung>{}(SchriftMeldung{u"a", u"b"}),
            std::hash<SchriftMeldung>{}(SchriftMeldung{u"b", u"a"}));
}

TEST(Schriftbibliothek, FontFileNamesAndFileProblems) {
  struct Fall {
    const char* name;
    bool schrift;
  };
  // The end of the name decides, without regard to case. A bare .ttf counts as a font file,
  // although std::filesystem::path sees no extension in such a name; a trailing space or a further
  // extension rules a name out.
  const Fall namen[] = {{"a.ttf", true}, {"a.TTF", true},  {"a.Otf", true},    {"a.ttc", true},
                        {"a.otc", true}, {"a.woff", true}, {"a.WOFF2", true},  {"a.ttf.txt", false},
                        {"attf", false}, {"a.tt", false},  {"a.woff3", false}, {"a.", false},
                        {"a", false},    {".ttf", true},   {"a.ttf ", false},  {"a.pfb", false}};
  for (const auto& f : namen) {
    SCOPED_TRACE(f.name);
    EXPECT_EQ(Schriftbibliothek::IstSchriftdatei(std::string_view(f.name)), f.schrift);
  }
  // Only the last part of a path is looked at, so a folder with a font extension changes nothing.
  EXPECT_TRUE(Schriftbibliothek::IstSchriftdatei(std::filesystem::path("ordner.ttc") / "x.OTF"));
  EXPECT_FALSE(Schriftbibliothek::IstSchriftdatei(std::filesystem::path("ordner.ttf") / "x"));

  // These types count as trouble with the file itself. Damaged data, failed operations and a plain
  // runtime_error do not.
  EXPECT_TRUE(Schriftbibliothek::IstDateifehler(basis::EinAusgabeFehler("x")));
  EXPECT_TRUE(Schriftbibliothek::IstDateifehler(basis::ZugriffFehler("x")));
  EXPECT_TRUE(Schriftbibliothek::IstDateifehler(basis::BereichFehler("x")));
  EXPECT_TRUE(Schriftbibliothek::IstDateifehler(basis::ArgumentNullFehler("x")));
  EXPECT_TRUE(Schriftbibliothek::IstDateifehler(basis::NichtUnterstuetztFehler("x")));
  EXPECT_FALSE(Schriftbibliothek::IstDateifehler(basis::DatenFehler("x")));
  EXPECT_FALSE(Schriftbibliothek::IstDateifehler(basis::OperationFehler("x")));
  EXPECT_FALSE(Schriftbibliothek::IstDateifehler(std::runtime_error("x")));
}

// Order matters in these lists, because Rueckfall takes the first family found and FuerZeichen the
// first face able to draw the character.
TEST(Schriftbibliothek, DefaultChains) {
  using Kette = std::vector<std::u16string>;
  EXPECT_EQ(Schriftbibliothek::Standardersatzkette(1),
            (Kette{u"Segoe UI", u"Segoe UI Symbol", u"Segoe UI Emoji", u"Microsoft YaHei", u"Yu Gothic UI",
                   u"Malgun Gothic", u"Nirmala UI", u"Leelawadee UI", u"Ebrima"}));
  EXPECT_EQ(Schriftbibliothek::Standardersatzkette(2),
            (Kette{u"Noto Sans", u"DejaVu Sans", u"Noto Sans CJK SC", u"Noto Sans Arabic", u"Noto Sans Hebrew",
                   u"Noto Sans Devanagari", u"Noto Sans Thai", u"Noto Color Emoji"}));
  const Kette apple{u"Helvetica Neue",      u"Apple Symbols", u"PingFang SC",         u"Hiragino Sans",
                    u"Apple SD Gothic Neo", u"Geeza Pro",     u"Kohinoor Devanagari", u"Thonburi",
                    u"Apple Color Emoji"};
  EXPECT_EQ(Schriftbibliothek::Standardersatzkette(3), apple);
  // Platforms 3 and 4 share one chain.
  EXPECT_EQ(Schriftbibliothek::Standardersatzkette(4), apple);
  EXPECT_EQ(Schriftbibliothek::Standardersatzkette(5),
            (Kette{u"Roboto", u"Noto Sans Symbols", u"Noto Sans CJK JP", u"Noto Naskh Arabic", u"Noto Sans Hebrew",
                   u"Noto Sans Devanagari", u"Noto Sans Thai", u"Noto Color Emoji"}));
  // Numbers outside 1 to 5 give an empty chain and no error.
  EXPECT_TRUE(Schriftbibliothek::Standardersatzkette(0).empty());
  EXPECT_TRUE(Schriftbibliothek::Standardersatzkette(6).empty());
  EXPECT_TRUE(Schriftbibliothek::Standardersatzkette(-1).empty());
  // A library built without arguments takes the chain of the platform it was compiled for, here 1
  // on Windows and 2 elsewhere.
  EXPECT_EQ(Schriftbibliothek().Ersatzkette(), Schriftbibliothek::Standardersatzkette(basis::AufWindows ? 1 : 2));
}

}  // namespace
}  // namespace varnek::text
