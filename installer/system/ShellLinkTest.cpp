#include "installer/system/ShellLink.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "basis/Fehler.h"
#include "basis/Pfad.h"
#include "basis/testhilfe/ErwarteFehler.h"

namespace varnek::fristwerk::installer {
namespace {

using basis::test::ErwarteFehler;

std::vector<std::uint8_t> AusHex(const std::string& hex) {
  std::vector<std::uint8_t> b;
  std::string ziffern;
  for (char c : hex)
    if (std::isxdigit(static_cast<unsigned char>(c))) ziffern += c;
  for (std::size_t i = 0; i + 1 < ziffern.size(); i += 2)
    b.push_back(static_cast<std::uint8_t>(std::stoi(ziffern.substr(i, 2), nullptr, 16)));
  return b;
}

std::uint32_t U32(const std::vector<std::uint8_t>& b, std::size_t at) {
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}
std::uint16_t U16(const std::vector<std::uint8_t>& b, std::size_t at) {
  return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}

TEST(ShellLink, NurZielGibtGenauDie951Bytes) {
  const Verknuepfung v{"C:\\a.exe", {}, {}, {}, {}};
  std::vector<std::uint8_t> erwartet = AusHex(
      // header
      "4C000000 01140200 00000000 C0000000 00000046 82020000 00000000"
      "00000000 00000000 00000000 00000000 00000000 00000000"
      "00000000 00000000 01000000 0000 0000 00000000 00000000"
      // LinkInfo: sizes and offsets, VolumeID, both base paths
      "53000000 24000000 01000000 24000000 35000000 00000000 3E000000 3F000000 51000000"
      "11000000 03000000 00000000 10000000 00"
      "433A5C612E65786500 00"
      "43003A005C0061002E00650078006500 0000 0000"
      // EnvironmentVariableDataBlock head and ANSI target
      "14030000 010000A0 433A5C612E657865");
  erwartet.resize(erwartet.size() + 252, 0);
  const auto unicode = AusHex("43003A005C0061002E00650078006500");
  erwartet.insert(erwartet.end(), unicode.begin(), unicode.end());
  erwartet.resize(erwartet.size() + 504 + 4, 0);

  const auto bytes = ShellLink::Bytes(&v);
  ASSERT_EQ(bytes.size(), 951u);
  EXPECT_EQ(bytes, erwartet);
}

TEST(ShellLink, ZeichenkettenInDerReihenfolgeDesFormats) {
  const Verknuepfung v{"C:\\p\\f.exe", "--entfernen", "C:\\p", "C:\\p\\i.exe", "Beschreibung"};
  const auto b = ShellLink::Bytes(&v);
  EXPECT_EQ(U32(b, 20), 0x282u | 0x4 | 0x10 | 0x20 | 0x40);
  std::size_t at = 76 + U32(b, 76);
  for (const std::u16string erwartet : {u"Beschreibung", u"C:\\p", u"--entfernen", u"C:\\p\\i.exe"}) {
    ASSERT_EQ(U16(b, at), erwartet.size());
    std::u16string gelesen;
    for (std::size_t i = 0; i < erwartet.size(); ++i) gelesen += static_cast<char16_t>(U16(b, at + 2 + 2 * i));
    EXPECT_EQ(gelesen, erwartet);
    at += 2 + 2 * erwartet.size();
  }
  EXPECT_EQ(U32(b, at), 788u);
  EXPECT_EQ(b.size(), at + 788 + 4);
}

TEST(ShellLink, LeereTexteZaehlenAlsFehlend) {
  const Verknuepfung leer{"C:\\a.exe", "", "", "", ""};
  const Verknuepfung ohne{"C:\\a.exe", {}, {}, {}, {}};
  EXPECT_EQ(ShellLink::Bytes(&leer), ShellLink::Bytes(&ohne));
}

TEST(ShellLink, UmlauteAlsFragezeichenNurInDenAnsiFeldern) {
  const Verknuepfung v{"C:\\Bücher\\ä.exe", {}, {}, {}, {}};
  const auto b = ShellLink::Bytes(&v);
  const std::string ansi = "C:\\B?cher\\?.exe";
  const std::size_t a = ansi.size();
  const std::size_t info = 76;
  EXPECT_EQ(std::string(b.begin() + info + 53, b.begin() + info + 53 + a), ansi);
  EXPECT_EQ(b[info + 53 + a], 0);
  EXPECT_EQ(U32(b, info + 28), a + 55);
  EXPECT_EQ(U16(b, info + a + 55 + 2 * 4), u'ü');
  const std::size_t block = info + U32(b, info);
  EXPECT_EQ(std::string(b.begin() + block + 8, b.begin() + block + 8 + a), ansi);
  EXPECT_EQ(U16(b, block + 8 + 260 + 2 * 10), u'ä');
}

TEST(ShellLink, GrenzenDerLaengen) {
  const std::string praefix = "C:\\";
  Verknuepfung v{praefix + std::string(259 - praefix.size(), 'x'), {}, {}, {}, {}};
  EXPECT_EQ(ShellLink::Bytes(&v).size(), 76 + (259 * 3 + 59) + 788 + 4u);
  v.Ziel += "x";
  ASSERT_EQ(ErwarteFehler<basis::ArgumentFehler>([&] { ShellLink::Bytes(&v); }),
            "Pfad zu lang für eine Verknüpfung (höchstens 259 Zeichen). (Parameter „v“)");
  const Verknuepfung lang{"C:\\a.exe", std::string(65536, 'a'), {}, {}, {}};
  ASSERT_EQ(ErwarteFehler<basis::ArgumentFehler>([&] { ShellLink::Bytes(&lang); }),
            "Zeichenkette zu lang für eine Verknüpfung. (Parameter „v“)");
  const Verknuepfung grenze{"C:\\a.exe", std::string(65535, 'a'), {}, {}, {}};
  EXPECT_NO_THROW(ShellLink::Bytes(&grenze));
  EXPECT_THROW(ShellLink::Bytes(nullptr), basis::ArgumentNullFehler);
}

TEST(ShellLink, SchreibeErsetztUndLaesstNichtsZurueck) {
  namespace fs = std::filesystem;
  const fs::path ordner =
      fs::temp_directory_path() / ("shelllink-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
  fs::remove_all(ordner);
  const fs::path datei = ordner / "neu" / "x.lnk";
  const std::string pfad = basis::PfadText(datei);
  const Verknuepfung v{"C:\\a.exe", {}, {}, {}, {}};
  ShellLink::Schreibe(pfad, &v);
  ShellLink::Schreibe(pfad, &v);
  EXPECT_EQ(fs::file_size(datei), 951u);
  EXPECT_FALSE(fs::exists(ordner / "neu" / "x.lnk.neu"));

  const Verknuepfung falsch{std::string(300, 'x'), {}, {}, {}, {}};
  EXPECT_THROW(ShellLink::Schreibe(basis::PfadText(ordner / "y.lnk"), &falsch), basis::ArgumentFehler);
  EXPECT_FALSE(fs::exists(ordner / "y.lnk"));
  EXPECT_FALSE(fs::exists(ordner / "y.lnk.neu"));
  fs::remove_all(ordner);
}

}  // namespace
}  // namespace varnek::fristwerk::installer
