// The tree's life: switched on and off, rebuilt after frames and changes, each rebuild
// compared with the one before and its differences handed to the subscribers.
#include <exception>

#include "ui/accessibility/baum/Barrierebaum.h"
#include "ui/accessibility/daten/AutomationBeobachtung.h"
#include "ui/core/Anwendung.h"
#include "ui/core/Dispatcher.h"
#include "ui/core/Fensterwurzel.h"
#include "ui/core/Threadkennung.h"

namespace varnek::ui {

// Must run on the window's thread, which becomes the owner. A second call changes nothing.
void Barrierebaum::Aktiviere() {
  wurzel_.PruefeZugriff();
  if (aktiv_) return;
  besitzer_ = AktuelleThreadkennung();
  // Thread and dispatcher are stored before aktiv_ is set, because FuehreAus on another thread
  // needs both once it finds the tree active.
  dispatcher_ = Dispatcher::Aktueller();
  aktiv_ = true;
  wurzel_.SetBeobachter(this);
  AutomationBeobachtung::Zaehle(+1);
  // Aktualisiere returns at once unless the tree is active and something is due, so both flags
  // precede it. The first build has no predecessor and yields no change events.
  neubau_ = true;
  Aktualisiere();
}

void Barrierebaum::Deaktiviere() {
  wurzel_.PruefeZugriff();
  if (!aktiv_) return;
  aktiv_ = false;
  // Another observer may have taken the place since; it must not be removed.
  if (wurzel_.Beobachter() == this) wurzel_.SetBeobachter(nullptr);
  AutomationBeobachtung::Zaehle(-1);
  // A client still holding the old state keeps it alive through its own shared pointer.
  stand_.store(nullptr, std::memory_order_release);
  peers_.clear();
  peersNaechst_.clear();
  gemeldet_.clear();
  fehlend_.clear();
  kuerzungGemeldet_ = false;
  neubau_ = false;
  angefragt_ = false;
  offeneMeldungen_ = 0;
  meldungen_.clear();
}

void Barrierebaum::ElementGeaendert() {
  neubau_ = true;
  FordereAn();
}

// Folds many changes into one request until Aktualisiere runs. The flag is set before the event,
// so a handler that updates at once finds it set and clears it.
void Barrierebaum::FordereAn() {
  if (angefragt_) return;
  angefragt_ = true;
  angefordert_.Ausloesen();
}

// Returns true only when a new state was built; a run that merely delivers messages returns false.
bool Barrierebaum::Aktualisiere() {
  wurzel_.PruefeZugriff();
  angefragt_ = false;
  if (!aktiv_) return false;
  if (!neubau_ && offeneMeldungen_ == 0) return false;
  const std::shared_ptr<const BarriereStand> alt = Stand();
  std::shared_ptr<const BarriereStand> neu = alt;
  bool gebaut = false;
  if (neubau_ || !alt) {
    // Cleared before the build, so a change arriving during Baue marks the tree for another one.
    neubau_ = false;
    neu = Baue();
    // Published before the events go out, so that a subscriber who asks the tree finds the state
    // they describe.
    stand_.store(neu, std::memory_order_release);
    gebaut = true;
  }
  NachAufbau(alt, neu);
  return gebaut;
}

// Queues a message but requests no update; that is left to the caller. The text is shortened
// before the comparison, so two long texts with the same shortened form count as duplicates. A
// full queue loses its oldest entry.
void Barrierebaum::NimmMeldung(UIElement* element, std::u16string_view text, AutomationLiveSetting dringlichkeit) {
  std::u16string t = Begrenze(text, HoechsteNamenlaenge);
  for (const Meldung& m : meldungen_)
    if (m.Element == element && m.Text == t) return;
  if (meldungen_.size() >= static_cast<std::size_t>(HoechsteMeldungen)) meldungen_.pop_front();
  meldungen_.push_back({element, std::move(t), dringlichkeit});
  offeneMeldungen_ = static_cast<std::int32_t>(meldungen_.size());
}

void Barrierebaum::NachAufbau(const std::shared_ptr<const BarriereStand>& alt,
                              const std::shared_ptr<const BarriereStand>& neu) {
  liste_.clear();
  if (alt && alt != neu) {
    Vergleiche(*alt, *neu);
    // Too many differences shrink to one rebuild event on the root. Messages are appended
    // afterwards and so survive this.
    if (liste_.size() > static_cast<std::size_t>(HoechsteEreignisse)) {
      liste_.clear();
      liste_.push_back({std::nullopt, neu->Wurzel.Id, BarriereEigenschaft::Keine, BarriereEreignisArt::Neuaufbau,
                        AutomationLiveSetting::Off});
    }
  }
  for (std::int32_t i = 0; i < MeldungenJeLauf && !meldungen_.empty(); ++i) {
    Meldung m = std::move(meldungen_.front());
    meldungen_.pop_front();
    liste_.push_back({std::move(m.Text), KnotenVon(*neu, m.Element), BarriereEigenschaft::Keine,
                      BarriereEreignisArt::Meldung, m.Dringlichkeit});
  }
  offeneMeldungen_ = static_cast<std::int32_t>(meldungen_.size());
  // Messages beyond MeldungenJeLauf wait for a further run: with a limit of 4, ten messages would
  // take three.
  if (offeneMeldungen_ > 0) FordereAn();
  if (liste_.empty() || ereignisse_.Anzahl() == 0) return;
  const std::shared_ptr<const IBarriereLieferung> lieferung = std::make_shared<BarriereLieferung>(neu, liste_);
  try {
    ereignisse_.Ausloesen(lieferung);
  } catch (...) {
    if (!Anwendung::MeldeAusnahme(std::current_exception())) throw;
  }
}

void Barrierebaum::Vergleiche(const BarriereStand& alt, const BarriereStand& neu) {
  liste_.clear();
  // Only the top of a removed subtree is reported. If node 5 goes together with its children 6 and
  // 7, their parent 5 is missing from the new state too, and just 5 is named.
  for (const BarriereKnoten& k : alt.Knoten)
    if (!neu.Knoten.Enthaelt(k.Id) && neu.Knoten.Enthaelt(k.Eltern))
      liste_.push_back(
          {std::nullopt, k.Id, BarriereEigenschaft::Keine, BarriereEreignisArt::Entfernt, AutomationLiveSetting::Off});
  for (const BarriereKnoten& n : neu.Knoten) {
    const BarriereKnoten* a = alt.Knoten.Finde(n.Id);
    // A new node gets no event of its own; it shows as a change in its parent's children.
    if (!a) continue;
    if (n.Kinder != a->Kinder)
      liste_.push_back({std::nullopt, n.Id, BarriereEigenschaft::Keine, BarriereEreignisArt::KinderGeaendert,
                        AutomationLiveSetting::Off});
    // Moved rectangles are left out, or scrolling would raise an event for each node that shifts.
    const BarriereEigenschaft e = BarriereKnoten::Unterschiede(n, *a) & ~BarriereEigenschaft::Rechteck;
    if (e == BarriereEigenschaft::Keine) continue;
    liste_.push_back({std::nullopt, n.Id, e, BarriereEreignisArt::EigenschaftGeaendert, AutomationLiveSetting::Off});
    // A live node announces its value, or its name when the value is empty, in addition to the
    // property event.
    if (n.Lebendigkeit != AutomationLiveSetting::Off &&
        (Hat(e, BarriereEigenschaft::Name) || Hat(e, BarriereEigenschaft::Wert)))
      liste_.push_back({n.Wert.empty() ? n.Name : n.Wert, n.Id, e, BarriereEreignisArt::LiveGeaendert, n.Lebendigkeit});
  }
  // An id of 0 means no focus, so losing it without a successor raises no event.
  if (neu.Fokus != 0 && neu.Fokus != alt.Fokus)
    liste_.push_back({std::nullopt, neu.Fokus, BarriereEigenschaft::Keine, BarriereEreignisArt::FokusGeaendert,
                      AutomationLiveSetting::Off});
}

}  // namespace varnek::ui
