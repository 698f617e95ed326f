#include "ui/controls/listen/AutoCompleteBox.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "basis/Fehler.h"
#include "ui/controls/base/Button.h"
#include "ui/controls/base/DockPanel.h"
#include "ui/controls/base/ListBox.h"
#include "ui/controls/base/PathIcon.h"
#include "ui/controls/base/StackPanel.h"
#include "ui/controls/base/Symbole.h"
#include "ui/controls/base/TextBlock.h"
#include "ui/controls/editing/TextBox.h"
#include "ui/controls/listen/SearchBox.h"
#include "ui/core/EingabeVerwaltung.h"
#include "ui/core/Fensterwurzel.h"

namespace varnek::ui {
namespace {

// The box beside a button in a window, so that the focus can leave it.
template <typename T>
struct Suchfenster {
  std::shared_ptr<T> Box = FrameworkElement::Neu<T>();
  std::shared_ptr<Button> Daneben = FrameworkElement::Neu<Button>();
  std::shared_ptr<StackPanel> Reihe = FrameworkElement::Neu<StackPanel>();
  std::shared_ptr<Fensterwurzel> Wurzel;
  std::unique_ptr<EingabeVerwaltung> Verwaltung;
  Suchfenster() {
    TextBlock::AlsTextanzeige();
    Box->SetHeight(32);
    Reihe->Children().Add(Box);
    Reihe->Children().Add(Daneben);
    Wurzel = std::make_shared<Fensterwurzel>(Reihe);
    Verwaltung = std::make_unique<EingabeVerwaltung>(Wurzel.get());
    Lege();
  }
  void Lege() { LayoutManager::Aktualisiere(Wurzel.get(), {300, 200}); }
  template <typename E>
  E* Teil(const char16_t* name) {
    return Box->template GetTemplateChild<E>(name, false).get();
  }
};

TEST(AutoCompleteBox, WerteUndBegrenzungen) {
  SearchBox b;
  EXPECT_EQ(b.FilterMode(), AutoCompleteFilterMode::StartsWith);
  EXPECT_EQ(b.MinimumPrefixLength(), 1);
  EXPECT_EQ(b.SearchDelay(), 150);
  const std::pair<std::int32_t, std::int32_t> praefix[] = {{-5, -1}, {-1, -1}, {0, 0}, {3, 3}};
  for (auto [ein, aus] : praefix) {
    b.SetMinimumPrefixLength(ein);
    EXPECT_EQ(b.MinimumPrefixLength(), aus) << ein;
  }
  const std::pair<Zeitspanne, Zeitspanne> verzoegerung[] = {{std::chrono::seconds(30), std::chrono::seconds(10)},
                                                            {Zeitspanne(-1), Zeitspanne(0)},
                                                            {std::chrono::seconds(10), std::chrono::seconds(10)},
                                                            {Zeitspanne(5), Zeitspanne(5)}};
  for (auto [ein, aus] : verzoegerung) {
    b.SetMinimumPopulateDelay(ein);
    EXPECT_EQ(b.MinimumPopulateDelay(), aus) << ein.count();
  }
  const std::pair<std::int32_t, std::int32_t> suche[] = {{20'000, 10'000}, {-1, 0}, {0, 0}, {500, 500}};
  for (auto [ein, aus] : suche) {
    b.SetSearchDelay(ein);
    EXPECT_EQ(b.SearchDelay(), aus) << ein;
  }
  EXPECT_THROW(b.SetFilterMode(static_cast<AutoCompleteFilterMode>(14)), basis::ArgumentFehler);
  b.SetFilterMode(AutoCompleteFilterMode::Custom);
  EXPECT_THROW(b.SetMaxLength(-1), basis::ArgumentFehler);
  EXPECT_THROW(b.SetMaxDropDownHeight(std::nan("")), basis::ArgumentFehler);
  EXPECT_THROW(b.SetMaxDropDownHeight(-2), basis::ArgumentFehler);
  b.SetValue(AutoCompleteBox::TextProperty, TextBlock::Textzeiger{});
  EXPECT_EQ(b.Text(), u"");
  EXPECT_THROW(AutoCompleteBox::Klappe(nullptr, nullptr), basis::ArgumentNullFehler);
  EXPECT_THROW(SearchBox::Baue(nullptr, nullptr), basis::ArgumentNullFehler);
}

TEST(AutoCompleteBox, VorlageUndTextteil) {
  Suchfenster<AutoCompleteBox> f;
  TextBox* feld = f.Box->Textteil();
  ASSERT_NE(feld, nullptr);
  f.Box->SetMaxLength(7);
  EXPECT_EQ(feld->MaxLength(), 7);
  auto* popup = f.Teil<Popup>(u"PART_Popup");
  auto* liste = f.Teil<ListBox>(u"PART_SelectingItemsControl");
  ASSERT_NE(popup, nullptr);
  ASSERT_NE(liste, nullptr);
  EXPECT_TRUE(popup->StaysOpen());
  EXPECT_EQ(popup->Placement(), PlacementMode::Bottom);
  EXPECT_EQ(popup->PlacementTarget(), f.Box.get());
  EXPECT_FALSE(liste->Focusable());
  EXPECT_EQ(liste->GetValue(Control::BackgroundProperty), nullptr);
  f.Box->SetMaxDropDownHeight(120);
  EXPECT_DOUBLE_EQ(liste->MaxHeight(), 120);
}

TEST(SearchBox, SuchzeileUndFeldfokus) {
  Suchfenster<SearchBox> f;
  auto* symbol = f.Teil<PathIcon>(u"PART_Suchsymbol");
  auto* knopf = f.Teil<Button>(u"PART_Loeschknopf");
  ASSERT_NE(symbol, nullptr);
  ASSERT_NE(knopf, nullptr);
  EXPECT_EQ(symbol->Data(), Symbole::Suche());
  EXPECT_EQ(symbol->GetValue(DockPanel::DockProperty), Dock::Left);
  EXPECT_EQ(symbol->Margin(), (Thickness{10, 0, 4, 0}));
  EXPECT_FALSE(symbol->IsHitTestVisible());
  EXPECT_FALSE(knopf->Focusable());
  EXPECT_FALSE(knopf->IsTabStop());
  EXPECT_EQ(knopf->Visibility(), Visibility::Collapsed);
  f.Box->SetText(u"a");
  EXPECT_EQ(knopf->Visibility(), Visibility::Visible);
  f.Box->SetText(u"");
  EXPECT_EQ(knopf->Visibility(), Visibility::Collapsed);

  EXPECT_FALSE(f.Box->FeldFokussiert());
  ASSERT_TRUE(f.Verwaltung->Fokussiere(f.Box->Textteil()));
  EXPECT_TRUE(f.Box->FeldFokussiert());
  ASSERT_TRUE(f.Verwaltung->Fokussiere(f.Daneben.get()));
  EXPECT_FALSE(f.Box->FeldFokussiert());
}

TEST(SearchBox, SymbolRechtsUndFarbe) {
  auto box = FrameworkElement::Neu<SearchBox>();
  const auto rot = std::make_shared<SolidColorBrush>(Color{255, 200, 0, 0});
  box->SetValue(Control::TemplateProperty, ControlTemplate::Fuer<SearchBox>([rot](SearchBox&, VorlagenKontext& k) {
                  return SearchBox::Baue(
                      &k, nullptr, [](Control&) { return true; }, [rot](Control&) { return TextElement::Pinsel(rot); });
                }));
  auto wurzel = std::make_shared<Fensterwurzel>(box);
  LayoutManager::Aktualisiere(wurzel.get(), {300, 100});
  auto symbol = box->GetTemplateChild<PathIcon>(u"PART_Suchsymbol", false);
  auto knopf = box->GetTemplateChild<Button>(u"PART_Loeschknopf", false);
  ASSERT_NE(symbol, nullptr);
  EXPECT_EQ(symbol->GetValue(DockPanel::DockProperty), Dock::Right);
  EXPECT_EQ(symbol->Margin(), (Thickness{4, 0, 10, 0}));
  EXPECT_EQ(symbol->Foreground(), rot);
  auto* kreuz = dynamic_cast<PathIcon*>(knopf->Content().Element());
  ASSERT_NE(kreuz, nullptr);
  EXPECT_EQ(kreuz->Foreground(), rot);
  EXPECT_EQ(kreuz->Data(), Symbole::Schliessen());
}

}  // namespace
}  // namespace varnek::ui
