/*
 * Keeps the values of a dash list and its weakly held observers behind one mutex. A change is
 * checked, made under the lock and then reported through Melde, still under that lock, so
 * observers hear of changes in the order they happen. Calls that leave the values as they were
 * report nothing.
 */
#include "ui/graphics/DoubleCollection.h"

#include <algorithm>
#include <cmath>

#include "basis/Fehler.h"

namespace varnek::ui {

double DoubleCollection::Pruefe(double wert) {
  // The isfinite test is needed beside the sign test: NaN < 0 is false, so NaN would slip through.
  // 0 is allowed.
  if (!std::isfinite(wert) || wert < 0)
    throw basis::BereichFehler("Strichlängen müssen endlich und nicht negativ sein.", "wert");
  return wert;
}

DoubleCollection::DoubleCollection(std::span<const double> werte) {
  for (double w : werte) Pruefe(w);
  werte_.assign(werte.begin(), werte.end());
}

std::int32_t DoubleCollection::Count() const {
  std::lock_guard lock(sperre_);
  return static_cast<std::int32_t>(werte_.size());
}

double DoubleCollection::operator[](std::int32_t index) const {
  std::lock_guard lock(sperre_);
  if (index < 0 || static_cast<std::size_t>(index) >= werte_.size()) throw basis::BereichFehler("index");
  return werte_[static_cast<std::size_t>(index)];
}

void DoubleCollection::Add(double wert) {
  Pruefe(wert);
  std::lock_guard lock(sperre_);
  werte_.push_back(wert);
  Melde();
}

void DoubleCollection::Set(std::int32_t index, double wert) {
  Pruefe(wert);
  std::lock_guard lock(sperre_);
  if (index < 0 || static_cast<std::size_t>(index) >= werte_.size()) throw basis::BereichFehler("index");
  if (werte_[static_cast<std::size_t>(index)] == wert) return;
  werte_[static_cast<std::size_t>(index)] = wert;
  Melde();
}

void DoubleCollection::RemoveAt(std::int32_t index) {
  std::lock_guard lock(sperre_);
  if (index < 0 || static_cast<std::size_t>(index) >= werte_.size()) throw basis::BereichFehler("index");
  werte_.erase(werte_.begin() + index);
  Melde();
}

void DoubleCollection::Clear() {
  std::lock_guard lock(sperre_);
  if (werte_.empty()) return;
  werte_.clear();
  Melde();
}

void DoubleCollection::KopiereIn(std::vector<double>& ziel) const {
  std::lock_guard lock(sperre_);
  ziel.assign(werte_.begin(), werte_.end());
}

bool DoubleCollection::Beobachte(const std::weak_ptr<Beobachter>& beobachter) {
  std::lock_guard lock(sperre_);
  // Dead entries go first, so that only living observers count against the limit.
  std::erase_if(beobachter_, [](const std::weak_ptr<Beobachter>& b) { return b.expired(); });
  if (beobachter_.size() >= static_cast<std::size_t>(HoechstBeobachter)) return false;
  beobachter_.push_back(beobachter);
  return true;
}

void DoubleCollection::Vergiss(const Beobachter* beobachter) {
  std::lock_guard lock(sperre_);
  // Drops expired entries along the way; an observer registered twice loses both places.
  std::erase_if(beobachter_, [beobachter](const std::weak_ptr<Beobachter>& b) {
    auto p = b.lock();
    return !p || p.get() == beobachter;
  });
}

std::int32_t DoubleCollection::Beobachterzahl() const {
  std::lock_guard lock(sperre_);
  return static_cast<std::int32_t>(
      std::count_if(beobachter_.begin(), beobachter_.end(), [](const auto& b) { return !b.expired(); }));
}

// The caller must hold sperre_, which is not taken here. The mutex is not recursive, so a callback
// must not call back into the list. lock() keeps each observer alive for the length of its call.
void DoubleCollection::Melde() {
  for (const auto& b : beobachter_)
    if (auto p = b.lock()) p->ListeGeaendert();
}

}  // namespace varnek::ui
