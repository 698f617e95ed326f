#pragma once
// Events: subscribers run in subscription order; a handler that throws does not stop the
// others, and the first failure is raised again once all have run.
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace varnek::basis {

// Ends a subscription when destroyed or on Kuendigen(); Behalten() keeps it for the event's
// whole life.
class [[nodiscard]] Abo {
public:
  Abo() = default;
  explicit Abo(std::function<void()> kuendigen) : kuendigen_(std::move(kuendigen)) {}
  Abo(const Abo&) = delete;
  Abo& operator=(const Abo&) = delete;
  Abo(Abo&& o) noexcept : kuendigen_(std::move(o.kuendigen_)) { o.kuendigen_ = nullptr; }
  Abo& operator=(Abo&& o) noexcept {
    if (this != &o) {
      Kuendigen();
      kuendigen_ = std::move(o.kuendigen_);
      o.kuendigen_ = nullptr;
    }
    return *this;
  }
  ~Abo() { Kuendigen(); }

  void Kuendigen() {
    if (kuendigen_) {
      auto k = std::move(kuendigen_);
      kuendigen_ = nullptr;
      k();
    }
  }
  void Behalten() { kuendigen_ = nullptr; }
  bool Aktiv() const noexcept { return static_cast<bool>(kuendigen_); }

private:
  std::function<void()> kuendigen_;
};

template <typename... Args>
class Ereignis {
public:
  using Handler = std::function<void(Args...)>;

  Ereignis() : zustand_(std::make_shared<Zustand>()) {}
  Ereignis(const Ereignis&) = delete;
  Ereignis& operator=(const Ereignis&) = delete;

  Abo Abonniere(Handler handler) {
    if (!handler) return Abo();
    std::lock_guard sperre(zustand_->m);
    const std::uint64_t nummer = ++zustand_->naechste;
    // The list is replaced whole, so a raise in progress keeps its snapshot.
    auto neu = std::make_shared<Liste>(*zustand_->liste);
    neu->push_back({nummer, std::make_shared<Handler>(std::move(handler))});
    zustand_->liste = std::move(neu);
    std::weak_ptr<Zustand> schwach = zustand_;
    return Abo([schwach, nummer] {
      if (auto z = schwach.lock()) {
        std::lock_guard s(z->m);
        auto neu = std::make_shared<Liste>();
        for (const auto& e : *z->liste)
          if (e.nummer != nummer) neu->push_back(e);
        z->liste = std::move(neu);
      }
    });
  }

  void Ausloesen(Args... args) const {
    std::shared_ptr<const Liste> liste;
    {
      std::lock_guard sperre(zustand_->m);
      liste = zustand_->liste;
    }
    std::exception_ptr erster;
    for (const auto& e : *liste) {
      try {
        (*e.handler)(args...);
      } catch (...) {
        if (!erster) erster = std::current_exception();
      }
    }
    if (erster) std::rethrow_exception(erster);
  }

  std::size_t Anzahl() const {
    std::lock_guard sperre(zustand_->m);
    return zustand_->liste->size();
  }

private:
  struct Eintrag {
    std::uint64_t nummer;
    std::shared_ptr<Handler> handler;
  };
  using Liste = std::vector<Eintrag>;
  struct Zustand {
    std::mutex m;
    std::uint64_t naechste = 0;
    std::shared_ptr<const Liste> liste = std::make_shared<Liste>();
  };
  std::shared_ptr<Zustand> zustand_;
};

}  // namespace varnek::basis
