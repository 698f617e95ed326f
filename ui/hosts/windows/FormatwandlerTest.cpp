#include "ui/hosts/windows/Formatwandler.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "basis/Fehler.h"
#include "basis/testhilfe/ErwarteFehler.h"
#include "ui/core/DataObject.h"
#include "ui/hosts/windows/Uebersetzer.h"
#include "ui/hosts/windows/WindowsZiehziel.h"

namespace varnek::ui {
namespace {

using basis::test::ErwarteFehler;

using Bytes = Formatwandler::Bytes;

Bytes Ascii(std::string_view t) { return Bytes(t.begin(), t.end()); }

// A CF_HTML buffer whose body starts at offset `anfang` (the header is padded with blanks).
Bytes CfHtml(const std::string& kopf, std::size_t anfang, const std::string& rumpf) {
  std::string b = kopf;
  if (b.size() < anfang) b.append(anfang - b.size(), ' ');
  b += rumpf;
  return Ascii(b);
}

TEST(FormatwandlerHtml, SchluesselUndGrenzen) {
  const std::string rumpf = std::string(50, 'a');  // bytes 150 … 199
  const std::string rest = "<b>\xC3\xA4</b>";
  struct Fall {
    const char* name;
    Bytes bytes;
    std::optional<std::u16string> erwartet;
  } faelle[] = {
      {"Fragment 150 bis 200", CfHtml("StartHTML:100\r\nStartFragment:150\r\nEndFragment:200\r\n", 150, rumpf + "zz"),
       std::u16string(50, u'a')},
      {"Fragment in UTF-8", CfHtml("StartFragment:100\r\nEndFragment:109\r\n", 100, rest), u"<b>ä</b>"},
      {"ohne EndFragment ab StartHTML bis zur Null",
       [&] {
         Bytes b = CfHtml("StartHTML:90\r\nStartFragment:150\r\n", 90, "<p>x</p>");
         b.push_back(0);
         b.push_back('y');
         return b;
       }(),
       u"<p>x</p>"},
      {"ohne StartHTML und EndFragment", CfHtml("StartFragment:100\r\n", 100, "abc"), std::nullopt},
      {"Leerzeichen vor den Ziffern",
       CfHtml("StartHTML:90\r\nStartFragment: 95\r\nEndFragment:98\r\n", 90, "abcdefghij"), u"abcdefghij"},
      {"Start gleich Ende", CfHtml("StartHTML:91\r\nStartFragment:95\r\nEndFragment:95\r\n", 90, "abcdefghij"),
       u"bcdefghij"},
      {"Ende hinter der Null",
       [&] {
         Bytes b = CfHtml("StartHTML:60\r\nStartFragment:60\r\nEndFragment:70\r\n", 60, "abc");
         b.push_back(0);
         b.insert(b.end(), 10, 'x');
         return b;
       }(),
       u"abc"},
      {"Ueberlauf ist fehlend", CfHtml("StartHTML:2147483648\r\n", 40, "abc"), std::nullopt},
      {"StartHTML am Ende", CfHtml("StartHTML:43\r\n", 40, "abc"), std::nullopt},
      {"groesster Wert", CfHtml("StartHTML:2147483647\r\n", 40, "abc"), std::nullopt},
      {"leer", Bytes{}, std::nullopt},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    EXPECT_EQ(Formatwandler::HtmlAusCfHtml(&f.bytes), f.erwartet);
  }
}

TEST(FormatwandlerHtml, KopfNurInDenErsten512Bytes) {
  std::string kopf(505, ' ');
  kopf += "StartHTML:600\r\n";  // begins at 505, digits beyond 512
  EXPECT_EQ(Formatwandler::HtmlAusCfHtml(CfHtml(kopf, 600, "abc")), std::nullopt);
  std::string frueh(490, ' ');
  frueh += "StartHTML:600\r\n";  // the whole key and value lie within 512 bytes
  EXPECT_EQ(Formatwandler::HtmlAusCfHtml(CfHtml(frueh, 600, "abc")), u"abc");
}

TEST(FormatwandlerHtml, OhnePufferNenntBytes) {
  ASSERT_EQ(ErwarteFehler<basis::ArgumentNullFehler>(
                [&] { Formatwandler::HtmlAusCfHtml(static_cast<const Bytes*>(nullptr)); }),
            "Der Wert darf nicht fehlen. (Parameter „bytes“)");
}

TEST(FormatwandlerText, Utf16BisZurNull) {
  struct Fall {
    const char* name;
    Bytes bytes;
    std::u16string erwartet;
  } faelle[] = {
      {"sieben Bytes sind drei Zeichen", {'a', 0, 'b', 0, 'c', 0, 'd'}, u"abc"},
      {"nach der Null nichts", {'a', 0, 0, 0, 'b', 0}, u"a"},
      {"Ersatzpaar bleibt", {0x3D, 0xD8, 0x00, 0xDE}, u"\U0001F600"},
      {"leer", {}, u""},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    EXPECT_EQ(Formatwandler::Utf16(f.bytes), f.erwartet);
  }
  EXPECT_EQ(Formatwandler::TextBytes(u"a\u00e4"), (Bytes{'a', 0, 0xE4, 0, 0, 0}));
}

TEST(FormatwandlerHdrop, DropfilesBlock) {
  const std::vector<std::u16string> pfade = {u"C:\\a", u"D:\\bc"};
  const Bytes b = Formatwandler::Dropfiles(&pfade);
  ASSERT_EQ(b.size(), 44u);  // 20 + 2 × (4 + 1 + 5 + 1 + 1)
  const Bytes kopf = {20, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0};
  EXPECT_TRUE(std::equal(kopf.begin(), kopf.end(), b.begin()));
  EXPECT_EQ(Formatwandler::Utf16(std::span(b).subspan(20)), u"C:\\a");
  EXPECT_EQ(Formatwandler::Utf16(std::span(b).subspan(30)), u"D:\\bc");
  EXPECT_EQ(b[40] | b[41] | b[42] | b[43], 0);
  const std::vector<std::u16string> keine;
  EXPECT_EQ(Formatwandler::Dropfiles(&keine).size(), 22u);
  ASSERT_EQ(ErwarteFehler<basis::ArgumentNullFehler>([&] { Formatwandler::Dropfiles(nullptr); }),
            "Der Wert darf nicht fehlen. (Parameter „pfade“)");
}

// Answers like DragQueryFileW over a list; a name may claim a length other than its own.
struct Namensliste {
  std::vector<std::u16string> namen;
  std::vector<std::uint32_t> gemeldet;  // length answered, else the name's size
  std::vector<std::uint32_t> kopiert;   // units answered for the read, else what was copied
  std::uint32_t fragen = 0;

  Formatwandler::Dateifrage Frage() {
    return [this](std::uint32_t i, char16_t* puffer, std::uint32_t groesse) -> std::uint32_t {
      ++fragen;
      if (i == 0xFFFFFFFFu) return static_cast<std::uint32_t>(namen.size());
      const std::u16string& n = namen.at(i);
      if (!puffer) return i < gemeldet.size() ? gemeldet[i] : static_cast<std::uint32_t>(n.size());
      const std::uint32_t k = std::min<std::uint32_t>(static_cast<std::uint32_t>(n.size()), groesse - 1);
      std::memcpy(puffer, n.data(), k * 2);
      puffer[k] = 0;
      return i < kopiert.size() ? kopiert[i] : k;
    };
  }
};

TEST(FormatwandlerHdrop, NamenMitGrenzen) {
  {
    SCOPED_TRACE("12.000 Eintraege geben die ersten 10.000");
    Namensliste l;
    for (int i = 0; i < 12'000; ++i)
      l.namen.push_back(u"C:\\d" + std::u16string(1, static_cast<char16_t>(u'a' + i % 26)));
    const auto namen = Formatwandler::LiesNamen(l.Frage(), Formatwandler::HoechstePfade);
    ASSERT_EQ(namen.size(), 10'000u);
    EXPECT_EQ(namen.back(), l.namen[9'999]);
    EXPECT_EQ(l.fragen, 1u + 2u * 10'000u);
  }
  {
    SCOPED_TRACE("Laengen 0, 32.767 und 32.768, ein leerer Lesevorgang, ein kuerzerer");
    Namensliste l;
    l.namen = {u"", std::u16string(32'767, u'x'), std::u16string(32'768, u'y'), u"C:\\weg", u"C:\\kurz"};
    l.gemeldet = {0, 32'767, 32'768, 6, 7};
    l.kopiert = {0, 32'767, 0, 0, 4};
    const auto namen = Formatwandler::LiesNamen(l.Frage(), Formatwandler::HoechstePfade);
    ASSERT_EQ(namen.size(), 2u);
    EXPECT_EQ(namen[0].size(), 32'767u);
    EXPECT_EQ(namen[1], u"C:\\k");
  }
}

Bytes Abbildung(std::int32_t n, std::u16string_view pfad) {
  Bytes b(Formatwandler::Abbildungsgroesse, 0);
  std::memcpy(b.data(), &n, 4);
  for (std::size_t i = 0; i < pfad.size() && 4 + 2 * i + 1 < b.size(); ++i) {
    b[4 + 2 * i] = static_cast<std::uint8_t>(pfad[i] & 0xFF);
    b[5 + 2 * i] = static_cast<std::uint8_t>(pfad[i] >> 8);
  }
  return b;
}

TEST(FormatwandlerAbbildung, LaengenUndPfade) {
  const std::u16string zwanzig = u"D:\\Ziel\\Unterordner";  // 19 units
  const std::u16string pfad20 = zwanzig + u"x";
  ASSERT_EQ(pfad20.size(), 20u);
  const std::u16string lang = u"C:\\" + std::u16string(32'762, u'a') + u"\\b";  // 32,767 units
  struct Fall {
    const char* name;
    Bytes bytes;
    std::optional<std::u16string> erwartet;
  } faelle[] = {
      {"n = 20, voller Pfad", Abbildung(20, pfad20), u"D:\\Ziel"},
      {"n kuerzer als der Pfad", Abbildung(7, pfad20), u"D:\\"},
      {"n = 0", Abbildung(0, pfad20), std::nullopt},
      {"n = -1", Abbildung(-1, pfad20), std::nullopt},
      {"n = 40.000", Abbildung(40'000, pfad20), std::nullopt},
      {"n = 32.767", Abbildung(32'767, lang), u"C:\\" + std::u16string(32'762, u'a')},
      {"n = 32.768", Abbildung(32'768, lang + u"c"), std::nullopt},
      {"relativer Pfad", Abbildung(8, u"Ziel\\abc"), std::nullopt},
      {"Freigabe", Abbildung(19, u"\\\\srv\\teil\\ordner\\x"), u"\\\\srv\\teil\\ordner"},
      {"abschliessende Trenner", Abbildung(11, u"C:\\Ziel\\x\\\\"), u"C:\\Ziel"},
      {"zu kurze Sicht", Bytes{20, 0, 0, 0, 'C', 0}, std::nullopt},
      {"nur drei Bytes", Bytes{1, 0, 0}, std::nullopt},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    EXPECT_EQ(Formatwandler::ZielAusAbbildung(f.bytes), f.erwartet);
  }
}

TEST(FormatwandlerAdresse, AbsoluteFormen) {
  struct Fall {
    std::u16string text;
    std::optional<std::u16string> erwartet;
  } faelle[] = {
      {u"https://beispiel.de/a", u"https://beispiel.de/a"},
      {u"HTTPS://Beispiel.de/A", u"https://Beispiel.de/A"},
      {u"https://beispiel.de/a b", u"https://beispiel.de/a%20b"},
      {u"mailto:jemand@beispiel.de", u"mailto:jemand@beispiel.de"},
      {u"/relativ/pfad", std::nullopt},
      {u"beispiel.de/a", std::nullopt},
      {u"C:\\datei", std::nullopt},
      {u"https:", std::nullopt},
      {u"1http://x", std::nullopt},
      {u"https://a\tb", std::nullopt},
      {u"", std::nullopt},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(std::string(f.text.begin(), f.text.end()));
    EXPECT_EQ(Formatwandler::AbsoluteAdresse(f.text), f.erwartet);
  }
}

TEST(FormatwandlerPfad, ElternUndQualifiziert) {
  EXPECT_EQ(Formatwandler::Elternordner(u"D:\\Ziel\\Varnek.UI.Ziehen.x"), u"D:\\Ziel");
  EXPECT_EQ(Formatwandler::Elternordner(u"D:\\x\\"), u"D:\\");
  EXPECT_EQ(Formatwandler::Elternordner(u"D:\\"), std::nullopt);
  EXPECT_EQ(Formatwandler::Elternordner(u"name"), std::nullopt);
  EXPECT_TRUE(Formatwandler::VollQualifiziert(u"c:/a"));
  EXPECT_TRUE(Formatwandler::VollQualifiziert(u"\\\\srv\\a"));
  EXPECT_FALSE(Formatwandler::VollQualifiziert(u"C:a"));
  EXPECT_FALSE(Formatwandler::VollQualifiziert(u"\\a"));
}

TEST(WindowsZiehzielWirkung, EffektUndUmschalt) {
  struct Fall {
    std::int32_t effekt;
    bool umschalt;
    std::int32_t erwartet;
  } faelle[] = {
      {1, true, 1},  {2, true, 2}, {3, true, 2}, {3, false, 1}, {2, false, 1},
      {4, false, 0}, {4, true, 0}, {0, true, 0}, {7, true, 2},  {5, true, 1},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(std::to_string(f.effekt) + (f.umschalt ? " mit Umschalt" : " ohne Umschalt"));
    EXPECT_EQ(WindowsZiehziel::Wirkung(f.effekt, f.umschalt), f.erwartet);
  }
  EXPECT_EQ(WindowsZiehziel::Ereignisname(u"0123456789abcdef0123456789abcdef"),
            u"Local\\Varnek.UI.Ziehen.0123456789abcdef0123456789abcdef.Fertig");
  EXPECT_EQ(WindowsZiehziel::Abschnittsname(u"ab"), u"Local\\Varnek.UI.Ziehen.ab");
}

TEST(UebersetzerAblage, ZweiSaetzeMitDateien) {
  const std::vector<std::u16string> namen = {u"C:\\a.txt", u"relativ.txt", u"\\\\srv\\b"};
  const auto s = Uebersetzer::Ablage(namen, Point{30, 15}, 1.5, ModifierKeys::Control, 77);
  EXPECT_EQ(s[0].Art, EingabeArt::AblageDarueber);
  EXPECT_EQ(s[1].Art, EingabeArt::AblageAbgelegt);
  for (const auto& e : s) {
    EXPECT_EQ(e.Position, (Point{20, 10}));
    EXPECT_EQ(e.Erlaubt, DragDropEffects::Copy);
    EXPECT_EQ(e.Modifikatoren, ModifierKeys::Control);
    EXPECT_EQ(e.Zeit, 77);
    ASSERT_TRUE(e.Daten);
    EXPECT_EQ(e.Daten, s[0].Daten);
  }
  EXPECT_EQ(s[0].Daten->GetFiles(), namen);
  const auto dateien = s[0].Daten->GetDateien();
  ASSERT_EQ(dateien.size(), 2u);
  EXPECT_EQ(dateien[0]->Pfad(), u"C:\\a.txt");
}

}  // namespace
}  // namespace varnek::ui
