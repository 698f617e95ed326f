/*
 * Checks the drag threshold, the placing of items with its rollback, the data round trip and drops
 * on a live list box. Probeliste can fail at a chosen insert, which drives Lege into its undo
 * path. Fenster lays out a list box with rows 20 high and raises drag events on it directly, so a
 * y value picks the row.
 */
#include "ui/controls/base/Listenziehen.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "ui/controls/base/ListBox.h"
#include "ui/controls/base/VirtualizingStackPanel.h"
#include "ui/controls/base/testhilfe/Meldesenke.h"
#include "ui/core/EingabeVerwaltung.h"
#include "ui/core/Fensterwurzel.h"

namespace varnek::ui {
namespace {

// A plain list whose Insert fails at the call numbered FehlerBei (from 1).
struct Probeliste : IIndexQuelle {
  std::vector<Objekt> V;
  int FehlerBei = 0;
  int Einfuegungen = 0;
  std::int32_t Count() const override { return static_cast<std::int32_t>(V.size()); }
  Objekt Element(std::int32_t i) const override { return V.at(static_cast<std::size_t>(i)); }
  std::int32_t IndexOf(const Objekt& o) const override {
    for (std::size_t i = 0; i < V.size(); ++i)
      if (V[i] == o) return static_cast<std::int32_t>(i);
    return -1;
  }
  bool IsReadOnly() const override { return false; }
  bool IsFixedSize() const override { return false; }
  void Insert(std::int32_t i, Objekt o) override {
    // Counts before it throws, and throws before V changes. A failed call thus leaves the list as
    // it was, and as the counter has then reached FehlerBei, the later inserts of a rollback
    // succeed. With 0 no call fails.
    if (++Einfuegungen == FehlerBei) throw std::runtime_error("voll");
    V.insert(V.begin() + i, std::move(o));
  }
  void RemoveAt(std::int32_t i) override { V.erase(V.begin() + i); }
};

std::vector<std::u16string> Texte(const Probeliste& l) {
  std::vector<std::u16string> t;
  for (const Objekt& o : l.V) t.push_back(o.Textform());
  return t;
}

std::shared_ptr<Probeliste> Liste(std::initializer_list<const char16_t*> t) {
  auto l = std::make_shared<Probeliste>();
  // Each text gets its own allocation, so two equal texts in one list have different identities.
  for (const char16_t* s : t) l->V.emplace_back(s);
  return l;
}

TEST(Listenziehen, Threshold) {
  Ziehbeginn z;
  EXPECT_FALSE(z.Ueberschritten({10, 10}));
  z.Scharf({10, 10});
  EXPECT_FALSE(z.Ueberschritten({13, 7}));
  // Exactly 4 in x is enough, as only less than 4 is held back. This hit disarms the state, so the
  // far point after it answers false.
  EXPECT_TRUE(z.Ueberschritten({14, 10}));
  EXPECT_FALSE(z.Ueberschritten({20, 20}));
  z.Scharf({10, 10});
  EXPECT_TRUE(z.Ueberschritten({10, 6}));
}

TEST(Listenziehen, Placing) {
  {
    SCOPED_TRACE("within one list: index 1 to the gap before 4 lands at 3");
    auto l = Liste({u"a", u"b", u"c", u"d", u"e"});
    ListenEintraege e(nullptr, {l->V[1]}, {l});
    EXPECT_TRUE(Listenziehen::Lege(*l, 4, e, true));
    EXPECT_EQ(Texte(*l), (std::vector<std::u16string>{u"a", u"c", u"d", u"b", u"e"}));
  }
  {
    SCOPED_TRACE("equal items: the dragged instance moves");
    auto l = Liste({u"x", u"y", u"x"});
    // The copy shares the text's address, so Stelle finds it at 2, where IndexOf would answer 0.
    // Position 2 is not before the gap, so the target index stays 0.
    const Objekt zweites = l->V[2];
    ListenEintraege e(nullptr, {zweites}, {l});
    EXPECT_TRUE(Listenziehen::Lege(*l, 0, e, true));
    EXPECT_EQ(l->V[0].Identitaet(), zweites.Identitaet());
  }
  {
    SCOPED_TRACE("copying into another list at a clamped index");
    auto a = Liste({u"a", u"b"});
    auto b = Liste({u"z"});
    ListenEintraege e(nullptr, {a->V[0], a->V[1]}, {a, a});
    // 40 is clamped to the count 1, so a goes to 1 and b to 2, behind z. Copying takes nothing out
    // of the source.
    EXPECT_TRUE(Listenziehen::Lege(*b, 40, e, false));
    EXPECT_EQ(Texte(*b), (std::vector<std::u16string>{u"z", u"a", u"b"}));
    EXPECT_EQ(a->V.size(), 2u);
  }
  {
    SCOPED_TRACE("a target failing at its second insert: both lists as before, false");
    test::Meldesenke senke;
    auto a = Liste({u"a", u"b", u"c"});
    auto b = Liste({u"z"});
    // Item a leaves index 0, and c then leaves index 1 of the shortened list. The first insert
    // puts a at 1 of the target, the second throws; the rollback removes that a, then puts c back
    // at 1 and a at 0.
    b->FehlerBei = 2;
    ListenEintraege e(nullptr, {a->V[0], a->V[2]}, {a, a});
    EXPECT_FALSE(Listenziehen::Lege(*b, 1, e, true));
    EXPECT_EQ(Texte(*a), (std::vector<std::u16string>{u"a", u"b", u"c"}));
    EXPECT_EQ(Texte(*b), (std::vector<std::u16string>{u"z"}));
    EXPECT_EQ(senke.Meldungen, std::vector<std::string>{"voll"});
  }
  {
    SCOPED_TRACE("not handled: restored and raised");
    test::Meldesenke senke(false);
    auto a = Liste({u"a", u"b"});
    // Source and target are one list here: the insert is call 1 and fails, the rollback's insert
    // is call 2 and brings a back to index 0.
    a->FehlerBei = 1;
    ListenEintraege e(nullptr, {a->V[0]}, {a});
    EXPECT_THROW(Listenziehen::Lege(*a, 2, e, true), std::runtime_error);
    EXPECT_EQ(Texte(*a), (std::vector<std::u16string>{u"a", u"b"}));
  }
}

TEST(Listenziehen, Data) {
  // No origin lists are given, so the constructor fills in three null ones. The empty object gives
  // an empty line between the two others.
  auto e = std::make_shared<ListenEintraege>(nullptr, std::vector<Objekt>{Objekt(u"eins"), Objekt(), Objekt(3)},
                                             std::vector<std::shared_ptr<IIndexQuelle>>{});
  auto d = Listenziehen::Daten(e, std::nullopt);
  EXPECT_EQ(d->GetText(), u"eins\r\n\r\n3");
  DragEventArgs mit(UIElement::DropEvent, d, DragDropEffects::Copy, DragDropEffects::Copy, {}, ModifierKeys::None);
  EXPECT_EQ(Listenziehen::Eintraege(mit), e);
  auto fremd = std::make_shared<DataObject>();
  fremd->SetText(u"von draussen");
  DragEventArgs ohne(UIElement::DropEvent, fremd, DragDropEffects::Copy, DragDropEffects::Copy, {}, ModifierKeys::None);
  EXPECT_EQ(Listenziehen::Eintraege(ohne), nullptr);
  EXPECT_FALSE(d->HatSystemformat() && !d->GetText());
}

// Two list boxes of rows 20 high in one window.
struct Fenster {
  std::shared_ptr<ListBox> Box = FrameworkElement::Neu<ListBox>();
  std::shared_ptr<Fensterwurzel> Wurzel;
  // Built on a raw pointer to the root, so it is declared after Wurzel and destroyed before it.
  std::unique_ptr<EingabeVerwaltung> Verwaltung;
  explicit Fenster(std::shared_ptr<Elementquelle> quelle) {
    Box->SetUseLayoutRounding(false);
    Box->SetItemsPanel(std::make_shared<ItemsPanelTemplate>([] {
      auto p = std::make_shared<VirtualizingStackPanel>();
      // The fixed height carries the arithmetic of the cases below: row n spans 20n to 20n + 20.
      p->SetZeilenhoehe(20);
      return std::static_pointer_cast<Panel>(p);
    }));
    if (quelle) Box->SetItemsSource(std::move(quelle));
    Wurzel = std::make_shared<Fensterwurzel>(Box);
    Wurzel->SetUseLayoutRounding(false);
    Verwaltung = std::make_unique<EingabeVerwaltung>(Wurzel.get());
    LayoutManager::Aktualisiere(Wurzel.get(), {200, 200});
  }
  DragEventArgs Ziehe(const RoutedEvent* ereignis, const std::shared_ptr<DataObject>& d, double y,
                      DragDropEffects vorschlag = DragDropEffects::Copy) {
    DragEventArgs e(ereignis, d, DragDropEffects::Copy | DragDropEffects::Move, vorschlag, {50, y}, ModifierKeys::None);
    Box->RaiseEvent(e);
    return e;
  }
};

TEST(Listenziehen, DropsOnAListBox) {
  auto quelle =
      std::make_shared<BeobachtbareListe>(std::vector<Objekt>{Objekt(u"a"), Objekt(u"b"), Objekt(u"c"), Objekt(u"d")});
  Fenster f(quelle);
  f.Box->SetCanReorderItems(true);
  auto e = std::make_shared<ListenEintraege>(f.Box.get(), std::vector<Objekt>{quelle->Element(0)},
                                             std::vector<std::shared_ptr<IIndexQuelle>>{quelle});
  const auto d = Listenziehen::Daten(e, std::nullopt);
  {
    SCOPED_TRACE("over the second half of row 1: the gap before row 2, the marker there");
    // Row 1 spans 20 to 40 with its middle at 30, so 35 points to the gap before row 2. The
    // proposed effect is Copy, yet Move is expected within the same box.
    DragEventArgs ueber = f.Ziehe(UIElement::DragOverEvent, d, 35);
    EXPECT_TRUE(ueber.Handled());
    EXPECT_EQ(ueber.Effects(), DragDropEffects::Move);
    EXPECT_TRUE(f.Box->Marke().Offen());
    EXPECT_DOUBLE_EQ(f.Box->Marke().Eintrag()->Position().Y, 39);
    EXPECT_EQ(f.Box->Einfuegestelle(ueber).Index, 2);
  }
  {
    SCOPED_TRACE("dropped there: moved, selected alone, marker hidden");
    DragEventArgs ab = f.Ziehe(UIElement::DropEvent, d, 35);
    EXPECT_TRUE(ab.Handled());
    EXPECT_EQ(ab.Effects(), DragDropEffects::Move);
    // Taking a from 0 shifts the gap from 2 to 1, so the order becomes b a c d.
    EXPECT_EQ(quelle->Element(1), Objekt(u"a"));
    EXPECT_EQ(f.Box->SelectedIndex(), 1);
    EXPECT_FALSE(f.Box->Marke().Offen());
  }
  {
    SCOPED_TRACE("below the last row: appended; foreign text refused");
    // Four rows end at 80, so 150 is past them all and the index is the count.
    DragEventArgs unten = f.Ziehe(UIElement::DragOverEvent, d, 150);
    EXPECT_EQ(f.Box->Einfuegestelle(unten).Index, 4);
    auto fremd = std::make_shared<DataObject>();
    fremd->SetText(u"x");
    DragEventArgs nein = f.Ziehe(UIElement::DragOverEvent, fremd, 30);
    EXPECT_EQ(nein.Effects(), DragDropEffects::None);
    EXPECT_FALSE(nein.Handled());
  }
  {
    SCOPED_TRACE("a read-only source is no target; local items are");
    struct Nurlesen : BeobachtbareListe {
      bool IsReadOnly() const override { return true; }
    };
    Fenster nur(std::make_shared<Nurlesen>());
    EXPECT_EQ(Listenziehen::Veraenderbar(*nur.Box), nullptr);
    EXPECT_EQ(nur.Ziehe(UIElement::DragOverEvent, d, 10).Effects(), DragDropEffects::None);
    // With no source set, the box's own items are the target. The entries come from the other box,
    // and the proposed Copy stands.
    Fenster leer(nullptr);
    EXPECT_EQ(Listenziehen::Veraenderbar(*leer.Box), leer.Box->ItemsQuelle());
    DragEventArgs ab = leer.Ziehe(UIElement::DropEvent, d, 10);
    EXPECT_EQ(ab.Effects(), DragDropEffects::Copy);
    EXPECT_EQ(leer.Box->Items().Count(), 1);
  }
}

}  // namespace
}  // namespace varnek::ui
