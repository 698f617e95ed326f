/*
 * Tests the profile parser and its readers on byte buffers built in memory. Most cases take a
 * valid buffer from the shared helpers, overwrite single fields at their byte positions and parse
 * the result. Rejections are compared by their full message, which also pins the order of the
 * checks in Parse. The text tests wrap one tag in an otherwise valid profile and read it back
 * through TextOf.
 */
#include "imaging/other/IccProfile.h"

#include <gtest/gtest.h>

#include <functional>

#include "basis/Fehler.h"
#include "basis/testhilfe/ErwarteFehler.h"
#include "imaging/other/testhilfe/IccTestprofile.h"

namespace varnek::imaging {
namespace {

using basis::test::ErwarteFehler;

using namespace testhilfe;

// A profile with the given tag table (signature, offset, length) and room for data.
Bytes MitTabelle(std::initializer_list<std::tuple<const char*, std::uint32_t, std::uint32_t>> eintraege,
                 std::uint32_t size = 400) {
  // With the default 400 bytes, three entries end at byte 132 + 36 = 168, so tag data placed from
  // 200 on does not touch the table.
  Bytes b = Kopf(size);
  SetzeBe32(b, 128, static_cast<std::uint32_t>(eintraege.size()));
  std::size_t pos = 132;
  for (const auto& [sig, versatz, laenge] : eintraege) {
    // Copies exactly four characters without the closing NUL, so a signature must have at least
    // four.
    std::copy_n(sig, 4, b.begin() + std::ptrdiff_t(pos));
    SetzeBe32(b, pos + 4, versatz);
    SetzeBe32(b, pos + 8, laenge);
    pos += 12;
  }
  return b;
}

// Returns the error text of a parse. The fixed text for success makes a wrongly accepted buffer
// show up as a readable mismatch; exceptions other than DatenFehler pass through and fail the
// test.
std::string Meldung(const Bytes& b) {
  try {
    (void)IccProfile::Parse(b);
  } catch (const basis::DatenFehler& f) {
    return f.what();
  }
  return "(gelesen)";
}

// The smallest accepted profile, 132 bytes with a tag count of 0, and the same profile with extra
// bytes behind it.
TEST(IccProfile, LeererKopfUndLaengereEingabe) {
  const IccProfile p = IccProfile::Parse(Kopf());
  EXPECT_TRUE(p.Tags().empty());
  EXPECT_TRUE(p.TagList().empty());
  EXPECT_EQ(p.Size(), 132);
  EXPECT_EQ(p.VersionMajor(), 4);
  EXPECT_EQ(p.VersionMinor(), 3);
  EXPECT_EQ(p.DeviceClass(), IccDeviceClass::Display);
  EXPECT_EQ(p.ColorSpace(), IccColorSpace::Rgb);
  EXPECT_FALSE(p.HasMatrixTrc());
  EXPECT_EQ(p.Text(), "(ohne Beschreibung) \xE2\x80\x94 Display, Rgb (3 Kanaele) nach Xyz, v4.3");

  Bytes laenger = Kopf();
  // The declared size stays 132, so the 168 added bytes must not appear in Data().
  laenger.resize(300, 0xAB);
  const IccProfile q = IccProfile::Parse(laenger);
  EXPECT_EQ(q.Data().size(), 132u);
}

TEST(IccProfile, KopffelderUndCmm) {
  Bytes b = Kopf();
  // The count of 4 carries the NUL inside the literal along. Trimming has to remove the space
  // first and then the NUL in front of it, so handling just one of the two would fail.
  std::copy_n("ab\0 ", 4, b.begin() + 4);
  // Fills three neighbouring fields at once: class at 12, colour space at 16 and connection space
  // at 20.
  std::copy_n("scnrCMYKLab ", 12, b.begin() + 12);
  SetzeBe32(b, 64, 3);
  // 0xF6D6 is 63190, hence the expected 63190 / 65536, about 0.964.
  SetzeBe32(b, 68, 0x0000F6D6);
  SetzeBe32(b, 72, 0xFFFF0000);  // -1.0
  const IccProfile p = IccProfile::Parse(b);
  EXPECT_EQ(p.Cmm(), "ab");
  EXPECT_EQ(p.DeviceClass(), IccDeviceClass::Input);
  EXPECT_EQ(p.ColorSpace(), IccColorSpace::Cmyk);
  EXPECT_EQ(p.ConnectionSpace(), IccColorSpace::Lab);
  EXPECT_EQ(p.RenderingIntent(), IccRenderingIntent::AbsoluteColorimetric);
  EXPECT_DOUBLE_EQ(p.Illuminant().X, 63190 / 65536.0);
  EXPECT_DOUBLE_EQ(p.Illuminant().Y, -1.0);
}

// Each case lists a builder and the exact message. Several sit one step beyond a limit, so moving
// a bound by one breaks a case.
TEST(IccProfile, Ablehnungen) {
  struct Fall {
    const char* name;
    std::function<Bytes()> bytes;
    std::string meldung;
  };
  const std::vector<Fall> faelle = {
      {"zu kurz", [] { return Bytes(131); },
       "ICC-Profil: die Daten sind mit 131 Byte zu kurz (Kopf und Tag-Zaehler brauchen 132)."},
      {"ohne acsp",
       [] {
         Bytes b = Kopf();
         b[36] = 'x';
         return b;
       },
       "ICC-Profil: die Signatur 'acsp' bei Byte 36 fehlt \xE2\x80\x94 das sind keine ICC-Daten."},
      {"Groesse 131",
       [] {
         // The buffer holds 200 bytes, so the length check passes and the declared 131, one below
         // the minimum, is what fails.
         Bytes b = Kopf(200);
         SetzeBe32(b, 0, 131);
         return b;
       },
       "ICC-Profil: die im Kopf angegebene Groesse 131 passt nicht zu den 200 gelieferten Bytes."},
      {"Groesse ein Byte zu gross",
       [] {
         Bytes b = Kopf(200);
         SetzeBe32(b, 0, 201);
         return b;
       },
       "ICC-Profil: die im Kopf angegebene Groesse 201 passt nicht zu den 200 gelieferten Bytes."},
      {"Groesse ab 2^31",
       [] {
         Bytes b = Kopf(200);
         // Values from 2^31 on are mapped to -1 before the check, and the message shows that -1.
         SetzeBe32(b, 0, 0x80000000u);
         return b;
       },
       "ICC-Profil: die im Kopf angegebene Groesse -1 passt nicht zu den 200 gelieferten Bytes."},
      {"4097 Tags",
       [] {
         Bytes b = Kopf();
         // 4097 entries would not fit into 132 bytes either; the message proves that the limit on
         // the count is tested before the table size.
         SetzeBe32(b, 128, 4097);
         return b;
       },
       "ICC-Profil: unbrauchbare Tag-Anzahl 4097."},
      {"Tag-Anzahl ab 2^31",
       [] {
         Bytes b = Kopf();
         SetzeBe32(b, 128, 0xFFFFFFF0u);
         return b;
       },
       "ICC-Profil: unbrauchbare Tag-Anzahl -1."},
      {"Tabelle ueber das Ende",
       [] {
         // One byte short of the 132 + 2 * 12 = 156 that two entries need.
         Bytes b = Kopf(155);
         SetzeBe32(b, 128, 2);
         return b;
       },
       "ICC-Profil: die Tag-Tabelle mit 2 Eintraegen reicht ueber das Profilende hinaus."},
      {"Versatz 127",
       [] {
         // The lowest allowed offset is 128, the end of the header.
         return MitTabelle({{"desc", 127, 8}});
       },
       "ICC-Profil: der Tag 'desc' zeigt mit Versatz 127 und Laenge 8 aus dem Profil hinaus."},
      {"Tag ueber das Ende",
       [] {
         // The first tag ends at 220 and is fine; the second ends at 390 + 11 = 401, one past the
         // 400 bytes. The message must name the second.
         return MitTabelle({{"rXYZ", 200, 20}, {"gXYZ", 390, 11}});
       },
       "ICC-Profil: der Tag 'gXYZ' zeigt mit Versatz 390 und Laenge 11 aus dem Profil hinaus."},
      {"Laenge ab 2^31",
       [] {
         return MitTabelle({{"wtpt", 200, 0x90000000u}});
       },
       "ICC-Profil: der Tag 'wtpt' zeigt mit Versatz 200 und Laenge -1 aus dem Profil hinaus."},
      {"Klasse",
       [] {
         Bytes b = Kopf();
         std::copy_n("mntX", 4, b.begin() + 12);
         return b;
       },
       "ICC-Profil: unbekannte Geraeteklasse 'mntX'."},
      {"Farbraum",
       [] {
         Bytes b = Kopf();
         std::copy_n("RGBA", 4, b.begin() + 16);
         return b;
       },
       "ICC-Profil: unbekannter Farbraum 'RGBA'."},
      {"Verbindungsraum",
       [] {
         Bytes b = Kopf();
         // Replaces the first letter of the connection space. Bytes above 127 are turned into '?'
         // before the lookup, so the message contains '?' and not the raw byte.
         b[20] = 0xC4;
         return b;
       },
       "ICC-Profil: unbekannter Farbraum '?YZ '."},
      {"Intent 4",
       [] {
         Bytes b = Kopf();
         SetzeBe32(b, 64, 4);
         return b;
       },
       "ICC-Profil: unbekannter Wiedergabe-Intent 4."},
      {"Tabelle vor der Klasse",
       [] {
         // Two faults in one buffer: the offset 100 and the class set below. The expected message
         // names the tag, which fixes the order table before class.
         Bytes b = MitTabelle({{"desc", 100, 4}});
         std::copy_n("xxxx", 4, b.begin() + 12);
         return b;
       },
       "ICC-Profil: der Tag 'desc' zeigt mit Versatz 100 und Laenge 4 aus dem Profil hinaus."},
  };
  for (const Fall& f : faelle) {
    const Bytes b = f.bytes();
    EXPECT_EQ(Meldung(b), f.meldung) << f.name;
    std::optional<IccProfile> p;
    // The same buffer must also fail without an exception and leave no profile.
    EXPECT_FALSE(IccProfile::TryParse(b, p)) << f.name;
    EXPECT_FALSE(p.has_value());
  }
}

// Two tags share a signature and a third is too short for a type signature. The list keeps three
// entries, the map two.
TEST(IccProfile, DoppelteUndKurzeTags) {
  Bytes b = MitTabelle({{"desc", 200, 12}, {"desc", 220, 12}, {"abcd", 240, 3}});
  // The first four bytes become the type signature; the offsets 200 and 220 tell the duplicates
  // apart.
  std::copy_n("textAAAA", 8, b.begin() + 200);
  std::copy_n("textBBBB", 8, b.begin() + 220);
  std::copy_n("XYZ", 3, b.begin() + 240);
  const IccProfile p = IccProfile::Parse(b);
  ASSERT_EQ(p.TagList().size(), 3u);
  EXPECT_EQ(p.Tags().size(), 2u);
  // Comparing addresses shows both that the first duplicate wins and that TagData gives a view
  // into the profile's data, not a copy.
  EXPECT_EQ(p.TagData("desc").data(), p.Data().data() + 200);
  EXPECT_EQ(p.TagData("desc").size(), 12u);
  EXPECT_EQ(p.TagList()[1], (IccTag{"desc", 220, 12, "text"}));
  EXPECT_EQ(p.TagList()[2].TypeSignature, "");
  EXPECT_TRUE(p.TagData("nope").empty());
  EXPECT_EQ(p.TagList()[0].Text(), "IccTag { Signature = desc, Offset = 200, Length = 12, TypeSignature = text }");
  // These two tags differ only in their offset, so the hash has to take it in.
  EXPECT_NE(std::hash<IccTag>()(p.TagList()[0]), std::hash<IccTag>()(p.TagList()[1]));
}

// A profile with one tag 'desc' of the given bytes.
IccProfile MitText(const Bytes& tag) {
  return IccProfile::Parse(IccStandardProfiles::Assemble("mntr", "RGB ", "XYZ ", {{"desc", tag}}));
}

// Builds an 'mluc' tag: a 16-byte head, one 12-byte record for each text, then the texts as
// big-endian UTF-16. The country is always "US", which the reader ignores.
Bytes Mluc(std::initializer_list<std::pair<const char*, std::u16string>> saetze) {
  Bytes b;
  Ascii(b, "mluc");
  Be32(b, 0);
  Be32(b, static_cast<std::uint32_t>(saetze.size()));
  Be32(b, 12);
  // Offsets count from the start of the tag. With two records the first text starts at 16 + 24 =
  // 40; if it has four units, the second starts at 48.
  std::uint32_t versatz = 16 + 12 * static_cast<std::uint32_t>(saetze.size());
  for (const auto& [sprache, text] : saetze) {
    Ascii(b, sprache);
    Ascii(b, "US");
    Be32(b, static_cast<std::uint32_t>(2 * text.size()));
    Be32(b, versatz);
    versatz += static_cast<std::uint32_t>(2 * text.size());
  }
  // The texts must follow in the order of the records, because the offsets above were summed in
  // that order.
  for (const auto& satz : saetze)
    for (char16_t c : satz.second) Be16(b, c);
  return b;
}

TEST(IccProfile, Texte) {
  // The English record comes second and in capitals, so this covers both the search past the first
  // record and the case-insensitive match.
  EXPECT_EQ(MitText(Mluc({{"de", u"Gr\u00FCn"}, {"EN", u"Green\u20AC"}})).TextOf("desc"), "Green\xE2\x82\xAC");
  // Without an English record the first one is used.
  EXPECT_EQ(MitText(Mluc({{"de", u"Gr\u00FCn"}, {"fr", u"Vert"}})).TextOf("desc"), "Gr\xC3\xBCn");
  // The explicit length of 4 keeps the two NULs in the string; without it the text would end at
  // the first.
  EXPECT_EQ(MitText(Mluc({{"en", std::u16string(u"Ab\0\0", 4)}})).TextOf("desc"), "Ab");

  Bytes desc = IccStandardProfiles::TextDescription("Hallo");
  EXPECT_EQ(MitText(desc).TextOf("desc"), "Hallo");
  Bytes leer = IccStandardProfiles::TextDescription("");  // count 1: only the NUL
  const IccProfile ohne = MitText(leer);
  EXPECT_EQ(ohne.TextOf("desc"), std::nullopt);
  // rfind with position 0 matches only at the start, so this checks the beginning of the text.
  EXPECT_EQ(ohne.Text().rfind("(ohne Beschreibung) \xE2\x80\x94 Display", 0), 0u);

  Bytes text;
  Ascii(text, "text");
  Be32(text, 0);
  // The tag is read as ASCII, so the byte 0xA9 comes back as '?'.
  Ascii(text, "Copyright \xA9");
  text.push_back(0);
  EXPECT_EQ(MitText(text).TextOf("desc"), "Copyright ?");
  // Malformed texts give none, never an error.
  Bytes kaputt = Mluc({{"en", u"Lang"}});
  // Byte 24 is the offset field of the first record (16 + 8); 1000 points beyond the tag.
  SetzeBe32(kaputt, 24, 1000);
  EXPECT_EQ(MitText(kaputt).TextOf("desc"), std::nullopt);
  Bytes riesig = Mluc({{"en", u"Lang"}});  // count times record size past 2^63
  SetzeBe32(riesig, 8, 0xFFFFFFFFu);
  // The tag has 36 bytes, so (36 - 16) / 0xFFFFFFFF is 0 and any count of 1 or more is refused
  // without multiplying.
  SetzeBe32(riesig, 12, 0xFFFFFFFFu);
  EXPECT_EQ(MitText(riesig).TextOf("desc"), std::nullopt);
  Bytes zuviel = desc;
  SetzeBe32(zuviel, 8, 0xFFFFFFFFu);
  EXPECT_EQ(MitText(zuviel).TextOf("desc"), std::nullopt);
  Bytes fremd = Curv({});
  EXPECT_EQ(MitText(fremd).TextOf("desc"), std::nullopt);
  // Exactly 8 bytes pass the length check in TextOf, but no characters follow, which counts as no
  // text.
  EXPECT_EQ(MitText(Bytes{'t', 'e', 'x', 't', 0, 0, 0, 0}).TextOf("desc"), std::nullopt);
}

TEST(IccProfile, Kanalzahlen) {
  // Covers each way ChannelCount finds its result: the fixed 1, 3 and 4 and the computed values,
  // including both ends, Color2 and Color15.
  const std::pair<IccColorSpace, int> faelle[] = {
      {IccColorSpace::Xyz, 3}, {IccColorSpace::Rgb, 3},    {IccColorSpace::Gray, 1},   {IccColorSpace::Cmyk, 4},
      {IccColorSpace::Cmy, 3}, {IccColorSpace::Color2, 2}, {IccColorSpace::Color9, 9}, {IccColorSpace::Color15, 15}};
  for (const auto& [raum, n] : faelle) EXPECT_EQ(ChannelCount(raum), n) << Text(raum);
  // 25 is one past Color15, the last enumerator with value 24.
  ASSERT_EQ(ErwarteFehler<basis::BereichFehler>([&] { (void)ChannelCount(static_cast<IccColorSpace>(25)); }),
            "Unbekannter ICC-Farbraum. (Parameter „space“)");
  // "FCLR" is the last table entry at index 24, and "ACLR" at index 19 gives Color10; a missing or
  // swapped entry before them would shift the result.
  EXPECT_EQ(IccProfile::ParseColorSpace("FCLR"), IccColorSpace::Color15);
  EXPECT_EQ(IccProfile::ParseColorSpace("ACLR"), IccColorSpace::Color10);
  EXPECT_EQ(IccProfile::ParseDeviceClass("nmcl"), IccDeviceClass::NamedColor);
}

TEST(IccProfile, Leser) {
  const Bytes b{1, 2, 3, 4, 5};
  // Position 1 is the last one where four of the five bytes remain. Position 2 would need a sixth
  // byte, and the end shown in the message is exclusive: 2 + 4 = 6.
  EXPECT_EQ(IccProfile::ReadUInt32(b, 1), 0x02030405u);
  ASSERT_EQ(ErwarteFehler<basis::DatenFehler>([&] { (void)IccProfile::ReadUInt32(b, 2); }),
            "ICC-Profil: Zugriff auf Byte 2..6 liegt ausserhalb der Daten.");
}

}  // namespace
}  // namespace varnek::imaging
