/*
 * Exercises the collection through a real ItemsControl: local edits, sources read through, copied
 * sources, reports from a second thread, and the check of single records. A recorder collects the
 * raised records, a message sink the reported errors, and a queueing context lets a test decide
 * when a posted re-read runs. The helper sources count their walks or fail on demand, so a test
 * can tell an applied record from a new copy.
 */
#include "ui/controls/base/ItemCollection.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "basis/Fehler.h"
#include "ui/controls/base/ItemsControl.h"
#include "ui/controls/base/testhilfe/Meldesenke.h"

namespace varnek::ui {
namespace {

using Aktion = NotifyCollectionChangedAction;

// Yields 0, 1, ... up to Zahl items and counts the walks.
struct Folge : IAufzaehlQuelle, INotifyCollectionChanged {
  std::int64_t Zahl = 0;
  // The position at which a walk throws; -1 is never reached, since the walk counts up from 0.
  std::int64_t Bruch = -1;
  int Laeufe = 0;
  Ereignis Geaendert;
  Ereignis& CollectionChanged() override { return Geaendert; }
  std::unique_ptr<Aufzaehler> Aufzaehle() override {
    // A record applied to the copy leaves this count alone, a new copy raises it by one.
    ++Laeufe;
    struct A : Aufzaehler {
      const Folge& f;
      std::int64_t i = 0;
      explicit A(const Folge& q) : f(q) {}
      bool Naechstes(Objekt& o) override {
        // Tested before the end, so a break at the position Zahl would throw too.
        if (i == f.Bruch) throw basis::DatenFehler("Folge: kaputt");
        if (i >= f.Zahl) return false;
        o = Objekt(static_cast<double>(i++));
        return true;
      }
    };
    return std::make_unique<A>(*this);
  }
};

// An indexed source whose count is negative.
struct Verkehrt : IIndexQuelle {
  // Count must turn this into 0 rather than pass it on.
  std::int32_t Count() const override { return -5; }
  Objekt Element(std::int32_t) const override { return nullptr; }
  std::int32_t IndexOf(const Objekt&) const override { return -1; }
  bool IsReadOnly() const override { return true; }
  bool IsFixedSize() const override { return true; }
  void Insert(std::int32_t, Objekt) override {}
  void RemoveAt(std::int32_t) override {}
};

// Queues posted callbacks until Lauf runs them.
struct Warteschlange : Synchronisationskontext {
  std::vector<std::pair<Rueckruf, void*>> Posten;
  void Post(Rueckruf d, void* z) override { Posten.push_back({std::move(d), z}); }
  void Send(Rueckruf d, void* z) override { d(z); }
  void Lauf() {
    // The queue is moved out first, so a callback may post again without disturbing the loop; what
    // it posts waits for the next Lauf.
    auto p = std::move(Posten);
    Posten.clear();
    for (auto& [d, z] : p) d(z);
  }
};

struct Aufzeichnung {
  std::vector<NotifyCollectionChangedEventArgs> Records;
  basis::Abo Abo;
  explicit Aufzeichnung(ItemCollection& c) {
    // The handler keeps the address of this object, so a recorder must stay where it was built.
    Abo = c.CollectionChanged().Abonniere(
        [this](const INotifyCollectionChanged*, const NotifyCollectionChangedEventArgs& e) { Records.push_back(e); });
  }
};

// Returns the message of whatever f throws; an empty string means it threw nothing.
std::string Meldung(const std::function<void()>& f) {
  try {
    f();
  } catch (const basis::ArgumentFehler& e) {
    return e.Nachricht();
  } catch (const std::exception& e) {
    return e.what();
  }
  return "";
}

TEST(ItemCollection, LocalItemsAndTheirRecords) {
  ItemsControl c;
  ItemCollection& items = c.Items();
  Aufzeichnung a(items);
  EXPECT_EQ(items.Add(u"a"), 0);
  items.Insert(0, u"b");
  items.Add(3);
  // The list is b, a, 3 at this point, so index 1 takes out a and leaves b, 3.
  items.RemoveAt(1);
  ASSERT_EQ(a.Records.size(), 4u);
  EXPECT_EQ(a.Records[1], NotifyCollectionChangedEventArgs::Hinzu(u"b", 0));
  EXPECT_EQ(a.Records[3], NotifyCollectionChangedEventArgs::Weg(u"a", 1));
  EXPECT_EQ(items.Count(), 2);
  EXPECT_EQ(items.IndexOf(Objekt(std::u16string(u"b"))), 0);
  EXPECT_TRUE(c.HasItems());
  EXPECT_EQ(items.Version(), 4u);
  items.Clear();
  // The second call finds an empty list and must raise nothing, which keeps the count at 5: four
  // edits and one Reset.
  items.Clear();
  EXPECT_EQ(a.Records.size(), 5u);
  EXPECT_EQ(a.Records.back().Action, Aktion::Reset);
  EXPECT_FALSE(c.HasItems());

  EXPECT_EQ(Meldung([&] { items.Element(0); }), "Index ausserhalb der Elemente.");
  EXPECT_THROW(items.RemoveAt(-1), basis::BereichFehler);
  // The list is empty again, so 0 would be the one valid place to insert and 1 lies just past it.
  EXPECT_THROW(items.Insert(1, 1), basis::BereichFehler);

  items.Add(1);
  items.Add(2);
  // The Add runs while the first element is visited; the loop then steps on and fails in its next
  // end test, before it reads another element.
  EXPECT_EQ(Meldung([&] {
              for (const Objekt& o : items)
                if (o == Objekt(1)) items.Add(9);
            }),
            "Die Elemente wurden während der Aufzählung geändert.");
}

TEST(ItemCollection, SourceOverLocalItems) {
  ItemsControl c;
  c.Items().Add(1);
  auto liste = std::make_shared<BeobachtbareListe>(std::vector<Objekt>{Objekt(7), Objekt(8)});
  EXPECT_EQ(Meldung([&] { c.SetItemsSource(liste); }),
            "Items ist nicht leer: vor dem Setzen von ItemsSource zuerst Items leeren.");
  // The refusal came before anything changed, so the local item is still there.
  EXPECT_EQ(c.Items().Count(), 1);
  c.Items().Clear();
  Aufzeichnung a(c.Items());
  c.SetItemsSource(liste);
  ASSERT_EQ(a.Records.size(), 1u);
  EXPECT_EQ(a.Records[0].Action, Aktion::Reset);
  EXPECT_EQ(c.Items()[1], Objekt(8));
  EXPECT_TRUE(c.Items().IsReadOnly());
  EXPECT_FALSE(c.Items().HatKopie());
  EXPECT_EQ(Meldung([&] { c.Items().Add(1); }), "ItemsSource ist gesetzt: die Elemente sind nur lesbar.");
  // Read through: a change of the source is seen at once and forwarded.
  liste->Insert(0, 6);
  EXPECT_EQ(c.Items()[0], Objekt(6));
  EXPECT_EQ(a.Records.back(), NotifyCollectionChangedEventArgs::Hinzu(6, 0));
  // Taking the source away raises a Reset and ends the subscription.
  c.SetItemsSource(nullptr);
  EXPECT_EQ(c.Items().Count(), 0);
  liste->Add(1);
  // The three are the Reset on setting, the forwarded insert and the Reset on removal; the Add
  // after it was not heard.
  EXPECT_EQ(a.Records.size(), 3u);

  c.SetItemsSource(std::make_shared<Verkehrt>());
  EXPECT_EQ(c.Items().Count(), 0);
}

TEST(ItemCollection, CopyOfAnEnumeratingSource) {
  ItemsControl c;
  // Must come before the source is set, because setting it makes the copy: six elements against a
  // cap of 5 keep five and report one cut.
  c.Items().SetzeKopierdeckelFuerTests(5);
  auto folge = std::make_shared<Folge>();
  folge->Zahl = 6;
  {
    test::Meldesenke senke;
    c.SetItemsSource(folge);
    EXPECT_EQ(c.Items().Count(), 5);
    EXPECT_EQ(senke.Meldungen, std::vector<std::string>{"Die Quelle hat mehr als 10000000 Elemente; der Rest wird "
                                                        "nicht gezeigt (eine IList wird ohne Deckel gelesen)."});
    // A record applied to the copy; a malformed one copies anew and becomes a reset.
    folge->Zahl = 5;
    // Subscribed after the source was set, so the Reset of that step is not among the records.
    Aufzeichnung a(c.Items());
    // Fits the copy, so five elements become four and the source is not walked again.
    folge->Geaendert.Ausloesen(folge.get(), NotifyCollectionChangedEventArgs::Weg(0, 0));
    EXPECT_EQ(c.Items().Count(), 4);
    EXPECT_EQ(folge->Laeufe, 1);
    NotifyCollectionChangedEventArgs falsch = NotifyCollectionChangedEventArgs::Hinzu(9, 0);
    // Passt accepts this record; the length test refuses it, as position 40 lies beyond the four
    // elements of the copy.
    falsch.NewStartingIndex = 40;
    folge->Geaendert.Ausloesen(folge.get(), falsch);
    EXPECT_EQ(folge->Laeufe, 2);
    // The source now has exactly 5 elements, which fills the cap without a cut, so no second
    // message follows.
    EXPECT_EQ(c.Items().Count(), 5);
    EXPECT_EQ(a.Records.back().Action, Aktion::Reset);
    // Another sender is ignored.
    folge->Geaendert.Ausloesen(nullptr, NotifyCollectionChangedEventArgs::Zurueck());
    // The applied removal and the Reset after the new copy.
    EXPECT_EQ(a.Records.size(), 2u);
    EXPECT_EQ(senke.Meldungen.size(), 1u);
  }
  {
    // Unhandled, the cut reaches the caller; a failing walk keeps nothing either.
    test::Meldesenke senke(false);
    folge->Zahl = 9;
    EXPECT_THROW(c.Items().Neuaufbau(), basis::OperationFehler);
    // The walk yields 0 and 1 and throws on its third step, before the cap of 5 comes into play.
    folge->Bruch = 2;
    EXPECT_THROW(c.Items().Neuaufbau(), basis::DatenFehler);
  }
  // This sink takes the error, so the same broken walk now keeps the two elements it had read.
  test::Meldesenke senke;
  c.Items().Neuaufbau();
  EXPECT_EQ(c.Items().Count(), 2);
}

TEST(ItemCollection, ChangeFromAnotherThread) {
  Warteschlange kontext;
  Synchronisationskontext* vorher = Synchronisationskontext::Aktueller();
  // Set before the control gets its source, because the collection notes the current context at
  // that moment.
  Synchronisationskontext::SetzeAktuellen(&kontext);
  {
    test::Meldesenke senke;
    ItemsControl c;
    auto liste = std::make_shared<BeobachtbareListe>(std::vector<Objekt>{Objekt(1)});
    c.SetItemsSource(liste);
    Aufzeichnung a(c.Items());
    std::int32_t faden = 0;
    std::thread([&] {
      faden = AktuelleThreadkennung();
      // Reports on the second thread: the error message appears at once, while the record waits
      // for the queue.
      liste->Add(2);
    }).join();
    ASSERT_EQ(senke.Meldungen.size(), 1u);
    EXPECT_EQ(senke.Meldungen[0], "ItemsSource hat auf Thread " + std::to_string(faden) +
                                      " gemeldet; die Elemente werden auf dem Thread des Controls neu gelesen.");
    EXPECT_TRUE(a.Records.empty());
    ASSERT_EQ(kontext.Posten.size(), 1u);
    kontext.Lauf();
    ASSERT_EQ(a.Records.size(), 1u);
    EXPECT_EQ(a.Records[0].Action, Aktion::Reset);
    EXPECT_EQ(c.Items().Count(), 2);
    // A re-read still queued when the control goes does nothing.
    std::thread([&] { liste->Add(3); }).join();
    // The posted state refers to the anchor weakly and does not keep the collection alive.
    EXPECT_EQ(kontext.Posten.size(), 1u);
  }
  // The control is gone by now, so the callback finds no collection and merely frees its state.
  kontext.Lauf();
  Synchronisationskontext::SetzeAktuellen(vorher);
}

TEST(ItemCollection, WellFormedRecords) {
  using E = NotifyCollectionChangedEventArgs;
  // Makes a list of n equal elements; Passt looks at the number, not at the values.
  auto l = [](int n) { return std::make_shared<const std::vector<Objekt>>(static_cast<std::size_t>(n), Objekt(1)); };
  struct Fall {
    E e;
    bool passt;
  };
  // Each row breaks one condition of one action next to a valid record of that action. The last
  // row uses a value outside the handled actions and must land in the default case.
  const Fall faelle[] = {
      {E::Hinzu(1, 2), true},
      {{Aktion::Add, nullptr, nullptr, 0, -1}, false},
      {{Aktion::Add, l(0), nullptr, 0, -1}, false},
      {{Aktion::Add, l(1), nullptr, -1, -1}, false},
      {E::Weg(1, 0), true},
      {{Aktion::Remove, nullptr, l(1), -1, -1}, false},
      {E::Ersetzt(1, 2, 0), true},
      {{Aktion::Replace, l(2), l(1), 0, 0}, false},
      {{Aktion::Replace, l(1), nullptr, 0, 0}, false},
      {E::Verschoben(1, 0, 3), true},
      {{Aktion::Move, l(2), l(2), 0, 1}, false},
      {{Aktion::Move, l(1), l(1), 0, -1}, false},
      {E::Zurueck(), false},
      {{static_cast<Aktion>(9), l(1), l(1), 0, 0}, false},
  };
  for (const Fall& f : faelle) EXPECT_EQ(ItemCollection::Passt(f.e), f.passt) << Textform(f.e);
}

}  // namespace
}  // namespace varnek::ui
