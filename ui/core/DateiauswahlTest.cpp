/*
 * Tests the options of a folder request and the path-backed files and folders on Windows and on
 * other systems alike. Wurzel and Unter build paths in the running system's own form, so one table
 * of cases serves both. The tests expect unusable start paths to turn into none, and the
 * constructors of files and folders to raise an error with a fixed message. Drive paths are also
 * tried directly, because they are accepted everywhere.
 */
#include "ui/core/Dateiauswahl.h"

#include <gtest/gtest.h>

#include <unordered_set>

#include "basis/Fehler.h"
#include "basis/Plattform.h"
#include "basis/testhilfe/ErwarteFehler.h"

namespace varnek::ui {
namespace {

using basis::test::ErwarteFehler;

// A fully qualified folder of this system, in its own form.
const std::u16string Wurzel = basis::AufWindows ? u"C:\\" : u"/";
// Takes the rest with forward slashes and turns them round on Windows: "akten/ablage" becomes
// "C:\akten\ablage" there and "/akten/ablage" elsewhere.
std::u16string Unter(std::u16string_view rest) {
  std::u16string p = Wurzel + std::u16string(rest);
  if (basis::AufWindows)
    for (char16_t& c : p)
      if (c == u'/') c = u'\\';
  return p;
}

// Titles are tried above and exactly at the limit of 256. The long start path has 5000 units even
// with the one-character root, well above the 4096 allowed. In the last case "alt/.." cancels out
// and "." disappears, leaving akten/ablage/2026.
TEST(OrdnerOptionen, GeprueftKuerztDenTitelUndPrueftDenStartpfad) {
  struct Fall {
    const char* name;
    OrdnerOptionen eingabe;
    std::u16string titel;
    std::optional<std::u16string> startpfad;
  } faelle[] = {
      {"Vorgabe", {}, u"", std::nullopt},
      {"kein Titel", {std::nullopt, false, std::nullopt}, u"", std::nullopt},
      {"300 Zeichen", {std::u16string(300, u'x'), false, std::nullopt}, std::u16string(256, u'x'), std::nullopt},
      {"256 Zeichen", {std::u16string(256, u'y'), false, std::nullopt}, std::u16string(256, u'y'), std::nullopt},
      {"relativer Start", {u"T", true, u"akten/ablage"}, u"T", std::nullopt},
      {"Start aus Leerzeichen", {u"T", false, u"   "}, u"T", std::nullopt},
      {"leerer Start", {u"T", false, u""}, u"T", std::nullopt},
      {"Start mit 5000 Zeichen", {u"T", false, Unter(std::u16string(4999, u'a'))}, u"T", std::nullopt},
      {"Start ohne Laufwerk", {u"T", false, u"\\akten"}, u"T", std::nullopt},
      {"zwei Punkte", {u"T", false, Unter(u"akten/alt/../ablage/./2026")}, u"T", Unter(u"akten/ablage/2026")},
  };
  for (const auto& fall : faelle) {
    SCOPED_TRACE(fall.name);
    // The copy is compared again at the end to show that Geprueft returns new options and leaves
    // its input as it was.
    const OrdnerOptionen vorher = fall.eingabe;
    const OrdnerOptionen g = fall.eingabe.Geprueft();
    EXPECT_EQ(g.Titel, fall.titel);
    EXPECT_EQ(g.Mehrfach, fall.eingabe.Mehrfach);
    EXPECT_EQ(g.Startpfad, fall.startpfad);
    EXPECT_EQ(fall.eingabe, vorher);
  }
}

TEST(OrdnerOptionen, GleichheitUndText) {
  const OrdnerOptionen a{u"Ablage", true, std::nullopt};
  EXPECT_EQ(a, (OrdnerOptionen{u"Ablage", true, std::nullopt}));
  EXPECT_EQ(a.Hash(), (OrdnerOptionen{u"Ablage", true, std::nullopt}).Hash());
  EXPECT_NE(a, (OrdnerOptionen{u"ablage", true, std::nullopt}));
  // No title and an empty title are different options, although Geprueft turns both into an empty
  // one and Text prints both as blank.
  EXPECT_NE((OrdnerOptionen{std::nullopt, false, std::nullopt}), (OrdnerOptionen{u"", false, std::nullopt}));
  EXPECT_EQ(a.Text(), "OrdnerOptionen { Titel = Ablage, Mehrfach = True, Startpfad =  }");
  EXPECT_EQ((OrdnerOptionen{std::nullopt, false, u"/x"}).Text(),
            "OrdnerOptionen { Titel = , Mehrfach = False, Startpfad = /x }");
}

TEST(Pfadordner, NameUndPfad) {
  const Pfadordner mit(Unter(u"akten/ablage/"));
  const Pfadordner ohne(Unter(u"akten/ablage"));
  // Normalising removes the closing separator, so both spellings of the folder end up with the
  // same path.
  EXPECT_EQ(mit.Pfad(), ohne.Pfad());
  EXPECT_EQ(mit.Name(), u"ablage");
  EXPECT_EQ(ohne.Name(), u"ablage");
  EXPECT_EQ(ohne.Text(), "ablage");
  const Pfadordner wurzel(Wurzel);
  // A root keeps its separator, and its name is the whole path.
  EXPECT_EQ(wurzel.Pfad(), Wurzel);
  EXPECT_EQ(wurzel.Name(), Wurzel);
  // Drive paths follow the Windows rules on every system.
  const Pfadordner laufwerk(u"D:\\");
  EXPECT_EQ(laufwerk.Name(), u"D:\\");
  // The path first shrinks to "D:\Briefe", and the name is then taken from that.
  EXPECT_EQ(Pfadordner(u"D:\\Akten\\..\\Briefe\\").Name(), u"Briefe");
}

TEST(Pfaddatei, BrauchtEinenVollenPfad) {
  const Pfaddatei d(Unter(u"akten/brief.pdf"));
  EXPECT_EQ(d.Pfad(), Unter(u"akten/brief.pdf"));
  EXPECT_EQ(d.Text(), "brief.pdf");
  // Relative, empty, blank, and a drive without a separator: each must fail with the same message.
  for (const char16_t* falsch : {u"brief.pdf", u"", u"  ", u"C:brief.pdf"}) {
    SCOPED_TRACE(basis::AufWindows ? "" : "posix");
    ASSERT_EQ(ErwarteFehler<basis::ArgumentFehler>([&] { Pfaddatei p(falsch); }),
              "Eine Pfaddatei braucht einen vollen Pfad. (Parameter „pfad“)");
  }
  ASSERT_EQ(ErwarteFehler<basis::ArgumentFehler>([&] { Pfadordner o(u"akten"); }),
            "Ein Pfadordner braucht einen vollen Pfad. (Parameter „pfad“)");
}

}  // namespace
}  // namespace varnek::ui
