/*
 * Checks the list box through real layout passes, mostly with events raised straight on the box or
 * its rows. The Liste fixture builds a box of numbered items with fixed row heights, so page sizes
 * and visible rows follow from simple division. Its helpers raise one event and report whether it
 * was handled; tests then read the model, the focus and the tab stops. The access-key test uses a
 * host window instead, because the key must travel from another control.
 */
#include "ui/controls/base/ListBox.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ui/controls/base/Button.h"
#include "ui/controls/base/ScrollViewer.h"
#include "ui/controls/base/VirtualizingStackPanel.h"
#include "ui/controls/base/testhilfe/Meldesenke.h"
#include "ui/controls/fenster/Zugriffstaste.h"
#include "ui/controls/fenster/testhilfe/Hostfenster.h"
#include "ui/core/EingabeVerwaltung.h"
#include "ui/core/Fensterwurzel.h"

namespace varnek::ui {
namespace {

constexpr ModifierKeys Keine = ModifierKeys::None, Strg = ModifierKeys::Control, Umschalt = ModifierKeys::Shift;

// A clipboard in memory, so a test can read back what Kopiere wrote.
struct Ablage : IZwischenablage {
  std::u16string Text;
  std::optional<std::u16string> LeseText() override { return Text; }
  bool SchreibeText(const std::u16string& t) override {
    Text = t;
    return true;
  }
};

// A list box of numbered items in a window of 200 × 200, rows of a fixed height.
struct Liste {
  std::shared_ptr<ListBox> Box = FrameworkElement::Neu<ListBox>();
  std::shared_ptr<Fensterwurzel> Wurzel;
  std::unique_ptr<EingabeVerwaltung> Verwaltung;
  std::shared_ptr<Ablage> Zwischenablage = std::make_shared<Ablage>();

  // Rounding is off here and on the root, so that fractional heights, down to the 1e-9 rows of
  // PageSizes, reach the page calculation unrounded.
  explicit Liste(int n, SelectionMode modus = SelectionMode::Single, double zeile = 20) {
    Box->SetUseLayoutRounding(false);
    Box->SetItemsPanel(std::make_shared<ItemsPanelTemplate>([zeile] {
      auto p = std::make_shared<VirtualizingStackPanel>();
      p->SetZeilenhoehe(zeile);
      return std::static_pointer_cast<Panel>(p);
    }));
    std::vector<Objekt> elemente;
    // Each item is its own index, so a list of selected values reads as a list of rows.
    for (int i = 0; i < n; ++i) elemente.emplace_back(i);
    Box->SetItemsSource(std::make_shared<BeobachtbareListe>(std::move(elemente)));
    Box->SetSelectionMode(modus);
    Wurzel = std::make_shared<Fensterwurzel>(Box);
    Wurzel->SetUseLayoutRounding(false);
    Verwaltung = std::make_unique<EingabeVerwaltung>(Wurzel.get());
    Verwaltung->SetzeZwischenablage(Zwischenablage);
    Lege();
  }
  void Lege() { LayoutManager::Aktualisiere(Wurzel.get(), {200, 200}); }
  // Raises the key on the box itself, whichever element has the focus. The layout pass afterwards
  // realises the target row and serves a waiting focus, so callers can check both at once.
  bool Taste(Key k, ModifierKeys m = Keine) {
    KeyEventArgs e(UIElement::KeyDownEvent);
    e.SetKey(k);
    e.SetModifikatoren(m);
    Box->RaiseEvent(e);
    Lege();
    return e.Handled();
  }
  // Null for a row that isn't realised; some tests rely on that to show that a row is out of view.
  ListBoxItem* Zeile(int i) const { return dynamic_cast<ListBoxItem*>(Box->Generator().ContainerFromIndex(i)); }
  // Needs a realised row, as the result of Zeile is used unchecked. Only the pressed event is
  // raised, not its preview, so ZiehDruck doesn't run and no drag is armed.
  bool Druck(int i, ModifierKeys m = Keine, ZeigerTasten t = ZeigerTasten::Links) {
    PointerEventArgs e(UIElement::PointerPressedEvent);
    e.SetGeaenderteTaste(t);
    e.SetModifikatoren(m);
    Zeile(i)->RaiseEvent(e);
    return e.Handled();
  }
  // Raises the preview event, since that is the one ZiehLos is registered for.
  void Los() {
    PointerEventArgs e(UIElement::PreviewPointerReleasedEvent);
    e.SetGeaenderteTaste(ZeigerTasten::Links);
    Box->RaiseEvent(e);
  }
  // In selection order, not list order: presses on 7, 2 and 11 come back that way round.
  std::vector<int> Gewaehlt() {
    Box->Modell().Verdichte();
    std::vector<int> v;
    for (const Objekt& o : Box->Modell().Gewaehlte()) v.push_back(static_cast<int>(o.Zahl()));
    return v;
  }
};

TEST(ListBox, Keys) {
  struct Fall {
    const char* name;
    SelectionMode modus;
    int start;
    Key taste;
    ModifierKeys mod;
    bool behandelt;
    int aktuell;
    std::vector<int> gewaehlt;
  };
  const auto S = SelectionMode::Single, M = SelectionMode::Multiple, E = SelectionMode::Extended;
  const Fall faelle[] = {
      {"down", S, 3, Key::Down, Keine, true, 4, {4}},
      {"down on the last keeps it", S, 99, Key::Down, Keine, true, 99, {99}},
      {"up at the top", S, 0, Key::Up, Keine, true, 0, {0}},
      {"page down: 10 rows in view move by 9", S, 3, Key::PageDown, Keine, true, 12, {12}},
      {"page up clamps at 0", S, 5, Key::PageUp, Keine, true, 0, {0}},
      {"end", S, 3, Key::End, Keine, true, 99, {99}},
      {"home", S, 50, Key::Home, Keine, true, 0, {0}},
      {"left is not handled", S, 3, Key::Left, Keine, false, 3, {3}},
      {"shift+space is not handled", E, 3, Key::Space, Umschalt, false, 3, {3}},
      {"control+space toggles in extended", E, 3, Key::Space, Strg, true, 3, {}},
      {"space in multiple toggles", M, 3, Key::Space, Keine, true, 3, {}},
      {"shift+down in extended spans from the anchor", E, 3, Key::Down, Umschalt, true, 4, {3, 4}},
      {"control+down moves only the current item", E, 3, Key::Down, Strg, true, 4, {3}},
      {"down in multiple keeps the selection", M, 3, Key::Down, Keine, true, 4, {3}},
      {"control+a selects all in extended", E, 3, Key::A, Strg, true, 3, {}},
      {"control+a is not handled in single", S, 3, Key::A, Strg, false, 3, {3}},
      {"a alone does nothing", M, 3, Key::A, Keine, false, 3, {3}},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    Liste l(100, f.modus);
    // Goes through the model, so the start row needs no container (99 is far out of view). It sets
    // the current item, the selection and the anchor that Shift+Down spans from.
    l.Box->Modell().Klicke(f.start, Keine);
    EXPECT_EQ(l.Taste(f.taste, f.mod), f.behandelt);
    EXPECT_EQ(l.Box->Modell().Aktuell(), f.aktuell);
    // The table leaves the selection empty for Control+A, so this case checks the count of 100
    // instead.
    if (f.taste == Key::A && f.behandelt)
      EXPECT_EQ(l.Gewaehlt().size(), 100u);
    else
      EXPECT_EQ(l.Gewaehlt(), f.gewaehlt);
  }
}

TEST(ListBox, PageSizes) {
  struct Fall {
    double zeile;
    int seite;
  };
  // 200 px in view; a quotient of 2^31 or more is capped, so the sum needs 64 bits.
  const Fall faelle[] = {{20, 9}, {200, 1}, {150, 1}, {1e-9, ListBox::GroessteSeite}};
  // The quotients are 10, 1, about 1.33 and 2e11. The middle two would come to 0 after taking off
  // a row and are raised to 1; the last exceeds 2^31 and meets the cap.
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.zeile);
    Liste l(100, SelectionMode::Single, f.zeile);
    EXPECT_EQ(l.Box->Seite(), f.seite);
  }
  Liste winzig(100, SelectionMode::Single, 1e-9);
  // 5 + 2,147,483,646 is 2,147,483,651, just past the 32-bit maximum; in 64 bits it clamps to 99.
  // Page Up then goes far below zero and clamps to 0.
  winzig.Box->Modell().Klicke(5, Keine);
  winzig.Taste(Key::PageDown);
  EXPECT_EQ(winzig.Box->Modell().Aktuell(), 99);
  winzig.Taste(Key::PageUp);
  EXPECT_EQ(winzig.Box->Modell().Aktuell(), 0);
}

TEST(ListBox, FocusAndTabStop) {
  // With no items there is no row to carry the tab stop, so the box keeps it, and keys stay
  // unhandled.
  Liste leer(0);
  EXPECT_TRUE(leer.Box->IsTabStop());
  EXPECT_FALSE(leer.Taste(Key::Down));

  Liste l(1000);
  l.Box->Modell().Klicke(2, Keine);
  // TabHalte runs during arrange, so the tab stops are read only after a layout pass.
  l.Lege();
  // Counts over the realised rows only; the host holds no others.
  auto tabstopps = [&] {
    int n = 0;
    Panel* host = l.Box->ElementHost();
    for (std::int32_t i = 0; i < host->KinderZahl(); ++i)
      if (auto* z = dynamic_cast<ListBoxItem*>(host->GetVisualChild(i)); z && z->IsTabStop()) ++n;
    return n;
  };
  EXPECT_EQ(tabstopps(), 1);
  EXPECT_TRUE(l.Zeile(2)->IsTabStop());
  EXPECT_FALSE(l.Box->IsTabStop());
  // End: the last row is brought into view, realised and then focused.
  l.Taste(Key::End);
  ASSERT_NE(l.Zeile(999), nullptr);
  EXPECT_TRUE(l.Zeile(999)->HatTastaturfokus());
  // -1 shows that the waiting focus was served and not left for a later pass.
  EXPECT_EQ(l.Box->AusstehenderFokus(), -1);
  EXPECT_EQ(tabstopps(), 1);
  EXPECT_EQ(l.Box->SelectedIndex(), 999);
}

// Alt+L typed in the window while a button has the focus: the list box takes it and hands it
// on to the current row, which is realised and brought into view first; the selection stays,
// and the keys that follow reach the list through that row.
TEST(ListBox, AccessKeyFocusesTheCurrentRow) {
  auto knopf = FrameworkElement::Neu<Button>();
  auto box = FrameworkElement::Neu<ListBox>();
  box->SetHeight(200);
  box->SetItemsPanel(std::make_shared<ItemsPanelTemplate>([] {
    auto p = std::make_shared<VirtualizingStackPanel>();
    p->SetZeilenhoehe(20);
    return std::static_pointer_cast<Panel>(p);
  }));
  std::vector<Objekt> elemente;
  for (int i = 0; i < 1000; ++i) elemente.emplace_back(i);
  box->SetItemsSource(std::make_shared<BeobachtbareListe>(std::move(elemente)));
  box->SetSelectionMode(SelectionMode::Extended);
  Zugriffstaste::SetTaste(box.get(), u"Alt+L");
  test::Hostfenster f({knopf, box});
  f.Zeige();
  // The focus must start outside the list, so that the chord really moves it there and triggers
  // the hand-over.
  ASSERT_TRUE(knopf->Focus());
  box->Modell().Klicke(600, Keine);
  f.Lege();
  auto zeile = [&](int i) { return dynamic_cast<ListBoxItem*>(box->Generator().ContainerFromIndex(i)); };
  // Row 600 starts at 12,000 px while the box shows 200, so it has no container yet. Without this
  // check the test could pass with no waiting focus involved.
  ASSERT_EQ(zeile(600), nullptr);

  EXPECT_TRUE(f.Tippe(Key::L, ModifierKeys::Alt));
  f.Lege();
  ASSERT_NE(zeile(600), nullptr);
  EXPECT_TRUE(zeile(600)->HatTastaturfokus());
  EXPECT_EQ(box->AusstehenderFokus(), -1);
  EXPECT_EQ(box->SelectedIndex(), 600);
  // The hand-over moves focus only; the one selected item is still the one clicked in the model.
  EXPECT_EQ(box->Modell().Zahl(), 1u);

  // Sent through the window, not to the box, so it arrives only if row 601's predecessor really
  // holds the focus. Shift extends from the anchor 600 to 601, hence two items.
  EXPECT_TRUE(f.Tippe(Key::Down, Umschalt));
  f.Lege();
  ASSERT_NE(zeile(601), nullptr);
  EXPECT_TRUE(zeile(601)->HatTastaturfokus());
  EXPECT_EQ(box->Modell().Zahl(), 2u);
  // Without Alt the letter is no chord: the list keeps the focus and nothing changes.
  EXPECT_FALSE(f.Tippe(Key::L));
  EXPECT_TRUE(zeile(601)->HatTastaturfokus());
}

TEST(ListBox, Pointer) {
  {
    SCOPED_TRACE("clicks with shift and control");
    Liste l(20, SelectionMode::Extended);
    EXPECT_TRUE(l.Druck(2));
    // Shift spans 2 to 5 from the anchor, then Control adds 8 without dropping the rest.
    // SelectedIndex stays at 2, the first one selected.
    l.Druck(5, Umschalt);
    l.Druck(8, Strg);
    EXPECT_EQ(l.Gewaehlt(), (std::vector<int>{2, 3, 4, 5, 8}));
    EXPECT_EQ(l.Box->SelectedIndex(), 2);
  }
  {
    SCOPED_TRACE("right button: a selected row keeps the selection, another is selected alone");
    Liste l(20, SelectionMode::Extended);
    l.Druck(2);
    l.Druck(4, Umschalt);
    // False because Gedrueckt marks only left presses as handled. Control is held to show that a
    // right press doesn't toggle a selected row.
    EXPECT_FALSE(l.Druck(3, Strg, ZeigerTasten::Rechts));
    EXPECT_EQ(l.Gewaehlt(), (std::vector<int>{2, 3, 4}));
    EXPECT_EQ(l.Box->Modell().Aktuell(), 3);
    // Control would add row 7 to the selection; the right button drops the modifier, so 7 replaces
    // it.
    l.Druck(7, Strg, ZeigerTasten::Rechts);
    EXPECT_EQ(l.Gewaehlt(), (std::vector<int>{7}));
    // The middle button is turned away before it reaches Geklickt, so the selection can't change.
    EXPECT_FALSE(l.Druck(1, Keine, ZeigerTasten::Mitte));
    EXPECT_EQ(l.Gewaehlt(), (std::vector<int>{7}));
  }
  {
    SCOPED_TRACE("reorderable: a press on a selected row waits for the release");
    Liste l(20, SelectionMode::Extended);
    l.Box->SetCanReorderItems(true);
    EXPECT_TRUE(l.Box->AllowDrop());
    l.Druck(2);
    l.Druck(4, Umschalt);
    // A plain press on a row already selected: the index waits and all three rows stay selected,
    // ready to be dragged. The release then runs the click and leaves row 3 alone.
    l.Druck(3);
    EXPECT_EQ(l.Gewaehlt(), (std::vector<int>{2, 3, 4}));
    EXPECT_EQ(l.Box->AufgeschobenerKlick(), 3);
    l.Los();
    EXPECT_EQ(l.Gewaehlt(), (std::vector<int>{3}));
    EXPECT_EQ(l.Box->AufgeschobenerKlick(), -1);
  }
}

TEST(ListBox, CopyInSelectionOrder) {
  Liste l(20, SelectionMode::Multiple);
  EXPECT_FALSE(Listenmenue::Gewaehlt(*l.Box));
  // With nothing selected, Kopiere returns before it touches the clipboard.
  Listenmenue::Kopiere(l.Box.get());
  EXPECT_EQ(l.Zwischenablage->Text, u"");
  for (int i : {7, 2, 11}) l.Druck(i);
  // The name is set on the row, not the item, so the copied text shows that a realised row's name
  // goes before the item's own text.
  l.Zeile(2)->Automation().Setze(AutomationFeld::Name, std::u16string(u"zwei"));
  EXPECT_TRUE(Listenmenue::Gewaehlt(*l.Box));
  EXPECT_TRUE(Listenmenue::Mehrfach(*l.Box));
  Listenmenue::Kopiere(l.Box.get());
  EXPECT_EQ(l.Zwischenablage->Text, u"7\r\nzwei\r\n11");
  l.Box->SetSelectionMode(SelectionMode::Single);
  EXPECT_FALSE(Listenmenue::Mehrfach(*l.Box));
  // A row is no list box, so the cast fails and the text is empty.
  EXPECT_EQ(Listenmenue::Text(l.Zeile(0)), u"");
}

TEST(ListBox, RowsAndRefusals) {
  Liste l(3);
  ListBoxItem* z = l.Zeile(1);
  ASSERT_NE(z, nullptr);
  EXPECT_EQ(z->Content(), Objekt(1));
  EXPECT_EQ(z->Automation().Rolle(), AutomationRolle::Listeneintrag);
  EXPECT_EQ(l.Box->Automation().Rolle(), AutomationRolle::Liste);
  l.Druck(1);
  EXPECT_TRUE(z->IsSelected());
  // The flag is set by the row's own subscription to IsSelected, not by the list box.
  EXPECT_TRUE(Hat(z->Automation().Zustand(), AutomationZustand::Ausgewaehlt));
  EXPECT_NE(l.Box->GetTemplateChild<ScrollViewer>(u"PART_ScrollViewer", true), nullptr);
  // The property's check accepts values up to 2, so 3 is refused and the mode stays what it was.
  EXPECT_THROW(l.Box->SetSelectionMode(static_cast<SelectionMode>(3)), std::exception);
  EXPECT_EQ(l.Box->SelectionMode(), SelectionMode::Single);
  EXPECT_THROW(ListBox::Rahmen(*l.Box, nullptr), basis::ArgumentNullFehler);
}

}  // namespace
}  // namespace varnek::ui
