/*
 * Exercises the lookups of the font library on small probe fonts: choosing a face by family and
 * style, loading scanned files late, the fallback chain and the face for one character. The tests
 * fill a library through Registriere or HinzufuegenDatei and then compare the shared pointers that
 * come back, so they check identity and caching as well as content. Entries appear in Eintraege()
 * in the order of registration, and many tests pick their expected faces by that index. The last
 * test runs lookups and registrations on several threads at once.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <thread>

#include "basis/Fehler.h"
#include "basis/Plattform.h"
#include "basis/testhilfe/ErwarteFehler.h"
#include "text/Schrift.h"
#include "text/library/Schriftbibliothek.h"
#include "text/library/Systemschriftordner.h"
#include "text/library/testhilfe/Probeordner.h"
#include "text/library/testhilfe/Probeschriften.h"

namespace varnek::text {
namespace {

using basis::test::ErwarteFehler;

using probe::Bytes;
using probe::Probeordner;
using probe::Q;
using probe::Roh;
using ::testing::ElementsAre;

// The application's faces of one family (pool 0, kept).
void Registriere(Schriftbibliothek& b, const basis::Bytespeicher& bytes, std::int32_t vorrat = 0) {
  // An ASSERT leaves only this helper, not the calling test, so a test goes on after a failed
  // registration with the failure recorded.
  ASSERT_GE(b.Registriere(bytes, u"probe", vorrat, true), 1);
}

// Pins the order of the criteria: slant outweighs weight, since 700 italic gives the 400 italic
// and not the upright bold. Family names match without regard to case, and values out of range are
// clamped instead of refused.
TEST(SchriftbibliothekSuche, FindsTheBestFaceOfAFamily) {
  Schriftbibliothek b;
  Registriere(b, Bytes(kProbeRegular));
  Registriere(b, Bytes(kProbeBold));
  Registriere(b, Bytes(kProbeItalic));
  const auto e = b.Eintraege();
  const auto regular = e[0]->Geladen();
  const auto bold = e[1]->Geladen();
  const auto italic = e[2]->Geladen();
  struct Fall {
    const char* name;
    std::u16string familie;
    std::int32_t gewicht, breite;
    bool kursiv;
    std::shared_ptr<const Schrift> erwartet;
  };
  const Fall faelle[] = {
      {"regular", u"Probe", 400, 5, false, regular},
      {"bold", u"Probe", 700, 5, false, bold},
      {"italic", u"Probe", 400, 5, true, italic},
      {"bold italic takes the italic", u"Probe", 700, 5, true, italic},
      {"lower case", u"probe", 700, 5, false, bold},
      {"weight 0 as 1", u"Probe", 0, 5, false, regular},
      {"weight -5 as 1", u"Probe", -5, 5, false, regular},
      {"weight 1200 as 1000", u"Probe", 1200, 5, false, bold},
      {"width 0 as 1", u"PROBE", 400, 0, false, regular},
      {"width 12 as 9", u"Probe", 400, 12, false, regular},
      {"missing family", u"Fehlt", 400, 5, false, nullptr},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    EXPECT_EQ(b.Finde(f.familie, f.gewicht, f.breite, f.kursiv), f.erwartet);
  }
  EXPECT_TRUE(b.Meldungen().empty());
}

// The application has only weight 400 while the system pool has an exact 700. The lookup for 700
// must still give the application's face, so the pool is decided before the style.
TEST(SchriftbibliothekSuche, ApplicationFacesHideSystemFacesOfTheFamily) {
  Schriftbibliothek b;
  ASSERT_EQ(b.Registriere(Bytes(kDoppel400), u"system400", 1, false), 1);
  ASSERT_EQ(b.Registriere(Bytes(kDoppel700), u"system700", 1, true), 1);
  ASSERT_EQ(b.Registriere(Bytes(kDoppel400), u"app", 0, true), 1);
  const auto fett = b.Finde(u"Doppel", 700, 5, false);
  ASSERT_NE(fett, nullptr);
  EXPECT_EQ(fett, b.Eintraege()[2]->Geladen());
  EXPECT_EQ(fett->Gewicht(), 400);
}

// HinzufuegenDatei needs the file only to list the face. Deleting it afterwards makes the first
// Finde the moment at which the loss is noticed and recorded.
TEST(SchriftbibliothekSuche, ADeletedFileMakesItsEntryUnusable) {
  Probeordner o("geloescht");
  const auto pfad = o.Schreibe("weg.ttf", Roh(kSpaeter));
  Schriftbibliothek b;
  ASSERT_EQ(b.HinzufuegenDatei(pfad, 1), 1);
  std::filesystem::remove(pfad);
  EXPECT_EQ(b.Finde(u"Spaeter", 400, 5, false), nullptr);
  EXPECT_THAT(b.Meldungen(), ElementsAre(SchriftMeldung{Q(pfad), u"Datei nicht gefunden."}));
  EXPECT_TRUE(b.Eintraege()[0]->Unbrauchbar());
  // Once marked unusable, the entry stays in the library's list but is no longer offered as a
  // candidate.
  EXPECT_TRUE(b.Kandidaten(u"spaeter", 1).empty());
  // The miss is cached: no second attempt, no second message.
  o.Schreibe("weg.ttf", Roh(kSpaeter));
  EXPECT_EQ(b.Finde(u"Spaeter", 400, 5, false), nullptr);
  EXPECT_EQ(b.Meldungen().size(), 1u);
}

TEST(SchriftbibliothekSuche, AScannedFaceIsLoadedOnFirstLookupAndKept) {
  Probeordner o("lade");
  const auto pfad = o.Schreibe("a.ttf", Roh(kEinzeln));
  Schriftbibliothek b;
  ASSERT_EQ(b.HinzufuegenDatei(pfad, 1), 1);
  const auto eintrag = b.Eintraege()[0];
  // Scanning lists the face without keeping it loaded; the lookup below has to read the file
  // again.
  EXPECT_EQ(eintrag->Geladen(), nullptr);
  const auto schrift = b.Finde(u"Einzeln", 400, 5, false);
  ASSERT_NE(schrift, nullptr);
  EXPECT_EQ(eintrag->Geladen(), schrift);
  EXPECT_TRUE(schrift->KannZeichnen(U'B'));
  // A file replaced by a damaged one later: the loaded face stays in use.
  o.Schreibe("a.ttf", "kaputt");
  // Lade returns the face held by the entry before it touches the file, so the damaged content is
  // not read.
  EXPECT_EQ(b.Lade(*eintrag), schrift);
}

// The file is sound when it is listed and damaged before the first lookup. It can still be read,
// so the failure comes from the parser and takes the other path through Lade than a missing file
// does.
TEST(SchriftbibliothekSuche, AFaceThatNoLongerParsesIsRecorded) {
  Probeordner o("verdorben");
  const auto pfad = o.Schreibe("a.ttf", Roh(kEinzeln));
  Schriftbibliothek b;
  ASSERT_EQ(b.HinzufuegenDatei(pfad, 1), 1);
  o.Schreibe("a.ttf", Roh(kKaputt));
  EXPECT_EQ(b.Finde(u"Einzeln", 400, 5, false), nullptr);
  ASSERT_EQ(b.Meldungen().size(), 1u);
  EXPECT_EQ(b.Meldungen()[0].Quelle, Q(pfad));
  EXPECT_TRUE(b.Eintraege()[0]->Unbrauchbar());
}

// Both caches are filled first, one with a miss and one with a chain, so that the lookups after
// the second registration show whether old answers survive it.
TEST(SchriftbibliothekSuche, RegistrationEmptiesTheCaches) {
  Schriftbibliothek b;
  Registriere(b, Bytes(kProbeRegular));
  EXPECT_EQ(b.Finde(u"Spaeter", 400, 5, false), nullptr);
  const auto probe = b.Eintraege()[0]->Geladen();
  const auto kette = b.Kette(probe);
  EXPECT_EQ(b.Kette(probe), kette);
  Registriere(b, Bytes(kSpaeter));
  EXPECT_NE(b.Finde(u"Spaeter", 400, 5, false), nullptr);
  // The test still holds the old chain, so a new one cannot get the same address by chance and the
  // pointer comparison is reliable.
  EXPECT_NE(b.Kette(probe), kette);
}

TEST(SchriftbibliothekSuche, AVariableFaceGivesItsInstance) {
  Schriftbibliothek b;
  Registriere(b, Bytes(kVariabel));
  const auto grund = b.Eintraege()[0]->Geladen();
  ASSERT_FALSE(grund->Achsen().empty());
  const auto fett = b.Finde(u"Variabel", 700, 5, false);
  ASSERT_NE(fett, nullptr);
  // The entry keeps the base face while the lookup answers with an instance of it at weight 700,
  // whose Basis() leads back to the base.
  EXPECT_NE(fett, grund);
  EXPECT_EQ(fett->Gewicht(), 700);
  EXPECT_EQ(fett->Basis(), grund);
  // The same pointer shows that the instance came from the cache and was not built a second time.
  EXPECT_EQ(b.Finde(u"Variabel", 700, 5, false), fett);
  // The default needs no instance.
  EXPECT_EQ(b.Finde(u"Variabel", 400, 5, false), grund);
}

TEST(SchriftbibliothekSuche, AnUpsideDownAxisGetsNoValue) {
  // The fonts layer takes fvar with such an axis for damaged data: the face counts as static
  // and the lookup answers with it, without an error.
  Schriftbibliothek b;
  Registriere(b, Bytes(kVerkehrt));
  const auto grund = b.Eintraege()[0]->Geladen();
  std::shared_ptr<const Schrift> schrift;
  ASSERT_NO_THROW(schrift = b.Finde(u"Verkehrt", 700, 3, false));
  EXPECT_EQ(schrift, grund);
  EXPECT_TRUE(schrift->GetAchswerte().empty());
  EXPECT_TRUE(b.Meldungen().empty());
}

// The faces named after the first two families and the emoji family of this build's chain.
struct Kettenschriften {
  std::shared_ptr<const Schrift> text, erste, zweite, farbe;
};

// Registers four faces and returns them by index, so the order of the calls must match the order
// in the return line. The chain differs by platform, hence the two sets of probes. If a
// registration adds no entry, at() throws instead of reading past the end.
Kettenschriften RegistriereKette(Schriftbibliothek& b) {
  const bool windows = Systemschriftordner::Aktuelle() == 1;
  b.Registriere(Bytes(kText), u"text", 0, true);
  b.Registriere(windows ? Bytes(kKetteWindowsErste) : Bytes(kKetteLinuxErste), u"erste", 0, true);
  b.Registriere(windows ? Bytes(kKetteWindowsZweite) : Bytes(kKetteLinuxZweite), u"zweite", 0, true);
  b.Registriere(windows ? Bytes(kKetteWindowsFarbe) : Bytes(kKetteLinuxFarbe), u"farbe", 0, true);
  const auto e = b.Eintraege();
  return {e.at(0)->Geladen(), e.at(1)->Geladen(), e.at(2)->Geladen(), e.at(3)->Geladen()};
}

// The four probes map different characters, so each row below ends at a different step of
// FuerZeichen.
TEST(SchriftbibliothekSuche, ChainAndFaceForACharacter) {
  Schriftbibliothek b;
  const auto s = RegistriereKette(b);
  ASSERT_GT(s.farbe->Farbart(), 0);
  EXPECT_EQ(s.text->Farbart(), 0);
  // Only three chain families are registered, and the others leave no gap or null in the chain.
  EXPECT_THAT(*b.Kette(s.text), ElementsAre(s.erste, s.zweite, s.farbe));
  struct Fall {
    const char* name;
    char32_t zeichen;
    std::shared_ptr<const Schrift> erwartet;
  };
  // U+1F600 and U+1F601 both count as emoji. The colour face has the first and wins; it lacks the
  // second, so the search drops back to the text face. U+263A is outside the emoji table and never
  // enters the colour step.
  const Fall faelle[] = {
      {"own glyph", U'A', s.text},
      {"emoji goes to the colour face although the text face maps it", 0x1F600, s.farbe},
      {"not an emoji by default: the text face's own", 0x263A, s.text},
      {"emoji the colour face lacks: the text face's own", 0x1F601, s.text},
      {"emoji only the colour face maps", 0x2705, s.farbe},
      {"from the second chain face", 0x0416, s.zweite},
      {"nobody can: the chosen face", 0x0E01, s.text},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    EXPECT_EQ(b.FuerZeichen(f.zeichen, s.text), f.erwartet);
  }
  // A colour face asked for an emoji it maps keeps it.
  EXPECT_EQ(b.FuerZeichen(0x1F600, s.farbe), s.farbe);
  ASSERT_EQ(ErwarteFehler<basis::ArgumentNullFehler>([&] { b.FuerZeichen(U'A', nullptr); }),
            "Der Wert darf nicht fehlen. (Parameter „gewaehlt“)");
  EXPECT_THROW(b.Kette(nullptr), basis::ArgumentNullFehler);
}

TEST(SchriftbibliothekSuche, FallbackFace) {
  {
    Schriftbibliothek b;
    EXPECT_EQ(b.Rueckfall(400, 5, false), nullptr);
  }
  {
    Schriftbibliothek b;
    const auto s = RegistriereKette(b);
    // Only the family order decides here: the first chain family answers even though bold italic
    // was asked for.
    EXPECT_EQ(b.Rueckfall(700, 5, true), s.erste);
  }
  {
    // No chain family: the best face of the first entry's family.
    Schriftbibliothek b;
    Registriere(b, Bytes(kProbeRegular));
    Registriere(b, Bytes(kDoppel400));
    Registriere(b, Bytes(kProbeBold));
    // The first entry belongs to Probe, so the search stays in that family and takes its bold,
    // entry 2, as the closest to 800. Doppel in between is not considered.
    EXPECT_EQ(b.Rueckfall(800, 5, false), b.Eintraege()[2]->Geladen());
    EXPECT_TRUE(b.Kette(b.Eintraege()[0]->Geladen())->empty());
  }
}

TEST(SchriftbibliothekSuche, EmojiPresentation) {
  int anzahl = 0;
  // Walks the whole Unicode range and compares the total with the sum of the table's ranges: 60
  // characters up to U+2B55 and 1441 from U+1F004 on. A changed, lost or overlapping range shows
  // up as a different count.
  for (char32_t c = 0; c <= 0x10FFFF; ++c) anzahl += Schriftbibliothek::IstEmojiDarstellung(c) ? 1 : 0;
  EXPECT_EQ(anzahl, 1501);
  // Mostly first and last members of ranges; the next loop takes neighbours just outside, such as
  // U+2319 and U+231C around the first range.
  for (char32_t c : {0x231A, 0x231B, 0x23F0, 0x2B55, 0x1F004, 0x1F1E6, 0x1F300, 0x1F64F, 0x1F7F0, 0x1FAFF})
    EXPECT_TRUE(Schriftbibliothek::IstEmojiDarstellung(c)) << std::hex << static_cast<std::uint32_t>(c);
  for (char32_t c : {0x2319, 0x231C, 0x263A, 0x2764, 0x1F003, 0x1F650, 0x1F7EC, 0x1FB00, 0x23})
    EXPECT_FALSE(Schriftbibliothek::IstEmojiDarstellung(c)) << std::hex << static_cast<std::uint32_t>(c);
}

// Lookups run while other threads register fonts and so empty the caches again and again. The new
// fonts belong to another family in pool 1, so the answers must not change.
TEST(SchriftbibliothekSuche, ManyThreadsOnOneLibrary) {
  Schriftbibliothek b;
  const auto s = RegistriereKette(b);
  std::atomic<bool> fehler{false};
  // Declared after everything the threads refer to, so it is destroyed first, and std::jthread
  // joins on destruction.
  std::vector<std::jthread> faeden;
  for (int f = 0; f < 6; ++f) {
    faeden.emplace_back([&, f] {
      for (int i = 0; i < 200; ++i) {
        // Varies spelling, weight (300 to 700) and slant to hit different cache keys. The family
        // has one face, so the answer is the same each time.
        const auto probe = b.Finde(i % 2 ? u"Textprobe" : u"textprobe", 300 + 100 * (i % 5), 5, (i + f) % 3 == 0);
        if (probe != s.text) fehler = true;
        const auto kette = b.Kette(s.text);
        if (kette->size() != 3) fehler = true;
        if (b.FuerZeichen(0x1F600, s.text) != s.farbe || b.FuerZeichen(0x0416, s.text) != s.zweite) fehler = true;
      }
    });
  }
  for (int f = 0; f < 2; ++f) {
    faeden.emplace_back([&] {
      for (int i = 0; i < 25; ++i) b.Registriere(Bytes(kSpaeter), u"spaeter", 1, true);
    });
  }
  // Destroying the threads joins them. The checks below must come after this, or they would run
  // while registrations are still under way.
  faeden.clear();
  EXPECT_FALSE(fehler);
  // 4 faces of the chain setup plus 2 threads with 25 registrations each make 54. Registering the
  // same bytes again adds another entry.
  EXPECT_EQ(b.Eintraege().size(), 54u);
  EXPECT_NE(b.Finde(u"Spaeter", 400, 5, false), nullptr);
}

}  // namespace
}  // namespace varnek::text
