/*
 * Holds a grid's definitions in the order they were added, behind an untyped base and a typed
 * front. Adding raises a change count; an iterator remembers the count it started with and throws
 * when the two differ.
 */
#pragma once
// The ordered definitions of one kind of one grid. There is no removal: a definition stays
// with the grid it was added to.
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "ui/controls/base/DefinitionBase.h"

namespace varnek::ui {

class DefinitionListe {
public:
  explicit DefinitionListe(Grid& grid) noexcept : grid_(grid) {}
  DefinitionListe(const DefinitionListe&) = delete;
  DefinitionListe& operator=(const DefinitionListe&) = delete;

  std::int32_t Count() const noexcept { return static_cast<std::int32_t>(liste_.size()); }
  // The span looks straight into the vector, so an Add may leave it dangling; fetch it anew
  // afterwards.
  std::span<const std::shared_ptr<DefinitionBase>> Alle() const noexcept { return liste_; }
  std::uint64_t Stand() const noexcept { return stand_; }

protected:
  void FuegeHinzu(std::shared_ptr<DefinitionBase> definition);
  DefinitionBase& An(std::int32_t index) const;
  void PruefeStand(std::uint64_t stand) const;

private:
  Grid& grid_;
  std::vector<std::shared_ptr<DefinitionBase>> liste_;
  std::uint64_t stand_ = 0;
};

template <typename T>
class DefinitionCollection : public DefinitionListe {
public:
  // Refuses to go on once the list changed under it.
  class Iterator {
  public:
    Iterator(const DefinitionCollection& liste, std::int32_t index) noexcept
        : liste_(&liste), index_(index), stand_(liste.Stand()) {}
    T& operator*() const {
      liste_->PruefeStand(stand_);
      return (*liste_)[index_];
    }
    Iterator& operator++() {
      liste_->PruefeStand(stand_);
      ++index_;
      return *this;
    }
    // Compares positions alone. An Add in the loop body of a two-item list raises the count from 2
    // to 3, and the following ++ throws before this comparison is reached.
    bool operator!=(const Iterator& o) const noexcept { return index_ != o.index_; }

  private:
    const DefinitionCollection* liste_;
    std::int32_t index_;
    std::uint64_t stand_;
  };

  using DefinitionListe::DefinitionListe;

  // The cast holds because Add, the public way in, takes nothing but T.
  T& operator[](std::int32_t index) const { return static_cast<T&>(An(index)); }
  void Add(std::shared_ptr<T> definition) { FuegeHinzu(std::move(definition)); }
  Iterator begin() const noexcept { return {*this, 0}; }
  Iterator end() const noexcept { return {*this, Count()}; }

private:
  friend class Iterator;
};

}  // namespace varnek::ui
