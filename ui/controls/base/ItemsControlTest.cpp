/*
 * Checks how an items control keeps its containers in step with its items, mostly by laying out a
 * control, changing the list and comparing the host's children before and after. Layout has to
 * come first, because it builds the template and with it the items host that the helpers read.
 * Container identity is compared by raw pointer, so a kept container can be told from a rebuilt
 * one. Further tests cover the cap, changes during preparation, host replacement, virtualising,
 * refusals with their messages, and the header.
 */
#include "ui/controls/base/ItemsControl.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "basis/Fehler.h"
#include "ui/controls/base/Border.h"
#include "ui/controls/base/ContentPresenter.h"
#include "ui/controls/base/ControlTemplate.h"
#include "ui/controls/base/StackPanel.h"
#include "ui/controls/base/VirtualizingStackPanel.h"
#include "ui/controls/base/testhilfe/Feste.h"
#include "ui/controls/base/testhilfe/Meldesenke.h"

namespace varnek::ui {
namespace {

// Each value equals its index, so a test can tell from a container's content which row it belongs
// to. Zahlen(5) gives 0, 1, 2, 3, 4.
std::vector<Objekt> Zahlen(int n) {
  std::vector<Objekt> v;
  v.reserve(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) v.emplace_back(i);
  return v;
}

// Returns the host's children in panel order, or an empty vector while there is no host. The
// pointers own nothing: they may be compared after a change, but reading through one needs the
// container to be alive still.
std::vector<UIElement*> Kinder(const ItemsControl& c) {
  std::vector<UIElement*> k;
  if (Panel* p = c.ElementHost())
    for (std::int32_t i = 0; i < p->Children().Count(); ++i) k.push_back(p->Children()[i]);
  return k;
}

// The cast is to a reference, so a container that is not a ContentPresenter throws std::bad_cast
// and fails the test instead of yielding a null content.
Objekt Inhalt(UIElement* container) { return dynamic_cast<ContentPresenter&>(*container).Content(); }

TEST(ItemsControl, ContainersFollowTheChanges) {
  auto c = FrameworkElement::Neu<ItemsControl>();
  auto liste = std::make_shared<BeobachtbareListe>(Zahlen(5));
  c->SetItemsSource(liste);
  test::Lege(*c, {200, 200});
  ASSERT_NE(dynamic_cast<StackPanel*>(c->ElementHost()), nullptr);
  std::vector<UIElement*> vorher = Kinder(*c);
  ASSERT_EQ(vorher.size(), 5u);
  EXPECT_EQ(Inhalt(vorher[3]), Objekt(3));
  EXPECT_EQ(c->Generator().ItemFromContainer(vorher[3]), Objekt(3));
  EXPECT_EQ(c->Generator().IndexFromContainer(vorher[3]), 3);
  EXPECT_EQ(ItemsControl::ItemsControlFromItemContainer(vorher[3]), c.get());

  {
    SCOPED_TRACE("an Add at 2 inserts one container and leaves the others");
    liste->Insert(2, 99);
    std::vector<UIElement*> nach = Kinder(*c);
    ASSERT_EQ(nach.size(), 6u);
    EXPECT_EQ(Inhalt(nach[2]), Objekt(99));
    // Once the new entry is taken out, the five old pointers must remain in their old order; a
    // full rebuild would show other containers here.
    nach.erase(nach.begin() + 2);
    EXPECT_EQ(nach, vorher);
  }
  {
    SCOPED_TRACE("a Move moves the existing container");
    UIElement* erstes = Kinder(*c)[0];
    // The list holds 0, 1, 99, 2, 3, 4 at this point and 1, 99, 2, 3, 0, 4 afterwards, so the
    // container of item 0 has to turn up at index 4.
    liste->Move(0, 4);
    EXPECT_EQ(Kinder(*c)[4], erstes);
    EXPECT_EQ(Inhalt(erstes), Objekt(0));
  }
  {
    SCOPED_TRACE("a Remove clears its container");
    // The shared pointer keeps the container at index 1, that of item 99, alive past its removal;
    // without it the content check below could read a destroyed object.
    VisualStand stand = c->ElementHost()->NimmKinderStand();
    const std::shared_ptr<Visual> weg = stand.Feld->Plaetze[1];
    stand.Dispose();
    liste->RemoveAt(1);
    EXPECT_EQ(Kinder(*c).size(), 5u);
    EXPECT_TRUE(Inhalt(static_cast<UIElement*>(weg.get())).IstNull());
  }
  {
    SCOPED_TRACE("a malformed record rebuilds all");
    const std::vector<UIElement*> alt = Kinder(*c);
    NotifyCollectionChangedEventArgs falsch = NotifyCollectionChangedEventArgs::Ersetzt(1, 2, 0);
    falsch.OldItems = std::make_shared<const std::vector<Objekt>>(Zahlen(2));
    // The event is raised by hand and the list itself stays as it was. The containers must
    // therefore match the list afterwards, not what the record claims.
    liste->CollectionChanged().Ausloesen(liste.get(), falsch);
    const std::vector<UIElement*> neu = Kinder(*c);
    ASSERT_EQ(neu.size(), alt.size());
    for (std::size_t i = 0; i < neu.size(); ++i) EXPECT_EQ(Inhalt(neu[i]), liste->Element(static_cast<int>(i)));
  }
  {
    SCOPED_TRACE("an element without a parent is its own container");
    auto selbst = test::Fest(10, 10);
    liste->Add(selbst);
    EXPECT_EQ(Kinder(*c).back(), selbst.get());
    // An element that was never placed in this host has no item, and the answer is a null object,
    // not an error.
    EXPECT_TRUE(c->Generator().ItemFromContainer(test::Fest(1, 1).get()).IstNull());
  }
}

TEST(ItemsControl, CapOfAPlainPanel) {
  test::Meldesenke senke;
  auto c = FrameworkElement::Neu<ItemsControl>();
  // One item more than the cap: 100001 items, of which 100000 get a container.
  c->SetItemsSource(std::make_shared<BeobachtbareListe>(Zahlen(ItemsControl::Deckel + 1)));
  test::Lege(*c, {100, 100});
  EXPECT_EQ(c->ElementHost()->Children().Count(), ItemsControl::Deckel);
  // Fills the host a second time over the cap. The sink must still hold a single message, since
  // the control reports the cap once in its life.
  c->AlleNeu();
  EXPECT_EQ(senke.Meldungen,
            std::vector<std::string>{"100001 Elemente in einem nicht virtualisierenden Panel: gezeigt werden die "
                                     "ersten 100000. Für grosse Listen ein VirtualizingStackPanel als ItemsPanel "
                                     "nehmen."});
}

// Adds an item whenever a container is prepared, as long as Wuehlen is set.
class Unruhig : public ItemsControl {
public:
  bool Wuehlen = false;
  // Counts the preparations and also supplies the value of the next item added.
  int Bereitet = 0;

protected:
  void PrepareContainerForItemOverride(UIElement& container, const Objekt& element) override {
    ItemsControl::PrepareContainerForItemOverride(container, element);
    ++Bereitet;
    // Changes the items while the control is still following the previous change. Every new item
    // needs a container, whose preparation adds another item, so this never settles by itself.
    if (Wuehlen) Items().Add(Bereitet);
  }
};

TEST(ItemsControl, ItemsThatKeepChanging) {
  test::Meldesenke senke;
  auto c = FrameworkElement::Neu<Unruhig>();
  // The host must exist before the first Add, so that the container is prepared during that call,
  // while Wuehlen is set.
  test::Lege(*c, {100, 100});
  c->Wuehlen = true;
  c->Items().Add(0);
  c->Wuehlen = false;
  EXPECT_EQ(senke.Meldungen, std::vector<std::string>{"Die Elemente ändern sich bei jedem Nachführen der Container "
                                                      "erneut; der Rest entfällt."});
  // The flags are clear again: the next change is followed, every item gets its container.
  c->Items().Add(1);
  EXPECT_EQ(c->ElementHost()->Children().Count(), c->Items().Count());
  EXPECT_EQ(senke.Meldungen.size(), 1u);
}

TEST(ItemsControl, HostsAndTemplates) {
  auto c = FrameworkElement::Neu<ItemsControl>();
  for (int i = 0; i < 3; ++i) c->Items().Add(i);
  // Before the first layout there is no host, so the generator answers -1 and null.
  EXPECT_EQ(c->Generator().IndexFromContainer(test::Fest(1, 1).get()), -1);
  EXPECT_EQ(c->Generator().ContainerFromIndex(0), nullptr);
  test::Lege(*c, {100, 100});
  Panel* alt = c->ElementHost();
  ASSERT_NE(alt, nullptr);
  EXPECT_EQ(ItemsControl::GetItemsOwner(alt), c.get());
  VisualStand stand = alt->NimmKinderStand();
  // Holds the first container beyond the life of its host, so that its cleared content can be read
  // after the template has changed.
  const std::shared_ptr<Visual> gehalten = stand.Feld->Plaetze[0];
  stand.Dispose();
  auto* container = static_cast<UIElement*>(gehalten.get());

  // A template without the items host releases the old one.
  c->SetTemplate(ControlTemplate::Fuer<ItemsControl>(
      [](ItemsControl&, VorlagenKontext&) -> std::shared_ptr<FrameworkElement> { return std::make_shared<Border>(); }));
  test::Lege(*c, {100, 100});
  EXPECT_EQ(c->ElementHost(), nullptr);
  EXPECT_TRUE(Inhalt(container).IstNull());

  // A virtualising host realises the rows in view only, for any count.
  c->SetTemplate(nullptr);
  c->SetItemsPanel(std::make_shared<ItemsPanelTemplate>([] {
    auto p = std::make_shared<VirtualizingStackPanel>();
    p->SetZeilenhoehe(20);
    return std::static_pointer_cast<Panel>(p);
  }));
  // A source is refused while local items exist, so the three added above must go first.
  c->Items().Clear();
  // Ten times the cap: the limit applies to plain panels only, and a virtualising host accepts the
  // full count.
  c->SetItemsSource(std::make_shared<BeobachtbareListe>(Zahlen(1'000'000)));
  test::Lege(*c, {100, 100});
  auto* v = dynamic_cast<VirtualizingStackPanel*>(c->ElementHost());
  ASSERT_NE(v, nullptr);
  // A height of 100 with rows of 20 shows 5 rows; the bound of 40 leaves room for some rows beyond
  // the view without fixing their number.
  EXPECT_LT(v->KinderZahl(), 40);
  ASSERT_NE(c->Generator().ContainerFromIndex(0), nullptr);
  EXPECT_EQ(c->Generator().ContainerFromIndex(500), nullptr);
  // The scroll takes effect with the next layout, so the container of the last row is looked up
  // only after it.
  c->BringIndexIntoView(999'999);
  test::Lege(*c, {100, 100});
  UIElement* letzte = c->Generator().ContainerFromIndex(999'999);
  ASSERT_NE(letzte, nullptr);
  EXPECT_EQ(c->Generator().IndexFromContainer(letzte), 999'999);
  EXPECT_EQ(c->ElementDesContainers(*letzte), Objekt(999'999));
  EXPECT_LT(v->KinderZahl(), 40);
}

// Turns the outcome of a call into a string: "Argument " and the parameter's name for an argument
// error, the text of any other standard exception, or an empty string if nothing was thrown. The
// argument handler stands first because handlers are tried in order.
std::string Meldung(const std::function<void()>& f) {
  try {
    f();
  } catch (const basis::ArgumentFehler& e) {
    return "Argument " + e.Parameter();
  } catch (const std::exception& e) {
    return e.what();
  }
  return "";
}

class OhneContainer : public ItemsControl {
protected:
  std::shared_ptr<UIElement> GetContainerForItemOverride() override { return nullptr; }
};

TEST(ItemsControl, Refusals) {
  // The panel factory runs during layout, not when the template is set, so its errors surface from
  // Lege.
  auto mit = [](std::function<std::shared_ptr<Panel>()> f) {
    auto c = FrameworkElement::Neu<ItemsControl>();
    c->SetItemsPanel(std::make_shared<ItemsPanelTemplate>(std::move(f)));
    return Meldung([&] { test::Lege(*c, {10, 10}); });
  };
  EXPECT_EQ(mit([] { return nullptr; }), "Die Panel-Vorlage hat kein Panel geliefert.");
  EXPECT_EQ(mit([] {
              auto p = std::make_shared<StackPanel>();
              p->Children().Add(test::Fest(1, 1));
              return p;
            }),
            "Die Panel-Vorlage muss ein neues, leeres Panel liefern.");
  EXPECT_EQ(Meldung([] { ItemsPanelTemplate t(nullptr); }), "Argument baue");
  EXPECT_EQ(Meldung([] { ItemsControl::ElementPanel(nullptr); }), "Argument k");
  EXPECT_EQ(Meldung([] { ItemsControl::GetItemsOwner(nullptr); }), "Argument element");
  EXPECT_EQ(Meldung([] { ItemsControl::ItemsControlFromItemContainer(nullptr); }), "Argument container");
  auto b = FrameworkElement::Neu<Border>();
  // An element that hosts nothing gives null; only a null argument is an error.
  EXPECT_EQ(ItemsControl::GetItemsOwner(b.get()), nullptr);

  auto ohne = FrameworkElement::Neu<OhneContainer>();
  ohne->Items().Add(1);
  EXPECT_EQ(Meldung([&] {
              test::Lege(*ohne, {10, 10});
            }),
            "GetContainerForItemOverride hat keinen Container geliefert.");

  // ElementPanel in the template of another control.
  class Fremd : public Control {};
  auto f = std::make_shared<Fremd>();
  // The control being templated is a plain Control, so ElementPanel finds no items control to
  // build a host for and throws out of the layout.
  f->SetTemplate(ControlTemplate::Fuer<Control>([](Control&, VorlagenKontext& k) -> std::shared_ptr<FrameworkElement> {
    return ItemsControl::ElementPanel(&k);
  }));
  EXPECT_EQ(Meldung([&] { test::Lege(*f, {10, 10}); }), "ElementPanel gehört in die Vorlage eines ItemsControl.");
}

TEST(ItemsControl, HeaderNamesTheElement) {
  HeaderedItemsControl h;
  h.SetHeader(u"Dateien");
  EXPECT_EQ(h.Automation().Name(), u"Dateien");
  // A header that is not text leaves the name alone, so the earlier one stays.
  h.SetHeader(3);
  EXPECT_EQ(h.Automation().Name(), u"Dateien");
}

}  // namespace
}  // namespace varnek::ui
