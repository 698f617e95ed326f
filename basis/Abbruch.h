#pragma once
// Cancellation: a token that a worker checks and waits on, and the source that fires it.
// Built on a mutex, a condition variable and a flag of its own: the standard stop tokens
// hang under the windows toolchain when one thread waits and another cancels.
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "basis/Fehler.h"

namespace varnek::basis {

namespace abbruch_intern {
struct Zustand;
}

class Abbruch {
public:
  using Uhr = std::chrono::steady_clock;

  // A token that never fires.
  Abbruch() = default;

  static Abbruch Keiner() { return {}; }

  bool Angefordert() const noexcept;
  // False for a token that never fires, also once its source is gone unfired.
  bool KannAbbrechen() const noexcept;
  // Raises AbbruchFehler once cancellation was requested.
  void Pruefe() const {
    if (Angefordert()) throw AbbruchFehler();
  }

  // Sleeps for `dauer`; a cancellation during the wait raises AbbruchFehler at once.
  void Warte(std::chrono::milliseconds dauer) const;

  // Waits on `cv` (notified under `sperre`'s mutex) until `bedingung` holds; cancellation
  // wakes the wait and raises. `sperre` is held again on return and on the raise. The
  // cancelling thread takes that mutex to wake the wait, so it must not hold it itself.
  template <typename Bedingung>
  void Warte(std::unique_lock<std::mutex>& sperre, std::condition_variable& cv, Bedingung bedingung) const {
    WarteAuf(sperre, cv, nullptr, Pruefling(bedingung));
  }

  // As above with a limit: false when the time ran out before `bedingung` held.
  template <typename Bedingung>
  bool Warte(std::unique_lock<std::mutex>& sperre, std::condition_variable& cv, std::chrono::milliseconds dauer,
             Bedingung bedingung) const {
    const Uhr::time_point frist = Uhr::now() + dauer;
    return WarteAuf(sperre, cv, &frist, Pruefling(bedingung));
  }

  // As above up to a point in time.
  template <typename Bedingung>
  bool WarteBis(std::unique_lock<std::mutex>& sperre, std::condition_variable& cv, Uhr::time_point frist,
                Bedingung bedingung) const {
    return WarteAuf(sperre, cv, &frist, Pruefling(bedingung));
  }

private:
  friend class AbbruchQuelle;
  friend class AbbruchRueckruf;

  // A borrowed predicate without an allocation.
  struct Pruefling {
    template <typename Bedingung>
    explicit Pruefling(Bedingung& b)
        : ziel(&b), rufe([](void* z) { return static_cast<bool>((*static_cast<Bedingung*>(z))()); }) {}
    bool operator()() const { return rufe(ziel); }
    void* ziel;
    bool (*rufe)(void*);
  };

  explicit Abbruch(std::shared_ptr<abbruch_intern::Zustand> zustand) : zustand_(std::move(zustand)) {}
  bool WarteAuf(std::unique_lock<std::mutex>& sperre, std::condition_variable& cv, const Uhr::time_point* frist,
                Pruefling bedingung) const;

  std::shared_ptr<abbruch_intern::Zustand> zustand_;
};

// Runs `tun` once when the token fires, on the cancelling thread; at once on this thread if
// it already had. The destructor unregisters and, when `tun` is running on another thread,
// waits for it to end, so that `tun` may use what dies with its owner. `tun` must not throw.
class AbbruchRueckruf {
public:
  AbbruchRueckruf(const Abbruch& abbruch, std::function<void()> tun);
  ~AbbruchRueckruf();
  AbbruchRueckruf(const AbbruchRueckruf&) = delete;
  AbbruchRueckruf& operator=(const AbbruchRueckruf&) = delete;

private:
  friend struct abbruch_intern::Zustand;

  std::shared_ptr<abbruch_intern::Zustand> zustand_;
  std::function<void()> tun_;
  AbbruchRueckruf* vor_ = nullptr;
  AbbruchRueckruf* nach_ = nullptr;
  bool eingereiht_ = false;
};

class AbbruchQuelle {
public:
  AbbruchQuelle();
  // A source that also fires when `verknuepft` fires.
  explicit AbbruchQuelle(const Abbruch& verknuepft);
  ~AbbruchQuelle();

  AbbruchQuelle(const AbbruchQuelle&) = delete;
  AbbruchQuelle& operator=(const AbbruchQuelle&) = delete;
  AbbruchQuelle(AbbruchQuelle&&) noexcept = default;
  AbbruchQuelle& operator=(AbbruchQuelle&& andere) noexcept;

  Abbruch Token() const { return Abbruch(zustand_); }
  void Abbrechen() noexcept;
  bool Angefordert() const noexcept { return Token().Angefordert(); }

private:
  void Loese() noexcept;

  std::shared_ptr<abbruch_intern::Zustand> zustand_;
  // Declared after the state: it is unregistered first.
  std::unique_ptr<AbbruchRueckruf> verbindung_;
};

// Fires `quelle` once `frist` has passed, unless halted first; a deadline for work that
// only knows cancellation. `quelle` must outlive it.
class Wecker {
public:
  Wecker(AbbruchQuelle& quelle, std::chrono::milliseconds frist);
  ~Wecker() { Halt(); }
  Wecker(const Wecker&) = delete;
  Wecker& operator=(const Wecker&) = delete;
  // Stops the clock; the source stays as it is.
  void Halt();

private:
  std::mutex m_;
  std::condition_variable cv_;
  bool halt_ = false;
  std::thread faden_;
};

}  // namespace varnek::basis
