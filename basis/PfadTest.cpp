#include "basis/Pfad.h"

#include <gtest/gtest.h>

#include "basis/Fehler.h"

namespace varnek::basis {
namespace {

struct VollFall {
  const char* pfad;
  const char* aktuell;
  const char* erwartet;
};

// One table for both builds: these are pure string rules.
TEST(Pfad, VollerPfadWindows) {
  const VollFall faelle[] = {
      {"C:\\Programme\\Fristwerk", "C:\\Users\\a", "C:\\Programme\\Fristwerk"},
      {"  C:\\Programme\\Fristwerk\\  ", "C:\\", "C:\\Programme\\Fristwerk"},
      {"c:/Programme//Fristwerk///", "C:\\", "C:\\Programme\\Fristwerk"},
      {"C:\\a\\.\\b\\..\\c", "C:\\", "C:\\a\\c"},
      {"C:\\..\\..\\a", "C:\\", "C:\\a"},
      {"C:\\", "D:\\x", "C:\\"},
      {"C:/", "D:\\x", "C:\\"},
      {"D:", "C:\\x", "D:\\"},
      {"C:", "C:\\x\\y", "C:\\x\\y"},
      {"C:z", "C:\\x", "C:\\x\\z"},
      {"D:z", "C:\\x", "D:\\z"},
      {"\\Daten", "E:\\x\\y", "E:\\Daten"},
      {"relativ\\..\\b", "C:\\x", "C:\\x\\b"},
      {"..", "C:\\x\\y", "C:\\x"},
      {"..\\..\\..", "C:\\x", "C:\\"},
      {"\\\\server\\freigabe\\ordner\\", "C:\\", "\\\\server\\freigabe\\ordner"},
      {"//server/freigabe/a/../b", "C:\\", "\\\\server\\freigabe\\b"},
      {"\\\\server\\freigabe\\..\\..", "C:\\", "\\\\server\\freigabe"},
      {"\\Daten", "\\\\s\\f\\x", "\\\\s\\f\\Daten"},
      {"\\\\?\\C:\\a\\..\\b", "C:\\", "\\\\?\\C:\\a\\..\\b"},
      {"C:\\Müller\\Öl", "C:\\", "C:\\Müller\\Öl"},
      // A blank that resolving uncovers goes too, so the full form is its own full form.
      {"C:\\a \\", "C:\\", "C:\\a"},
      {"C:\\a  \\ \\", "C:\\", "C:\\a"},
  };
  for (const auto& f : faelle)
    EXPECT_EQ(VollerPfadWindows(f.pfad, f.aktuell), f.erwartet) << f.pfad << " in " << f.aktuell;
}

TEST(Pfad, VollerPfadPosix) {
  EXPECT_EQ(VollerPfadPosix("/home/a/../b/./c/", "/"), "/home/b/c");
  EXPECT_EQ(VollerPfadPosix("x/y", "/tmp"), "/tmp/x/y");
  EXPECT_EQ(VollerPfadPosix("/..", "/"), "/");
  EXPECT_EQ(VollerPfadPosix(" //a//b ", "/"), "/a/b");
  EXPECT_EQ(VollerPfadPosix("/a /", "/"), "/a");
}

TEST(Pfad, VollerPfadLehntAb) {
  EXPECT_THROW(VollerPfadWindows("   ", "C:\\"), ArgumentFehler);
  EXPECT_THROW(VollerPfadWindows("a", "relativ"), ArgumentFehler);
  EXPECT_THROW(VollerPfadWindows(std::string_view("C:\\a\0b", 6), "C:\\"), ArgumentFehler);
  EXPECT_THROW(VollerPfadPosix("a", ""), ArgumentFehler);
}

TEST(Pfad, VollerPfadDesSystemsNimmtWindowsFormUeberall) {
  EXPECT_EQ(VollerPfad("C:\\a\\b\\..\\"), "C:\\a");
  EXPECT_EQ(VollerPfad("\\\\s\\f\\x\\"), "\\\\s\\f\\x");
}

TEST(Pfad, LiegtIn) {
  struct Fall {
    const char* pfad;
    const char* ordner;
    bool drin;
  } const faelle[] = {
      {"C:\\a\\b", "C:\\a", true},
      {"c:\\A\\B", "C:\\a", true},
      {"C:\\ab", "C:\\a", false},
      {"C:\\a", "C:\\a", false},
      {"C:\\a", "C:\\a\\b", false},
      {"C:\\a\\b", "C:\\", true},
      {"C:\\", "C:\\", false},
      {"C:/a/b", "C:\\a", true},
      {"\\\\s\\f\\x", "\\\\S\\F", true},
      {"\\\\s\\fx", "\\\\s\\f", false},
      {"C:\\ÄRGER\\x", "C:\\ärger", true},
      {"C:\\straße\\x", "C:\\STRASSE", false},  // simple case mapping: ß has none
      {"/home/a/b", "/home/a", true},
      {"/home/ab", "/home/a", false},
  };
  for (const auto& f : faelle) EXPECT_EQ(LiegtIn(f.pfad, f.ordner), f.drin) << f.pfad << " in " << f.ordner;
}

TEST(Pfad, GleichOhneFall) {
  EXPECT_TRUE(PfadGleich("C:\\Programme\\FRISTWERK", "c:/programme/fristwerk"));
  EXPECT_TRUE(PfadGleich("C:\\ΣΊΣΥΦΟΣ", "c:\\σίσυφος"));
  EXPECT_TRUE(PfadGleich("C:\\Ǆ", "c:\\ǆ"));
  EXPECT_FALSE(PfadGleich("C:\\a", "C:\\a\\"));
  EXPECT_LT(VergleicheOhneFall("a", "B"), 0);
  EXPECT_GT(VergleicheOhneFall("ab", "A"), 0);
}

TEST(Pfad, Grossbuchstaben) {
  EXPECT_EQ(Grossbuchstaben("müller ß ǆ ﬀ 𐐨"), "MÜLLER ß Ǆ ﬀ 𐐀");
  EXPECT_EQ(Grossbuchstaben("a\xFFz"), "A\xFFZ");  // ill-formed bytes stay
}

TEST(Pfad, PfadTextUndZurueck) {
  const std::string text = "C:\\Bücher\\ünd ∑";
  EXPECT_EQ(PfadText(PfadAus(text)), text);
}

}  // namespace
}  // namespace varnek::basis
