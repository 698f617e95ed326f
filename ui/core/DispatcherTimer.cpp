/*
 * Keeps the running timers of a dispatcher in a binary min-heap ordered by due time and turns due
 * ones into queue entries. Plane puts a timer into the heap, and ArmeNeu asks the clock to wake at
 * the earliest due time. The clock answers through WeckePruefung, which queues a check on the
 * owner thread; PruefeInnen then moves due timers into the rings, and Feuere plans the next tick
 * and raises the event. Planung tells where a timer stands: 0 not planned, 1 in the heap, 2 tick
 * queued. The heap is touched only under the dispatcher's lock, and LeereHaken follows once it is
 * released.
 */
#include "ui/core/DispatcherTimer.h"

#include <string>

#include "ui/core/Systemtimer.h"
#include "ui/core/WertBereichFehler.h"

namespace varnek::ui {

namespace {
// Upper limit for due times, which keeps the sum of clock reading and interval from overflowing in
// Plane.
constexpr std::int64_t SpaetesterTermin = INT64_MAX - 1;
constexpr std::int64_t HoechstesIntervallMs = 2147483647;
}  // namespace

// --- the timer -----------------------------------------------------------------------------

DispatcherTimer::DispatcherTimer(std::shared_ptr<Dispatcher> dispatcher, DispatcherPrioritaet prioritaet) {
  if (!dispatcher) throw basis::ArgumentNullFehler("dispatcher");
  if (static_cast<unsigned>(prioritaet) > 4)
    throw WertBereichFehler("Unbekannter Vorrang.", "prioritaet", std::to_string(static_cast<unsigned>(prioritaet)));
  dispatcher_ = std::move(dispatcher);
  // Shared with the heap and with queued ticks, so this state can outlive the timer; Timer points
  // back without owning.
  zustand_ = std::make_shared<Dispatcher::Zeitgeber>();
  zustand_->Timer = this;
  zustand_->Prioritaet = prioritaet;
}

DispatcherTimer::~DispatcherTimer() {
  dispatcher_->StoppeZeitgeber(*this);
  std::lock_guard s(dispatcher_->sperre_);
  // A tick entry may still hold the state, and Feuere skips it when this pointer is null.
  zustand_->Timer = nullptr;
}

void DispatcherTimer::SetInterval(Zeitspanne wert) {
  const auto grenze = std::chrono::milliseconds(HoechstesIntervallMs);
  if (wert < Zeitspanne::zero() || wert > grenze)
    throw WertBereichFehler(
        "Das Intervall muss zwischen 0 und " + std::to_string(HoechstesIntervallMs) + " Millisekunden liegen.", "value",
        std::to_string(wert.count()));
  // Rounds up to whole milliseconds, so a positive interval does not shrink to 0: 15001 ticks are
  // 1.5001 ms and become 2. The exact value is kept beside it for Interval().
  dispatcher_->SetzeIntervall(*this, wert, std::chrono::ceil<std::chrono::milliseconds>(wert).count());
}

void DispatcherTimer::Starte() { dispatcher_->StarteZeitgeber(*this); }
void DispatcherTimer::Stoppe() { dispatcher_->StoppeZeitgeber(*this); }
bool DispatcherTimer::Laeuft() const { return dispatcher_->LiesAktiv(*this); }

Zeitspanne DispatcherTimer::Interval() const {
  std::lock_guard s(dispatcher_->sperre_);
  return zustand_->Interval;
}

// --- the dispatcher's timer heap ------------------------------------------------------------

bool Dispatcher::Frueher(const Zeitgeber& a, const Zeitgeber& b) const noexcept {
  // Equal due times are decided by the sequence number, so the timer planned first fires first.
  return a.Faellig < b.Faellig || (a.Faellig == b.Faellig && a.Folgenummer < b.Folgenummer);
}

void Dispatcher::Tausche(std::size_t i, std::size_t j) noexcept {
  std::swap(heap_[i], heap_[j]);
  // HeapIndex must follow each move, because EntferneAusHeap finds a timer by it without
  // searching.
  heap_[i]->HeapIndex = static_cast<std::int32_t>(i);
  heap_[j]->HeapIndex = static_cast<std::int32_t>(j);
}

void Dispatcher::HebeAn(std::size_t i) noexcept {
  while (i > 0) {
    // The parent of index 4 is (4 - 1) / 2 = 1, whose children are in turn 3 and 4.
    const std::size_t eltern = (i - 1) / 2;
    if (!Frueher(*heap_[i], *heap_[eltern])) break;
    Tausche(i, eltern);
    i = eltern;
  }
}

void Dispatcher::SenkeAb(std::size_t i) noexcept {
  for (;;) {
    const std::size_t links = 2 * i + 1;
    const std::size_t rechts = links + 1;
    std::size_t kind = links;
    if (links >= heap_.size()) return;
    if (rechts < heap_.size() && Frueher(*heap_[rechts], *heap_[links])) kind = rechts;
    if (!Frueher(*heap_[kind], *heap_[i])) return;
    Tausche(i, kind);
    i = kind;
  }
}

void Dispatcher::EntferneAusHeap(Zeitgeber& z) noexcept {
  const auto i = static_cast<std::size_t>(z.HeapIndex);
  // An index of -1 marks a timer that is not in the heap; removing it does nothing.
  if (z.HeapIndex < 0 || i >= heap_.size()) return;
  const std::size_t letzter = heap_.size() - 1;
  if (i != letzter) {
    Tausche(i, letzter);
    heap_.pop_back();
    // The last element fills the gap and may belong higher or lower there. HebeAn can move it, so
    // SenkeAb starts from its current HeapIndex.
    Zeitgeber* bewegt = heap_[i].get();
    HebeAn(i);
    SenkeAb(static_cast<std::size_t>(bewegt->HeapIndex));
  } else {
    heap_.pop_back();
  }
  // Written after the heap gave up its reference, so the caller must hold another one to this
  // timer.
  z.HeapIndex = -1;
}

void Dispatcher::Plane(const std::shared_ptr<Zeitgeber>& z) {
  const std::int64_t jetzt = LiesJetzt();
  // Compares by subtraction so that the check itself cannot overflow. At time 1000 an interval of
  // 250 gives 1250.
  z->Faellig = jetzt > SpaetesterTermin - z->IntervallMs ? SpaetesterTermin : jetzt + z->IntervallMs;
  z->Folgenummer = ++folgenummer_;
  z->Planung = 1;
  heap_.push_back(z);
  z->HeapIndex = static_cast<std::int32_t>(heap_.size() - 1);
  HebeAn(heap_.size() - 1);
  ArmeNeu();
}

void Dispatcher::ArmeNeu() {
  const std::int64_t frueheste = heap_.empty() ? Uhr::NichtGestellt : heap_.front()->Faellig;
  if (frueheste == weckZeit_) return;
  // Stored before the call, so that a clock which calls WeckePruefung from inside WeckeUm can
  // reset it.
  weckZeit_ = frueheste;
  try {
    uhr_->WeckeUm(frueheste, *this);
  } catch (...) {
    MeldeUhrFehler(std::current_exception());
  }
}

std::int64_t Dispatcher::LiesJetzt() {
  try {
    letzteZeit_ = uhr_->Jetzt();
  } catch (...) {
    MeldeUhrFehler(std::current_exception());
  }
  // If the clock failed, this is the last good reading, or 0 if there was none; the failure itself
  // is queued and raised in a pass.
  return letzteZeit_;
}

void Dispatcher::MeldeUhrFehler(std::exception_ptr fehler) {
  if (beendet_ || anzahl_ >= HoechstAnzahl) return;
  Eintrag e;
  e.Halter = std::make_shared<std::exception_ptr>(std::move(fehler));
  e.Sorte = Art::UhrFehler;
  HaengeUnterSperre(DispatcherPrioritaet::Eingabe, std::move(e));
}

void Dispatcher::WeckePruefung() {
  bool gestellt = false;
  {
    std::lock_guard s(sperre_);
    // The armed time is used up. Without this reset ArmeNeu would take an unchanged due time as
    // still armed and not ask the clock again.
    weckZeit_ = Uhr::NichtGestellt;
    if (beendet_ || pruefungGestellt_) return;
    pruefungGestellt_ = true;
    if (anzahl_ < HoechstAnzahl) {
      Eintrag e;
      e.Sorte = Art::Pruefung;
      HaengeUnterSperre(DispatcherPrioritaet::Eingabe, std::move(e));
      signal_.Setze();
      gestellt = true;
    } else {
      // No room for a check. The flag is cleared so that a later call can queue one; Abarbeiten
      // also looks for due timers at its start.
      pruefungGestellt_ = false;
    }
  }
  if (gestellt) RufeAufwecker();
}

void Dispatcher::PruefungErledigt() {
  try {
    std::lock_guard s(sperre_);
    // Cleared before the check, because arming the clock in there may bring the next wake-up at
    // once, and a set flag would swallow it.
    pruefungGestellt_ = false;
    PruefeInnen(true);
  } catch (...) {
    LeereHaken();
    throw;
  }
  LeereHaken();
}

void Dispatcher::PruefeInnen(bool signal) {
  if (beendet_ || heap_.empty()) return;
  const std::int64_t jetzt = LiesJetzt();
  bool bewegt = false;
  // Ends even with an interval of 0, since a timer returns to the heap in Feuere and not here.
  // Timers that find the queue full stay in the heap.
  while (!heap_.empty() && anzahl_ < HoechstAnzahl) {
    std::shared_ptr<Zeitgeber> oben = heap_.front();
    if (jetzt < oben->Faellig) break;
    EntferneAusHeap(*oben);
    oben->Planung = 2;
    Eintrag e;
    e.Sorte = Art::Tick;
    // Read before oben is moved into the entry.
    const DispatcherPrioritaet prioritaet = oben->Prioritaet;
    e.Halter = std::move(oben);
    HaengeUnterSperre(prioritaet, std::move(e));
    bewegt = true;
  }
  ArmeNeu();
  if (bewegt && signal) {
    // During a pass the new ticks may exceed its budget, so the host is asked to pump again.
    signal_.Setze();
    RufeAufwecker();  // deferred: the lock is held here
  }
}

void Dispatcher::Feuere(const std::shared_ptr<Zeitgeber>& z) {
  DispatcherTimer* timer = nullptr;
  try {
    std::lock_guard s(sperre_);
    // A tick whose timer has meanwhile been stopped, or is back in the heap, does nothing.
    if (!beendet_ && z->Planung == 2 && z->Timer) {
      // Planned before the handler runs, so a stop or a new interval set by the handler stays in
      // force. The time counts from now: due at 100 with interval 50 but run at 130, the next tick
      // is due at 180.
      Plane(z);
      timer = z->Timer;
    }
  } catch (...) {
    LeereHaken();
    throw;
  }
  LeereHaken();
  if (timer) timer->Tick().Ausloesen(*timer);
}

void Dispatcher::StarteZeitgeber(DispatcherTimer& timer) {
  try {
    std::lock_guard s(sperre_);
    Zeitgeber& z = *timer.zustand_;
    // Starting a running timer leaves its due time alone, and after the end of the dispatcher the
    // call has no effect.
    if (!z.Laeuft && !beendet_) {
      if (aktiveZeitgeber_ >= HoechstZeitgeber)
        throw basis::OperationFehler("Mehr als " + std::to_string(HoechstZeitgeber) +
                                     " Timer laufen gleichzeitig; ein weiterer startet nicht.");
      z.Laeuft = true;
      ++aktiveZeitgeber_;
      Plane(timer.zustand_);
    }
  } catch (...) {
    LeereHaken();
    throw;
  }
  LeereHaken();
}

void Dispatcher::StoppeZeitgeber(DispatcherTimer& timer) {
  {
    std::lock_guard s(sperre_);
    Zeitgeber& z = *timer.zustand_;
    if (z.Laeuft) {
      z.Laeuft = false;
      --aktiveZeitgeber_;
      if (z.Planung == 1) {
        EntferneAusHeap(z);
        ArmeNeu();
      }
      // A tick already queued stays in its ring and still counts as an item, but 0 makes Feuere
      // ignore it.
      z.Planung = 0;
    }
  }
  LeereHaken();
}

bool Dispatcher::LiesAktiv(const DispatcherTimer& timer) const {
  std::lock_guard s(sperre_);
  return timer.zustand_->Laeuft;
}

void Dispatcher::SetzeIntervall(DispatcherTimer& timer, Zeitspanne interval, std::int64_t intervallMs) {
  {
    std::lock_guard s(sperre_);
    Zeitgeber& z = *timer.zustand_;
    z.Interval = interval;
    z.IntervallMs = intervallMs;
    if (z.Laeuft && !beendet_) {
      // A running timer begins its wait anew with the new interval; a stopped one just stores the
      // values for its next start.
      if (z.Planung == 1) EntferneAusHeap(z);
      Plane(timer.zustand_);
    }
  }
  LeereHaken();
}

std::exception_ptr Dispatcher::BeendeZeitgeber(std::vector<Eintrag>& entnommen) {
  for (auto& z : heap_) {
    z->Laeuft = false;
    z->HeapIndex = -1;
    z->Planung = 0;
  }
  // A timer whose tick was waiting is not in the heap, so it is reached through the entries
  // Dispose took out.
  for (Eintrag& e : entnommen) {
    if (e.Sorte != Art::Tick) continue;
    auto* z = static_cast<Zeitgeber*>(e.Halter.get());
    z->Laeuft = false;
    z->HeapIndex = -1;
    z->Planung = 0;
  }
  heap_.clear();
  aktiveZeitgeber_ = 0;
  weckZeit_ = Uhr::NichtGestellt;
  try {
    uhr_->Loese(*this);
  } catch (...) {
    // Returned instead of queued, since MeldeUhrFehler drops everything once beendet_ is set;
    // Dispose reports it after releasing the lock.
    return std::current_exception();
  }
  return nullptr;
}

// --- the system clock ----------------------------------------------------------------------

std::shared_ptr<Systemuhr> Systemuhr::Gemeinsam() {
  static const auto uhr = std::make_shared<Systemuhr>();
  return uhr;
}

std::int64_t Systemuhr::Jetzt() {
  // The steady clock does not jump when the system time is changed, so due times remain
  // comparable.
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

void Systemuhr::WeckeUm(std::int64_t faellig, Dispatcher& dispatcher) {
  if (faellig == Uhr::NichtGestellt) {
    if (dispatcher.systemtimer_) dispatcher.systemtimer_->Stoppe();
    return;
  }
  if (!dispatcher.systemtimer_) {
    // The weak reference lets the callback find out whether the dispatcher still exists without
    // keeping it alive.
    std::weak_ptr<Dispatcher> schwach = dispatcher.weak_from_this();
    dispatcher.systemtimer_ = std::make_unique<Systemtimer>([schwach] {
      if (auto d = schwach.lock()) d->WeckePruefung();
    });
  }
  const std::int64_t bis = faellig - Jetzt();
  // A due time already past gives 0: due at 5000, read at 5200, is -200. The upper limit could
  // only wake too early, and PruefeInnen would then find nothing due and arm again.
  const std::int64_t ms = bis < 0 ? 0 : bis > 4294967294LL ? 4294967294LL : bis;
  dispatcher.systemtimer_->Arme(std::chrono::milliseconds(ms));
}

void Systemuhr::Loese(Dispatcher& dispatcher) { dispatcher.systemtimer_.reset(); }

}  // namespace varnek::ui
