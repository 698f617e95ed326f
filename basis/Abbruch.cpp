/*
 * Carries a cancellation from its source to waiting threads and registered callbacks. Source,
 * tokens and callbacks share one `Zustand`, whose mutex guards the callback list and whose flag
 * can be read without it. `Abbrechen` sets the flag, wakes sleepers and then runs the callbacks
 * one by one; linked sources and waits on foreign condition variables are built on such callbacks.
 * Destroying a callback either takes it off the list or waits until its run on another thread has
 * ended.
 */
#include "basis/Abbruch.h"

#include <atomic>
#include <exception>

namespace varnek::basis {

namespace abbruch_intern {

struct Zustand {
  std::mutex m;
  // Wakes sleeping waits and destructors waiting for a running callback.
  std::condition_variable cv;
  std::atomic<bool> angefordert{false};
  bool quelleLebt = true;
  AbbruchRueckruf* erster = nullptr;
  AbbruchRueckruf* laufend = nullptr;
  std::thread::id laeufer;

  // The caller holds `m`. New entries go to the front, so callbacks run in reverse order of
  // registration.
  void Haenge(AbbruchRueckruf& r) {
    r.nach_ = erster;
    if (erster) erster->vor_ = &r;
    erster = &r;
    r.eingereiht_ = true;
  }

  // The caller holds `m`, and `r` must be in the list: an entry without predecessor is taken for
  // the head.
  void Loese(AbbruchRueckruf& r) {
    if (r.vor_)
      r.vor_->nach_ = r.nach_;
    else
      erster = r.nach_;
    if (r.nach_) r.nach_->vor_ = r.vor_;
    r.vor_ = r.nach_ = nullptr;
    r.eingereiht_ = false;
  }

  void Abbrechen() noexcept {
    std::unique_lock sperre(m);
    // Later calls return here, possibly while the first is still running callbacks.
    if (angefordert.load(std::memory_order_relaxed)) return;
    // Set under `m`, so that a waiter between its check and its sleep cannot miss the wake-up, and
    // a new callback either sees the flag or is in the list before the loop below.
    angefordert.store(true, std::memory_order_release);
    cv.notify_all();
    // One callback at a time, without the lock: a callback may take locks of its own and
    // register or unregister others.
    while (AbbruchRueckruf* r = erster) {
      // Taken off before it runs: it cannot run twice, and its destructor then goes by `laufend`.
      Loese(*r);
      laufend = r;
      laeufer = std::this_thread::get_id();
      sperre.unlock();
      r->tun_();  // `r` may be gone after this when its own callback destroyed it
      sperre.lock();
      laufend = nullptr;
      cv.notify_all();
    }
  }
};

}  // namespace abbruch_intern

bool Abbruch::Angefordert() const noexcept { return zustand_ && zustand_->angefordert.load(std::memory_order_acquire); }

// A fired token stays true here even after its source is gone.
bool Abbruch::KannAbbrechen() const noexcept {
  if (!zustand_) return false;
  if (Angefordert()) return true;
  std::lock_guard sperre(zustand_->m);
  return zustand_->quelleLebt;
}

void Abbruch::Warte(std::chrono::milliseconds dauer) const {
  if (!zustand_) {
    std::this_thread::sleep_for(dauer);
    return;
  }
  {
    std::unique_lock sperre(zustand_->m);
    zustand_->cv.wait_for(sperre, dauer, [&] { return zustand_->angefordert.load(); });
  }
  Pruefe();
}

// Entered with `sperre` held. The condition is tested before the token on entry and after the
// wait, so a condition that holds wins over a cancellation, and a cancellation wins over an
// expired limit.
bool Abbruch::WarteAuf(std::unique_lock<std::mutex>& sperre, std::condition_variable& cv, const Uhr::time_point* frist,
                       Pruefling bedingung) const {
  if (bedingung()) return true;
  Pruefe();
  if (!zustand_) {
    if (!frist) {
      cv.wait(sperre, bedingung);
      return true;
    }
    return cv.wait_until(sperre, *frist, bedingung);
  }
  {
    // The lock is dropped before the callback is unregistered: a callback that is just
    // taking the mutex to wake this wait must be able to finish.
    struct Wiedersperre {
      std::unique_lock<std::mutex>& s;
      ~Wiedersperre() {
        if (!s.owns_lock()) s.lock();
      }
    } wieder{sperre};
    // Run at once on this thread when the token fired just now: the wait sees the flag.
    AbbruchRueckruf wecker(*this, [m = sperre.mutex(), &cv, wartend = std::this_thread::get_id()] {
      // This thread already holds the mutex in that case; locking it again would deadlock.
      if (std::this_thread::get_id() == wartend) return;
      // With the mutex taken, the waiter is either asleep or yet to check the flag, so the
      // notification is not lost.
      std::lock_guard l(*m);
      cv.notify_all();
    });
    // Declared last, hence destroyed first: unlock, then unregister `wecker`, then lock again
    // through `wieder`. Another order of declaration would break this.
    struct Entsperre {
      std::unique_lock<std::mutex>& s;
      ~Entsperre() {
        if (s.owns_lock()) s.unlock();
      }
    } frei{sperre};
    const auto fertig = [&] { return bedingung() || Angefordert(); };
    if (frist)
      cv.wait_until(sperre, *frist, fertig);
    else
      cv.wait(sperre, fertig);
  }
  if (bedingung()) return true;
  Pruefe();
  return false;
}

AbbruchRueckruf::AbbruchRueckruf(const Abbruch& abbruch, std::function<void()> tun)
    : zustand_(abbruch.zustand_), tun_(std::move(tun)) {
  if (!zustand_ || !tun_) {
    zustand_.reset();
    return;
  }
  {
    std::lock_guard sperre(zustand_->m);
    if (!zustand_->angefordert.load(std::memory_order_relaxed)) {
      zustand_->Haenge(*this);
      return;
    }
  }
  // Without a state the destructor has nothing to unregister or wait for.
  zustand_.reset();
  tun_();
}

AbbruchRueckruf::~AbbruchRueckruf() {
  if (!zustand_) return;
  std::unique_lock sperre(zustand_->m);
  if (eingereiht_) {
    zustand_->Loese(*this);
    return;
  }
  // A callback that destroys its own object would otherwise wait for itself forever.
  if (zustand_->laeufer != std::this_thread::get_id())
    zustand_->cv.wait(sperre, [&] { return zustand_->laufend != this; });
}

AbbruchQuelle::AbbruchQuelle() : zustand_(std::make_shared<abbruch_intern::Zustand>()) {}

// The callback holds the state, not `this`, so the link survives a move of the source.
AbbruchQuelle::AbbruchQuelle(const Abbruch& verknuepft) : AbbruchQuelle() {
  if (verknuepft.KannAbbrechen())
    verbindung_ = std::make_unique<AbbruchRueckruf>(verknuepft, [z = zustand_] { z->Abbrechen(); });
}

AbbruchQuelle::~AbbruchQuelle() { Loese(); }

AbbruchQuelle& AbbruchQuelle::operator=(AbbruchQuelle&& andere) noexcept {
  if (this != &andere) {
    Loese();
    zustand_ = std::move(andere.zustand_);
    verbindung_ = std::move(andere.verbindung_);
  }
  return *this;
}

void AbbruchQuelle::Abbrechen() noexcept {
  if (zustand_) zustand_->Abbrechen();
}

void AbbruchQuelle::Loese() noexcept {
  // Done without the mutex: it may wait for a linked `Abbrechen` that needs that very mutex.
  verbindung_.reset();
  if (!zustand_) return;
  {
    std::lock_guard sperre(zustand_->m);
    zustand_->quelleLebt = false;
  }
  zustand_.reset();
}

Wecker::Wecker(AbbruchQuelle& quelle, std::chrono::milliseconds frist)
    : faden_([this, &quelle, frist] {
        std::unique_lock sperre(m_);
        // False means the time ran out with `halt_` still unset.
        if (!cv_.wait_for(sperre, frist, [this] { return halt_; })) quelle.Abbrechen();
      }) {}

void Wecker::Halt() {
  {
    std::lock_guard sperre(m_);
    halt_ = true;
  }
  cv_.notify_all();
  // The check lets the destructor call this again after an explicit halt. If the limit had passed,
  // the join also waits for the callbacks run by `Abbrechen`.
  if (faden_.joinable()) faden_.join();
}

}  // namespace varnek::basis
