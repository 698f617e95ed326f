#pragma once
// The result of an operation that finishes later: a value, an error or cancelled. The
// producer holds an AusstehendQuelle and completes it once, from any thread; whoever asked
// holds the Ausstehend and hangs continuations on it. A continuation runs on the
// synchronisation context that was current where it was attached (posted, never run inside
// the completing call); without one it runs on the thread that completes the result.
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

enum class AusstehendStand : std::uint8_t { Offen, Erfolgreich, Gescheitert, Abgebrochen };

namespace ausstehend_intern {

// Where a continuation goes: the dispatcher's context is held weakly, because a dialog
// thread may complete the result after the UI thread's dispatcher has gone.
struct Ziel {
  std::weak_ptr<void> dispatcher;
  Synchronisationskontext* kontext = nullptr;
  bool vonDispatcher = false;

  static Ziel Jetzt();
  // False when the context is gone or refused the work.
  bool Poste(std::function<void()> arbeit) const;
};

// A continuation that runs on the completing thread must not break the completion.
void RufeGeschuetzt(const std::function<void()>& arbeit) noexcept;

}  // namespace ausstehend_intern

template <typename T>
class AusstehendQuelle;

template <typename T>
class Ausstehend {
public:
  using Fortsetzung = std::function<void(const Ausstehend<T>&)>;

  // An empty handle: no operation behind it (Gueltig() is false).
  Ausstehend() = default;

  static Ausstehend Erledigt(T wert);
  static Ausstehend MitFehler(std::exception_ptr fehler);
  static Ausstehend Abgebrochen();

  bool Gueltig() const noexcept { return static_cast<bool>(z_); }
  AusstehendStand Stand() const {
    std::lock_guard s(Z().m);
    return Z().stand;
  }
  bool Fertig() const { return Stand() != AusstehendStand::Offen; }

  // The value; the operation's error, or AbbruchFehler when cancelled, is raised; an open
  // result is an invalid-operation error (Warte first on a worker thread).
  T Wert() const {
    std::lock_guard s(Z().m);
    switch (Z().stand) {
      case AusstehendStand::Erfolgreich: return *Z().wert;
      case AusstehendStand::Gescheitert: std::rethrow_exception(Z().fehler);
      case AusstehendStand::Abgebrochen: throw basis::AbbruchFehler();
      case AusstehendStand::Offen: break;
    }
    throw basis::OperationFehler("Das Ergebnis steht noch aus.");
  }
  std::exception_ptr Fehler() const {
    std::lock_guard s(Z().m);
    return Z().fehler;
  }

  // Blocks until the result is there; for worker threads, never for the UI thread whose
  // context the producer may need.
  void Warte() const {
    std::unique_lock s(Z().m);
    Z().cv.wait(s, [&] { return Z().stand != AusstehendStand::Offen; });
  }

  // Runs `weiter` once the result is there, on the synchronisation context current now
  // (asynchronously, also when the result is already there); without a context, on the
  // completing thread, or at once when the result is already there. An empty callback is an
  // argument-null error.
  void Weiter(Fortsetzung weiter) const {
    if (!weiter) throw basis::ArgumentNullFehler("weiter");
    Eintrag e{ausstehend_intern::Ziel::Jetzt(), std::move(weiter)};
    {
      std::lock_guard s(Z().m);
      if (Z().stand == AusstehendStand::Offen) {
        Z().fortsetzungen.push_back(std::move(e));
        return;
      }
    }
    Starte(e, *this);
  }

private:
  friend class AusstehendQuelle<T>;
  struct Eintrag {
    ausstehend_intern::Ziel ziel;
    Fortsetzung tun;
  };
  struct Zustand {
    std::mutex m;
    std::condition_variable cv;
    AusstehendStand stand = AusstehendStand::Offen;
    std::optional<T> wert;
    std::exception_ptr fehler;
    std::vector<Eintrag> fortsetzungen;
  };

  explicit Ausstehend(std::shared_ptr<Zustand> z) : z_(std::move(z)) {}
  Zustand& Z() const {
    if (!z_) throw basis::OperationFehler("Hinter diesem Ergebnis steht kein Vorgang.");
    return *z_;
  }
  static void Starte(const Eintrag& e, const Ausstehend& ergebnis) {
    auto tun = [f = e.tun, ergebnis] { f(ergebnis); };
    if (e.ziel.kontext) {
      e.ziel.Poste(std::move(tun));
      return;
    }
    ausstehend_intern::RufeGeschuetzt(tun);
  }

  std::shared_ptr<Zustand> z_;
};

template <typename T>
class AusstehendQuelle {
public:
  AusstehendQuelle() : z_(std::make_shared<typename Ausstehend<T>::Zustand>()) {}

  Ausstehend<T> Ergebnis() const { return Ausstehend<T>(z_); }

  // Each completes the result once: false, changing nothing, when it was already complete.
  bool Erfuelle(T wert) {
    return Schliesse(AusstehendStand::Erfolgreich, [&](auto& z) { z.wert.emplace(std::move(wert)); });
  }
  bool Scheitere(std::exception_ptr fehler) {
    if (!fehler) throw basis::ArgumentNullFehler("fehler");
    return Schliesse(AusstehendStand::Gescheitert, [&](auto& z) { z.fehler = std::move(fehler); });
  }
  bool Breche() {
    return Schliesse(AusstehendStand::Abgebrochen, [](auto&) {});
  }

private:
  template <typename Setze>
  bool Schliesse(AusstehendStand stand, Setze setze) {
    std::vector<typename Ausstehend<T>::Eintrag> fortsetzungen;
    {
      std::lock_guard s(z_->m);
      if (z_->stand != AusstehendStand::Offen) return false;
      setze(*z_);
      z_->stand = stand;
      fortsetzungen.swap(z_->fortsetzungen);
    }
    z_->cv.notify_all();
    const Ausstehend<T> ergebnis(z_);
    for (const auto& e : fortsetzungen) Ausstehend<T>::Starte(e, ergebnis);
    return true;
  }

  std::shared_ptr<typename Ausstehend<T>::Zustand> z_;
};

template <typename T>
Ausstehend<T> Ausstehend<T>::Erledigt(T wert) {
  AusstehendQuelle<T> q;
  q.Erfuelle(std::move(wert));
  return q.Ergebnis();
}

template <typename T>
Ausstehend<T> Ausstehend<T>::MitFehler(std::exception_ptr fehler) {
  AusstehendQuelle<T> q;
  q.Scheitere(std::move(fehler));
  return q.Ergebnis();
}

template <typename T>
Ausstehend<T> Ausstehend<T>::Abgebrochen() {
  AusstehendQuelle<T> q;
  q.Breche();
  return q.Ergebnis();
}

}  // namespace varnek::ui
