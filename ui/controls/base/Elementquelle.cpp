/*
 * Builds the change records and carries out the edits of the observable list. An edit by index
 * checks the index first, then changes elemente_ and raises CollectionChanged last. A bad index
 * therefore changes nothing and raises nothing, and a handler sees the list in its new state.
 */
#include "ui/controls/base/Elementquelle.h"

#include "basis/Fehler.h"
#include "basis/Utf.h"

namespace varnek::ui {

namespace {
NotifyCollectionChangedEventArgs::Liste Eins(Objekt o) {
  return std::make_shared<const std::vector<Objekt>>(std::vector<Objekt>{std::move(o)});
}
// In the order of the enum values, because Textform uses the value as the index.
const char* const aktionen[] = {"Add", "Remove", "Replace", "Move", "Reset"};
}  // namespace

NotifyCollectionChangedEventArgs NotifyCollectionChangedEventArgs::Hinzu(Objekt element, std::int32_t index) {
  // The side that does not apply stays null with index -1; Weg is the mirror image.
  return {NotifyCollectionChangedAction::Add, Eins(std::move(element)), nullptr, index, -1};
}
NotifyCollectionChangedEventArgs NotifyCollectionChangedEventArgs::Weg(Objekt element, std::int32_t index) {
  return {NotifyCollectionChangedAction::Remove, nullptr, Eins(std::move(element)), -1, index};
}
NotifyCollectionChangedEventArgs NotifyCollectionChangedEventArgs::Ersetzt(Objekt neu, Objekt alt, std::int32_t index) {
  return {NotifyCollectionChangedAction::Replace, Eins(std::move(neu)), Eins(std::move(alt)), index, index};
}
NotifyCollectionChangedEventArgs NotifyCollectionChangedEventArgs::Verschoben(Objekt element, std::int32_t neu,
                                                                              std::int32_t alt) {
  auto l = Eins(std::move(element));
  // The item itself is unchanged, so both sides share one list and only the indices differ.
  return {NotifyCollectionChangedAction::Move, l, l, neu, alt};
}

bool operator==(const NotifyCollectionChangedEventArgs& a, const NotifyCollectionChangedEventArgs& b) {
  // Equal pointers settle two nulls and shared lists; otherwise both must exist and match item by
  // item, so null differs from an empty list.
  const auto gleich = [](const NotifyCollectionChangedEventArgs::Liste& x,
                         const NotifyCollectionChangedEventArgs::Liste& y) { return x == y || (x && y && *x == *y); };
  return a.Action == b.Action && gleich(a.NewItems, b.NewItems) && gleich(a.OldItems, b.OldItems) &&
         a.NewStartingIndex == b.NewStartingIndex && a.OldStartingIndex == b.OldStartingIndex;
}

std::string Textform(const NotifyCollectionChangedEventArgs& e) {
  const auto a = static_cast<std::size_t>(e.Action);
  auto liste = [](const NotifyCollectionChangedEventArgs::Liste& l) {
    if (!l) return std::string("null");
    std::string t = "[";
    for (std::size_t i = 0; i < l->size(); ++i) {
      if (i) t += ", ";
      t += basis::Utf8((*l)[i].Textform(), basis::Schlecht::Ersetzen);
    }
    return t + "]";
  };
  // A value outside the table prints as a question mark instead of reading past its end.
  return std::string("NotifyCollectionChangedEventArgs { Action = ") + (a < 5 ? aktionen[a] : "?") +
         ", NewItems = " + liste(e.NewItems) + ", OldItems = " + liste(e.OldItems) +
         ", NewStartingIndex = " + std::to_string(e.NewStartingIndex) +
         ", OldStartingIndex = " + std::to_string(e.OldStartingIndex) + " }";
}

// The limit is inclusive: access passes Count() - 1 and insertion Count(). In an empty list index
// 0 is thus refused for reading but accepted by Insert.
void BeobachtbareListe::Pruefe(std::int32_t index, std::int32_t grenze) const {
  if (index < 0 || index > grenze) throw basis::BereichFehler("Index ausserhalb der Elemente.", "index");
}

Objekt BeobachtbareListe::Element(std::int32_t index) const {
  Pruefe(index, Count() - 1);
  return elemente_[static_cast<std::size_t>(index)];
}

// Finds the first of several equal items, or gives -1.
std::int32_t BeobachtbareListe::IndexOf(const Objekt& element) const {
  for (std::size_t i = 0; i < elemente_.size(); ++i)
    if (elemente_[i] == element) return static_cast<std::int32_t>(i);
  return -1;
}

void BeobachtbareListe::Insert(std::int32_t index, Objekt element) {
  Pruefe(index, Count());
  // Copied here because the record below takes the original.
  elemente_.insert(elemente_.begin() + index, element);
  geaendert_.Ausloesen(this, NotifyCollectionChangedEventArgs::Hinzu(std::move(element), index));
}

void BeobachtbareListe::RemoveAt(std::int32_t index) {
  Pruefe(index, Count() - 1);
  // Taken out before the erase, since the record still has to carry it.
  Objekt alt = std::move(elemente_[static_cast<std::size_t>(index)]);
  elemente_.erase(elemente_.begin() + index);
  geaendert_.Ausloesen(this, NotifyCollectionChangedEventArgs::Weg(std::move(alt), index));
}

void BeobachtbareListe::Setze(std::int32_t index, Objekt element) {
  Pruefe(index, Count() - 1);
  Objekt alt = std::exchange(elemente_[static_cast<std::size_t>(index)], element);
  geaendert_.Ausloesen(this, NotifyCollectionChangedEventArgs::Ersetzt(std::move(element), std::move(alt), index));
}

// The target is the position after removal: with A, B, C, D, Move(0, 2) erases A, leaving B, C, D,
// and inserts at 2, giving B, C, A, D. Equal indices keep the order but still raise a change.
void BeobachtbareListe::Move(std::int32_t alt, std::int32_t neu) {
  Pruefe(alt, Count() - 1);
  Pruefe(neu, Count() - 1);
  Objekt o = elemente_[static_cast<std::size_t>(alt)];
  elemente_.erase(elemente_.begin() + alt);
  elemente_.insert(elemente_.begin() + neu, o);
  geaendert_.Ausloesen(this, NotifyCollectionChangedEventArgs::Verschoben(std::move(o), neu, alt));
}

void BeobachtbareListe::Clear() {
  // The Reset record names no items, and it is raised even if the list was already empty.
  elemente_.clear();
  geaendert_.Ausloesen(this, NotifyCollectionChangedEventArgs::Zurueck());
}

}  // namespace varnek::ui
