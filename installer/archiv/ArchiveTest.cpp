#include "installer/archiv/Archive.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "basis/Fehler.h"
#include "basis/Pfad.h"
#include "basis/Zufall.h"
#include "basis/testhilfe/ErwarteFehler.h"
#include "installer/archiv/Archivsystem.h"
#include "installer/testhilfe/TarBauer.h"
#include "installer/testhilfe/Verweis.h"

namespace varnek::fristwerk::installer {
namespace {

using basis::test::ErwarteFehler;

namespace fs = std::filesystem;
using test::TarBauer;

struct PfadFall {
  Pfadregeln regeln;
  const char* wurzel;
  const char* name;
  const char* erwartet;  // nullptr: refused as outside
};

TEST(ArchiveZielpfad, Tabelle) {
  const PfadFall faelle[] = {
      {Pfadregeln::Windows, "C:\\ziel", "a.txt", "C:\\ziel\\a.txt"},
      {Pfadregeln::Windows, "C:\\ziel", "./a.txt", "C:\\ziel\\a.txt"},
      {Pfadregeln::Windows, "C:\\ziel", "/etc/passwd", "C:\\ziel\\etc\\passwd"},
      {Pfadregeln::Windows, "C:\\ziel", "\\\\server\\share\\x", "C:\\ziel\\server\\share\\x"},
      {Pfadregeln::Windows, "C:\\ziel", "a/../b", "C:\\ziel\\b"},
      {Pfadregeln::Windows, "C:\\ziel", "d/", "C:\\ziel\\d"},
      {Pfadregeln::Windows, "C:\\ziel", "", ""},
      {Pfadregeln::Windows, "C:\\ziel", ".", ""},
      {Pfadregeln::Windows, "C:\\ziel", "./", ""},
      {Pfadregeln::Windows, "C:\\ziel", "///", ""},
      {Pfadregeln::Windows, "C:\\ziel", "../x.txt", nullptr},
      {Pfadregeln::Windows, "C:\\ziel", "a/../../x.txt", nullptr},
      {Pfadregeln::Windows, "C:\\ziel", "a\\..\\..\\x.txt", nullptr},
      {Pfadregeln::Windows, "C:\\ziel", "C:\\x.txt", nullptr},
      {Pfadregeln::Windows, "C:\\ziel", "D:x.txt", nullptr},
      {Pfadregeln::Windows, "C:\\ziel", "../ziel2/x", nullptr},  // shares the root's prefix
      {Pfadregeln::Windows, "C:\\ziel", "../Ziel/x", nullptr},   // only the case differs
      {Pfadregeln::Windows, "C:\\ziel", "a./x", nullptr},
      {Pfadregeln::Windows, "C:\\ziel", "a/x ", nullptr},
      {Pfadregeln::Windows, "C:\\ziel", "d/.. /x", nullptr},
      {Pfadregeln::Windows, "C:\\ziel", "d/nul.txt", nullptr},
      {Pfadregeln::Windows, "C:\\ziel", "COM1", nullptr},
      {Pfadregeln::Windows, "C:\\", "x/../y", "C:\\y"},
      {Pfadregeln::Posix, "/tmp/ziel", "a.txt", "/tmp/ziel/a.txt"},
      {Pfadregeln::Posix, "/tmp/ziel", "/etc/passwd", "/tmp/ziel/etc/passwd"},
      {Pfadregeln::Posix, "/tmp/ziel", "C:\\x.txt", "/tmp/ziel/C:/x.txt"},
      {Pfadregeln::Posix, "/tmp/ziel", "a\\..\\..\\x", nullptr},
      {Pfadregeln::Posix, "/tmp/ziel", "../ziel-b/x", nullptr},
      {Pfadregeln::Posix, "/tmp/ziel", "a/..", "/tmp/ziel"},
  };
  for (const PfadFall& f : faelle) {
    SCOPED_TRACE(f.name);
    if (f.erwartet) {
      EXPECT_EQ(Archive::Zielpfad(f.wurzel, f.name, "Z", f.regeln), f.erwartet);
    } else {
      EXPECT_EQ(ErwarteFehler<basis::DatenFehler>([&] { Archive::Zielpfad(f.wurzel, f.name, "Z", f.regeln); }),
                "Der Eintrag " + std::string(f.name) + " läge ausserhalb von Z.");
    }
  }
}

TEST(ArchiveZielpfad, PfadlaengeDerRegeln) {
  struct Fall {
    const char* titel;
    Pfadregeln regeln;
    std::string name;
    const char* ende;  // nullptr: accepted
  };
  std::string tief;
  for (int i = 0; i < 400'000; ++i) tief += "a/";
  const Fall faelle[] = {
      {"Posix am Rand", Pfadregeln::Posix, std::string(4095 - 10, 'p'), nullptr},
      {"Posix voll zu lang", Pfadregeln::Posix, std::string(4095 - 9, 'p'), " ist länger als 4095 Bytes."},
      {"Posix Name zu lang", Pfadregeln::Posix, std::string(5000, 'p'), " ist länger als 4095 Bytes."},
      {"400000 Ebenen", Pfadregeln::Posix, tief, " ist länger als 4095 Bytes."},
      {"400000 Ebenen Windows", Pfadregeln::Windows, tief, " ist länger als 32767 Zeichen."},
      // Windows counts UTF-16 units: 16,000 „ä“ are 32,000 bytes but fit.
      {"Windows Umlaute", Pfadregeln::Windows,
       [] {
         std::string t;
         for (int i = 0; i < 16'000; ++i) t += "ä";
         return t;
       }(),
       nullptr},
      {"Windows zu lang", Pfadregeln::Windows, std::string(32767 - 7, 'w'), " ist länger als 32767 Zeichen."},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.titel);
    // With its separator the root takes 10 bytes under POSIX rules, 8 units under Windows rules.
    const char* wurzel = f.regeln == Pfadregeln::Posix ? "/tmp/ziel" : "C:\\ziel";
    if (!f.ende) {
      EXPECT_FALSE(Archive::Zielpfad(wurzel, f.name, "Z", f.regeln).empty());
      continue;
    }
    // The name is shortened: the text stays below 200 bytes.
    EXPECT_THAT(ErwarteFehler<basis::DatenFehler>([&] { Archive::Zielpfad(wurzel, f.name, "Z", f.regeln); }),
                testing::AllOf(testing::StartsWith("Der Pfad des Eintrags "), testing::EndsWith(f.ende),
                               testing::SizeIs(testing::Lt(200u))));
  }
}

// A fresh folder with the target "ziel" and a neighbour "aussen" inside it.
class ArchiveEntpacken : public ::testing::Test {
protected:
  void SetUp() override {
    basis_ = fs::temp_directory_path() / ("archiv-" + basis::ZufallsKennung());
    fs::create_directories(basis_ / "aussen");
    ziel_ = basis_ / "ziel";
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(basis_, ec);
  }
  void Entpacke(const std::string& gz, const basis::Abbruch& abbruch = {}) {
    std::istringstream ein(gz);
    Archive::EntpackeTarGzAsync(&ein, ziel_, abbruch);
  }
  // Everything below the base folder, relative with "/", folders ending in "/".
  std::set<std::string> Bestand() const {
    std::set<std::string> alle;
    for (auto it = fs::recursive_directory_iterator(basis_); it != fs::recursive_directory_iterator(); ++it) {
      std::string rel = basis::PfadText(fs::relative(it->path(), basis_).generic_u8string());
      if (it->is_symlink())
        rel += "@";
      else if (it->is_directory())
        rel += "/";
      alle.insert(rel);
      if (it->is_symlink()) it.disable_recursion_pending();
    }
    return alle;
  }
  static std::string Lies(const fs::path& p) {
    std::ifstream ein(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(ein), {});
  }
  std::string ZielText() const { return basis::PfadText(ziel_); }

  fs::path basis_, ziel_;
};

TEST_F(ArchiveEntpacken, GewoehnlicheEintraegeAllerFormen) {
  const std::string lang(120, 'n');
  TarBauer t;
  t.Ordner("d/")
      .Datei("d/f.txt", "eins")
      .Datei("./a.txt", "zwei")
      .Datei("alt.txt", "drei", '\0')
      .Datei("zusammen.txt", "vier", '7')
      .Kopf(".", '5', 0)
      .Kopf("./", '5', 0)
      .Kopf("l", '2', 0, "/")
      .Kopf("h", '1', 0, "a.txt")
      .Kopf("fifo", '6', 0)
      .Pax(TarBauer::PaxSatz("comment", "global"), 'g')
      .Pax(TarBauer::PaxSatz("path", "pax/" + lang))
      .Datei("kurz", "fuenf")
      .LangerName("gnu/" + lang)
      .Kopf("kurz2", '0', 5, "", "", true)
      .Inhalt("sechs")
      .Kopf("name.txt", '0', 6, "", "vor/satz")
      .Inhalt("sieben")
      .Datei("/abs/wurzel.txt", "acht")
      .Datei("leer.txt", "")
      .Ende();
  Entpacke(t.Gz());
  const std::set<std::string> erwartet = {"aussen/",           "ziel/",
                                          "ziel/d/",           "ziel/d/f.txt",
                                          "ziel/a.txt",        "ziel/alt.txt",
                                          "ziel/zusammen.txt", "ziel/pax/",
                                          "ziel/pax/" + lang,  "ziel/gnu/",
                                          "ziel/gnu/" + lang,  "ziel/vor/",
                                          "ziel/vor/satz/",    "ziel/vor/satz/name.txt",
                                          "ziel/abs/",         "ziel/abs/wurzel.txt",
                                          "ziel/leer.txt"};
  EXPECT_EQ(Bestand(), erwartet);
  EXPECT_EQ(Lies(ziel_ / "d" / "f.txt"), "eins");
  EXPECT_EQ(Lies(ziel_ / "pax" / lang), "fuenf");
  EXPECT_EQ(Lies(ziel_ / "gnu" / lang), "sechs");
  EXPECT_EQ(Lies(ziel_ / "vor" / "satz" / "name.txt"), "sieben");
}

TEST_F(ArchiveEntpacken, VorhandeneDateiWirdErsetzt) {
  fs::create_directories(ziel_);
  std::ofstream(ziel_ / "a.txt") << "alter, laengerer Inhalt";
  Entpacke(TarBauer().Datei("a.txt", "neu").Ende().Gz());
  EXPECT_EQ(Lies(ziel_ / "a.txt"), "neu");
}

struct Boeser {
  const char* titel;
  TarBauer tar;
  std::string name;  // the entry named in the message
};

TEST_F(ArchiveEntpacken, AusbruecheWerdenAbgelehnt) {
  const bool windows = archivsystem::Regeln() == Pfadregeln::Windows;
  std::vector<Boeser> faelle;
  faelle.push_back({"dotdot", TarBauer().Datei("../x.txt", "x").Ende(), "../x.txt"});
  faelle.push_back({"tief", TarBauer().Datei("ok.txt", "x").Datei("a/../../x.txt", "x").Ende(), "a/../../x.txt"});
  faelle.push_back({"backslash", TarBauer().Datei("a\\..\\..\\x.txt", "x").Ende(), "a\\..\\..\\x.txt"});
  faelle.push_back({"ordner", TarBauer().Ordner("../neu/").Ende(), "../neu/"});
  faelle.push_back({"nachbar", TarBauer().Datei("../aussen/x.txt", "x").Ende(), "../aussen/x.txt"});
  faelle.push_back({"pax", TarBauer().Pax(TarBauer::PaxSatz("path", "../../pax.txt")).Datei("harmlos.txt", "x").Ende(),
                    "../../pax.txt"});
  faelle.push_back({"gnu", TarBauer().LangerName("../gnu.txt").Datei("harmlos.txt", "x").Ende(), "../gnu.txt"});
  faelle.push_back({"vorsatz", TarBauer().Kopf("x.txt", '0', 1, "", "..").Inhalt("x").Ende(), "../x.txt"});
  if (windows) faelle.push_back({"laufwerk", TarBauer().Datei("C:\\x.txt", "x").Ende(), "C:\\x.txt"});
  for (Boeser& f : faelle) {
    SCOPED_TRACE(f.titel);
    EXPECT_EQ(ErwarteFehler<basis::DatenFehler>([&] { Entpacke(f.tar.Gz()); }),
              "Der Eintrag " + f.name + " läge ausserhalb von " + ZielText() + ".");
    std::set<std::string> bestand = Bestand();
    bestand.erase("ziel/ok.txt");
    EXPECT_EQ(bestand, (std::set<std::string>{"aussen/", "ziel/"}));
    fs::remove_all(ziel_);
  }
}

TEST_F(ArchiveEntpacken, LaufwerksnameAufPosixBleibtImZiel) {
  if (archivsystem::Regeln() != Pfadregeln::Posix) GTEST_SKIP() << "Windows lehnt ihn ab";
  Entpacke(TarBauer().Datei("C:\\x.txt", "x").Ende().Gz());
  EXPECT_EQ(Lies(ziel_ / "C:" / "x.txt"), "x");
}

// Links made by the test; under Wine they may be unavailable.
bool OrdnerVerweis(const fs::path& verweis, const fs::path& ziel) {
  return test::LegeVerweisAn(verweis, ziel, true) && archivsystem::IstVerweis(verweis);
}
bool DateiVerweis(const fs::path& verweis, const fs::path& ziel) {
  return test::LegeVerweisAn(verweis, ziel, false) && archivsystem::IstVerweis(verweis);
}

TEST_F(ArchiveEntpacken, OrdnerVerweisImWegWirdAbgelehnt) {
  fs::create_directories(ziel_);
  if (!OrdnerVerweis(ziel_ / "dir", basis_ / "aussen")) GTEST_SKIP() << "keine Verweise";
  for (const char* name : {"dir/f.txt", "dir/tiefer/f.txt", "dir/unter/"}) {
    SCOPED_TRACE(name);
    const std::string gz =
        std::string(name).back() == '/' ? TarBauer().Ordner(name).Ende().Gz() : TarBauer().Datei(name, "x").Ende().Gz();
    EXPECT_EQ(ErwarteFehler<basis::DatenFehler>([&] { Entpacke(gz); }),
              "Der Eintrag " + std::string(name) + " führt durch einen Verweis in " + ZielText() + ".");
    EXPECT_TRUE(fs::is_empty(basis_ / "aussen"));
  }
}

TEST_F(ArchiveEntpacken, DateiVerweisAmZielWirdErsetztNichtDurchschrieben) {
  fs::create_directories(ziel_);
  std::ofstream(basis_ / "aussen" / "geheim.txt") << "unberuehrt";
  if (!DateiVerweis(ziel_ / "a.txt", basis_ / "aussen" / "geheim.txt")) GTEST_SKIP() << "keine Verweise";
  Entpacke(TarBauer().Datei("a.txt", "neu").Ende().Gz());
  EXPECT_FALSE(archivsystem::IstVerweis(ziel_ / "a.txt"));
  EXPECT_EQ(Lies(ziel_ / "a.txt"), "neu");
  EXPECT_EQ(Lies(basis_ / "aussen" / "geheim.txt"), "unberuehrt");
}

TEST_F(ArchiveEntpacken, HarterVerweisAmZielWirdNichtDurchschrieben) {
  fs::create_directories(ziel_);
  std::ofstream(basis_ / "aussen" / "geheim.txt") << "unberuehrt";
  std::error_code ec;
  fs::create_hard_link(basis_ / "aussen" / "geheim.txt", ziel_ / "a.txt", ec);
  if (ec) GTEST_SKIP() << "keine harten Verweise";
  Entpacke(TarBauer().Datei("a.txt", "neu").Ende().Gz());
  EXPECT_EQ(Lies(ziel_ / "a.txt"), "neu");
  EXPECT_EQ(Lies(basis_ / "aussen" / "geheim.txt"), "unberuehrt");
}

TEST_F(ArchiveEntpacken, SymbolischerVerweisEintragWirdUebersprungen) {
  Entpacke(TarBauer().Kopf("wurzel", '2', 0, "/").Kopf("d", '2', 0, "..").Datei("d2/x", "x").Ende().Gz());
  EXPECT_EQ(Bestand(), (std::set<std::string>{"aussen/", "ziel/", "ziel/d2/", "ziel/d2/x"}));
}

TEST_F(ArchiveEntpacken, BeschaedigteDaten) {
  const std::string gut = TarBauer().Datei("a.txt", std::string(5000, 'a')).Ende().Gz();
  std::string crc = gut;
  crc[crc.size() - 6] ^= 1;  // CRC-32 in the trailer
  std::string laenge = gut;
  laenge[laenge.size() - 2] ^= 1;  // ISIZE in the trailer
  std::vector<std::uint8_t> tarKurz = TarBauer().Kopf("a.txt", '0', 5000).Inhalt("abc").daten;
  TarBauer riesig;
  riesig.Kopf("a.txt", '0', 1ull << 62).Inhalt("x");
  TarBauer langerName;
  langerName.Kopf("././@LongLink", 'L', 1ull << 30, "", "", true).Inhalt("x");
  TarBauer paxKaputt;
  paxKaputt.Pax("99 path=x\n").Datei("a", "x").Ende();
  TarBauer pruefsumme;
  pruefsumme.Kopf("a.txt", '0', 0, "", "", false, true).Ende();
  // A skipped entry of the largest size: data and padding would wrap the skip around to 0.
  TarBauer umlauf;
  umlauf.Kopf("h", '1', UINT64_MAX).Datei("a.txt", "x").Ende();

  struct Fall {
    const char* titel;
    std::string gz;
    const char* vorsatz;
  } faelle[] = {
      {"gzip abgeschnitten", gut.substr(0, gut.size() / 2), "gzip: "},
      {"gzip nur Kopf", gut.substr(0, 10), "gzip: "},
      {"crc", crc, "gzip: "},
      {"isize", laenge, "gzip: "},
      {"kein gzip", "das ist kein gzip", "gzip: "},
      {"leer", "", "gzip: "},
      {"Müll nach dem Ende", gut + "xyz", "gzip: "},
      {"tar abgeschnitten", TarBauer::Gzip(tarKurz), "tar: "},
      {"riesige Grösse", riesig.Gz(), "tar: "},
      {"riesiger langer Name", langerName.Gz(), "tar: "},
      {"pax-Länge", paxKaputt.Gz(), "tar: "},
      {"Prüfsumme", pruefsumme.Gz(), "tar: "},
      {"Grösse 2^64 - 1", umlauf.Gz(), "tar: "},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.titel);
    EXPECT_THAT(ErwarteFehler<basis::DatenFehler>([&] { Entpacke(f.gz); }), testing::StartsWith(f.vorsatz));
    EXPECT_FALSE(fs::exists(ziel_ / "a.txt") && Lies(ziel_ / "a.txt") == "x");
    fs::remove_all(ziel_);
  }
}

// 400,000 levels in a 2 KB archive: refused from the name alone, before any folder exists.
TEST_F(ArchiveEntpacken, TieferPfadWirdVorDerArbeitAbgelehnt) {
  std::string tief;
  for (int i = 0; i < 400'000; ++i) tief += "a/";
  const std::string gz = TarBauer().Pax(TarBauer::PaxSatz("path", tief + "f.txt")).Datei("x", "x").Ende().Gz();
  EXPECT_LT(gz.size(), 4000u);
  EXPECT_THAT(ErwarteFehler<basis::DatenFehler>([&] { Entpacke(gz); }),
              testing::StartsWith("Der Pfad des Eintrags a/a/a/"));
  EXPECT_TRUE(fs::is_empty(ziel_));
}

TEST_F(ArchiveEntpacken, ZweiGzipGliederGeltenAlsEinStrom) {
  const std::vector<std::uint8_t> tar = TarBauer().Datei("a.txt", "eins").Ende().daten;
  const std::size_t mitte = 700;
  const std::string gz =
      TarBauer::Gzip({tar.begin(), tar.begin() + mitte}) + TarBauer::Gzip({tar.begin() + mitte, tar.end()});
  Entpacke(gz);
  EXPECT_EQ(Lies(ziel_ / "a.txt"), "eins");
}

// Cancels once the archive stream has been read past `grenze` bytes.
class AbbrechenderPuffer : public std::stringbuf {
public:
  AbbrechenderPuffer(const std::string& s, std::size_t grenze, basis::AbbruchQuelle& q)
      : std::stringbuf(s), grenze_(grenze), q_(q) {}

protected:
  std::streamsize xsgetn(char* s, std::streamsize n) override {
    const std::streamsize k = std::stringbuf::xsgetn(s, n);
    gelesen_ += static_cast<std::size_t>(k);
    if (gelesen_ >= grenze_) q_.Abbrechen();
    return k;
  }

private:
  std::size_t grenze_, gelesen_ = 0;
  basis::AbbruchQuelle& q_;
};

TEST_F(ArchiveEntpacken, AbbruchZwischenUndInnerhalbVonEintraegen) {
  std::string gross(4u << 20, '\0');
  basis::ZufallsBytes({reinterpret_cast<std::uint8_t*>(gross.data()), gross.size()});
  const std::string gz = TarBauer().Datei("a.txt", "a").Datei("gross.bin", gross).Datei("z.txt", "z").Ende().Gz();
  {
    basis::AbbruchQuelle q;
    q.Abbrechen();
    EXPECT_THROW(Entpacke(gz, q.Token()), basis::AbbruchFehler);
    EXPECT_FALSE(fs::exists(ziel_ / "a.txt"));
  }
  {
    basis::AbbruchQuelle q;
    AbbrechenderPuffer puffer(gz, gz.size() / 2, q);
    std::istream ein(&puffer);
    EXPECT_THROW(Archive::EntpackeTarGzAsync(&ein, ziel_, q.Token()), basis::AbbruchFehler);
    EXPECT_TRUE(fs::exists(ziel_ / "a.txt"));
    EXPECT_LT(fs::file_size(ziel_ / "gross.bin"), gross.size());
    EXPECT_FALSE(fs::exists(ziel_ / "z.txt"));
  }
}

TEST_F(ArchiveEntpacken, FehlenderStromUndNeuerZielordner) {
  EXPECT_EQ(ErwarteFehler<basis::ArgumentNullFehler>([&] { Archive::EntpackeTarGzAsync(nullptr, ziel_, {}); }),
            "Der Wert darf nicht fehlen. (Parameter „s“)");
  ziel_ = basis_ / "neu" / "tiefer";
  Entpacke(TarBauer().Ende().Gz());
  EXPECT_TRUE(fs::is_directory(ziel_));
}

}  // namespace
}  // namespace varnek::fristwerk::installer
