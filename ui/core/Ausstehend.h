#pragma once
// A result that arrives later: a value, an error or cancelled. It is settled once, from any
// thread, by the side that does the work (a host's system drag, a folder dialog on its own
// thread), and read by whoever asked. A continuation added with Dann runs on the
// synchronisation context that was current where it was added, always posted (also when the
// result is already there), so the asking thread resumes in its own pump round and never
// inside the settling call; without a context it runs on the settling thread, or at once when
// the result is already there. Continuations never run under the lock. Create results with
// Neu: a posted continuation keeps its result alive.
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

#include "basis/Fehler.h"
#include "ui/core/Synchronisationskontext.h"

namespace varnek::ui {

enum class Ausgang : std::uint8_t { Offen = 0, Erfuellt = 1, Gescheitert = 2, Abgebrochen = 3 };

namespace ausstehend_intern {

// Where a continuation goes. A dispatcher's context is held weakly: a dialog thread may
// settle the result after the UI thread's dispatcher has ended, and the continuation is then
// dropped.
struct Ziel {
  std::weak_ptr<void> dispatcher;
  Synchronisationskontext* kontext = nullptr;
  bool vonDispatcher = false;

  static Ziel Jetzt();
  // False when the context is gone or refused the work.
  bool Poste(std::function<void()> arbeit) const;
};

// A continuation that fails on the settling thread is reported once to the application and
// does not stop the others.
void RufeGeschuetzt(const std::function<void()>& arbeit) noexcept;

}  // namespace ausstehend_intern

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
  static std::shared_ptr<Ausstehend> MitFehler(std::exception_ptr fehler) {
    auto a = Neu();
    a->Scheitere(std::move(fehler));
    return a;
  }
  static std::shared_ptr<Ausstehend> Abgebrochen() {
    auto a = Neu();
    a->BrichAb();
    return a;
  }

  // Each returns false, changing nothing, when the result was already settled. A missing
  // error is an argument-null error ("fehler").
  bool Erfuelle(T wert) { return Setze(Ausgang::Erfuellt, std::move(wert), nullptr); }
  bool Scheitere(std::exception_ptr fehler) {
    if (!fehler) throw basis::ArgumentNullFehler("fehler");
    return Setze(Ausgang::Gescheitert, std::nullopt, std::move(fehler));
  }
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
  // The value; the error, or AbbruchFehler when cancelled, is raised; a result still open is
  // an invalid-operation error.
  T Ergebnis() const {
    std::lock_guard sperre(mutex_);
    switch (ausgang_) {
      case Ausgang::Erfuellt: return *wert_;
      case Ausgang::Gescheitert: std::rethrow_exception(fehler_);
      case Ausgang::Abgebrochen: throw basis::AbbruchFehler();
      case Ausgang::Offen: break;
    }
    throw basis::OperationFehler("Das Ergebnis steht noch aus.");
  }
  // Blocks until the result is settled; for worker threads only, never for the thread whose
  // context the settling side may need.
  void Warte() const {
    std::unique_lock sperre(mutex_);
    fertig_.wait(sperre, [&] { return ausgang_ != Ausgang::Offen; });
  }

  // An empty continuation is an argument-null error ("f").
  void Dann(Fortsetzung f) {
    if (!f) throw basis::ArgumentNullFehler("f");
    Eintrag e{ausstehend_intern::Ziel::Jetzt(), std::move(f)};
    {
      std::lock_guard sperre(mutex_);
      if (ausgang_ == Ausgang::Offen) {
        fortsetzungen_.push_back(std::move(e));
        return;
      }
    }
    Starte(e);
  }

private:
  struct Eintrag {
    ausstehend_intern::Ziel ziel;
    Fortsetzung tun;
  };

  bool Setze(Ausgang ausgang, std::optional<T> wert, std::exception_ptr fehler) {
    std::vector<Eintrag> f;
    {
      std::lock_guard sperre(mutex_);
      if (ausgang_ != Ausgang::Offen) return false;
      ausgang_ = ausgang;
      wert_ = std::move(wert);
      fehler_ = std::move(fehler);
      f.swap(fortsetzungen_);
    }
    fertig_.notify_all();
    // Keeps the result alive while its continuations run.
    const auto selbst = this->weak_from_this().lock();
    for (const auto& e : f) Starte(e);
    return true;
  }

  void Starte(const Eintrag& e) const {
    if (e.ziel.kontext) {
      auto selbst = this->weak_from_this().lock();
      e.ziel.Poste([tun = e.tun, selbst, roh = this] { tun(selbst ? *selbst : *roh); });
      return;
    }
    ausstehend_intern::RufeGeschuetzt([&] { e.tun(*this); });
  }

  mutable std::mutex mutex_;
  mutable std::condition_variable fertig_;
  Ausgang ausgang_ = Ausgang::Offen;
  std::optional<T> wert_;
  std::exception_ptr fehler_;
  std::vector<Eintrag> fortsetzungen_;
};

}  // namespace varnek::ui
