/*
 * Serves the elements of one items control from three possible stores: the index interface of the
 * source, a copy of an enumerated source, or the local list. Local edits, source events and
 * re-reads all end in Melde, which moves the version and passes the change on. Source events
 * arrive through Rufe, which reaches the collection by way of the shared anchor, so an event or a
 * queued re-read that outlives the collection finds nothing to call. While a source is set the
 * local list is empty, because PruefeQuelle and PruefeLokal shut out the two ways of mixing them.
 */
#include "ui/controls/base/ItemCollection.h"

#include <exception>
#include <string>

#include "basis/Fehler.h"
#include "ui/controls/base/ItemsControl.h"
#include "ui/core/Anwendung.h"
#include "ui/core/Threadkennung.h"

namespace varnek::ui {

namespace {
// When the application takes the error, the call returns and the caller carries on with what it
// has; otherwise the original exception leaves the caller.
void MeldeOderWirf(const std::exception_ptr& fehler) {
  if (!Anwendung::MeldeAusnahme(fehler)) std::rethrow_exception(fehler);
}
}  // namespace

ItemCollection::ItemCollection(ItemsControl& besitzer) : besitzer_(besitzer), anker_(std::make_shared<Anker>()) {
  anker_->Sammlung.store(this);
  anker_->Thread = besitzer.Besitzerthread();
}

// The anchor can outlive the collection for a moment, as Rufe locks it while it works. Whoever
// loads the pointer from here on gets null.
ItemCollection::~ItemCollection() {
  anker_->Sammlung.store(nullptr);
  Loese();
}

std::int32_t ItemCollection::Count() const {
  if (liste_) {
    const std::int32_t n = liste_->Count();
    // A source may report a negative count; it is read as empty, so Element then refuses every
    // index before asking the source.
    return n < 0 ? 0 : n;
  }
  if (kopie_) return static_cast<std::int32_t>(kopie_->size());
  return static_cast<std::int32_t>(lokal_.size());
}

Objekt ItemCollection::Element(std::int32_t index) const {
  if (index < 0 || index >= Count()) throw basis::BereichFehler("Index ausserhalb der Elemente.", "index");
  if (liste_) return liste_->Element(index);
  if (kopie_) return (*kopie_)[static_cast<std::size_t>(index)];
  return lokal_[static_cast<std::size_t>(index)];
}

// An indexed source answers by its own rules. In the copy and the local list the first equal
// element wins, and -1 means none.
std::int32_t ItemCollection::IndexOf(const Objekt& element) const {
  if (liste_) return liste_->IndexOf(element);
  const std::vector<Objekt>& v = kopie_ ? *kopie_ : lokal_;
  for (std::size_t i = 0; i < v.size(); ++i)
    if (v[i] == element) return static_cast<std::int32_t>(i);
  return -1;
}

// Runs first in each local edit, so a refused edit has changed nothing and raised nothing.
void ItemCollection::PruefeLokal() const {
  besitzer_.PruefeZugriff();
  if (quelle_) throw basis::OperationFehler("ItemsSource ist gesetzt: die Elemente sind nur lesbar.");
}

std::int32_t ItemCollection::Add(Objekt element) {
  PruefeLokal();
  const auto index = static_cast<std::int32_t>(lokal_.size());
  // The list gets a copy, because the element itself is moved into the record on the next line.
  lokal_.push_back(element);
  Melde(NotifyCollectionChangedEventArgs::Hinzu(std::move(element), index));
  return index;
}

void ItemCollection::Insert(std::int32_t index, Objekt element) {
  PruefeLokal();
  // An index equal to the size is allowed and appends.
  if (index < 0 || index > static_cast<std::int32_t>(lokal_.size()))
    throw basis::BereichFehler("Index ausserhalb der Elemente.", "index");
  lokal_.insert(lokal_.begin() + index, element);
  Melde(NotifyCollectionChangedEventArgs::Hinzu(std::move(element), index));
}

void ItemCollection::RemoveAt(std::int32_t index) {
  PruefeLokal();
  if (index < 0 || index >= static_cast<std::int32_t>(lokal_.size()))
    throw basis::BereichFehler("Index ausserhalb der Elemente.", "index");
  // Taken out before the erase, because the record must still carry the removed element.
  Objekt alt = std::move(lokal_[static_cast<std::size_t>(index)]);
  lokal_.erase(lokal_.begin() + index);
  Melde(NotifyCollectionChangedEventArgs::Weg(std::move(alt), index));
}

void ItemCollection::Clear() {
  PruefeLokal();
  // Clearing an empty list raises no record and leaves the version alone, so a running walk
  // survives it.
  if (lokal_.empty()) return;
  lokal_.clear();
  Melde(NotifyCollectionChangedEventArgs::Zurueck());
}

void ItemCollection::Melde(const NotifyCollectionChangedEventArgs& e) {
  // The version moves before any handler runs, so a handler that walks the items starts with the
  // new version, and walks begun earlier fail.
  ++version_;
  besitzer_.ElementeGeaendert(e);
  geaendert_.Ausloesen(this, e);
}

void ItemCollection::Loese() noexcept {
  // Rufe compares the sender with this pointer, so it drops events of the old source from here on,
  // even before the subscription has ended.
  anker_->Quelle.store(nullptr);
  weiterleitung_.reset();
}

void ItemCollection::PruefeQuelle(const Elementquelle* quelle) const {
  // With a source already set, another one or null passes: local edits were barred meanwhile, so
  // there are no local items to hide.
  if (quelle && !quelle_ && !lokal_.empty())
    throw basis::OperationFehler("Items ist nicht leer: vor dem Setzen von ItemsSource zuerst Items leeren.");
}

// Checks first, so a refused source leaves the present state as it was. Then the old source is
// detached, the new one read and subscribed to, and one Reset raised, also when the source is
// null.
void ItemCollection::SetzeQuelle(std::shared_ptr<Elementquelle> quelle) {
  PruefeQuelle(quelle.get());
  Loese();
  quelle_ = std::move(quelle);
  // A plain pointer into the object that quelle_ owns; the two must change together.
  liste_ = dynamic_cast<IIndexQuelle*>(quelle_.get());
  kopie_.reset();
  // Rufe posts its re-read to this context when the source reports from another thread.
  anker_->Kontext.store(Synchronisationskontext::Aktueller());
  // The index interface wins when a source offers both, since reading through needs no copy.
  if (quelle_ && !liste_ && dynamic_cast<IAufzaehlQuelle*>(quelle_.get())) Kopiere();
  if (auto* melder = dynamic_cast<INotifyCollectionChanged*>(quelle_.get())) {
    auto w = std::make_unique<Weiterleitung>();
    w->Quelle = quelle_;
    // The subscription holds the anchor weakly, so a source that lives on does not keep it alive.
    std::weak_ptr<Anker> schwach = anker_;
    w->Abo = melder->CollectionChanged().Abonniere(
        [schwach](const INotifyCollectionChanged* sender, const NotifyCollectionChangedEventArgs& e) {
          Rufe(schwach, sender, e);
        });
    anker_->Quelle.store(melder);
    weiterleitung_ = std::move(w);
  }
  Melde(NotifyCollectionChangedEventArgs::Zurueck());
}

// Walks the source into a new list and swaps it in at the end. If the walk fails and the
// application takes the error, the elements read so far become the copy; if not, the exception
// leaves with the old copy untouched.
void ItemCollection::Kopiere() {
  auto* aufzaehlbar = dynamic_cast<IAufzaehlQuelle*>(quelle_.get());
  std::vector<Objekt> neu;
  bool abgeschnitten = false;
  try {
    std::unique_ptr<IAufzaehlQuelle::Aufzaehler> a = aufzaehlbar ? aufzaehlbar->Aufzaehle() : nullptr;
    Objekt o;
    while (a && a->Naechstes(o)) {
      // Tested after an element was fetched, so a source that exactly fills the cap is not called
      // cut. With a cap of 5, five elements end the walk normally, while a sixth successful step
      // sets the flag.
      if (static_cast<std::int64_t>(neu.size()) >= deckel_) {
        abgeschnitten = true;
        break;
      }
      neu.push_back(std::move(o));
    }
  } catch (...) {
    MeldeOderWirf(std::current_exception());
  }
  kopie_ = std::move(neu);
  if (abgeschnitten) {
    try {
      throw basis::OperationFehler("Die Quelle hat mehr als " + std::to_string(Kopierdeckel) +
                                   " Elemente; der Rest wird nicht gezeigt (eine IList wird ohne Deckel gelesen).");
    } catch (...) {
      MeldeOderWirf(std::current_exception());
    }
  }
}

// Runs on whichever thread the source reports from. On the owner's thread the record is applied at
// once; elsewhere the collection is not touched, and only the anchor's atomic fields and its fixed
// thread number are read.
void ItemCollection::Rufe(const std::weak_ptr<Anker>& schwach, const INotifyCollectionChanged* sender,
                          const NotifyCollectionChangedEventArgs& e) {
  const std::shared_ptr<Anker> anker = schwach.lock();
  if (!anker || sender != anker->Quelle.load()) return;
  if (AktuelleThreadkennung() == anker->Thread) {
    if (ItemCollection* s = anker->Sammlung.load()) s->QuelleGeaendert(sender, e);
    return;
  }
  try {
    throw basis::OperationFehler("ItemsSource hat auf Thread " + std::to_string(AktuelleThreadkennung()) +
                                 " gemeldet; die Elemente werden auf dem Thread des Controls neu gelesen.");
  } catch (...) {
    Anwendung::MeldeAusnahme(std::current_exception());
  }
  Synchronisationskontext* kontext = anker->Kontext.load();
  if (!kontext) return;
  // One callback for every collection; the state is a weak reference of its own.
  static const Synchronisationskontext::Rueckruf neuLesen = [](void* zustand) {
    // Takes over the heap-allocated reference, so it is freed on every way out of the callback.
    std::unique_ptr<std::weak_ptr<Anker>> w(static_cast<std::weak_ptr<Anker>*>(zustand));
    if (const auto a = w->lock())
      if (ItemCollection* s = a->Sammlung.load()) s->Neuaufbau();
  };
  auto* zustand = new std::weak_ptr<Anker>(anker);
  try {
    kontext->Post(neuLesen, zustand);
  } catch (...) {
    // A failed Post leaves no callback to free the reference, so it is freed here.
    delete zustand;
    Anwendung::MeldeAusnahme(std::current_exception());
  }
}

void ItemCollection::QuelleGeaendert(const INotifyCollectionChanged* sender,
                                     const NotifyCollectionChangedEventArgs& e) {
  if (sender != dynamic_cast<const INotifyCollectionChanged*>(quelle_.get()) || !sender) return;
  // Refreshed with each event on the owner's thread; without a current context the earlier one
  // stays.
  if (Synchronisationskontext* k = Synchronisationskontext::Aktueller()) anker_->Kontext.store(k);
  // Without a copy the record goes on as it came. A record that does not fit the copy is replaced
  // by a fresh copy and a Reset, since its indices would mislead the listeners.
  if (kopie_ && !Uebernimm(e)) {
    Kopiere();
    Melde(NotifyCollectionChangedEventArgs::Zurueck());
    return;
  }
  Melde(e);
}

void ItemCollection::Neuaufbau() {
  if (!quelle_) return;
  if (kopie_) Kopiere();
  Melde(NotifyCollectionChangedEventArgs::Zurueck());
}

// Looks at the record alone; whether its indices fit a given list is for the caller to test. Reset
// and unknown actions count as not applicable item by item.
bool ItemCollection::Passt(const NotifyCollectionChangedEventArgs& e) {
  switch (e.Action) {
    case NotifyCollectionChangedAction::Add: return e.NewStartingIndex >= 0 && e.NewItems && !e.NewItems->empty();
    case NotifyCollectionChangedAction::Remove: return e.OldStartingIndex >= 0 && e.OldItems && !e.OldItems->empty();
    case NotifyCollectionChangedAction::Replace:
      return e.NewStartingIndex >= 0 && e.NewItems && !e.NewItems->empty() && e.OldItems &&
             e.OldItems->size() == e.NewItems->size();
    case NotifyCollectionChangedAction::Move:
      return e.NewStartingIndex >= 0 && e.OldStartingIndex >= 0 && e.NewItems && e.NewItems->size() == 1;
    default: return false;
  }
}

// Each case tests its bounds before it changes the copy, so false means the copy is untouched and
// can simply be read anew.
bool ItemCollection::Uebernimm(const NotifyCollectionChangedEventArgs& e) {
  if (!Passt(e)) return false;
  std::vector<Objekt>& k = *kopie_;
  const auto laenge = static_cast<std::int64_t>(k.size());
  switch (e.Action) {
    case NotifyCollectionChangedAction::Add: {
      const auto n = static_cast<std::int64_t>(e.NewItems->size());
      // An Add that would pass the cap is refused: with 5 elements and a cap of 5, one more gives
      // 6 > 5, and the new copy then does the cutting and reporting.
      if (laenge < e.NewStartingIndex || laenge + n > deckel_) return false;
      k.insert(k.begin() + e.NewStartingIndex, e.NewItems->begin(), e.NewItems->end());
      return true;
    }
    case NotifyCollectionChangedAction::Remove: {
      const auto n = static_cast<std::int64_t>(e.OldItems->size());
      if (laenge < e.OldStartingIndex + n) return false;
      k.erase(k.begin() + e.OldStartingIndex, k.begin() + e.OldStartingIndex + n);
      return true;
    }
    case NotifyCollectionChangedAction::Replace: {
      const auto n = static_cast<std::int64_t>(e.NewItems->size());
      if (laenge < e.NewStartingIndex + n) return false;
      std::copy(e.NewItems->begin(), e.NewItems->end(), k.begin() + e.NewStartingIndex);
      return true;
    }
    case NotifyCollectionChangedAction::Move: {
      if (e.OldStartingIndex >= laenge || e.NewStartingIndex >= laenge) return false;
      Objekt o = std::move(k[static_cast<std::size_t>(e.OldStartingIndex)]);
      k.erase(k.begin() + e.OldStartingIndex);
      // The target index counts in the list without the moved element: moving 0 to 2 in a, b, c
      // erases to b, c and inserts at 2, giving b, c, a.
      k.insert(k.begin() + e.NewStartingIndex, std::move(o));
      return true;
    }
    default: return false;
  }
}

ItemCollection::Aufzaehler& ItemCollection::Aufzaehler::operator++() {
  ++index_;
  return *this;
}

// A range loop runs this test before each element, so the version check belongs here; the
// increment checks nothing.
bool ItemCollection::Aufzaehler::operator==(std::default_sentinel_t) const {
  if (sammlung_->version_ != version_)
    throw basis::OperationFehler("Die Elemente wurden während der Aufzählung geändert.");
  return index_ >= sammlung_->Count();
}

}  // namespace varnek::ui
