#pragma once
// Wakes every registered calendar shortly after local midnight: one timer per dispatcher,
// weak registrations, at most 4096 per dispatcher.
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "basis/Ereignis.h"
#include "ui/core/Dispatcher.h"
#include "ui/core/DispatcherTimer.h"

namespace varnek::ui {

// What a calendar offers the notifier; called on the calendar's own UI thread with no lock held.
class IHeutePruefung {
public:
  virtual ~IHeutePruefung() = default;
  virtual void PruefeHeute() = 0;
};

class Tageswechsel {
public:
  static constexpr std::int32_t HoechstAnzahl = 4096;

  class Eintrag {
  public:
    explicit Eintrag(std::shared_ptr<Dispatcher> dispatcher);
    Eintrag(const Eintrag&) = delete;
    Eintrag& operator=(const Eintrag&) = delete;

    Dispatcher& ZugehoerigerDispatcher() const noexcept { return *dispatcher_; }
    DispatcherTimer& Timer() noexcept { return timer_; }
    void Tick();
    void Plane();
    std::int32_t Zaehle();
    // Drops dead references; whether any is left.
    bool RaeumeAuf();

  private:
    friend class Tageswechsel;
    std::shared_ptr<Dispatcher> dispatcher_;
    DispatcherTimer timer_;
    basis::Abo abo_;
    std::mutex sperre_;
    std::vector<std::weak_ptr<IHeutePruefung>> abonnenten_;
  };

  static void Melde(const std::shared_ptr<IHeutePruefung>& kalender);
  static void Beendet(Dispatcher& dispatcher);
  static Zeitspanne BisNaechsteMitternacht() noexcept;
  // The entry of a dispatcher, or none (diagnostics and tests).
  static std::shared_ptr<Eintrag> EintragVon(const Dispatcher& dispatcher);
  static std::size_t Eintraege();

private:
  Tageswechsel() = default;
  static Tageswechsel& Zustand();
  void RaeumeListeAuf(const Dispatcher* aktueller);
  void Entferne(const Eintrag& eintrag);

  std::mutex sperre_;
  std::vector<std::shared_ptr<Eintrag>> eintraege_;
  basis::Abo beendetAbo_;
};

}  // namespace varnek::ui
