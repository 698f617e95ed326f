#pragma once
// The items of one items control: its own local items, or the items of the source set as
// ItemsSource. An indexed source is read through; a source that only enumerates is copied (at
// most Kopierdeckel items). Changes of a source arriving on another thread are never applied
// there: they are reported and answered by one re-read posted to the owner thread's context.
#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "basis/Ereignis.h"
#include "ui/controls/base/Elementquelle.h"
#include "ui/core/Synchronisationskontext.h"

namespace varnek::ui {

class ItemsControl;

class ItemCollection final : public IIndexQuelle, public INotifyCollectionChanged {
public:
  static constexpr std::int64_t Kopierdeckel = 10'000'000;

  explicit ItemCollection(ItemsControl& besitzer);
  ~ItemCollection() override;
  ItemCollection(const ItemCollection&) = delete;
  ItemCollection& operator=(const ItemCollection&) = delete;

  std::int32_t Count() const override;
  Objekt Element(std::int32_t index) const override;
  Objekt operator[](std::int32_t index) const { return Element(index); }
  std::int32_t IndexOf(const Objekt& element) const override;
  bool IsReadOnly() const override { return static_cast<bool>(quelle_); }
  bool IsFixedSize() const override { return static_cast<bool>(quelle_); }

  std::int32_t Add(Objekt element);
  void Insert(std::int32_t index, Objekt element) override;
  void RemoveAt(std::int32_t index) override;
  void Clear();

  Ereignis& CollectionChanged() override { return geaendert_; }
  std::uint32_t Version() const noexcept { return version_; }
  const std::shared_ptr<Elementquelle>& Quelle() const noexcept { return quelle_; }
  bool HatKopie() const noexcept { return kopie_.has_value(); }

  void SetzeQuelle(std::shared_ptr<Elementquelle> quelle);
  // Refuses a source over local items.
  void PruefeQuelle(const Elementquelle* quelle) const;
  void QuelleGeaendert(const INotifyCollectionChanged* sender, const NotifyCollectionChangedEventArgs& e);
  void Neuaufbau();
  // Raises a change: version, then the owner, then the subscribers.
  void Melde(const NotifyCollectionChangedEventArgs& e);
  // Whether a record is well formed enough to be applied item by item.
  static bool Passt(const NotifyCollectionChangedEventArgs& e);

  // Walks the items by index; a change of the items during the walk fails at the next step.
  class Aufzaehler {
  public:
    Aufzaehler(const ItemCollection& sammlung, std::int32_t index) noexcept
        : sammlung_(&sammlung), index_(index), version_(sammlung.version_) {}
    Objekt operator*() const { return sammlung_->Element(index_); }
    Aufzaehler& operator++();
    bool operator==(std::default_sentinel_t) const;

  private:
    const ItemCollection* sammlung_;
    std::int32_t index_;
    std::uint32_t version_;
  };
  Aufzaehler begin() const { return Aufzaehler(*this, 0); }
  std::default_sentinel_t end() const noexcept { return {}; }

  // Tests only: a smaller copy cap, so that the cut can be seen without ten million items.
  void SetzeKopierdeckelFuerTests(std::int64_t deckel) noexcept { deckel_ = deckel; }

private:
  // What the forwarder and the posted re-read reach from any thread.
  struct Anker {
    std::atomic<ItemCollection*> Sammlung{nullptr};
    std::atomic<const INotifyCollectionChanged*> Quelle{nullptr};
    std::atomic<Synchronisationskontext*> Kontext{nullptr};
    std::int32_t Thread = 0;
  };
  // Listens to the source's changes; holds the source, reaches the collection weakly.
  struct Weiterleitung {
    std::shared_ptr<Elementquelle> Quelle;
    basis::Abo Abo;
  };

  void PruefeLokal() const;
  void Kopiere();
  bool Uebernimm(const NotifyCollectionChangedEventArgs& e);
  void Loese() noexcept;
  static void Rufe(const std::weak_ptr<Anker>& anker, const INotifyCollectionChanged* sender,
                   const NotifyCollectionChangedEventArgs& e);

  ItemsControl& besitzer_;
  std::vector<Objekt> lokal_;
  std::shared_ptr<Elementquelle> quelle_;
  IIndexQuelle* liste_ = nullptr;
  std::optional<std::vector<Objekt>> kopie_;
  std::unique_ptr<Weiterleitung> weiterleitung_;
  std::shared_ptr<Anker> anker_;
  Ereignis geaendert_;
  std::uint32_t version_ = 0;
  std::int64_t deckel_ = Kopierdeckel;
};

}  // namespace varnek::ui
