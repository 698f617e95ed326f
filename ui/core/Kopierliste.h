#pragma once
// A list that readers on any thread read without a lock while writers (under their own lock)
// append: every change publishes a new array and the old one stays alive for the life of the
// list, so a reader's array never changes under it. For rarely changed lists only.
#include <atomic>
#include <memory>
#include <vector>

namespace varnek::ui {

template <typename T>
class Kopierliste {
public:
  Kopierliste() = default;
  Kopierliste(const Kopierliste&) = delete;
  Kopierliste& operator=(const Kopierliste&) = delete;

  const std::vector<T>& Lies() const noexcept {
    const std::vector<T>* liste = aktuell_.load(std::memory_order_acquire);
    return liste ? *liste : Leer();
  }
  bool IstLeer() const noexcept { return aktuell_.load(std::memory_order_acquire) == nullptr; }

  // The caller holds the writers' lock.
  void Haenge(T wert) {
    auto neu = std::make_unique<std::vector<T>>();
    const std::vector<T>& alt = Lies();
    neu->reserve(alt.size() + 1);
    neu->insert(neu->end(), alt.begin(), alt.end());
    neu->push_back(std::move(wert));
    aktuell_.store(neu.get(), std::memory_order_release);
    versionen_.push_back(std::move(neu));
  }

private:
  static const std::vector<T>& Leer() noexcept {
    static const std::vector<T> leer;
    return leer;
  }
  std::atomic<const std::vector<T>*> aktuell_{nullptr};
  std::vector<std::unique_ptr<const std::vector<T>>> versionen_;
};

}  // namespace varnek::ui
