#include "installer/wizard/Zeichenwandel.h"

#include <gtest/gtest.h>

#include <string>

#include "basis/Utf.h"
#include "basis/testhilfe/Ausgabe.h"
#include "installer/wahl/Installationswahl.h"
#include "installer/wahl/Kennworthash.h"
#include "installer/wahl/Wahlpruefung.h"

namespace varnek::fristwerk::installer::wizard {
namespace {

TEST(Zeichenwandel, GueltigerTextWieUeblich) {
  for (const std::u16string_view t : {u"", u"C:\\Programme\\Fristwerk", u"Gerichtsfälle", u"\U0001F600 ok"}) {
    EXPECT_EQ(Zeichenwandel::Utf8(t), basis::Utf8(t, basis::Schlecht::Ablehnen));
    EXPECT_EQ(Zeichenwandel::Utf16(Zeichenwandel::Utf8(t)), std::u16string(t));
  }
}

// A lone surrogate stays ill-formed on the way in and comes back as itself; it never becomes
// U+FFFD (which would be a different, valid folder or password).
TEST(Zeichenwandel, EinzelnesSurrogatBleibtUngueltig) {
  struct Fall {
    std::u16string text;
    std::string utf8;
  };
  const Fall faelle[] = {
      {u"a\xD800", "a\xED\xA0\x80"},
      {u"\xDC00z", "\xED\xB0\x80z"},
      {u"\xDBFF", "\xED\xAF\xBF"},
      {u"x\xDFFF\xD83D", "x\xED\xBF\xBF\xED\xA0\xBD"},
  };
  for (const auto& f : faelle) {
    const std::string u8 = Zeichenwandel::Utf8(f.text);
    EXPECT_EQ(u8, f.utf8);
    EXPECT_FALSE(basis::IstUtf8(u8));
    EXPECT_EQ(u8.find("\xEF\xBF\xBD"), std::string::npos);
    EXPECT_EQ(Zeichenwandel::Utf16(u8), f.text);
  }
}

// Ill-formed engine text stays ill-formed through the box and back, also where two broken
// pieces could pair into a valid character.
TEST(Zeichenwandel, KaputteBytesBleibenKaputt) {
  for (const std::string& t : {std::string("\xFF"), std::string("a\xC3"), std::string("\xED\xA0\x80\xED\xB0\x80"),
                               std::string("\xED\xA0\x80\xFF"), std::string("\xED\xA0\x80\xED\xA0\x81\xED\xB0\x80")}) {
    const std::u16string u16 = Zeichenwandel::Utf16(t);
    EXPECT_FALSE(basis::IstUtf8(Zeichenwandel::Utf8(u16))) << t;
  }
}

// What the engine's checks make of typed text with a lone surrogate.
TEST(Zeichenwandel, PruefungenLehnenAb) {
  const std::string kennwort = Zeichenwandel::Utf8(u"abcdefghij\xD800");
  EXPECT_EQ(Kennworthash::Fehler(std::optional<std::string>(kennwort)),
            std::optional<std::string>("Das Kennwort enthält ungültige Zeichen."));
  // Under the build folder: a check that let it pass would create the folder.
  const std::u8string bau = basis::test::Ausgabepfad("wizard").generic_u8string();
  Installationswahl w;
  w.Programmordner = std::string(bau.begin(), bau.end()) + Zeichenwandel::Utf8(u"/frist\xDC01werk");
  EXPECT_EQ(Wahlpruefung::Programmordner(w),
            std::optional<std::string>("Programmordner: Der Pfad ist ungültig: Der Pfad enthält ungültige Zeichen."));
}

}  // namespace
}  // namespace varnek::fristwerk::installer::wizard
