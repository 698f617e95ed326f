#pragma once
// A result that arrives later: filled once, from any thread, by the side that does the work
// (a host's system drag, for example), and read by whoever waits for it. A continuation
// added with Dann runs once, on the thread that completes the result (or at once when the
// result is already there); it is never run under the lock.
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace varnek::ui {

enum class Ausgang : std::uint8_t { Offen = 0, Erfuellt = 1, Gescheitert = 2, Abgebrochen = 3 };

template <typename T>
class Ausstehend : public std::enable_shared_from_this<Ausstehend<T>> {
public:
  using Fortsetzung = std::function<void(const Ausstehend&)>;

  static std::shared_ptr<Ausstehend> Neu() { return std::make_shared<Ausstehend>(); }
  static std::shared_ptr<Ausstehend> Fertig(T wert) {
    auto a = Neu();
    a->Erfuelle(std::move(wert));
    return a;
  }

  // Each returns false, changing nothing, when the result was already settled.
  bool Erfuelle(T wert) { return Setze(Ausgang::Erfuellt, std::move(wert), nullptr); }
  bool Scheitere(std::exception_ptr fehler) { return Setze(Ausgang::Gescheitert, std::nullopt, std::move(fehler)); }
  bool BrichAb() { return Setze(Ausgang::Abgebrochen, std::nullopt, nullptr); }

  Ausgang Stand() const {
    std::lock_guard sperre(mutex_);
    return ausgang_;
  }
  // The value once fulfilled.
  std::optional<T> Wert() const {
    std::lock_guard sperre(mutex_);
    return wert_;
  }
  std::exception_ptr Fehler() const {
    std::lock_guard sperre(mutex_);
    return fehler_;
  }

  void Dann(Fortsetzung f) {
    {
      std::lock_guard sperre(mutex_);
      if (ausgang_ == Ausgang::Offen) {
        fortsetzungen_.push_back(std::move(f));
        return;
      }
    }
    f(*this);
  }

private:
  bool Setze(Ausgang ausgang, std::optional<T> wert, std::exception_ptr fehler) {
    std::vector<Fortsetzung> f;
    {
      std::lock_guard sperre(mutex_);
      if (ausgang_ != Ausgang::Offen) return false;
      ausgang_ = ausgang;
      wert_ = std::move(wert);
      fehler_ = std::move(fehler);
      f.swap(fortsetzungen_);
    }
    // Keeps the result alive while its continuations run.
    auto selbst = this->weak_from_this().lock();
    for (auto& fortsetzung : f) fortsetzung(*this);
    return true;
  }

  mutable std::mutex mutex_;
  Ausgang ausgang_ = Ausgang::Offen;
  std::optional<T> wert_;
  std::exception_ptr fehler_;
  std::vector<Fortsetzung> fortsetzungen_;
};

}  // namespace varnek::ui
