#include "ui/controls/listen/TreeView.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "basis/Fehler.h"
#include "ui/controls/base/PathIcon.h"
#include "ui/controls/base/Symbole.h"
#include "ui/controls/base/TextBlock.h"
#include "ui/controls/more/ToolTip.h"
#include "ui/core/Fensterwurzel.h"

namespace varnek::ui {
namespace {

// A tree that records what its hooks receive.
class Probebaum : public TreeView {
public:
  struct Druck {
    TreeViewItem* Zeile;
    bool Aufklapper;
    bool Kaestchen;
  };
  std::vector<Druck> Druecke;
  std::vector<TreeViewItem*> Fokusse;
  int Tasten = 0;
  int Baumfokus = 0;
  int Losgelassen = 0;
  void OnZeileGedrueckt(TreeViewItem& z, PointerEventArgs&, bool a, bool k) override { Druecke.push_back({&z, a, k}); }
  void OnZeileFokussiert(TreeViewItem& z) override { Fokusse.push_back(&z); }
  void OnTaste(KeyEventArgs&) override { ++Tasten; }
  void OnFokussiert() override { ++Baumfokus; }
  void OnZiehLos(PointerEventArgs&) override { ++Losgelassen; }
};

struct Baumfenster {
  std::shared_ptr<Probebaum> Baum = FrameworkElement::Neu<Probebaum>();
  std::shared_ptr<TreeViewItem> Zeile = FrameworkElement::Neu<TreeViewItem>();
  std::shared_ptr<Fensterwurzel> Wurzel;
  Baumfenster() {
    TextBlock::AlsTextanzeige();
    Zeile->SetContent(Objekt(u"Knoten"));
    Baum->Items().Add(Objekt(Zeile));
    Wurzel = std::make_shared<Fensterwurzel>(Baum);
    Lege();
  }
  void Lege() { LayoutManager::Aktualisiere(Wurzel.get(), {200, 200}); }
  template <typename T>
  T* Teil(const char16_t* name) {
    return Zeile->GetTemplateChild<T>(name, false).get();
  }
  bool Druck(UIElement& quelle, ZeigerTasten taste) {
    PointerEventArgs e(UIElement::PointerPressedEvent);
    e.SetGeaenderteTaste(taste);
    quelle.RaiseEvent(e);
    return e.Handled();
  }
};

TEST(TreeView, WerteUndGrenzen) {
  TreeView b;
  EXPECT_DOUBLE_EQ(b.Einrueckung(), 16);
  EXPECT_EQ(b.MaxFolgeaenderungen(), 10'000'000);
  EXPECT_TRUE(b.StandardRegelAktiv());
  for (double v : {-1.0, std::nan(""), std::numeric_limits<double>::infinity()})
    EXPECT_THROW(b.SetEinrueckung(v), basis::ArgumentFehler) << v;
  b.SetEinrueckung(0);
  EXPECT_DOUBLE_EQ(b.Einrueckung(), 0);
  EXPECT_THROW(b.SetSelectionMode(static_cast<SelectionMode>(3)), basis::ArgumentFehler);
  b.SetSelectionMode(SelectionMode::Extended);
  EXPECT_EQ(b.Modell().Modus(), SelectionMode::Extended);
  EXPECT_THROW(b.SetMaxFolgeaenderungen(-1), basis::ArgumentFehler);
  b.SetMaxFolgeaenderungen(0);
  EXPECT_EQ(b.MaxFolgeaenderungen(), 0);
  EXPECT_EQ(TreeView::PreviewCheckRegelnAnwendenEvent->RoutingStrategy(), RoutingStrategy::Tunnel);
  EXPECT_EQ(TreeView::CheckRegelnAnwendenEvent->RoutingStrategy(), RoutingStrategy::Bubble);
}

TEST(TreeViewItem, ZeileUndKaestchen) {
  Baumfenster f;
  auto* aufklapper = f.Teil<Border>(u"PART_Aufklapper");
  auto* kaestchen = f.Teil<Border>(u"PART_Kaestchen");
  ASSERT_NE(aufklapper, nullptr);
  ASSERT_NE(kaestchen, nullptr);
  auto* haken = dynamic_cast<CheckBox*>(kaestchen->Child().get());
  auto* zeichen = dynamic_cast<PathIcon*>(aufklapper->Child().get());
  ASSERT_NE(haken, nullptr);
  ASSERT_NE(zeichen, nullptr);
  // Without children the expander keeps its room; without a check box the part collapses.
  EXPECT_EQ(aufklapper->Visibility(), Visibility::Hidden);
  EXPECT_EQ(kaestchen->Visibility(), Visibility::Collapsed);
  EXPECT_TRUE(haken->IsThreeState());
  EXPECT_FALSE(haken->Focusable());
  EXPECT_FALSE(haken->IsHitTestVisible());
  EXPECT_EQ(haken->Automation().Rolle(), AutomationRolle::Kontrollkaestchen);
  EXPECT_EQ(zeichen->Data(), Symbole::ChevronRechts());

  f.Zeile->SetValue(TreeViewItem::HatKinderPropertyKey, true);
  f.Zeile->SetValue(TreeViewItem::HatHakenPropertyKey, true);
  f.Zeile->SetValue(TreeViewItem::IsCheckedPropertyKey, std::nullopt);
  f.Zeile->SetValue(TreeViewItem::IsLockedPropertyKey, true);
  f.Zeile->SetValue(TreeViewItem::SperrgrundPropertyKey, Objekt(u"Wird gebraucht"));
  f.Zeile->SetValue(TreeViewItem::EinzugPropertyKey, 32.0);
  f.Zeile->SetIsExpanded(true);
  f.Lege();
  EXPECT_EQ(aufklapper->Visibility(), Visibility::Visible);
  EXPECT_EQ(kaestchen->Visibility(), Visibility::Visible);
  EXPECT_EQ(haken->IsChecked(), std::nullopt);
  EXPECT_FALSE(haken->IsEnabled());
  EXPECT_EQ(kaestchen->GetValue(ToolTipService::ToolTipProperty), Objekt(u"Wird gebraucht"));
  EXPECT_EQ(zeichen->Data(), Symbole::ChevronUnten());
  auto* reihe = dynamic_cast<Panel*>(aufklapper->VisualParent());
  ASSERT_NE(reihe, nullptr);
  auto* einzug = dynamic_cast<FrameworkElement*>(reihe->GetVisualChild(0));
  ASSERT_NE(einzug, nullptr);
  EXPECT_DOUBLE_EQ(einzug->Width(), 32);
  f.Zeile->SetValue(TreeViewItem::IsLockedPropertyKey, false);
  EXPECT_TRUE(haken->IsEnabled());
}

TEST(TreeViewItem, DrueckeUndFokusErreichenDenBaum) {
  Baumfenster f;
  EXPECT_EQ(f.Zeile->Baum(), f.Baum.get());
  EXPECT_TRUE(f.Druck(*f.Zeile, ZeigerTasten::Links));
  EXPECT_TRUE(f.Druck(*f.Teil<Border>(u"PART_Aufklapper"), ZeigerTasten::Links));
  EXPECT_TRUE(f.Druck(*f.Teil<Border>(u"PART_Kaestchen"), ZeigerTasten::Links));
  EXPECT_FALSE(f.Druck(*f.Teil<Border>(u"PART_Kaestchen"), ZeigerTasten::Rechts));
  EXPECT_FALSE(f.Druck(*f.Zeile, ZeigerTasten::Mitte));
  ASSERT_EQ(f.Baum->Druecke.size(), 4u);
  const bool erwartet[4][2] = {{false, false}, {true, false}, {false, true}, {false, false}};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(f.Baum->Druecke[i].Zeile, f.Zeile.get());
    EXPECT_EQ(f.Baum->Druecke[i].Aufklapper, erwartet[i][0]) << i;
    EXPECT_EQ(f.Baum->Druecke[i].Kaestchen, erwartet[i][1]) << i;
  }
  RoutedEventArgs fokus(UIElement::GotFocusEvent);
  f.Zeile->RaiseEvent(fokus);
  EXPECT_EQ(f.Baum->Fokusse, std::vector<TreeViewItem*>{f.Zeile.get()});
  EXPECT_EQ(f.Baum->Baumfokus, 0);
  RoutedEventArgs baumfokus(UIElement::GotFocusEvent);
  f.Baum->RaiseEvent(baumfokus);
  EXPECT_EQ(f.Baum->Baumfokus, 1);
  KeyEventArgs taste(UIElement::KeyDownEvent);
  taste.SetKey(Key::Down);
  f.Zeile->RaiseEvent(taste);
  EXPECT_EQ(f.Baum->Tasten, 1);
  f.Baum->Ziehstart().Scharf({1, 1});
  PointerEventArgs los(UIElement::PreviewPointerReleasedEvent);
  f.Baum->RaiseEvent(los);
  EXPECT_FALSE(f.Baum->Ziehstart().Scharf());
  EXPECT_EQ(f.Baum->Losgelassen, 1);

  // A row outside a tree takes no press.
  auto allein = FrameworkElement::Neu<TreeViewItem>();
  EXPECT_EQ(allein->Baum(), nullptr);
  EXPECT_FALSE(f.Druck(*allein, ZeigerTasten::Links));
}

TEST(TreeViewItem, TeilbauerOhnePflichtteile) {
  auto zeile = FrameworkElement::Neu<TreeViewItem>();
  VorlagenKontext k(*zeile);
  EXPECT_THROW(TreeViewItem::Zeile(nullptr, FrameworkElement::Neu<Border>(), {}), basis::ArgumentNullFehler);
  try {
    TreeViewItem::Zeile(&k, nullptr, {});
    ADD_FAILURE();
  } catch (const basis::ArgumentNullFehler& e) {
    EXPECT_EQ(e.Parameter(), "zeichen");
  }
  try {
    TreeViewItem::Kaestchen(&k, nullptr);
    ADD_FAILURE();
  } catch (const basis::ArgumentNullFehler& e) {
    EXPECT_EQ(e.Parameter(), "anzeige");
  }
}

}  // namespace
}  // namespace varnek::ui
