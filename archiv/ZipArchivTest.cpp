/*
 * The tests build small archives in memory with TestZip, patch single bytes where needed and check
 * what ZipArchiv returns or raises. The damage tests run from tables: each case gets a fresh
 * archive, one change and a piece of the expected message. Patch positions are header offsets plus
 * name lengths, so renaming an entry in a fixture moves them.
 */
#include "archiv/ZipArchiv.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "archiv/testhilfe/TestZip.h"
#include "basis/Fehler.h"

namespace varnek::archiv {
namespace {

using test::TestZip;

// The small default buffer spreads an entry over many Lies calls. Reading on until 0 is what makes
// the stream run its length and CRC checks.
std::string LiesEintrag(const ZipArchiv& zip, const ZipEintrag& e, std::size_t happen = 7) {
  auto strom = zip.Oeffne(e);
  std::string aus;
  std::vector<std::uint8_t> puffer(happen);
  while (std::size_t n = strom->Lies(puffer)) aus.append(puffer.begin(), puffer.begin() + n);
  return aus;
}

// Gives the same text on every run. The i / 13 term shifts the pattern, which would otherwise
// repeat every 26 letters: index 13 gives (91 + 1) % 26 = 14, an "o".
std::string Gross(std::size_t n) {
  std::string s;
  for (std::size_t i = 0; i < n; ++i) s.push_back(static_cast<char>('a' + (i * 7 + i / 13) % 26));
  return s;
}

// Returns the first match from ab on; starting 4 bytes past a hit finds the next record. A miss
// records a test failure but still returns 0, so the caller carries on with offset 0.
std::size_t FindeSignatur(const std::vector<std::uint8_t>& z, std::uint32_t sig, std::size_t ab = 0) {
  for (std::size_t i = ab; i + 4 <= z.size(); ++i)
    if ((z[i] | (z[i + 1] << 8) | (z[i + 2] << 16) | (static_cast<std::uint32_t>(z[i + 3]) << 24)) == sig) return i;
  ADD_FAILURE() << "Signatur fehlt";
  return 0;
}
void Schreibe32(std::vector<std::uint8_t>& z, std::size_t pos, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) z[pos + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

TEST(ZipArchiv, LiestAlleArtenVonEintraegen) {
  const std::string gross = Gross(300'000);
  TestZip bau;
  bau.Dazu("gepackt.txt", gross)
      .Dazu("roh.bin", "roher Inhalt", false)
      .Dazu("leer", "", true)
      .Dazu("ordner/", "", false)
      .Dazu("mit-deskriptor.txt", gross.substr(0, 5000), true, true)
      .Dazu("zip64.txt", "Inhalt mit ZIP64-Längen", true, false, true)
      .Dazu("grüße/ä.txt", "x", false);
  bau.zip64Ende = true;
  const auto zip = ZipArchiv::AusBytes(bau.Bytes());

  ASSERT_EQ(zip.Eintraege().size(), 7u);
  for (std::size_t i = 0; i < bau.teile.size(); ++i) {
    const auto& e = zip.Eintraege()[i];
    const auto& t = bau.teile[i];
    EXPECT_EQ(e.Name, t.name);
    EXPECT_EQ(e.Groesse, t.daten.size()) << t.name;
    EXPECT_EQ(LiesEintrag(zip, e), std::string(t.daten.begin(), t.daten.end())) << t.name;
  }
  EXPECT_TRUE(zip.Eintraege()[3].IstOrdner());
  ASSERT_NE(zip.Finde("roh.bin"), nullptr);
  EXPECT_EQ(zip.Finde("ROH.BIN"), nullptr);
  const auto alles = zip.LiesAlles(*zip.Finde("gepackt.txt"));
  EXPECT_EQ(std::string(alles.begin(), alles.end()), gross);
  // The entry has 300000 bytes, so a limit of 1000 must refuse it.
  EXPECT_THROW(zip.LiesAlles(*zip.Finde("gepackt.txt"), 1000), basis::DatenFehler);
}

TEST(ZipArchiv, LiestAusStromUndNamenInCodeseite437) {
  TestZip bau;
  bau.Dazu("name", "Inhalt", false);
  auto bytes = bau.Bytes();
  // Without flag 11 the name bytes are code page 437: 0x84 is "ä".
  const std::size_t lokal = FindeSignatur(bytes, 0x04034b50), zentral = FindeSignatur(bytes, 0x02014b50);
  // The flag word is at offset 6 of the local header and 8 of the central one; bit 11 is in its
  // high byte, hence 7 and 9. Both headers have to change alike, because Oeffne compares the
  // decoded names.
  bytes[lokal + 7] = bytes[zentral + 9] = 0;
  // 30 and 46 are the fixed header lengths, so these are the first bytes of the two names.
  bytes[lokal + 30] = bytes[zentral + 46] = 0x84;
  // Declared before zip and so destroyed after it, as AusStrom requires.
  std::istringstream strom(std::string(bytes.begin(), bytes.end()));
  const auto zip = ZipArchiv::AusStrom(strom);
  ASSERT_EQ(zip.Eintraege().size(), 1u);
  EXPECT_EQ(zip.Eintraege()[0].Name, "äame");
  EXPECT_EQ(LiesEintrag(zip, zip.Eintraege()[0]), "Inhalt");
}

struct Schaden {
  const char* fall;
  std::function<void(std::vector<std::uint8_t>&)> aendere;
  const char* erwartet;      // part of the message
  bool beimOeffnen = false;  // raised only when the entry is read
};

TEST(ZipArchiv, BeschaedigteArchiveGebenDatenFehler) {
  const std::string inhalt = Gross(20'000);
  // Builds anew for each case, so changes do not add up. The lambda does not hide the namespace of
  // the same name: lookup before "::" ignores variables.
  auto basis = [&] {
    TestZip bau;
    // Changed directory sizes and CRCs of a.txt have to get past Oeffne to reach the stream's own
    // checks, which works because its local header leaves them to a data descriptor. b.txt has
    // none, so its local sizes are compared.
    bau.Dazu("a.txt", inhalt, true, true).Dazu("b.txt", "zweiter", false);
    return bau.Bytes();
  };
  auto zentral = [](std::vector<std::uint8_t>& z) { return FindeSignatur(z, 0x02014b50); };
  auto ende = [](std::vector<std::uint8_t>& z) { return FindeSignatur(z, 0x06054b50); };
  // Offsets used below: in the end record 8 and 10 are the entry counts and 16 the directory
  // offset; in a central record 16 is the CRC, 20 the packed size, 24 the size, 42 the local
  // offset and 46 the name. Both counts are raised together, or the archive would pass for a split
  // one; 255 entries need 11730 bytes, far more than the directory has. The overlap case gives the
  // second entry the first one's offset, 0.
  const std::vector<Schaden> faelle = {
      {"zu kurz", [](auto& z) { z.resize(10); }, "zu kurz"},
      {"Ende abgeschnitten", [](auto& z) { z.pop_back(); }, "Verzeichnisende fehlt"},
      {"Müll nach dem Ende", [](auto& z) { z.push_back(0); }, "Verzeichnisende fehlt"},
      {"Verzeichnis ausserhalb", [&](auto& z) { Schreibe32(z, ende(z) + 16, 0x7FFFFFF0); }, "ausserhalb"},
      {"viele Einträge, kurzes Verzeichnis", [&](auto& z) { z[ende(z) + 8] = z[ende(z) + 10] = 0xFF; },
       "zu kurz für seine Einträge"},
      {"Eintrag jenseits des Verzeichnisses", [&](auto& z) { Schreibe32(z, zentral(z) + 42, 0x100000); }, "ausserhalb"},
      {"überlappende Einträge", [&](auto& z) { Schreibe32(z, FindeSignatur(z, 0x02014b50, zentral(z) + 4) + 42, 0); },
       "überlappt"},
      {"lokaler Name anders", [](auto& z) { z[30] = 'X'; }, "passt nicht zum Verzeichnis", true},
      {"lokale Länge anders",
       [&](auto& z) {
         // Starting at 4 skips the header of a.txt at offset 0 and finds that of b.txt.
         const std::size_t b = FindeSignatur(z, 0x04034b50, 4);
         z[b + 22] ^= 1;
       },
       "passt nicht zum Verzeichnis", true},
      {"angegeben grösser", [&](auto& z) { Schreibe32(z, zentral(z) + 24, 20'001); }, "kürzer als angegeben", true},
      {"angegeben kleiner", [&](auto& z) { Schreibe32(z, zentral(z) + 24, 19'999); }, "länger als angegeben", true},
      {"falsche Prüfsumme", [&](auto& z) { z[zentral(z) + 16] ^= 0x55; }, "Prüfsumme", true},
      {"gepackte Länge zu kurz",
       [&](auto& z) {
         const std::size_t c = zentral(z);
         // One byte less means that the end of the deflate stream never arrives. Three bytes are
         // enough to read back a length this small.
         Schreibe32(z, c + 20, (z[c + 20] | (z[c + 21] << 8) | (z[c + 22] << 16)) - 1);
       },
       "enden vorzeitig", true},
      {"Deflate-Daten zerstört",
       [](auto& z) {
         // 30 header bytes and the 5 of "a.txt" come before the data. A first byte of 0xFF selects
         // deflate's reserved block type 3, which inflate rejects.
         for (int i = 0; i < 16; ++i) z[30 + 5 + i] = 0xFF;
       },
       "beschädigt", true},
      {"ungültiges UTF-8 im Namen", [&](auto& z) { z[zentral(z) + 46] = 0xC3; }, "UTF-8"},
  };
  for (const auto& f : faelle) {
    auto bytes = basis();
    f.aendere(bytes);
    try {
      const auto zip = ZipArchiv::AusBytes(bytes);
      // Reached only if the constructor accepted the archive, which is right just for damage that
      // shows on reading.
      ASSERT_TRUE(f.beimOeffnen) << f.fall << ": Archiv wurde angenommen";
      // Reads all entries, as the damage may be in either one.
      for (const auto& e : zip.Eintraege()) LiesEintrag(zip, e, 4096);
      ADD_FAILURE() << f.fall << ": kein Fehler";
    } catch (const basis::DatenFehler& e) {
      const std::string text = e.what();
      // rfind with position 0 tests whether the message starts with the prefix.
      EXPECT_EQ(text.rfind("ZIP: ", 0), 0u) << f.fall << ": " << text;
      EXPECT_NE(text.find(f.erwartet), std::string::npos) << f.fall << ": " << text;
    }
  }
}

TEST(ZipArchiv, BeschaedigteZip64Angaben) {
  auto basis = [] {
    TestZip bau;
    bau.Dazu("gross.bin", "ZIP64", true, false, true);
    bau.zip64Ende = true;
    return bau.Bytes();
  };
  // The name "gross.bin" has 9 bytes, so the extra field starts at 46 + 9 in the central record
  // and at 30 + 9 in the local one. Changing its type hides the block; a length of 8 leaves room
  // for a single value. The locator's target is at its offset 8: 3 lies inside the archive but on
  // no end record, 0x7FFFFFFF beyond it. In the local header, 4 more bytes skip type and length
  // and reach the unpacked size.
  const std::vector<Schaden> faelle = {
      {"Zusatzfeld fehlt im Verzeichnis", [](auto& z) { z[FindeSignatur(z, 0x02014b50) + 46 + 9] = 0x09; },
       "ZIP64-Angaben von „gross.bin“ fehlen"},
      {"Zusatzfeld zu kurz", [](auto& z) { z[FindeSignatur(z, 0x02014b50) + 46 + 9 + 2] = 8; }, "ZIP64-Angaben"},
      {"Zeiger auf das ZIP64-Ende falsch", [](auto& z) { Schreibe32(z, FindeSignatur(z, 0x07064b50) + 8, 3); },
       "ZIP64-Verzeichnisende fehlt"},
      {"Zeiger hinter das Ende", [](auto& z) { Schreibe32(z, FindeSignatur(z, 0x07064b50) + 8, 0x7FFFFFFF); },
       "ZIP64-Verzeichnisende liegt falsch"},
      {"lokale ZIP64-Länge anders", [](auto& z) { z[30 + 9 + 4] ^= 1; }, "passt nicht zum Verzeichnis", true},
  };
  for (const auto& f : faelle) {
    auto bytes = basis();
    f.aendere(bytes);
    try {
      const auto zip = ZipArchiv::AusBytes(bytes);
      ASSERT_TRUE(f.beimOeffnen) << f.fall << ": Archiv wurde angenommen";
      for (const auto& e : zip.Eintraege()) LiesEintrag(zip, e, 4096);
      ADD_FAILURE() << f.fall << ": kein Fehler";
    } catch (const basis::DatenFehler& e) {
      EXPECT_NE(std::string(e.what()).find(f.erwartet), std::string::npos) << f.fall << ": " << e.what();
    }
  }
}

TEST(ZipArchiv, VerschluesselungUndFremdeVerfahrenWerdenNichtUnterstuetzt) {
  // 0x0801 adds the encryption bit to the UTF-8 flag; the second pair keeps the flags and sets a
  // method other than 0 and 8.
  for (auto [flags, methode] : {std::pair{0x0801, 8}, std::pair{0x0800, 12}}) {
    TestZip bau;
    bau.Dazu("a", "x");
    auto z = bau.Bytes();
    const std::size_t c = FindeSignatur(z, 0x02014b50);
    // Only the central record changes: the constructor must refuse it without looking at a local
    // header.
    z[c + 8] = flags & 0xFF;
    z[c + 10] = static_cast<std::uint8_t>(methode);
    EXPECT_THROW(ZipArchiv::AusBytes(z), basis::NichtUnterstuetztFehler);
  }
}

TEST(ZipArchiv, FremderEintragIstArgumentFehler) {
  TestZip bau;
  bau.Dazu("a", "x");
  const auto zip = ZipArchiv::AusBytes(bau.Bytes());
  ZipEintrag fremd = zip.Eintraege()[0];
  // An unchanged copy would still be found by value; the new name makes it match no entry.
  fremd.Name = "b";
  EXPECT_THROW(zip.Oeffne(fremd), basis::ArgumentFehler);
}

}  // namespace
}  // namespace varnek::archiv
