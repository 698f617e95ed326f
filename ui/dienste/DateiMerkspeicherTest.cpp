#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "basis/Fehler.h"
#include "basis/Zufall.h"
#include "basis/testhilfe/ErwarteFehler.h"
#include "ui/dienste/DateiMerkspeicher.h"
#include "ui/dienste/Merkspeicher.h"

namespace varnek::ui {
namespace {

using basis::test::ErwarteFehler;

namespace fs = std::filesystem;

class DateiMerkspeicherTest : public ::testing::Test {
protected:
  void SetUp() override {
    wurzel_ = fs::temp_directory_path() / ("merk-" + basis::ZufallsKennung());
    ordner_ = wurzel_ / "a" / "b";
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(wurzel_, ec);
  }
  std::string Inhalt(const fs::path& p) {
    std::ifstream ein(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(ein), std::istreambuf_iterator<char>()};
  }
  fs::path wurzel_;
  fs::path ordner_;
};

TEST(Merkspeicher, Schluesselregel) {
  struct Fall {
    const char* name;
    std::u16string schluessel;
    bool gueltig;
  } faelle[] = {
      {"gpu.schnittstelle", u"gpu.schnittstelle", true},
      {"ein Buchstabe", u"a", true},
      {"Unterstrich", u"_", true},
      {"Bindestrich", u"-", true},
      {"64 Zeichen", std::u16string(64, u'Z'), true},
      {"Ziffern und Punkte", u"9.a..b", true},
      {"leer", u"", false},
      {"Punkt vorn", u".a", false},
      {"65 Zeichen", std::u16string(65, u'Z'), false},
      {"Leerzeichen", u"a b", false},
      {"Umlaut", u"\u00e4", false},
      {"Schrägstrich", u"a/b", false},
      {"Rückstrich", u"a\\b", false},
      {"Zeilenende hinten", u"a\n", false},
      {"Leerzeichen hinten", u"a ", false},
      {"NUL", std::u16string(u"a\0b", 3), false},
      {"Vollbreites A", u"\uFF21", false},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    if (f.gueltig) {
      EXPECT_NO_THROW(Merkspeicher::PruefeSchluessel(f.schluessel));
      continue;
    }
    try {
      Merkspeicher::PruefeSchluessel(f.schluessel);
      ADD_FAILURE() << "kein Fehler";
    } catch (const basis::ArgumentFehler& e) {
      EXPECT_EQ(e.Parameter(), "schluessel");
      if (f.schluessel == u"a b") {
        EXPECT_EQ(e.Nachricht(), "„a b“ ist kein Merkschlüssel (1 bis 64 Zeichen aus A–Z, 0–9, . _ -).");
      }
    }
  }
  EXPECT_EQ(ErwarteFehler<basis::ArgumentFehler>(
                [&] { Merkspeicher::PruefeSchluessel(static_cast<const std::u16string*>(nullptr)); }),
            "„“ ist kein Merkschlüssel (1 bis 64 Zeichen aus A–Z, 0–9, . _ -). (Parameter „schluessel“)");
}

TEST(Merkspeicher, Wertlaenge) {
  EXPECT_NO_THROW(Merkspeicher::PruefeWert(std::nullopt));
  EXPECT_NO_THROW(Merkspeicher::PruefeWert(std::u16string(65536, u'x')));
  EXPECT_EQ(ErwarteFehler<basis::ArgumentFehler>([&] { Merkspeicher::PruefeWert(std::u16string(65537, u'x')); }),
            "Ein gemerkter Wert hat höchstens 65536 Zeichen. (Parameter „wert“)");
}

TEST_F(DateiMerkspeicherTest, SchreibenLesenVergessen) {
  const DateiMerkspeicher s(ordner_);
  EXPECT_EQ(s.Lies(u"gpu.schnittstelle"), std::nullopt) << "Ordner fehlt noch";
  s.Schreibe(u"gpu.schnittstelle", u"Vulkan");
  EXPECT_EQ(Inhalt(ordner_ / "gpu.schnittstelle.txt"), "Vulkan") << "ohne BOM und Zeilenende";
  EXPECT_EQ(s.Lies(u"gpu.schnittstelle"), u"Vulkan");
  s.Schreibe(u"gpu.schnittstelle", u"Grüße \U0001F600");
  EXPECT_EQ(Inhalt(ordner_ / "gpu.schnittstelle.txt"), "Grüße \xF0\x9F\x98\x80");
  EXPECT_EQ(s.Lies(u"gpu.schnittstelle"), u"Grüße \U0001F600");
  s.Schreibe(u"leer", u"");
  EXPECT_TRUE(fs::exists(ordner_ / "leer.txt"));
  EXPECT_EQ(s.Lies(u"leer"), u"") << "leerer Text, nicht keiner";
  s.Schreibe(u"gpu.schnittstelle", std::nullopt);
  EXPECT_FALSE(fs::exists(ordner_ / "gpu.schnittstelle.txt"));
  EXPECT_EQ(s.Lies(u"gpu.schnittstelle"), std::nullopt);
  // Nothing but the two values was ever left in the folder.
  int dateien = 0;
  for (const auto& e : fs::directory_iterator(ordner_)) {
    ++dateien;
    EXPECT_EQ(e.path().filename(), "leer.txt");
  }
  EXPECT_EQ(dateien, 1);
}

TEST_F(DateiMerkspeicherTest, VergessenOhneDateiLegtKeinenOrdnerAn) {
  DateiMerkspeicher(ordner_).Schreibe(u"k", std::nullopt);
  EXPECT_FALSE(fs::exists(wurzel_));
}

TEST_F(DateiMerkspeicherTest, GrenzenDerWerte) {
  const DateiMerkspeicher s(ordner_);
  const std::u16string lang(65536, u'\u20AC');  // three bytes each in UTF-8
  s.Schreibe(u"k", lang);
  EXPECT_EQ(s.Lies(u"k"), lang);
  EXPECT_THROW(s.Schreibe(u"k", std::u16string(65537, u'x')), basis::ArgumentFehler);
  EXPECT_EQ(s.Lies(u"k"), lang) << "der alte Wert bleibt";
  // Written by something else: a BOM is skipped, a text one unit too long counts as none,
  // a huge file too.
  std::ofstream(ordner_ / "bom.txt", std::ios::binary) << "\xEF\xBB\xBF"
                                                          "abc";
  EXPECT_EQ(s.Lies(u"bom"), u"abc");
  // A value of our own that begins with U+FEFF keeps it (the file gets a BOM before it).
  for (const std::u16string wert : {u"\uFEFF", u"\uFEFF\uFEFFabc"}) {
    s.Schreibe(u"k", wert);
    EXPECT_EQ(s.Lies(u"k"), wert);
  }
  std::ofstream(ordner_ / "lang.txt", std::ios::binary) << std::string(65537, 'x');
  EXPECT_EQ(s.Lies(u"lang"), std::nullopt);
  std::ofstream(ordner_ / "riesig.txt", std::ios::binary) << std::string(1 << 20, 'x');
  EXPECT_EQ(s.Lies(u"riesig"), std::nullopt);
  fs::create_directories(ordner_ / "ordner.txt");
  EXPECT_EQ(s.Lies(u"ordner"), std::nullopt) << "ein Ordner statt der Datei";
}

TEST_F(DateiMerkspeicherTest, UngueltigeSchluesselVorJedemDateizugriff) {
  const DateiMerkspeicher s(ordner_);
  const std::vector<std::pair<const char*, std::function<void()>>> rufe = {
      {"Lies", [&] { s.Lies(u"../x"); }},
      {"Schreibe", [&] { s.Schreibe(u"a b", u"v"); }},
      {"Schreibe null", [&] { s.Schreibe(u"", std::nullopt); }},
      {"FuerAnwendung", [&] { DateiMerkspeicher::FuerAnwendung(u"Varnek UI"); }},
  };
  for (const auto& [name, ruf] : rufe) {
    SCOPED_TRACE(name);
    try {
      ruf();
      ADD_FAILURE() << "kein Fehler";
    } catch (const basis::ArgumentFehler& e) {
      EXPECT_EQ(e.Parameter(), "schluessel");
      EXPECT_NE(e.Nachricht().find("ist kein Merkschlüssel"), std::string::npos);
    }
  }
  EXPECT_FALSE(fs::exists(wurzel_));
  EXPECT_THROW(DateiMerkspeicher(static_cast<const fs::path*>(nullptr)), basis::ArgumentNullFehler);
}

TEST_F(DateiMerkspeicherTest, AnwendungsordnerUnterDenLokalenDaten) {
  const auto s = DateiMerkspeicher::FuerAnwendung(u"Varnek.UI");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->Ordner(), DateiMerkspeicher::LokaleAnwendungsdaten() / "Varnek" / "Varnek.UI" / "Merkspeicher");
  EXPECT_EQ(s->Datei(u"gpu.schnittstelle").filename(), "gpu.schnittstelle.txt");
}

TEST_F(DateiMerkspeicherTest, SchreibfehlerErreichenDenRufer) {
  // A file where the folder should be.
  fs::create_directories(wurzel_);
  std::ofstream(wurzel_ / "a") << "x";
  const DateiMerkspeicher s(ordner_);
  EXPECT_THROW(s.Schreibe(u"k", u"v"), basis::EinAusgabeFehler);
  EXPECT_EQ(s.Lies(u"k"), std::nullopt);
}

}  // namespace
}  // namespace varnek::ui
