/*
 * Checks the step list directly, without a page, a worker or a pump, since its methods act at once
 * on the calling thread. The tests cover the built tree, the effect of each state on a row, the
 * bar's arithmetic and difficult input. Tables hold most of the cases, and one list is reused
 * across a table's rows, so each case also starts from what the previous one left behind.
 */
#include "installer/wizard/Schrittliste.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "basis/Utf.h"
#include "basis/testhilfe/ErwarteFehler.h"
#include "ui/controls/base/StackPanel.h"
#include "ui/controls/base/TextBlock.h"
#include "ui/controls/more/ProgressBar.h"

namespace varnek::fristwerk::installer::wizard {
namespace {

using basis::test::ErwarteFehler;

std::shared_ptr<Schrittliste> Liste(const std::vector<std::string>& namen) {
  return ui::FrameworkElement::Neu<Schrittliste>(namen);
}

TEST(Schrittliste, ZeilenUndBalkenWieGebaut) {
  auto l = Liste({"Paket", "Laufzeit", "Programm"});
  auto* spalte = dynamic_cast<ui::StackPanel*>(l->Content().Element());
  ASSERT_NE(spalte, nullptr);
  EXPECT_EQ(spalte->Spacing(), 6);
  // Three rows and the bar, which is why the bar is expected at index 3 below.
  ASSERT_EQ(spalte->Children().Count(), 4);
  ASSERT_EQ(l->Zeilen().size(), 3u);
  const auto& z = l->Zeilen()[1];
  EXPECT_EQ(z.Marke->Text(), u"\u25CB");
  EXPECT_EQ(z.Marke->Width(), 22);
  EXPECT_EQ(z.Name->Text(), u"Laufzeit");
  EXPECT_EQ(z.Name->Width(), 230);
  EXPECT_EQ(z.Detail->Text(), u"");
  EXPECT_EQ(z.Detail->Opacity(), 0.75);
  EXPECT_EQ(z.Detail->TextWrapping(), ui::TextWrapping::Wrap);
  EXPECT_EQ(z.Zustand, Schrittzustand::Offen);
  auto* reihe = dynamic_cast<ui::StackPanel*>(spalte->Children()[1]);
  ASSERT_NE(reihe, nullptr);
  EXPECT_EQ(reihe->Orientation(), ui::Orientation::Horizontal);
  EXPECT_EQ(reihe->Spacing(), 6);
  // Compares addresses: the block kept in Zeilen() must be the very one shown in the tree, or
  // updates would not be seen.
  EXPECT_EQ(reihe->Children()[2], z.Detail.get());

  const ui::ProgressBar& b = l->Fortschrittsbalken();
  EXPECT_EQ(spalte->Children()[3], &b);
  EXPECT_EQ(b.Height(), 6);
  EXPECT_EQ(b.Maximum(), 1);
  EXPECT_TRUE(b.IsIndeterminate());
  EXPECT_EQ(b.Margin(), (ui::Thickness{0, 8, 0, 0}));
}

TEST(Schrittliste, ZustaendeSetzenMarkeGewichtUndText) {
  struct Fall {
    Schrittzustand zustand;
    const char16_t* marke;
    std::int32_t gewicht;
  };
  // The last two values, 5 and -1, lie outside the enum: they get the open mark and normal weight,
  // yet the row stores them as given.
  const Fall faelle[] = {
      {Schrittzustand::Offen, u"\u25CB", 400},           {Schrittzustand::Laeuft, u"\u25B6", 700},
      {Schrittzustand::Fertig, u"\u2713", 400},          {Schrittzustand::Uebersprungen, u"\u2013", 400},
      {Schrittzustand::Fehler, u"\u2717", 400},          {static_cast<Schrittzustand>(5), u"\u25CB", 400},
      {static_cast<Schrittzustand>(-1), u"\u25CB", 400},
  };
  auto l = Liste({"Eins"});
  for (const auto& f : faelle) {
    // From running, so that every weight is a real change.
    l->Setze(0, Schrittzustand::Laeuft, std::nullopt);
    // The number in the text differs from case to case, so a text left over from the previous case
    // would be noticed.
    l->Setze(0, f.zustand, "Text " + std::to_string(static_cast<int>(f.zustand)));
    const auto& z = l->Zeilen()[0];
    EXPECT_EQ(z.Marke->Text(), f.marke) << static_cast<int>(f.zustand);
    EXPECT_EQ(z.Name->FontWeight(), f.gewicht) << static_cast<int>(f.zustand);
    EXPECT_EQ(z.Zustand, f.zustand);
    EXPECT_EQ(z.Detail->Text(),
              u"Text " + basis::Utf16(std::to_string(static_cast<int>(f.zustand)), basis::Schlecht::Ablehnen));
  }
  // No text keeps the last one, but mark and weight still change.
  l->Setze(0, Schrittzustand::Fertig, "Fertig.");
  // The detail is missing here, so "Fertig." must survive the change back to running.
  l->Setze(0, Schrittzustand::Laeuft, std::nullopt);
  EXPECT_EQ(l->Zeilen()[0].Detail->Text(), u"Fertig.");
  EXPECT_EQ(l->Zeilen()[0].Marke->Text(), u"\u25B6");
  EXPECT_EQ(l->Zeilen()[0].Name->FontWeight(), 700);
  // An empty text is a text.
  l->Setze(0, Schrittzustand::Laeuft, "");
  EXPECT_EQ(l->Zeilen()[0].Detail->Text(), u"");

  // Below the range, just past the single row, and the largest possible index.
  for (std::int32_t index : {-1, 1, std::numeric_limits<std::int32_t>::max()}) {
    const auto f = ErwarteFehler<basis::BereichFehler>([&] { l->Setze(index, Schrittzustand::Fertig, "x"); });
    EXPECT_NE(f.find("index"), std::string::npos) << f;
  }
  // The rejected calls asked for Fertig; the row still running shows that they changed nothing.
  EXPECT_EQ(l->Zeilen()[0].Zustand, Schrittzustand::Laeuft);
}

TEST(Schrittliste, BalkenTabelle) {
  // Doubles can't hold every integer of this size: the largest value and the one below it both
  // become 2^63, so those two cases expect the same number.
  constexpr std::int64_t gross = std::numeric_limits<std::int64_t>::max();
  struct Fall {
    std::int64_t teil, gesamt;
    bool unbestimmt;
    double maximum, wert;
  };
  // For 7 of -5 the total counts as 1 and the part is cut to 1; the bar is indeterminate, but its
  // range and value are still set.
  const Fall faelle[] = {
      {3, 10, false, 10, 3},
      {0, 0, true, 1, 0},
      {7, -5, true, 1, 1},
      {5, 1, false, 1, 1},     // beyond the total: a full bar
      {-4, 10, false, 10, 0},  // the range keeps the value at its minimum
      {gross, gross, false, static_cast<double>(gross), static_cast<double>(gross)},
      {gross - 1, gross, false, static_cast<double>(gross), static_cast<double>(gross - 1)},
      {std::numeric_limits<std::int64_t>::min(), gross, false, static_cast<double>(gross), 0},
      {10, 10, false, 10, 10},
  };
  auto l = Liste({"Eins"});
  // The order matters a little: going from a maximum of 1 to a huge one and back to 10 also tests
  // that no old range limits the new value.
  for (const auto& f : faelle) {
    l->Balken(f.teil, f.gesamt);
    const ui::ProgressBar& b = l->Fortschrittsbalken();
    EXPECT_EQ(b.IsIndeterminate(), f.unbestimmt) << f.teil << "/" << f.gesamt;
    EXPECT_EQ(b.Maximum(), f.maximum) << f.teil << "/" << f.gesamt;
    EXPECT_EQ(b.Value(), f.wert) << f.teil << "/" << f.gesamt;
  }
  // A smaller total after a larger one still clamps.
  l->Balken(90, 100);
  // 90 was valid for the total of 100; with 20 it must be cut to 20 instead of keeping the earlier
  // value.
  l->Balken(90, 20);
  EXPECT_EQ(l->Fortschrittsbalken().Value(), 20);
  EXPECT_EQ(l->Fortschrittsbalken().Maximum(), 20);
}

TEST(Schrittliste, SchlechteEingaben) {
  // No steps: the bar alone.
  auto leer = Liste({});
  EXPECT_TRUE(leer->Zeilen().empty());
  EXPECT_EQ(dynamic_cast<ui::StackPanel*>(leer->Content().Element())->Children().Count(), 1);
  // With no rows even index 0 is out of range.
  EXPECT_EQ(ErwarteFehler<basis::BereichFehler>([&] { leer->Setze(0, Schrittzustand::Laeuft, "x"); }).empty(), false);

  // Very long texts, control characters and ill-formed UTF-8 are shown as they come (the
  // broken bytes as U+FFFD), and the list still measures.
  const std::string lang(100'000, 'a');
  // The NUL is added as a single char, because a string built from a plain literal would end at
  // it.
  const std::string steuer = std::string("a\tb\nc\rd\x01") + '\0' + "e\x7f";
  auto l = Liste({lang, steuer, "\xC3\x28kaputt\xF0\x9F"});
  EXPECT_EQ(l->Zeilen()[0].Name->Text().size(), 100'000u);
  EXPECT_EQ(l->Zeilen()[1].Name->Text(), std::u16string(u"a\tb\nc\rd\x01") + u'\0' + u"e\x7f");
  // C3 lacks its continuation byte, so it is replaced and the "(" (0x28) after it is kept; the
  // cut-off F0 9F at the end gives one U+FFFD, not two.
  EXPECT_EQ(l->Zeilen()[2].Name->Text(), u"\uFFFD(kaputt\uFFFD");
  l->Setze(1, Schrittzustand::Fehler, lang);
  l->Setze(2, Schrittzustand::Laeuft, steuer);
  EXPECT_EQ(l->Zeilen()[1].Detail->Text().size(), 100'000u);
  ui::TextBlock::AlsTextanzeige();
  // The width is fixed and the height left open, so the measured height comes from the content and
  // has to be finite.
  l->Measure({900, std::numeric_limits<double>::infinity()});
  EXPECT_TRUE(std::isfinite(l->GemesseneGroesse().Height));
  EXPECT_LE(l->GemesseneGroesse().Height, 10'000);
}

}  // namespace
}  // namespace varnek::fristwerk::installer::wizard
