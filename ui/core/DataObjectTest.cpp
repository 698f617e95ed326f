/*
 * Pins down the rules of the data package and of the drag marker folders. The DataObject tests
 * fill an object through setters or raw SetData calls and check the limit, exact names, behaviour
 * on a wrong value type, path merging, and which contents count for other applications. The
 * Ziehordner tests check which paths are recognised as markers and that a new marker really exists
 * on disk. Marke and Voll supply the paths, the first without creating a folder.
 */
#include "ui/core/DataObject.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "basis/Fehler.h"
#include "basis/Pfad.h"
#include "basis/Utf.h"
#include "basis/testhilfe/ErwarteFehler.h"
#include "ui/core/Ziehordner.h"

namespace varnek::ui {
namespace {

using basis::test::ErwarteFehler;

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A marker folder path (the folder itself need not exist).
std::u16string Marke(std::u16string_view ziffern = u"0123456789abcdef0123456789abcdef") {
  // The default has 32 hexadecimal digits, the length the marker check demands; the Ziehordner
  // test shows that 31 are refused.
  return Ziehordner::Basisordner() + u"/" + std::u16string(Ziehordner::Praefix) + std::u16string(ziffern);
}

// Brings a name under /tmp into normalised form. Pfaddatei normalises its path while SetFiles
// stores paths as given, so without this step the same file could compare as two different
// strings.
std::u16string Voll(std::u16string_view name) {
  return basis::Utf16(basis::VollerPfad("/tmp/" + basis::Utf8(name, basis::Schlecht::Ablehnen)),
                      basis::Schlecht::Ablehnen);
}

TEST(DataObject, HoechstensVierundsechzigFormate) {
  DataObject d;
  // Fills the object exactly to its limit with F0 to F63, so the next new name is the first one
  // refused.
  for (int i = 0; i < 64; ++i) d.SetData(u"F" + basis::Utf16(std::to_string(i), basis::Schlecht::Ablehnen), i);
  EXPECT_EQ(d.Anzahl(), 64u);
  d.SetData(u"F63", std::string("neu"));  // a present name takes a new value
  EXPECT_EQ(std::any_cast<std::string>(*d.GetData(u"F63")), "neu");
  ASSERT_EQ(ErwarteFehler<basis::OperationFehler>([&] { d.SetData(u"F64", 1); }),
            "Höchstens 64 Formate je Datenobjekt.");
  // The refused call must leave no trace, neither a higher count nor an entry without a usable
  // value.
  EXPECT_EQ(d.Anzahl(), 64u);
  EXPECT_EQ(d.GetData(u"F64"), nullptr);
  // Removing makes room again.
  d.SetData(u"F0", std::any{});
  d.SetData(u"F64", 1);
  EXPECT_EQ(d.Anzahl(), 64u);
  EXPECT_THROW(d.SetData(u"", 1), basis::ArgumentFehler);
}

// Uses the names "text" and "Text" side by side to show that case matters, and puts a number under
// "Text" to show that the name alone does not make a value text.
TEST(DataObject, TextNurAlsTextUndMitGenauemNamen) {
  DataObject d;
  EXPECT_FALSE(d.GetText());
  d.SetData(u"text", std::u16string(u"klein"));
  EXPECT_FALSE(d.GetText());
  EXPECT_TRUE(d.GetData(u"text"));
  d.SetData(u"Text", 42);
  EXPECT_FALSE(d.GetText());
  EXPECT_FALSE(d.HatSystemformat());
  d.SetText(u"Brief");
  EXPECT_EQ(d.GetText(), u"Brief");
  EXPECT_TRUE(d.HatSystemformat());
  d.SetData(u"Text", std::any{});
  EXPECT_FALSE(d.GetText());
  EXPECT_FALSE(d.HatSystemformat());
  d.SetData(u"Text", std::any{});  // absent: nothing happens
  // The entry left over is the lower-case "text" from the start; removing "Text" must not touch
  // it.
  EXPECT_EQ(d.Anzahl(), 1u);
}

TEST(DataObject, DateienOhneZiehmarken) {
  DataObject d;
  const std::u16string a = Voll(u"a.pdf"), b = Voll(u"b.pdf"), c = Voll(u"c.pdf");
  // The marker is stored as a path but filtered out on reading, so the object looks empty to other
  // applications although it holds a format.
  d.SetFiles({Marke()});
  EXPECT_THAT(d.GetFiles(), IsEmpty());
  EXPECT_THAT(d.AlleDateipfade(), IsEmpty());
  EXPECT_FALSE(d.HatSystemformat());

  d.SetFiles({a, Marke(), b});
  EXPECT_THAT(d.GetFiles(), ElementsAre(a, b));
  // File objects add their paths behind; one already among the dropped paths stays at its place.
  d.SetDateien({std::make_shared<Pfaddatei>(c), std::make_shared<Pfaddatei>(a), std::make_shared<Pfaddatei>(c)});
  // Path a is dropped from the file objects because SetFiles already supplied it, while c appears
  // twice: file objects are not compared with one another.
  EXPECT_THAT(d.AlleDateipfade(), ElementsAre(a, b, c, c));
  EXPECT_TRUE(d.HatSystemformat());

  // File objects alone are enough for a path list and a system format; GetFiles stays empty
  // because it reads only the dropped paths.
  DataObject nurDateien;
  nurDateien.SetDateien({std::make_shared<Pfaddatei>(a)});
  EXPECT_THAT(nurDateien.GetFiles(), IsEmpty());
  EXPECT_THAT(nurDateien.AlleDateipfade(), ElementsAre(a));
  EXPECT_TRUE(nurDateien.HatSystemformat());

  // Another type under the name gives an empty list.
  DataObject falsch;
  falsch.SetData(DataObject::DateiFormat, std::u16string(a));
  falsch.SetData(DataObject::DateienFormat, 3);
  EXPECT_THAT(falsch.GetFiles(), IsEmpty());
  EXPECT_THAT(falsch.GetDateien(), IsEmpty());
}

// Changes the caller's lists after storing them, by adding to one and clearing two, and expects
// the object to keep the old contents. A stored reference would show the changes.
TEST(DataObject, GespeicherteListenSindKopien) {
  DataObject d;
  std::vector<std::u16string> pfade{Voll(u"a")};
  std::vector<std::u16string> adressen{u"https://example.org/"};
  DataObject::Dateien dateien{std::make_shared<Pfaddatei>(Voll(u"b"))};
  d.SetFiles(pfade);
  d.SetAdressen(adressen);
  d.SetDateien(dateien);
  pfade.push_back(Voll(u"x"));
  adressen.clear();
  dateien.clear();
  EXPECT_EQ(d.GetFiles().size(), 1u);
  EXPECT_THAT(d.GetAdressen(), ElementsAre(u"https://example.org/"));
  EXPECT_EQ(d.GetDateien().size(), 1u);
}

// Each case fills a fresh object and states whether another application could take something from
// it. An empty list of promises counts while an empty address list does not, and HTML counts only
// when stored as a UTF-16 string. Own formats and list entries do not count by themselves; the
// entries case becomes true through the text added beside them.
TEST(DataObject, Systemformate) {
  struct Fall {
    const char* name;
    std::function<void(DataObject&)> fuelle;
    bool erwartet;
  } faelle[] = {
      {"leer", [](DataObject&) {}, false},
      {"nur Listeneinträge", [](DataObject& d) { d.SetData(DataObject::EintraegeFormat, 3); }, false},
      {"Einträge mit ihren Texten",
       [](DataObject& d) {
         d.SetData(DataObject::EintraegeFormat, 3);
         d.SetText(u"a\nb");
       },
       true},
      {"Adresse", [](DataObject& d) { d.SetAdressen({u"https://example.org/"}); }, true},
      {"leere Adressliste", [](DataObject& d) { d.SetAdressen({}); }, false},
      {"HTML als Text", [](DataObject& d) { d.SetData(DataObject::HtmlFormat, std::u16string(u"<b>x</b>")); }, true},
      {"HTML kein Text", [](DataObject& d) { d.SetData(DataObject::HtmlFormat, 1); }, false},
      {"Versprechen", [](DataObject& d) { d.SetData(DataObject::VersprechenFormat, DataObject::Versprechen{}); }, true},
      {"eigenes Format", [](DataObject& d) { d.SetData(u"Meins", std::u16string(u"x")); }, false},
  };
  for (const auto& fall : faelle) {
    SCOPED_TRACE(fall.name);
    DataObject d;
    fall.fuelle(d);
    EXPECT_EQ(d.HatSystemformat(), fall.erwartet);
  }
  DataObject d;
  // Null means that no promises were stored, which a caller can tell apart from a stored empty
  // list.
  EXPECT_EQ(d.GetVersprechen(), nullptr);
}

// Varies one part of a marker path at a time. The base folder is matched without regard to case,
// but the prefix must match exactly, and exactly 32 hexadecimal digits must follow, optionally
// with a closing separator.
TEST(Ziehordner, Marken) {
  const std::u16string basis = Ziehordner::Basisordner();
  const std::u16string gross =
      basis::Utf16(basis::Grossbuchstaben(basis::Utf8(basis, basis::Schlecht::Ablehnen)), basis::Schlecht::Ablehnen);
  const std::u16string ziffern = u"0123456789abcdef0123456789ABCDEF";
  struct Fall {
    const char* name;
    std::u16string pfad;
    bool marke;
  } faelle[] = {
      {"Marke", basis + u"/Varnek.UI.Ziehen." + ziffern, true},
      {"mit Trenner am Ende", basis + u"/Varnek.UI.Ziehen." + ziffern + u"/", true},
      {"Basisordner in anderer Schreibung", gross + u"/Varnek.UI.Ziehen." + ziffern, true},
      {"Präfix klein", basis + u"/varnek.ui.ziehen." + ziffern, false},
      {"anderes Präfix", basis + u"/Varnek.UI.Ziehex." + ziffern, false},
      {"Zeichen, das keine Ziffer ist", basis + u"/Varnek.UI.Ziehen.0123456789abcdef0123456789abcdeg", false},
      {"eine Ziffer zu wenig", basis + u"/Varnek.UI.Ziehen.0123456789abcdef0123456789abcde", false},
      {"anderer Ordner", u"/tmp/Varnek.UI.Ziehen." + ziffern, false},
      {"ohne Eltern", u"Varnek.UI.Ziehen." + ziffern, false},
      {"leer", u"", false},
  };
  for (const auto& fall : faelle) {
    SCOPED_TRACE(fall.name);
    EXPECT_EQ(Ziehordner::IstMarke(fall.pfad), fall.marke);
    // IstMarke and Kennung must agree for every path, so a caller may use either as the test.
    EXPECT_EQ(Ziehordner::Kennung(fall.pfad).has_value(), fall.marke);
  }
  // The digits go in with mixed case and come back in lower case, so identifiers can be compared
  // directly.
  EXPECT_EQ(Ziehordner::Kennung(basis + u"/Varnek.UI.Ziehen." + ziffern), u"0123456789abcdef0123456789abcdef");
}

TEST(Ziehordner, NeueMarkeLegtDenOrdnerAn) {
  const std::u16string marke = Ziehordner::NeueMarke();
  const std::filesystem::path pfad = basis::PfadAus(basis::Utf8(marke, basis::Schlecht::Ablehnen));
  // Unlike the paths from Marke, this folder is really created, which is why the test removes both
  // folders at its end.
  EXPECT_TRUE(std::filesystem::is_directory(pfad));
  EXPECT_TRUE(Ziehordner::IstMarke(marke));
  const auto kennung = Ziehordner::Kennung(marke);
  ASSERT_TRUE(kennung);
  EXPECT_EQ(kennung->size(), 32u);
  const std::u16string zweite = Ziehordner::NeueMarke();
  // Two calls must give different folders, otherwise two drags would share one identifier.
  EXPECT_NE(zweite, marke);
  std::filesystem::remove(pfad);
  std::filesystem::remove(basis::PfadAus(basis::Utf8(zweite, basis::Schlecht::Ablehnen)));
}

}  // namespace
}  // namespace varnek::ui
