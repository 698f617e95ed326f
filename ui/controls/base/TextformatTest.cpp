// The composite formatter in a culture, its refusals, and the object value type.
#include "ui/controls/base/Textformat.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <unordered_set>

#include "basis/Allokationen.h"
#include "basis/Fehler.h"
#include "basis/Utf.h"
#include "basis/testhilfe/ErwarteFehler.h"
#include "ui/core/testhilfe/TestElemente.h"

namespace varnek::ui {

// Compared by value and given a text by the free function below. It names no Basistyp, and the
// type test expects a chain of one entry for it.
struct Farbe {
  int Wert = 0;
  friend bool operator==(const Farbe&, const Farbe&) = default;
};
std::u16string Textform(const Farbe& f) {
  return u"Farbe " + basis::Utf16(std::to_string(f.Wert), basis::Schlecht::Ersetzen);
}

struct Tier {
  std::u16string Name;
  friend bool operator==(const Tier&, const Tier&) = default;
};
std::u16string Textform(const Tier& t) { return t.Name; }
// Names Tier as its Basistyp, from which the tests expect the chain Hund, Tier. It has no Textform
// of its own; a call with a Hund converts to the Tier overload.
struct Hund : Tier {
  using Basistyp = Tier;
  friend bool operator==(const Hund&, const Hund&) = default;
};

namespace {

using basis::test::ErwarteFehler;

// Shows a refusal as "<keins>", so that a failed format can't pass for an empty text.
std::string U8(const std::optional<std::u16string>& s) {
  return s ? basis::Utf8(*s, basis::Schlecht::Ersetzen) : std::string("<keins>");
}

TEST(Textformat, ZusammengesetztUmhuelltEinfacheFormate) {
  EXPECT_EQ(Textformat::Zusammengesetzt(u"N2"), u"{0:N2}");
  // Still a usable format: the part after the colon is empty, which Zahl reads as the shortest
  // form.
  EXPECT_EQ(Textformat::Zusammengesetzt(u""), u"{0:}");
  EXPECT_EQ(Textformat::Zusammengesetzt(u"Preis: {0:N2} €"), u"Preis: {0:N2} €");
  ASSERT_EQ(ErwarteFehler<basis::ArgumentNullFehler>([&] { Textformat::Zusammengesetzt(std::nullopt); }),
            "Der Wert darf nicht fehlen. (Parameter „format“)");
}

// Each row formats one number. The names mix hyphen and underscore, and de-CH has to differ from
// de-DE. The row with 2.25 pins the rounding: it lies exactly between 2.2 and 2.3 and goes to the
// even digit. "<lang>" marks the row whose text is too long to write down.
TEST(Textformat, ZahlenInDerKultur) {
  const Zahlenkultur de = Zahlenkultur::Von(u"de-DE");
  const Zahlenkultur en = Zahlenkultur::Von(u"en_US");
  const Zahlenkultur ch = Zahlenkultur::Von(u"de-CH");
  const Zahlenkultur inv = Zahlenkultur::Von(u"");
  struct Fall {
    std::u16string_view Format;
    double Wert;
    const Zahlenkultur* Kultur;
    std::string Erwartet;
  } faelle[] = {
      {u"{0:N2}", 3.14159, &de, "3,14"},
      {u"{0:N2}", 3.14159, &en, "3.14"},
      {u"{0:N2}", 1234567.891, &de, "1.234.567,89"},
      {u"{0:N0}", 1234567.891, &en, "1,234,568"},
      {u"{0:N2}", 1234.5, &ch, "1\u2019234.50"},
      {u"{0:F3}", -2.5, &de, "-2,500"},
      {u"{0:F2}", -0.001, &de, "0,00"},
      {u"{0:P1}", 0.256, &de, "25,6\u00A0%"},
      {u"{0:P0}", 0.5, &en, "50%"},
      {u"{0:E2}", 12345.0, &de, "1,23E+004"},
      {u"{0:e}", 0.00015, &inv, "1.500000e-004"},
      {u"{0}", 3.14159, &de, "3,14159"},
      {u"{0:G3}", 3.14159, &de, "3,14"},
      {u"{0:R}", 1e20, &inv, "1E+20"},
      {u"{0:N2}", std::numeric_limits<double>::quiet_NaN(), &de, "NaN"},
      {u"{0:N2}", -std::numeric_limits<double>::infinity(), &de, "-\u221E"},
      {u"{0:N99}", 1e308, &inv, "<lang>"},
      {u"[{0,8:F1}]", 2.25, &inv, "[     2.2]"},
      {u"[{0,-6:F0}]", 7, &inv, "[7     ]"},
      {u"{{{0}}} {{", 1, &inv, "{1} {"},
  };
  for (const auto& f : faelle) {
    const auto text = Textformat::Formatiere(f.Format, Objekt(f.Wert), *f.Kultur);
    if (f.Erwartet == "<lang>") {
      ASSERT_TRUE(text);
      // 1e308 has 309 integer digits. Separators stand before every third digit from the right
      // except the first digit, 308 / 3 = 102 of them; then come the mark and 99 decimals.
      EXPECT_EQ(text->size(), 309u + 102 + 1 + 99);
    } else {
      EXPECT_EQ(U8(text), f.Erwartet) << basis::Utf8(f.Format, basis::Schlecht::Ersetzen);
    }
  }
}

// Covers unclosed items, a lone closing brace, other indexes, missing digits, nested braces,
// numbers of a million or more, and number formats outside the accepted letters. "{0,65537}" is
// well formed, but its padded text is one unit over HoechsteLaenge.
TEST(Textformat, FehlerhafteFormateGebenNichts) {
  const Zahlenkultur de = Zahlenkultur::Von(u"de");
  for (std::u16string_view format :
       {u"{0", u"{0:N2", u"Wert {", u"}", u"{1}", u"{0,}", u"{x}", u"{}", u"{0:N{2}}", u"{999999999999}", u"{1000000}",
        u"{0,1000000}", u"{0,-1000000}", u"{0:N100}", u"{0:Q2}", u"{0:0.00}", u"{0:D2}", u"{0:X}", u"{0,65537}"}) {
    EXPECT_FALSE(Textformat::Formatiere(format, Objekt(3.5), de)) << basis::Utf8(format, basis::Schlecht::Ersetzen);
  }
  // A text ignores the number format but keeps its alignment.
  EXPECT_EQ(U8(Textformat::Formatiere(u"<{0,5:N2}>", Objekt(u"ab"), de)), "<   ab>");
  // An empty object gives an empty text, which is a success and not a refusal.
  EXPECT_EQ(U8(Textformat::Formatiere(u"{0}", Objekt(), de)), "");
}

// 999999 is the largest width the parser accepts, so the refusal has to come from the length
// check. Under 4096 bytes shows that it comes before the padding is built. With 200 such items the
// first already ends the run.
TEST(Textformat, AbsurdeFormateAllozierenNichtImVerhaeltnis) {
  const Zahlenkultur de = Zahlenkultur::Von(u"de");
  std::u16string viele;
  for (int i = 0; i < 200; ++i) viele += u"{0,999999}";
  for (std::u16string_view format : {std::u16string_view(u"{0,999999}"), std::u16string_view(viele)}) {
    bool gelungen = true;
    EXPECT_LT(basis::allokationen::Zaehle([&] {
                gelungen = Textformat::Formatiere(format, Objekt(1.0), de).has_value();
              }).Bytes,
              4096);
    EXPECT_FALSE(gelungen);
  }
}

TEST(Objekt, GleichheitHashUndTextform) {
  auto element = test::Knoten::Neu();
  const Objekt zahl(3.0), zahl2(3.0), nan(std::numeric_limits<double>::quiet_NaN()), text(u"3"), nichts;
  EXPECT_EQ(zahl, zahl2);
  // Unlike plain doubles, two NaN objects are equal here.
  EXPECT_EQ(nan, Objekt(std::numeric_limits<double>::quiet_NaN()));
  // The two zeros compare equal as doubles, so their hashes must agree too.
  EXPECT_EQ(Objekt(0.0).Hash(), Objekt(-0.0).Hash());
  EXPECT_NE(zahl, text);
  EXPECT_EQ(text, Objekt(std::u16string(u"3")));
  EXPECT_EQ(Objekt(element), Objekt(element));
  EXPECT_NE(Objekt(element), Objekt(test::Knoten::Neu()));
  // A null element pointer and a null character pointer both count as the empty object.
  EXPECT_EQ(Objekt(std::shared_ptr<UIElement>()), nichts);
  EXPECT_EQ(Objekt(static_cast<const char16_t*>(nullptr)), nichts);
  EXPECT_EQ(Objekt::Von(Farbe{4}), Objekt::Von(Farbe{4}));
  EXPECT_NE(Objekt::Von(Farbe{4}), Objekt::Von(Farbe{5}));
  EXPECT_EQ(nichts.Textform(), u"");
  EXPECT_EQ(zahl.Textform(), u"3");
  EXPECT_EQ(Objekt(0.1).Textform(), u"0.1");
  EXPECT_EQ(Objekt(element).Textform(), u"Knoten");
  EXPECT_EQ(Objekt::Von(Farbe{4}).Textform(), u"Farbe 4");
  std::unordered_set<Objekt> menge{zahl, zahl2, text, Objekt::Von(Farbe{4}), Objekt::Von(Farbe{4})};
  // Five entries leave three: the number 3, the text "3" and one Farbe. The number and the text
  // look alike but stay distinct.
  EXPECT_EQ(menge.size(), 3u);
}

TEST(Objekt, TypenkettenUndTypprobe) {
  const Objekt hund = Objekt::Von(Hund{{u"Rex"}});
  ASSERT_EQ(hund.Typen().size(), 2u);
  EXPECT_EQ(*hund.Typen()[0], typeid(Hund));
  EXPECT_EQ(*hund.Typen()[1], typeid(Tier));
  EXPECT_EQ(hund.Textform(), u"Rex");
  ASSERT_TRUE(hund.Als<Hund>());
  EXPECT_EQ(hund.Als<Hund>()->Name, u"Rex");
  // Als asks for the exact stored type. The base appears in Typen, yet asking for it finds
  // nothing.
  EXPECT_FALSE(hund.Als<Tier>());
  EXPECT_EQ(*Objekt(u"a").Typen()[0], typeid(std::u16string));
  EXPECT_EQ(*Objekt(1.5).Typen()[0], typeid(double));
  // An element reports no type chain, in contrast to numbers, texts and wrapped values.
  EXPECT_TRUE(Objekt(test::Knoten::Neu()).Typen().empty());
  ASSERT_EQ(Objekt::Von(Farbe{}).Typen().size(), 1u);
}

}  // namespace
}  // namespace varnek::ui
