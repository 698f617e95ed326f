#include "ui/core/Systemtimer.h"

#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace varnek::ui {

using Zeitpunkt = std::chrono::steady_clock::time_point;

struct Systemtimer::Zustand {
  std::function<void()> rueckruf;
  std::optional<Zeitpunkt> faellig;
};

namespace {

// One thread serves every timer of the process; it lives until the process ends.
class Zeitgeberdienst {
public:
  static Zeitgeberdienst& Einer() {
    static auto* dienst = new Zeitgeberdienst();
    return *dienst;
  }

  void Melde(const std::shared_ptr<Systemtimer::Zustand>& zustand) {
    std::lock_guard sperre(m_);
    std::erase_if(alle_, [](const auto& w) { return w.expired(); });
    alle_.push_back(zustand);
  }
  std::mutex& Sperre() { return m_; }
  void Wecke() { cv_.notify_one(); }

private:
  Zeitgeberdienst() : faden_([this] { Laufe(); }) {}

  void Laufe() {
    std::unique_lock sperre(m_);
    for (;;) {
      std::optional<Zeitpunkt> naechster;
      const Zeitpunkt jetzt = std::chrono::steady_clock::now();
      std::shared_ptr<Systemtimer::Zustand> faellig;
      for (const auto& w : alle_) {
        auto z = w.lock();
        if (!z || !z->faellig) continue;
        if (*z->faellig <= jetzt) {
          faellig = std::move(z);
          break;
        }
        if (!naechster || *z->faellig < *naechster) naechster = z->faellig;
      }
      if (faellig) {
        faellig->faellig.reset();
        auto rueckruf = faellig->rueckruf;
        faellig.reset();
        sperre.unlock();
        rueckruf();
        sperre.lock();
        continue;
      }
      if (naechster)
        cv_.wait_until(sperre, *naechster);
      else
        cv_.wait(sperre);
    }
  }

  std::mutex m_;
  std::condition_variable cv_;
  std::vector<std::weak_ptr<Systemtimer::Zustand>> alle_;
  std::thread faden_;
};

}  // namespace

Systemtimer::Systemtimer(std::function<void()> rueckruf) : zustand_(std::make_shared<Zustand>()) {
  zustand_->rueckruf = std::move(rueckruf);
  Zeitgeberdienst::Einer().Melde(zustand_);
}

Systemtimer::~Systemtimer() { Stoppe(); }

void Systemtimer::Arme(std::chrono::milliseconds in) {
  auto& dienst = Zeitgeberdienst::Einer();
  {
    std::lock_guard sperre(dienst.Sperre());
    zustand_->faellig = std::chrono::steady_clock::now() + in;
  }
  dienst.Wecke();
}

void Systemtimer::Stoppe() {
  auto& dienst = Zeitgeberdienst::Einer();
  std::lock_guard sperre(dienst.Sperre());
  zustand_->faellig.reset();
}

}  // namespace varnek::ui
