/*
 * Queues work from any thread into five priority rings under one re-entrant lock and runs it on
 * the owner thread. Work enters through Stelle, which refuses it once the dispatcher has ended or
 * is full and otherwise decides whether to wake the host. Abarbeiten takes items out with Nimm and
 * hands them to Fuehre, which picks the action by Sorte. The hook and the queued work run without
 * the lock; a hook wanted while the lock is held is noted and made up for by LeereHaken. Erzeuge
 * ties a dispatcher to the calling thread, and Dispose unties it and releases threads still
 * waiting in Invoke.
 */
#include "ui/core/Dispatcher.h"

#include <string>

#include "ui/core/Anwendung.h"
#include "ui/core/DispatcherTimer.h"
#include "ui/core/SignalArgs.h"
#include "ui/core/Systemtimer.h"
#include "ui/core/Threadkennung.h"
#include "ui/core/WertBereichFehler.h"

namespace varnek::ui {

namespace {

// Does not own the dispatcher. Erzeuge sets it and Dispose clears it, so a thread can have a
// second dispatcher only after the first has ended.
thread_local Dispatcher* aktueller = nullptr;

void PruefePrioritaet(DispatcherPrioritaet p) {
  if (static_cast<unsigned>(p) > 4)
    throw WertBereichFehler("Unbekannter Vorrang.", "prioritaet", std::to_string(static_cast<unsigned>(p)));
}

std::string VollText() { return "Mehr als " + std::to_string(Dispatcher::HoechstAnzahl) + " Arbeiten eingereiht."; }

}  // namespace

// --- the lock ------------------------------------------------------------------------------

void Dispatcher::Sperre::lock() {
  m_.lock();
  // The outermost lock records the holder, and the outermost unlock clears it again; tiefe_ needs
  // no atomic because it changes only while m_ is held.
  if (tiefe_++ == 0) halter_.store(AktuelleThreadkennung(), std::memory_order_relaxed);
}

void Dispatcher::Sperre::unlock() {
  if (--tiefe_ == 0) halter_.store(0, std::memory_order_relaxed);
  m_.unlock();
}

bool Dispatcher::Sperre::GehaltenVonMir() const noexcept {
  // Relaxed order is enough: a thread finds its own number here only if it stored that number
  // itself, and values from other threads merely have to differ.
  return halter_.load(std::memory_order_relaxed) == AktuelleThreadkennung();
}

// --- rings ---------------------------------------------------------------------------------

void Dispatcher::Ring::Haenge(Eintrag e) {
  const std::size_t kapazitaet = Eintraege.size();
  if (Belegt == kapazitaet) {
    // A full ring doubles and is laid out from index 0. With 16 entries and Kopf 5, old slots 5 to
    // 15 go to 0 to 10 and old slots 0 to 4 to 11 to 15; the new entry then lands at 16 % 32.
    std::vector<Eintrag> neu(kapazitaet * 2);
    for (std::size_t i = 0; i < Belegt; ++i) neu[i] = std::move(Eintraege[(Kopf + i) % kapazitaet]);
    Eintraege = std::move(neu);
    Kopf = 0;
  }
  Eintraege[(Kopf + Belegt) % Eintraege.size()] = std::move(e);
  ++Belegt;
}

// The caller must check Belegt > 0 first. The slot is overwritten with an empty entry so that the
// ring keeps no captured objects alive.
Dispatcher::Eintrag Dispatcher::Ring::Nimm() {
  Eintrag e = std::move(Eintraege[Kopf]);
  Eintraege[Kopf] = Eintrag{};
  Kopf = (Kopf + 1) % Eintraege.size();
  --Belegt;
  return e;
}

// --- cross-thread calls and the synchronisation context -------------------------------------

struct Dispatcher::Auftrag {
  std::function<void()> Arbeit;
  Warteereignis Fertig{true};
  std::exception_ptr Fehler;

  // Runs on the owner thread while the caller of Invoke waits. Fehler must be written before
  // Fertig is set, because the waiter reads it as soon as it wakes.
  void Fuehre() noexcept {
    try {
      Arbeit();
    } catch (...) {
      Fehler = std::current_exception();
    }
    Fertig.Setze();
  }
};

class Dispatcher::Kontextform final : public Synchronisationskontext {
public:
  explicit Kontextform(Dispatcher& d) : dispatcher_(d) {}
  void Post(Rueckruf d, void* zustand) override {
    if (!d) throw basis::ArgumentNullFehler("d");
    dispatcher_.PostKontext(std::move(d), zustand);
  }
  void Send(Rueckruf d, void* zustand) override {
    if (!d) throw basis::ArgumentNullFehler("d");
    // Capturing by reference is sound because Invoke returns or throws only after the work ran or
    // can no longer run.
    dispatcher_.Invoke([&] { d(zustand); }, DispatcherPrioritaet::Normal);
  }

private:
  Dispatcher& dispatcher_;
};

// --- life ----------------------------------------------------------------------------------

Dispatcher::Dispatcher(std::shared_ptr<Uhr> uhr)
    : kontext_(std::make_unique<Kontextform>(*this)), uhr_(std::move(uhr)), besitzer_(AktuelleThreadkennung()) {
  heap_.reserve(16);
  // The context found here is kept so that Dispose can put it back.
  vorherigerKontext_ = Synchronisationskontext::Aktueller();
  Synchronisationskontext::SetzeAktuellen(kontext_.get());
}

std::shared_ptr<Dispatcher> Dispatcher::Erzeuge(std::shared_ptr<Uhr> uhr) {
  // Checked before anything is built, since the constructor already replaces the thread's
  // synchronisation context.
  if (aktueller) throw basis::OperationFehler("Dieser Thread hat schon einen Dispatcher.");
  if (!uhr) uhr = Systemuhr::Gemeinsam();
  std::shared_ptr<Dispatcher> d(new Dispatcher(std::move(uhr)));
  aktueller = d.get();
  return d;
}

Dispatcher::~Dispatcher() {
  // Dispose throws on a foreign thread, so it is called on the owner alone; failures are swallowed
  // because none may leave a destructor.
  if (AktuelleThreadkennung() == besitzer_) {
    try {
      Dispose();
    } catch (...) {
    }
  }
}

Dispatcher* Dispatcher::Aktueller() noexcept { return aktueller; }

basis::Ereignis<Dispatcher&>& Dispatcher::DispatcherBeendet() {
  // Allocated once and not freed, so the reference stays valid even while other static objects are
  // being destroyed.
  static auto* ereignis = new basis::Ereignis<Dispatcher&>();
  return *ereignis;
}

Synchronisationskontext& Dispatcher::Kontext() noexcept { return *kontext_; }

bool Dispatcher::Beendet() const {
  std::lock_guard s(sperre_);
  return beendet_;
}

std::int32_t Dispatcher::Anzahl() const {
  std::lock_guard s(sperre_);
  return anzahl_;
}

void Dispatcher::SetzeAufwecker(std::function<void()> aufwecker) {
  std::lock_guard s(sperre_);
  aufwecker_ = std::move(aufwecker);
}

void Dispatcher::PruefeBesitzer() const {
  const std::int32_t aufrufer = AktuelleThreadkennung();
  if (aufrufer != besitzer_)
    throw basis::OperationFehler("Der Dispatcher gehört Thread " + std::to_string(besitzer_) + "; Thread " +
                                 std::to_string(aufrufer) + " darf ihn nicht abarbeiten.");
}

// --- queueing ------------------------------------------------------------------------------

void Dispatcher::HaengeUnterSperre(DispatcherPrioritaet prioritaet, Eintrag eintrag) {
  // The caller holds the lock and has already checked the priority and the limit.
  ringe_[static_cast<std::size_t>(prioritaet)].Haenge(std::move(eintrag));
  ++anzahl_;
}

Dispatcher::Gestellt Dispatcher::Stelle(DispatcherPrioritaet prioritaet, Eintrag eintrag, bool weckeHost) {
  PruefePrioritaet(prioritaet);
  bool wecken = false;
  {
    std::lock_guard s(sperre_);
    if (beendet_) return Gestellt::Beendet;
    if (anzahl_ >= HoechstAnzahl) return Gestellt::Voll;
    // The owner adding to a non-empty queue wakes nobody. The test for 0 must come before the
    // entry is added. The signal is set under the lock, the hook called after it.
    wecken = anzahl_ == 0 || AktuelleThreadkennung() != besitzer_;
    HaengeUnterSperre(prioritaet, std::move(eintrag));
    if (wecken) signal_.Setze();
  }
  if (wecken && weckeHost) RufeAufwecker();
  return Gestellt::Ja;
}

void Dispatcher::Post(DispatcherPrioritaet prioritaet, std::function<void()> arbeit) {
  if (!arbeit) throw basis::ArgumentNullFehler("arbeit");
  Eintrag e;
  e.Werk = std::move(arbeit);
  // Sorte must match the alternative held in Werk: Fuehre reads Handler with std::get<0>, and
  // Arbeit and Rueckruf with std::get<1>.
  e.Sorte = Art::Handler;
  switch (Stelle(prioritaet, std::move(e), true)) {
    case Gestellt::Beendet: throw BeendetFehler("Dispatcher", "Der Dispatcher ist beendet.");
    case Gestellt::Voll: throw basis::OperationFehler(VollText());
    case Gestellt::Ja: break;
  }
}

void Dispatcher::Post(DispatcherPrioritaet prioritaet, std::function<void(void*)> arbeit, void* zustand) {
  if (!arbeit) throw basis::ArgumentNullFehler("arbeit");
  Eintrag e;
  e.Werk = std::move(arbeit);
  e.Zustand = zustand;
  e.Sorte = Art::Arbeit;
  switch (Stelle(prioritaet, std::move(e), true)) {
    case Gestellt::Beendet: throw BeendetFehler("Dispatcher", "Der Dispatcher ist beendet.");
    case Gestellt::Voll: throw basis::OperationFehler(VollText());
    case Gestellt::Ja: break;
  }
}

bool Dispatcher::PostKontext(Synchronisationskontext::Rueckruf rueckruf, void* zustand) {
  Eintrag e;
  e.Werk = std::move(rueckruf);
  e.Zustand = zustand;
  e.Sorte = Art::Rueckruf;
  const Gestellt ergebnis = Stelle(DispatcherPrioritaet::Normal, std::move(e), true);
  if (ergebnis == Gestellt::Ja) return true;
  if (ergebnis == Gestellt::Beendet) return false;
  {
    // An overflow is reported once, and the flag holds back further reports until Nimm takes an
    // item out. The report itself is made after the lock is released.
    std::lock_guard s(sperre_);
    if (ueberlaufGemeldet_) return false;
    ueberlaufGemeldet_ = true;
  }
  try {
    Anwendung::Melde(std::make_exception_ptr(basis::OperationFehler(
        "Mehr als " + std::to_string(HoechstAnzahl) + " Arbeiten eingereiht; weitere Lieferungen werden verworfen.")));
  } catch (...) {
  }
  return false;
}

void Dispatcher::Invoke(std::function<void()> arbeit, DispatcherPrioritaet prioritaet) {
  if (!arbeit) throw basis::ArgumentNullFehler("arbeit");
  // Inline work skips the queue, so the priority is neither used nor checked, and it runs even
  // after Dispose. Queueing here would make the owner wait for itself.
  if (AktuelleThreadkennung() == besitzer_) {
    arbeit();
    return;
  }
  auto auftrag = std::make_shared<Auftrag>();
  auftrag->Arbeit = std::move(arbeit);
  Eintrag e;
  e.Halter = auftrag;
  e.Sorte = Art::Auftrag;
  switch (Stelle(prioritaet, std::move(e), true)) {
    case Gestellt::Beendet: throw BeendetFehler("Dispatcher", "Der Dispatcher ist beendet.");
    case Gestellt::Voll: throw basis::OperationFehler(VollText());
    case Gestellt::Ja: break;
  }
  // Waits without a time limit; the wait ends when the owner runs the work or when Dispose stores
  // a BeendetFehler.
  auftrag->Fertig.Warte();
  if (auftrag->Fehler) std::rethrow_exception(auftrag->Fehler);
}

// --- the hook ------------------------------------------------------------------------------

void Dispatcher::RufeAufwecker() {
  // The hook must not run under the lock, so a caller that still holds it leaves a note, which
  // LeereHaken acts on after the release.
  if (sperre_.GehaltenVonMir()) {
    hakenAusstehend_.store(1);
    return;
  }
  std::function<void()> aufwecker;
  {
    std::lock_guard s(sperre_);
    // A copy is called, so the hook may itself replace aufwecker_ through SetzeAufwecker.
    aufwecker = aufwecker_;
  }
  if (!aufwecker) return;
  try {
    aufwecker();
  } catch (...) {
    try {
      Anwendung::Melde(std::current_exception());
    } catch (...) {
    }
  }
}

void Dispatcher::LeereHaken() {
  // The plain load keeps the usual case cheap, and the exchange lets one thread alone take the
  // note when several arrive together. A nested caller still under the lock leaves it for the
  // outer one.
  if (hakenAusstehend_.load() != 0 && !sperre_.GehaltenVonMir() && hakenAusstehend_.exchange(0) == 1) RufeAufwecker();
}

// --- pumping -------------------------------------------------------------------------------

bool Dispatcher::Nimm(DispatcherPrioritaet mindestens, Eintrag& eintrag) {
  std::lock_guard s(sperre_);
  // Each call starts again at the highest ring, so input queued during a pass overtakes older work
  // of lower priority.
  for (int p = 4; p >= static_cast<int>(mindestens); --p) {
    Ring& ring = ringe_[p];
    if (ring.Belegt == 0) continue;
    eintrag = ring.Nimm();
    --anzahl_;
    ueberlaufGemeldet_ = false;
    return true;
  }
  return false;
}

void Dispatcher::Fuehre(Eintrag& e) {
  switch (e.Sorte) {
    case Art::Handler: std::get<0>(e.Werk)(); break;
    case Art::Arbeit:
    case Art::Rueckruf: std::get<1>(e.Werk)(e.Zustand); break;
    // A failure inside an Auftrag goes to the thread waiting in Invoke and not to the pass; the
    // other kinds throw out of here.
    case Art::Auftrag: static_cast<Auftrag*>(e.Halter.get())->Fuehre(); break;
    case Art::Tick: Feuere(std::static_pointer_cast<Zeitgeber>(e.Halter)); break;
    case Art::Pruefung: PruefungErledigt(); break;
    case Art::UhrFehler: std::rethrow_exception(*static_cast<std::exception_ptr*>(e.Halter.get()));
  }
}

std::int32_t Dispatcher::Abarbeiten(DispatcherPrioritaet mindestens) {
  PruefeBesitzer();
  PruefePrioritaet(mindestens);
  try {
    std::lock_guard s(sperre_);
    // No signal is needed for ticks moved here, since this very pass goes on to run the queue.
    PruefeInnen(false);
  } catch (...) {
    LeereHaken();
    throw;
  }
  LeereHaken();
  // Taken after due timers were moved, so their ticks count. It also counts items below the
  // minimum: with 5 queued and one below, 4 run and Nimm then returns false.
  const std::int32_t budget = Anzahl();
  std::int32_t gelaufen = 0;
  Eintrag e;
  while (gelaufen < budget && Nimm(mindestens, e)) {
    ++gelaufen;
    SignalArgs::Bereich bereich;
    try {
      Fuehre(e);
    } catch (...) {
      // An unhandled failure ends the pass; the items behind it stay queued for the next one.
      if (!SignalArgs::MeldeEinmal(std::current_exception())) throw;
    }
    // Releases captured objects now, without the lock; otherwise the next Nimm would destroy them
    // while holding it.
    e = Eintrag{};
  }
  return gelaufen;
}

// --- ending --------------------------------------------------------------------------------

void Dispatcher::Dispose() {
  PruefeBesitzer();
  // Declared outside the locked block so that the entries, and whatever they captured, are
  // destroyed after the release.
  std::vector<Eintrag> entnommen;
  std::exception_ptr uhrFehler;
  {
    std::lock_guard s(sperre_);
    if (beendet_) return;
    // Set before the rings are emptied and under the same lock, so no entry can slip in
    // afterwards.
    beendet_ = true;
    for (Ring& ring : ringe_)
      while (ring.Belegt > 0) entnommen.push_back(ring.Nimm());
    anzahl_ = 0;
    uhrFehler = BeendeZeitgeber(entnommen);
    signal_.Setze();
  }
  if (uhrFehler) {
    try {
      Anwendung::Melde(uhrFehler);
    } catch (...) {
    }
  }
  for (Eintrag& e : entnommen) {
    if (e.Sorte != Art::Auftrag) continue;
    auto* auftrag = static_cast<Auftrag*>(e.Halter.get());
    auftrag->Fehler =
        std::make_exception_ptr(BeendetFehler("Dispatcher", "Der Dispatcher wurde beendet, bevor die Arbeit lief."));
    auftrag->Fertig.Setze();
  }
  entnommen.clear();
  // A context that someone else installed in the meantime is left in place.
  if (Synchronisationskontext::Aktueller() == kontext_.get())
    Synchronisationskontext::SetzeAktuellen(vorherigerKontext_);
  if (aktueller == this) aktueller = nullptr;
  // Raised last, when the thread has no dispatcher any more, so a handler can already create a new
  // one.
  DispatcherBeendet().Ausloesen(*this);
}

}  // namespace varnek::ui
