#pragma once
// Where the items of an items control come from: the kinds of source an items collection
// tells apart (indexed, only enumerating, raising changes) and the shared change record.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "basis/Ereignis.h"
#include "ui/controls/base/Objekt.h"

namespace varnek::ui {

enum class NotifyCollectionChangedAction : std::uint8_t { Add = 0, Remove = 1, Replace = 2, Move = 3, Reset = 4 };

struct NotifyCollectionChangedEventArgs {
  using Liste = std::shared_ptr<const std::vector<Objekt>>;

  NotifyCollectionChangedAction Action = NotifyCollectionChangedAction::Reset;
  // None where the record names no items.
  Liste NewItems;
  Liste OldItems;
  std::int32_t NewStartingIndex = -1;
  std::int32_t OldStartingIndex = -1;

  static NotifyCollectionChangedEventArgs Hinzu(Objekt element, std::int32_t index);
  static NotifyCollectionChangedEventArgs Weg(Objekt element, std::int32_t index);
  static NotifyCollectionChangedEventArgs Ersetzt(Objekt neu, Objekt alt, std::int32_t index);
  static NotifyCollectionChangedEventArgs Verschoben(Objekt element, std::int32_t neu, std::int32_t alt);
  static NotifyCollectionChangedEventArgs Zurueck() { return {}; }

  // Lists by their items.
  friend bool operator==(const NotifyCollectionChangedEventArgs& a, const NotifyCollectionChangedEventArgs& b);
};

std::string Textform(const NotifyCollectionChangedEventArgs& e);

// Every source is one of these; the kinds are found by dynamic_cast.
class Elementquelle {
public:
  virtual ~Elementquelle() = default;
};

// A source that can only be walked from the start.
class IAufzaehlQuelle : public virtual Elementquelle {
public:
  class Aufzaehler {
  public:
    virtual ~Aufzaehler() = default;
    // False at the end; otherwise the next item.
    virtual bool Naechstes(Objekt& element) = 0;
  };
  virtual std::unique_ptr<Aufzaehler> Aufzaehle() = 0;
};

// A source with indexed access; it is read through, never copied.
class IIndexQuelle : public virtual Elementquelle {
public:
  virtual std::int32_t Count() const = 0;
  virtual Objekt Element(std::int32_t index) const = 0;
  virtual std::int32_t IndexOf(const Objekt& element) const = 0;
  virtual bool IsReadOnly() const = 0;
  virtual bool IsFixedSize() const = 0;
  virtual void Insert(std::int32_t index, Objekt element) = 0;
  virtual void RemoveAt(std::int32_t index) = 0;
};

// A source that raises its changes. The sender is the source itself; a change may arrive on
// any thread.
class INotifyCollectionChanged : public virtual Elementquelle {
public:
  using Ereignis = basis::Ereignis<const INotifyCollectionChanged*, const NotifyCollectionChangedEventArgs&>;
  virtual Ereignis& CollectionChanged() = 0;
};

// The one observable list: indexed, changeable, raising each change on the calling thread.
class BeobachtbareListe : public IIndexQuelle, public INotifyCollectionChanged {
public:
  BeobachtbareListe() = default;
  explicit BeobachtbareListe(std::vector<Objekt> elemente) : elemente_(std::move(elemente)) {}

  std::int32_t Count() const override { return static_cast<std::int32_t>(elemente_.size()); }
  Objekt Element(std::int32_t index) const override;
  std::int32_t IndexOf(const Objekt& element) const override;
  bool IsReadOnly() const override { return false; }
  bool IsFixedSize() const override { return false; }
  void Insert(std::int32_t index, Objekt element) override;
  void RemoveAt(std::int32_t index) override;
  void Add(Objekt element) { Insert(Count(), std::move(element)); }
  void Setze(std::int32_t index, Objekt element);
  void Move(std::int32_t alt, std::int32_t neu);
  void Clear();
  Ereignis& CollectionChanged() override { return geaendert_; }

private:
  void Pruefe(std::int32_t index, std::int32_t grenze) const;

  std::vector<Objekt> elemente_;
  Ereignis geaendert_;
};

}  // namespace varnek::ui
