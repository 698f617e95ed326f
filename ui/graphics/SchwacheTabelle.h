#pragma once
// A process-wide table from an object's identity to a companion value, keyed weakly: an entry
// neither keeps its key alive nor survives it, and an object born at a dead one's address never
// sees the dead one's entry (the weak reference's owner must match).
#include <cstddef>
#include <memory>
#include <mutex>
#include <unordered_map>

namespace varnek::ui {

template <typename Wert>
class SchwacheTabelle {
public:
  template <typename Schluessel, typename Erzeuger>
  std::shared_ptr<const Wert> Hole(const std::shared_ptr<const Schluessel>& schluessel, Erzeuger erzeuge) {
    const void* adresse = dynamic_cast<const void*>(schluessel.get());
    {
      std::lock_guard sperre(mutex_);
      if (auto w = Finde(adresse, schluessel)) return w;
    }
    // Built outside the lock so that a slow companion does not hold up other lookups.
    std::shared_ptr<const Wert> neu = erzeuge();
    std::lock_guard sperre(mutex_);
    if (auto w = Finde(adresse, schluessel)) return w;
    if (eintraege_.size() >= naechsteBereinigung_) Bereinige();
    eintraege_[adresse] = Eintrag{std::weak_ptr<const void>(schluessel), neu};
    return neu;
  }

  std::size_t Groesse() {
    std::lock_guard sperre(mutex_);
    Bereinige();
    return eintraege_.size();
  }

private:
  struct Eintrag {
    std::weak_ptr<const void> schluessel;
    std::shared_ptr<const Wert> wert;
  };

  template <typename Schluessel>
  std::shared_ptr<const Wert> Finde(const void* adresse, const std::shared_ptr<const Schluessel>& schluessel) {
    const auto it = eintraege_.find(adresse);
    if (it == eintraege_.end()) return nullptr;
    const auto& w = it->second.schluessel;
    if (w.owner_before(schluessel) || schluessel.owner_before(w)) return nullptr;
    return it->second.wert;
  }

  void Bereinige() {
    for (auto it = eintraege_.begin(); it != eintraege_.end();)
      it = it->second.schluessel.expired() ? eintraege_.erase(it) : std::next(it);
    naechsteBereinigung_ = std::max<std::size_t>(64, 2 * eintraege_.size());
  }

  std::mutex mutex_;
  std::unordered_map<const void*, Eintrag> eintraege_;
  std::size_t naechsteBereinigung_ = 64;
};

}  // namespace varnek::ui
