#include "ui/controls/editing/Tageswechsel.h"

#include <algorithm>
#include <chrono>

#include "basis/Fehler.h"
#include "ui/controls/editing/DatumZeit.h"
#include "ui/controls/editing/Ortszeitquelle.h"
#include "ui/core/Anwendung.h"

namespace varnek::ui {

namespace {

// A timer must die on its dispatcher's thread: hand an entry there, or drop it when that
// dispatcher is gone.
void GibZurueck(std::shared_ptr<Tageswechsel::Eintrag> eintrag) {
  if (!eintrag) return;
  Dispatcher& d = eintrag->ZugehoerigerDispatcher();
  if (Dispatcher::Aktueller() == &d || d.Beendet()) return;
  try {
    d.Post(DispatcherPrioritaet::Normal, [halt = std::move(eintrag)]() mutable { halt.reset(); });
  } catch (...) {
    // Ended meanwhile: the entry dies here.
  }
}

}  // namespace

Tageswechsel::Eintrag::Eintrag(std::shared_ptr<Dispatcher> dispatcher)
    : dispatcher_(std::move(dispatcher)), timer_(dispatcher_, DispatcherPrioritaet::Normal) {
  abo_ = timer_.Tick().Abonniere([this](DispatcherTimer&) { Tick(); });
}

std::int32_t Tageswechsel::Eintrag::Zaehle() {
  std::lock_guard s(sperre_);
  return static_cast<std::int32_t>(abonnenten_.size());
}

bool Tageswechsel::Eintrag::RaeumeAuf() {
  std::lock_guard s(sperre_);
  std::erase_if(abonnenten_, [](const auto& w) { return w.expired(); });
  return !abonnenten_.empty();
}

void Tageswechsel::Eintrag::Plane() {
  timer_.SetInterval(BisNaechsteMitternacht());
  dispatcher_->StarteZeitgeber(timer_);
}

void Tageswechsel::Eintrag::Tick() {
  const std::int32_t n = Zaehle();
  bool gesehen = false;
  for (std::int32_t i = n - 1; i >= 0; --i) {
    std::shared_ptr<IHeutePruefung> kalender;
    {
      std::lock_guard s(sperre_);
      if (i >= static_cast<std::int32_t>(abonnenten_.size())) continue;
      kalender = abonnenten_[static_cast<std::size_t>(i)].lock();
      if (!kalender) {
        abonnenten_.erase(abonnenten_.begin() + i);
        continue;
      }
    }
    gesehen = true;
    try {
      kalender->PruefeHeute();
    } catch (...) {
      if (!Anwendung::MeldeAusnahme(std::current_exception())) throw;
    }
  }
  if (gesehen || RaeumeAuf()) {
    Plane();
    return;
  }
  dispatcher_->StoppeZeitgeber(timer_);
  Tageswechsel& z = Zustand();
  std::shared_ptr<Eintrag> selbst;
  {
    std::lock_guard s(z.sperre_);
    const auto it =
        std::find_if(z.eintraege_.begin(), z.eintraege_.end(), [this](const auto& e) { return e.get() == this; });
    if (it == z.eintraege_.end()) return;
    selbst = std::move(*it);
    z.eintraege_.erase(it);
  }
  // This runs inside the timer's own tick: let the entry die after it.
  try {
    dispatcher_->Post(DispatcherPrioritaet::Normal, [halt = std::move(selbst)]() mutable { halt.reset(); });
  } catch (...) {
  }
}

Tageswechsel& Tageswechsel::Zustand() {
  static Tageswechsel* z = [] {
    auto* neu = new Tageswechsel();  // lives for the process: dispatchers end after statics
    neu->beendetAbo_ = Dispatcher::DispatcherBeendet().Abonniere([](Dispatcher& d) { Tageswechsel::Beendet(d); });
    return neu;
  }();
  return *z;
}

void Tageswechsel::RaeumeListeAuf(const Dispatcher* aktueller) {
  for (std::size_t i = eintraege_.size(); i-- > 0;) {
    Eintrag& e = *eintraege_[i];
    if (&e.ZugehoerigerDispatcher() == aktueller || e.RaeumeAuf()) continue;
    try {
      e.timer_.Stoppe();
    } catch (...) {
    }
    GibZurueck(std::move(eintraege_[i]));
    eintraege_.erase(eintraege_.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

void Tageswechsel::Melde(const std::shared_ptr<IHeutePruefung>& kalender) {
  if (!kalender) throw basis::ArgumentNullFehler("kalender");
  Dispatcher* aktueller = Dispatcher::Aktueller();
  if (!aktueller) return;
  Tageswechsel& z = Zustand();
  std::shared_ptr<Eintrag> eintrag;
  {
    std::lock_guard s(z.sperre_);
    z.RaeumeListeAuf(aktueller);
    for (const auto& e : z.eintraege_)
      if (&e->ZugehoerigerDispatcher() == aktueller) eintrag = e;
    if (!eintrag) {
      eintrag = std::make_shared<Eintrag>(aktueller->shared_from_this());
      z.eintraege_.push_back(eintrag);
    }
  }
  {
    std::lock_guard s(eintrag->sperre_);
    auto& liste = eintrag->abonnenten_;
    for (std::size_t i = liste.size(); i-- > 0;) {
      const auto lebend = liste[i].lock();
      if (!lebend)
        liste.erase(liste.begin() + static_cast<std::ptrdiff_t>(i));
      else if (lebend == kalender)
        return;
    }
    if (liste.size() >= static_cast<std::size_t>(HoechstAnzahl)) return;
    liste.push_back(kalender);
  }
  if (!aktueller->LiesAktiv(eintrag->timer_)) eintrag->Plane();
}

void Tageswechsel::Beendet(Dispatcher& dispatcher) {
  Tageswechsel& z = Zustand();
  std::vector<std::shared_ptr<Eintrag>> weg;
  {
    std::lock_guard s(z.sperre_);
    for (std::size_t i = z.eintraege_.size(); i-- > 0;) {
      if (&z.eintraege_[i]->ZugehoerigerDispatcher() != &dispatcher) continue;
      weg.push_back(std::move(z.eintraege_[i]));
      z.eintraege_.erase(z.eintraege_.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
}

Zeitspanne Tageswechsel::BisNaechsteMitternacht() noexcept {
  constexpr std::int64_t sekunde = DatumZeit::TicksProSekunde;
  try {
    const auto quelle = Ortszeitquelle::Aktuelle();
    const Ortszeit jetzt = quelle->Jetzt();
    const std::int64_t lokal = jetzt.LokaleTicks();
    std::int64_t mitternacht = lokal - lokal % DatumZeit::TicksProTag + DatumZeit::TicksProTag;
    if (lokal < 0 || mitternacht > DatumZeit::HoechsteTicks) throw basis::BereichFehler("lokal");
    if (quelle->IstUngueltig(mitternacht)) mitternacht += 3600 * sekunde;
    const std::int64_t warten = quelle->NachUtc(mitternacht) - jetzt.utcTicks + sekunde;
    return Zeitspanne(std::clamp<std::int64_t>(warten, sekunde, 25 * 3600 * sekunde));
  } catch (...) {
    return Zeitspanne(3600 * sekunde);
  }
}

std::shared_ptr<Tageswechsel::Eintrag> Tageswechsel::EintragVon(const Dispatcher& dispatcher) {
  Tageswechsel& z = Zustand();
  std::lock_guard s(z.sperre_);
  for (const auto& e : z.eintraege_)
    if (&e->ZugehoerigerDispatcher() == &dispatcher) return e;
  return nullptr;
}

std::size_t Tageswechsel::Eintraege() {
  Tageswechsel& z = Zustand();
  std::lock_guard s(z.sperre_);
  return z.eintraege_.size();
}

}  // namespace varnek::ui
