#include "ui/controls/listen/Listenmenue.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ui/controls/base/TextBlock.h"
#include "ui/core/EingabeVerwaltung.h"
#include "ui/core/Fensterwurzel.h"
#include "ui/core/IZwischenablage.h"

namespace varnek::ui {
namespace {

struct Ablage : IZwischenablage {
  std::optional<std::u16string> LeseText() override { return Text; }
  bool SchreibeText(const std::u16string& t) override {
    Text = t;
    return true;
  }
  std::optional<std::u16string> Text;
};

// A list box of five texts in a window with a clipboard.
struct Listenfenster {
  std::shared_ptr<ListBox> Box = FrameworkElement::Neu<ListBox>();
  std::shared_ptr<Fensterwurzel> Wurzel;
  std::unique_ptr<EingabeVerwaltung> Verwaltung;
  std::shared_ptr<Ablage> Zwischenablage = std::make_shared<Ablage>();

  explicit Listenfenster(SelectionMode modus) {
    TextBlock::AlsTextanzeige();
    for (const char16_t* t : {u"null", u"eins", u"zwei", u"drei", u"vier"}) Box->Items().Add(Objekt(t));
    Box->SetSelectionMode(modus);
    Wurzel = std::make_shared<Fensterwurzel>(Box);
    Verwaltung = std::make_unique<EingabeVerwaltung>(Wurzel.get());
    Verwaltung->SetzeZwischenablage(Zwischenablage);
    Lege();
  }
  void Lege() { LayoutManager::Aktualisiere(Wurzel.get(), {200, 200}); }
  // Opens the menu the service finds for the list and returns its entries' headers.
  std::vector<std::u16string> Oeffne(ContextMenu& menue) {
    ContextMenuService::Oeffne(menue, Box.get(), PlacementMode::Bottom, {});
    Lege();
    std::vector<std::u16string> koepfe;
    for (std::int32_t i = 0; i < menue.Items().Count(); ++i) {
      const Objekt o = menue.Items()[i];
      if (auto* e = dynamic_cast<MenuItem*>(o.Element()))
        koepfe.push_back(e->Header().Textform() + (e->IsEnabled() ? u"" : u" (aus)"));
      else
        koepfe.push_back(u"—");
    }
    return koepfe;
  }
  MenuItem& Eintrag(ContextMenu& menue, std::int32_t i) { return *dynamic_cast<MenuItem*>(menue.Items()[i].Element()); }
};

TEST(Listenmenue, EintraegeNachAuswahlUndModus) {
  Listenmenue::Anmelden();
  {
    Listenfenster f(SelectionMode::Single);
    const auto menue = Listenmenue::Von(f.Box.get());
    ASSERT_NE(menue, nullptr);
    EXPECT_EQ(ContextMenuService::Finde(f.Box.get()).Menue, menue);
    EXPECT_EQ(Listenmenue::Von(f.Box.get()), menue);
    EXPECT_EQ(f.Oeffne(*menue), (std::vector<std::u16string>{u"Kopieren (aus)"}));
    menue->SetIsOpen(false);
    f.Box->SetSelectedIndex(2);
    // Rebuilt at every opening.
    EXPECT_EQ(f.Oeffne(*menue), (std::vector<std::u16string>{u"Kopieren"}));
    EXPECT_EQ(f.Eintrag(*menue, 0).InputGestureText(), u"");
    menue->SetIsOpen(false);
  }
  Listenfenster f(SelectionMode::Multiple);
  const auto menue = Listenmenue::Von(f.Box.get());
  EXPECT_EQ(f.Oeffne(*menue), (std::vector<std::u16string>{u"Kopieren (aus)", u"—", u"Alles auswählen"}));
  MenuItem::Betaetige(f.Eintrag(*menue, 2), false);
  f.Lege();
  EXPECT_EQ(f.Box->Modell().Zahl(), 5u);
  // Copying takes the selection order, joined by CR LF.
  f.Box->Modell().Leere();
  for (int i : {3, 0, 4}) f.Box->Modell().Klicke(i, ModifierKeys::Control);
  f.Oeffne(*menue);
  MenuItem::Betaetige(f.Eintrag(*menue, 0), false);
  ASSERT_TRUE(f.Zwischenablage->Text);
  EXPECT_EQ(*f.Zwischenablage->Text, u"drei\r\nnull\r\nvier");
  ContextMenuService::SetzeListenmenue(nullptr);
}

TEST(Listenmenue, HaeltDieListeNichtAmLeben) {
  EXPECT_EQ(Listenmenue::Von(nullptr), nullptr);
  auto text = FrameworkElement::Neu<TextBlock>();
  EXPECT_EQ(Listenmenue::Von(text.get()), nullptr);
  std::shared_ptr<ContextMenu> menue;
  std::weak_ptr<ListBox> schwach;
  std::size_t vorher = 0;
  {
    auto a = FrameworkElement::Neu<ListBox>();
    auto b = FrameworkElement::Neu<ListBox>();
    schwach = a;
    menue = Listenmenue::Von(a.get());
    vorher = Listenmenue::Tabellengroesse() - 1;
    EXPECT_NE(Listenmenue::Von(b.get()), menue);
    EXPECT_EQ(Listenmenue::Tabellengroesse(), vorher + 2);
  }
  EXPECT_TRUE(schwach.expired());
  // A menu that outlives its list opens empty; the next look-up clears the table.
  menue->Opened().Ausloesen(*menue);
  EXPECT_EQ(menue->Items().Count(), 0);
  auto c = FrameworkElement::Neu<ListBox>();
  EXPECT_NE(Listenmenue::Von(c.get()), nullptr);
  EXPECT_EQ(Listenmenue::Tabellengroesse(), vorher + 1);
}

TEST(Listenmenue, Eintrag) {
  int geklickt = 0;
  auto e = Listenmenue::Eintrag(
      u"Kopf", false, [&] { ++geklickt; }, u"Strg+K");
  EXPECT_EQ(e->Header(), Objekt(u"Kopf"));
  EXPECT_FALSE(e->IsEnabled());
  EXPECT_EQ(e->InputGestureText(), u"Strg+K");
  RoutedEventArgs klick(MenuItem::ClickEvent);
  e->RaiseEvent(klick);
  EXPECT_EQ(geklickt, 1);
}

}  // namespace
}  // namespace varnek::ui
