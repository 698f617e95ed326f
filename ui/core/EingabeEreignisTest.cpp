/*
 * Checks the limits that the input record's factories enforce, its equality and its text form, and
 * besides these two neighbours of the input code: image cursors and the pointer position within an
 * element. Wrong kinds and composition texts are tested from tables whose rows carry a name, so a
 * failure says which row it was. Error texts are compared in full, so a changed wording breaks
 * these tests.
 */
#include "ui/core/EingabeEreignis.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "basis/Fehler.h"
#include "basis/testhilfe/ErwarteFehler.h"
#include "ui/core/Cursor.h"
#include "ui/core/Eingabeargumente.h"
#include "ui/core/UIElement.h"
#include "ui/core/testhilfe/TestElemente.h"
#include "ui/core/testhilfe/TestSenke.h"
#include "ui/graphics/BitmapSource.h"

namespace varnek::ui {
namespace {

using basis::test::ErwarteFehler;

TEST(EingabeEreignis, FabrikenBegrenzenWasSieBekommen) {
  // Everything but the pressure is fixed, so the checks below differ in one value.
  const auto z = [](float druck) {
    return EingabeEreignis::Zeiger(EingabeArt::ZeigerBewegt, 1, ZeigerArt::Stift, {1, 2}, ZeigerTasten::Links,
                                   ZeigerTasten::None, ModifierKeys::Shift, 7, druck);
  };
  EXPECT_EQ(z(1.5f).Druck, 1.0f);
  EXPECT_EQ(z(NAN).Druck, 0.0f);
  // Negative and NaN pressure both end at 0, while 1.5 is capped at 1.
  EXPECT_EQ(z(-2).Druck, 0.0f);
  EXPECT_EQ(z(0.25f).Druck, 0.25f);
  EXPECT_TRUE(z(0.5f).IstZeiger());
  EXPECT_EQ(EingabeEreignis::Rad(1, {}, 250, INFINITY, ModifierKeys::None, 0).RadX, 100);
  // An infinite turn counts as none; it is not cut to 100 as the finite 250 is.
  EXPECT_EQ(EingabeEreignis::Rad(1, {}, -250, INFINITY, ModifierKeys::None, 0).RadY, 0);
  EXPECT_EQ(EingabeEreignis::Rad(1, {}, -250, 3, ModifierKeys::None, 0).RadX, -100);
  const auto los = EingabeEreignis::Taste(false, Key::A, ModifierKeys::None, true, 5, 0x12345);
  EXPECT_EQ(los.Art, EingabeArt::TasteLosgelassen);
  // The factory was given a repeat flag of true, which a release discards.
  EXPECT_FALSE(los.Wiederholung);
  // The fifth hex digit does not fit into 16 bits and is dropped.
  EXPECT_EQ(los.Scancode, 0x2345);
  EXPECT_TRUE(EingabeEreignis::Taste(true, Key::A, ModifierKeys::None, true, 5, 1).Wiederholung);
  EXPECT_FALSE(los.IstZeiger());
  const auto ablage = EingabeEreignis::Ablage(EingabeArt::AblageDarueber, {3, 4}, nullptr,
                                              static_cast<DragDropEffects>(0xFF), ModifierKeys::None, 1);
  // 0xFF has eight bits set, of which the three lowest remain.
  EXPECT_EQ(ablage.Erlaubt, static_cast<DragDropEffects>(7));

  struct Falsch {
    const char* name;
    std::function<void()> f;
    std::string text;
  };
  const Falsch falsch[] = {
      {"Rad als Zeiger",
       [] { EingabeEreignis::Zeiger(EingabeArt::ZeigerRad, 1, ZeigerArt::Maus, {}, {}, {}, {}, 0, 0); },
       "Keine Zeigerart (für das Rad gilt EingabeEreignis.Rad). Der Wert ist 3. (Parameter „art“)"},
      {"Taste als Zeiger",
       [] { EingabeEreignis::Zeiger(EingabeArt::TasteGedrueckt, 1, ZeigerArt::Maus, {}, {}, {}, {}, 0, 0); },
       "Keine Zeigerart (für das Rad gilt EingabeEreignis.Rad). Der Wert ist 6. (Parameter „art“)"},
      {"Komposition", [] { EingabeEreignis::Komposition(EingabeArt::Text, u"x", 0, 0); },
       "Keine Kompositionsart. Der Wert ist 8. (Parameter „art“)"},
      {"Ablage", [] { EingabeEreignis::Ablage(EingabeArt::Zurueck, {}, nullptr, {}, {}, 0); },
       "Keine Art einer Ablage. Der Wert ist 12. (Parameter „art“)"},
  };
  // Each row runs twice, once for the exception type and once for its message.
  for (const Falsch& f : falsch) {
    SCOPED_TRACE(f.name);
    EXPECT_THROW(f.f(), basis::BereichFehler);
    EXPECT_EQ(ErwarteFehler<std::exception>(f.f), f.text);
  }
}

TEST(EingabeEreignis, KompositionSchneidetNieEinPaarAuseinander) {
  std::u16string lang(5000, u'a');
  // The pair sits across the limit: its high half is the last unit that fits into 4096, its low
  // half the first that does not. The cut must therefore fall at 4095.
  lang[4095] = 0xD83D;
  lang[4096] = 0xDE00;
  struct Fall {
    const char* name;
    std::optional<std::u16string> text;
    std::int32_t cursor;
    std::size_t laenge;
    std::int32_t ergebnis;
  };
  const Fall faelle[] = {
      {"hohes Ersatzzeichen an 4095", lang, 4096, 4095, 4095},
      {"lang", std::u16string(5000, u'b'), 4999, 4096, 4096},
      {"kein Text", std::nullopt, 3, 0, 0},
      {"negativ heisst Ende", u"abc", -1, 3, 3},
      {"zwischen einem Paar", u"a\U0001F600b", 2, 4, 1},
      {"hinter dem Paar", u"a\U0001F600b", 3, 4, 3},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    const auto e = EingabeEreignis::Komposition(EingabeArt::KompositionEnde, f.text, f.cursor, 9);
    EXPECT_EQ(e.KompositionsText.size(), f.laenge);
    // In the row "zwischen einem Paar" units 1 and 2 form the pair, so cursor 2 lies inside it and
    // moves to 1; cursor 3 is behind the pair and stays.
    EXPECT_EQ(e.KompositionsCursor, f.ergebnis);
  }
}

TEST(EingabeEreignis, GleichheitUndTextform) {
  const auto a = EingabeEreignis::Zeiger(EingabeArt::ZeigerGedrueckt, 1, ZeigerArt::Maus, {1, 2}, ZeigerTasten::Links,
                                         ZeigerTasten::Links, ModifierKeys::None, 7, 0.5f);
  auto b = a;
  // Set directly, because the factory would turn NaN into 0.
  b.Druck = NAN;
  auto c = b;
  EXPECT_EQ(b, c);
  // 0.5 against NaN is still unequal; the special rule needs NaN on both sides.
  EXPECT_FALSE(a == b);
  b.RadX = NAN;
  c.RadX = NAN;
  EXPECT_EQ(b, c);
  const auto t = EingabeEreignis::Text(0x1F600, ModifierKeys::None, 3);
  EXPECT_NE(t.Text().find("Zeichen = \xF0\x9F\x98\x80,"), std::string::npos) << t.Text();
  EXPECT_NE(t.Text().find("Art = Text,"), std::string::npos);
  // The closing brace in the pattern pins IstZeiger as the last field.
  EXPECT_NE(t.Text().find("IstZeiger = False }"), std::string::npos);
  EXPECT_NE(a.Text().find("ZeigerArt = Maus"), std::string::npos);
}

TEST(Cursor, BildCursorUndEingebaute) {
  auto bild = [](int b, int h) {
    return std::make_shared<const BitmapSource>(b, h, std::make_shared<std::vector<std::uint32_t>>(b * h), 96.0, 96.0);
  };
  // 256 pixels is the longest side allowed, and 1 the shortest.
  EXPECT_NO_THROW(Cursor::AusBild(bild(1, 256), 0, 0));
  EXPECT_EQ(ErwarteFehler<std::exception>([&] { Cursor::AusBild(bild(257, 1), 0, 0); }),
            "Ein Cursor-Bild hat 1 bis 256 Pixel je Seite, nicht 257 × 1. (Parameter „bild“)");
  EXPECT_THROW(Cursor::AusBild(nullptr, 0, 0), basis::ArgumentNullFehler);
  const auto c = Cursor::AusBild(bild(32, 32), -5, 999);
  // The hotspot is pulled into the picture instead of being refused: −5 becomes 0, and 999 becomes
  // 31, the last pixel of 32.
  EXPECT_EQ(c->HotspotX(), 0);
  EXPECT_EQ(c->HotspotY(), 31);
  EXPECT_EQ(c->Text(), "Bild 32 × 32 (0, 31)");
  EXPECT_EQ(c->Art(), CursorArt::Arrow);
  EXPECT_EQ(Cursors::Von(CursorArt::SizeNWSE)->Text(), "SizeNWSE");
  // Two requests must return the same object, which matters where cursors are compared by pointer.
  EXPECT_EQ(Cursors::Von(CursorArt::Hand), Cursors::Von(CursorArt::Hand));
  EXPECT_EQ(Cursors::Arrow()->Bild(), nullptr);
}

TEST(PointerEventArgs, PositionImElement) {
  auto eltern = test::Knoten::Neu({10, 20, 100, 100});
  auto kind = test::Knoten::Neu({5, 5, 50, 50});
  eltern->AddVisualChild(kind);
  PointerEventArgs e(UIElement::PointerMovedEvent);
  e.SetPosition({30, 40});
  // The child starts at 10 + 5 = 15 and 20 + 5 = 25 in the root, so 30, 40 becomes 15, 15.
  EXPECT_EQ(e.PositionIn(kind.get()), (Point{15, 15}));
  // An all-zero matrix has no inverse, so no position can be computed.
  kind->SetRenderTransform(Matrix{0, 0, 0, 0, 0, 0});
  const Point nan = e.PositionIn(kind.get());
  // NaN is unequal to itself, so comparing with a Point would not do.
  EXPECT_TRUE(std::isnan(nan.X) && std::isnan(nan.Y));
  EXPECT_THROW(e.PositionIn(nullptr), basis::ArgumentNullFehler);
}

}  // namespace
}  // namespace varnek::ui
