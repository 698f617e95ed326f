// Numbers, Base64, versions, random identifiers and text forms.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "basis/Base64.h"
#include "basis/Fehler.h"
#include "basis/Textform.h"
#include "basis/Version.h"
#include "basis/Zahlen.h"
#include "basis/Zufall.h"

namespace varnek::basis {
namespace {

TEST(Zahlen, Text) {
  EXPECT_EQ(ZahlText(0.1), "0.1");
  EXPECT_EQ(ZahlText(-2.5), "-2.5");
  EXPECT_EQ(ZahlText(1e20), "1e+20");
  EXPECT_EQ(ZahlText(std::nan("")), "NaN");
  // 12.46 times 10 is 124.6, which rounds to 125 and is written as 12.5 with the comma put in.
  EXPECT_EQ(Dezimal(12.46, 1, ','), "12,5");
  EXPECT_EQ(Dezimal(0.04, 1, ','), "0,0");
  // The value rounds to negative zero, whose minus sign must not appear.
  EXPECT_EQ(Dezimal(-0.04, 1), "0.0");
  // Rounding carries through all digits: 10239.5 becomes 10240, so the integer part gains one.
  EXPECT_EQ(Dezimal(1023.95, 1, ','), "1024,0");
  EXPECT_EQ(Dezimal(7, 0), "7");
}

TEST(Zahlen, StrengesLesen) {
  EXPECT_EQ(LiesNatuerlich("18080"), 18080u);
  EXPECT_EQ(LiesNatuerlich("007"), 7u);
  // The long number is 2 to the power 64, one more than the result type holds. The last entry is a
  // full-width digit, which is not an ASCII digit.
  for (const char* schlecht : {"", " 1", "1 ", "+1", "-1", "1.0", "18446744073709551616", "１"})
    EXPECT_FALSE(LiesNatuerlich(schlecht)) << schlecht;
  // The negative range reaches one further than the positive one, so the same digits pass with a
  // minus sign and fail without it.
  EXPECT_EQ(LiesGanzzahl("-9223372036854775808"), INT64_MIN);
  EXPECT_FALSE(LiesGanzzahl("9223372036854775808"));
  EXPECT_FALSE(LiesGanzzahl("-"));
  EXPECT_EQ(LiesZahl("2.5e3"), 2500.0);
  EXPECT_FALSE(LiesZahl("2,5"));
  EXPECT_FALSE(LiesZahl("+1"));
  EXPECT_EQ(LiesHex("fF10"), 0xFF10u);
  EXPECT_FALSE(LiesHex("0x10"));
  // Seventeen digits would need 68 bits.
  EXPECT_FALSE(LiesHex("11111111111111111"));
  const unsigned char b[] = {0x00, 0xAB, 0x7F};
  EXPECT_EQ(Hex(b, 3), "00ab7f");
  EXPECT_EQ(Hex(b, 3, true), "00AB7F");
}

TEST(Base64, Rfc4648) {
  // The prefixes of "foobar" cover each remainder modulo three, and so two, one and no padding
  // characters.
  const std::pair<const char*, const char*> faelle[] = {
      {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"}};
  for (const auto& [klar, kodiert] : faelle) {
    EXPECT_EQ(Base64(std::string_view(klar)), kodiert);
    const auto zurueck = LiesBase64(kodiert);
    EXPECT_EQ(std::string(zurueck.begin(), zurueck.end()), klar);
  }
}

TEST(Base64, LehntSchlechtesAb) {
  // Besides wrong lengths and misplaced padding, this covers unused bits that are not zero: in
  // "Zh==" the h carries 100001, and its last four bits belong to no byte. "Zm-_" uses the URL
  // alphabet, which is refused as well.
  for (const char* schlecht : {"Zg=", "Zg", "Z===", "Zh==", "Zm9=", "Zm 9", "Zm9v\n", "=Zm9", "Zg==Zg==", "Zm-_"})
    EXPECT_THROW(LiesBase64(schlecht), DatenFehler) << schlecht;
}

TEST(Version, LesenUndOrdnen) {
  EXPECT_EQ(Version::Lies("2.4.0.17")->Text(), "2.4.0.17");
  for (const char* schlecht : {"", "2", "2.", ".2", "2..4", "1.2.3.4.5", "v1.2", "1.-2", " 1.2", "1.2a", "1.2147483648"})
    EXPECT_FALSE(Version::Lies(schlecht)) << schlecht;
  // For texts known to parse; an empty result would be dereferenced.
  auto v = [](const char* t) { return *Version::Lies(t); };
  EXPECT_LT(v("2.4"), v("2.4.0"));
  EXPECT_LT(v("2.4.0"), v("2.4.0.0"));
  EXPECT_LT(v("2.10"), v("10.1"));
  EXPECT_LT(v("2.9.9"), v("2.10"));
  // Leading zeros vanish on reading, so they affect neither equality nor the text written back.
  EXPECT_EQ(v("02.4"), v("2.4"));
  EXPECT_EQ(v("02.4").Text(), "2.4");
}

TEST(Zufall, Kennung) {
  std::set<std::string> gesehen;
  // With 128 random bits a repeat among 64 identifiers is practically impossible, so a duplicate
  // points to a broken source.
  for (int i = 0; i < 64; ++i) {
    const std::string k = ZufallsKennung();
    ASSERT_EQ(k.size(), 32u);
    EXPECT_EQ(k.find_first_not_of("0123456789abcdef"), std::string::npos);
    gesehen.insert(k);
  }
  EXPECT_EQ(gesehen.size(), 64u);
}

enum class Farbe { Rot, Gruen };
// Supplies the word that the expected text below shows for the enum field.
std::string Text(Farbe f) { return f == Farbe::Rot ? "Rot" : "Gruen"; }

// A nested value with its own Text(); its complete form appears inside the outer one.
struct Innen {
  int A = 1;
  std::string Text() const { return Textform("Innen").Feld("A", A).Ende(); }
};

TEST(Textform, FelderInReihenfolge) {
  // An empty optional keeps its field name and leaves the value blank, so the field does not
  // disappear from the text.
  const std::optional<std::string> keiner;
  const std::string t = Textform("Wahl")
                            .Feld("Port", 18080)
                            .Feld("Name", std::string("x"))
                            .Feld("Kennwort", keiner)
                            .Feld("Autostart", true)
                            .Feld("Farbe", Farbe::Gruen)
                            .Feld("Teile", std::vector<int>{1, 2})
                            .Feld("Innen", Innen{})
                            .Feld("Faktor", 0.5)
                            .Ende();
  EXPECT_EQ(t, "Wahl { Port = 18080, Name = x, Kennwort = , Autostart = True, Farbe = Gruen, "
               "Teile = [1, 2], Innen = Innen { A = 1 }, Faktor = 0.5 }");
  EXPECT_EQ(Textform("Leer").Ende(), "Leer {}");
}

TEST(Fehler, ParameterImText) {
  // what() carries the parameter name in brackets after the message, whereas Nachricht() below
  // gives the message alone.
  const ArgumentNullFehler f("wahl");
  EXPECT_EQ(f.Parameter(), "wahl");
  EXPECT_STREQ(f.what(), "Der Wert darf nicht fehlen. (Parameter „wahl“)");
  const BereichFehler b("Der Port muss zwischen 1024 und 65535 liegen.", "port");
  EXPECT_EQ(b.Nachricht(), "Der Port muss zwischen 1024 und 65535 liegen.");
}

}  // namespace
}  // namespace varnek::basis

#include <atomic>
#include <thread>

#include "basis/Einmalig.h"

namespace varnek::basis {
namespace {

TEST(Einmalig, BautEinmalAuchUnterLast) {
  // Atomic because the builder runs on whichever thread asks first, and a faulty second build
  // could run at the same time.
  std::atomic<int> gebaut = 0;
  Einmalig<int> e([&] {
    ++gebaut;
    // Stretches the build so that the other threads are likely to ask for the value while it is
    // still under way.
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return 42;
  });
  std::vector<std::jthread> faeden;
  for (int i = 0; i < 8; ++i) faeden.emplace_back([&] { EXPECT_EQ(e.Wert(), 42); });
  // Destroying the jthreads joins them, so the counter is read only after every thread has
  // finished.
  faeden.clear();
  EXPECT_EQ(gebaut, 1);
}

TEST(Einmalig, FehlerBleibtErhalten) {
  int versuche = 0;
  // The return type is spelled out because a lambda that only throws would otherwise be deduced as
  // returning void.
  Einmalig<int> e([&]() -> int {
    ++versuche;
    throw OperationFehler("kaputt");
  });
  EXPECT_THROW(e.Wert(), OperationFehler);
  EXPECT_THROW(e.Wert(), OperationFehler);
  // The second call raised the stored failure again without running the builder a second time.
  EXPECT_EQ(versuche, 1);
}

}  // namespace
}  // namespace varnek::basis

#include "basis/Guid.h"

namespace varnek::basis {
namespace {

TEST(Guid, NeuUndText) {
  const Guid g = Guid::Neu();
  const std::string t = g.Text();
  ASSERT_EQ(t.size(), 36u);
  // In the 8-4-4-4-12 layout, position 14 opens the third group and holds the version digit, 4 for
  // random identifiers.
  EXPECT_EQ(t[14], '4');
  // Position 19 opens the fourth group; its top two bits are fixed at 10, which leaves 8, 9, a or
  // b.
  EXPECT_NE(std::string("89ab").find(t[19]), std::string::npos);
  EXPECT_EQ(Guid::Lies(t), g);
  EXPECT_NE(Guid::Neu(), g);
  // Capital digits are read but written back in lower case.
  EXPECT_EQ(Guid::Lies("00112233-4455-6677-8899-AABBCCDDEEFF")->Text(), "00112233-4455-6677-8899-aabbccddeeff");
  // The second text lacks hyphens, the third has the right length with its first hyphen one place
  // early, and the last ends in a non-hex letter.
  for (const char* schlecht : {"", "00112233445566778899aabbccddeeff", "0011223-34455-6677-8899-aabbccddeeff",
                               "00112233-4455-6677-8899-aabbccddeefg"})
    EXPECT_FALSE(Guid::Lies(schlecht)) << schlecht;
}

}  // namespace
}  // namespace varnek::basis
