#pragma once
// The work queue of one UI thread: any thread queues, only the owner runs the work, when its
// host pumps. Five priority rings, the timer heap, a wait signal for the host, an optional
// wake-up hook and a synchronisation context for continuations. Queue and heap are the only
// UI state shared between threads, under the one lock; no outside code runs under it.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <variant>
#include <vector>

#include "basis/Ereignis.h"
#include "basis/Fehler.h"
#include "ui/core/Synchronisationskontext.h"
#include "ui/core/Uhr.h"
#include "ui/core/Warteereignis.h"

namespace varnek::ui {

class DispatcherTimer;
class Systemtimer;

// A time span in 100-nanosecond ticks.
using Zeitspanne = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;

enum class DispatcherPrioritaet : std::uint8_t {
  Hintergrund = 0,
  Rendern = 1,
  Layout = 2,
  Normal = 3,
  Eingabe = 4,
};

// Use of an object that has ended.
class BeendetFehler : public basis::OperationFehler {
public:
  const char* Art() const noexcept override { return "varnek::ui::BeendetFehler"; }
  BeendetFehler(std::string objektname, const std::string& nachricht)
      : basis::OperationFehler(nachricht), objektname_(std::move(objektname)) {}
  const std::string& Objektname() const noexcept { return objektname_; }

private:
  std::string objektname_;
};

class Dispatcher : public std::enable_shared_from_this<Dispatcher> {
public:
  static constexpr std::int32_t HoechstAnzahl = 1048576;
  static constexpr std::int32_t HoechstZeitgeber = 100000;

  // The calling thread's dispatcher; the clock defaults to Systemuhr.
  static std::shared_ptr<Dispatcher> Erzeuge(std::shared_ptr<Uhr> uhr = nullptr);
  static Dispatcher* Aktueller() noexcept;
  static basis::Ereignis<Dispatcher&>& DispatcherBeendet();

  ~Dispatcher();
  Dispatcher(const Dispatcher&) = delete;
  Dispatcher& operator=(const Dispatcher&) = delete;

  void Post(DispatcherPrioritaet prioritaet, std::function<void()> arbeit);
  void Post(DispatcherPrioritaet prioritaet, std::function<void(void*)> arbeit, void* zustand);
  // For the synchronisation context: false when ended or full, never raises for those.
  bool PostKontext(Synchronisationskontext::Rueckruf rueckruf, void* zustand);
  // Runs at once on the owner thread; from another thread waits until the owner ran it and
  // raises the work's own failure.
  void Invoke(std::function<void()> arbeit, DispatcherPrioritaet prioritaet = DispatcherPrioritaet::Normal);
  // One pump pass on the owner thread: due timers, then at most the items queued at its start.
  std::int32_t Abarbeiten(DispatcherPrioritaet mindestens = DispatcherPrioritaet::Hintergrund);
  std::int32_t Anzahl() const;
  Warteereignis& Signal() noexcept { return signal_; }
  void SetzeAufwecker(std::function<void()> aufwecker);
  void Dispose();
  bool Beendet() const;
  std::int32_t Besitzerthread() const noexcept { return besitzer_; }
  Synchronisationskontext& Kontext() noexcept;
  Uhr& Zeitquelle() noexcept { return *uhr_; }

  // Timer operations, from any thread.
  void StarteZeitgeber(DispatcherTimer& timer);
  void StoppeZeitgeber(DispatcherTimer& timer);
  bool LiesAktiv(const DispatcherTimer& timer) const;
  void SetzeIntervall(DispatcherTimer& timer, Zeitspanne interval, std::int64_t intervallMs);
  // Called by the clock, on any thread, when the armed due time is reached.
  void WeckePruefung();

  struct Zeitgeber;

private:
  friend class Systemuhr;
  friend class DispatcherTimer;
  enum class Art : std::uint8_t { Handler, Arbeit, Rueckruf, Auftrag, Tick, Pruefung, UhrFehler };
  struct Eintrag {
    std::variant<std::function<void()>, std::function<void(void*)>> Werk;
    void* Zustand = nullptr;
    std::shared_ptr<void> Halter;
    Art Sorte = Art::Handler;
  };
  struct Ring {
    std::vector<Eintrag> Eintraege = std::vector<Eintrag>(16);
    std::size_t Kopf = 0;
    std::size_t Belegt = 0;
    void Haenge(Eintrag e);
    Eintrag Nimm();
  };
  struct Auftrag;
  class Kontextform;
  // Re-entrant, and knows whether the calling thread holds it.
  class Sperre {
  public:
    void lock();
    void unlock();
    bool GehaltenVonMir() const noexcept;

  private:
    std::recursive_mutex m_;
    std::atomic<std::int32_t> halter_{0};
    std::int32_t tiefe_ = 0;
  };
  enum class Gestellt { Ja, Beendet, Voll };

  explicit Dispatcher(std::shared_ptr<Uhr> uhr);
  void PruefeBesitzer() const;
  Gestellt Stelle(DispatcherPrioritaet prioritaet, Eintrag eintrag, bool weckeHost);
  void HaengeUnterSperre(DispatcherPrioritaet prioritaet, Eintrag eintrag);
  bool Nimm(DispatcherPrioritaet mindestens, Eintrag& eintrag);
  void Fuehre(Eintrag& eintrag);
  void RufeAufwecker();
  void LeereHaken();

  // Timer machinery, under the lock unless noted.
  void Plane(const std::shared_ptr<Zeitgeber>& z);
  void ArmeNeu();
  bool Frueher(const Zeitgeber& a, const Zeitgeber& b) const noexcept;
  void Tausche(std::size_t i, std::size_t j) noexcept;
  void HebeAn(std::size_t i) noexcept;
  void SenkeAb(std::size_t i) noexcept;
  void EntferneAusHeap(Zeitgeber& z) noexcept;
  void PruefeInnen(bool signal);
  std::int64_t LiesJetzt();
  void MeldeUhrFehler(std::exception_ptr fehler);
  void PruefungErledigt();                           // owner thread, without the lock
  void Feuere(const std::shared_ptr<Zeitgeber>& z);  // owner thread, without the lock
  std::exception_ptr BeendeZeitgeber(std::vector<Eintrag>& entnommen);

  mutable Sperre sperre_;
  Ring ringe_[5];
  Warteereignis signal_{false};
  Synchronisationskontext* vorherigerKontext_ = nullptr;
  std::unique_ptr<Kontextform> kontext_;
  std::function<void()> aufwecker_;
  std::shared_ptr<Uhr> uhr_;
  std::int32_t anzahl_ = 0;
  std::atomic<std::int32_t> hakenAusstehend_{0};
  const std::int32_t besitzer_;
  bool beendet_ = false;
  bool ueberlaufGemeldet_ = false;
  bool pruefungGestellt_ = false;
  // Timer state.
  std::vector<std::shared_ptr<Zeitgeber>> heap_;
  std::int64_t folgenummer_ = 0;
  std::int64_t weckZeit_ = Uhr::NichtGestellt;
  std::int64_t letzteZeit_ = 0;
  std::int32_t aktiveZeitgeber_ = 0;
  std::unique_ptr<Systemtimer> systemtimer_;
};

}  // namespace varnek::ui
