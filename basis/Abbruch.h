#pragma once
// Cancellation: a token that a worker checks and waits on, and the source that fires it.
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <stop_token>

#include "basis/Fehler.h"

namespace varnek::basis {

class Abbruch {
public:
  // A token that never fires.
  Abbruch() = default;
  explicit Abbruch(std::stop_token token) : token_(std::move(token)) {}

  static Abbruch Keiner() { return {}; }

  bool Angefordert() const noexcept { return token_.stop_requested(); }
  bool KannAbbrechen() const noexcept { return token_.stop_possible(); }
  // Raises AbbruchFehler once cancellation was requested.
  void Pruefe() const {
    if (Angefordert()) throw AbbruchFehler();
  }
  const std::stop_token& Token() const noexcept { return token_; }

  // Sleeps for `dauer`; a cancellation during the wait raises AbbruchFehler at once.
  void Warte(std::chrono::milliseconds dauer) const;

  // Waits on `cv` until `bedingung` holds; cancellation wakes the wait and raises.
  template <typename Bedingung>
  void Warte(std::unique_lock<std::mutex>& sperre, std::condition_variable_any& cv,
             Bedingung bedingung) const {
    if (!cv.wait(sperre, token_, bedingung)) throw AbbruchFehler();
  }

  // As above with a limit: false when the time ran out before `bedingung` held.
  template <typename Bedingung>
  bool Warte(std::unique_lock<std::mutex>& sperre, std::condition_variable_any& cv,
             std::chrono::milliseconds dauer, Bedingung bedingung) const {
    const bool erfuellt = cv.wait_for(sperre, token_, dauer, bedingung);
    if (!erfuellt && token_.stop_requested()) throw AbbruchFehler();
    return erfuellt;
  }

private:
  std::stop_token token_;
};

class AbbruchQuelle {
public:
  AbbruchQuelle() = default;
  // A source that also fires when `verknuepft` fires.
  explicit AbbruchQuelle(const Abbruch& verknuepft);

  AbbruchQuelle(const AbbruchQuelle&) = delete;
  AbbruchQuelle& operator=(const AbbruchQuelle&) = delete;
  AbbruchQuelle(AbbruchQuelle&&) noexcept = default;
  AbbruchQuelle& operator=(AbbruchQuelle&&) noexcept = default;

  Abbruch Token() const { return Abbruch(quelle_.get_token()); }
  void Abbrechen() noexcept { quelle_.request_stop(); }
  bool Angefordert() const noexcept { return quelle_.stop_requested(); }

private:
  struct Weiterleitung {
    std::stop_source ziel;
    void operator()() const noexcept { auto z = ziel; z.request_stop(); }
  };
  std::stop_source quelle_;
  std::unique_ptr<std::stop_callback<Weiterleitung>> verbindung_;
};

}  // namespace varnek::basis
