#include "ui/hosts/NativesMenue.h"

#include <gtest/gtest.h>

#include "basis/Fehler.h"
#include "basis/testhilfe/ErwarteFehler.h"

namespace varnek::ui {
namespace {

using basis::test::ErwarteFehler;

NativerMenueeintrag Eintrag(std::int32_t id, std::u16string text, std::function<void()> aktion = {}) {
  NativerMenueeintrag e;
  e.Id = id;
  e.Text = std::move(text);
  e.Ausfuehren = std::move(aktion);
  return e;
}

TEST(NativesMenue, FindetAuchInUntermenuesUndUebergehtTrenner) {
  NativerMenueeintrag trenner;
  trenner.Trenner = true;
  trenner.Id = 7;
  NativerMenueeintrag datei = Eintrag(1, u"_Datei");
  datei.Untereintraege = {Eintrag(2, u"_Neu"), trenner, Eintrag(3, u"_Ende")};
  const NativesMenue menue({datei, Eintrag(4, u"_Hilfe")});

  const struct {
    std::int32_t id;
    const char16_t* text;
  } faelle[] = {{1, u"_Datei"}, {3, u"_Ende"}, {4, u"_Hilfe"}, {7, nullptr}, {99, nullptr}, {0, nullptr}};
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.id);
    const NativerMenueeintrag* e = NativesMenue::Finde(&menue, f.id);
    if (!f.text) {
      EXPECT_EQ(e, nullptr);
      continue;
    }
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->Text, f.text);
  }
  ASSERT_EQ(ErwarteFehler<basis::ArgumentNullFehler>([&] { NativesMenue::Finde(nullptr, 1); }),
            "Der Wert darf nicht fehlen. (Parameter „eintraege“)");
  EXPECT_TRUE(NativesMenue::Leeres()->IstLeer());
  EXPECT_EQ(NativesMenue::Leeres(), NativesMenue::Leeres());
}

TEST(NativesMenue, WaehleFuehrtNurAktiveBlaetterAus) {
  int gelaufen = 0;
  auto zaehle = [&] { ++gelaufen; };
  NativerMenueeintrag blatt = Eintrag(1, u"a", zaehle);
  NativerMenueeintrag aus = Eintrag(2, u"b", zaehle);
  aus.Aktiviert = false;
  NativerMenueeintrag eltern = Eintrag(3, u"c", zaehle);
  eltern.Untereintraege = {Eintrag(4, u"d")};
  blatt.Waehle();
  EXPECT_EQ(gelaufen, 1);
  aus.Waehle();
  eltern.Waehle();
  Eintrag(5, u"ohne Aktion").Waehle();
  EXPECT_EQ(gelaufen, 1);
}

}  // namespace
}  // namespace varnek::ui
