/*
 * Opens a host window for a window element and keeps the two linked until the window closes.
 * Oeffne reads the element's options, creates the host window and builds the connection, whose
 * constructor subscribes to the host window and to the binding. Change reports then pass through
 * BeiAenderung to the connection's own events, and closing arrives from the binding through
 * BeiGeschlossen. Optional abilities of the host window are found by dynamic_cast, and a setter
 * whose ability is absent does nothing. The handlers share the flag lebt_ with the connection, so
 * a late call does not reach a destroyed object.
 */
#include "ui/hosts/FensterVerbindung.h"

#include <cmath>

#include "basis/Fehler.h"
#include "ui/core/UIElement.h"
#include "ui/hosts/Fensterbindung.h"
#include "ui/hosts/IFensterelement.h"
#include "ui/hosts/IVarnekHost.h"
#include "ui/hosts/headless/HeadlessFenster.h"
#include "ui/hosts/headless/HeadlessHost.h"

namespace varnek::ui {

FensterOptionen FensterVerbindung::Optionen(const IFensterelement& fenster) {
  FensterOptionen o;
  o.Titel = fenster.Title();
  // The wish is passed on unlimited, even NaN; FensterOptionen::BegrenzteGroesse does the
  // limiting.
  const Size wunsch = fenster.Wunschgroesse();
  o.Breite = wunsch.Width;
  o.Hoehe = wunsch.Height;
  o.ImTaskleiste = fenster.ShowInTaskbar();
  o.UeberAllen = fenster.Topmost();
  // Only style 1 removes the frame; another value, such as 2, keeps it.
  o.OhneRahmen = fenster.WindowStyle() == 1;
  o.OhneAktivierung = !fenster.ShowActivated();
  return o;
}

std::shared_ptr<FensterVerbindung> FensterVerbindung::Oeffne(IVarnekHost* host,
                                                             const std::shared_ptr<UIElement>& fenster) {
  if (!host) throw basis::ArgumentNullFehler("host");
  if (!fenster) throw basis::ArgumentNullFehler("fenster");
  // Checked before the host window is created, so a wrong element leaves no window behind.
  const auto* element = dynamic_cast<const IFensterelement*>(fenster.get());
  if (!element) throw basis::ArgumentFehler("Nur ein Fensterelement lässt sich als Fenster zeigen.", "fenster");
  const FensterOptionen optionen = Optionen(*element);
  std::shared_ptr<IHostWindow> hostfenster;
  if (auto* headless = dynamic_cast<HeadlessHost*>(host))
    hostfenster = headless->ErzeugeHeadlessFenster(optionen);
  else
    hostfenster = ErzeugeSystemfenster(*host, optionen);
  try {
    return std::make_shared<FensterVerbindung>(hostfenster, fenster);
  } catch (...) {
    // A failure in Dispose is swallowed so that the rethrow below passes on the error that stopped
    // the connection.
    try {
      hostfenster->Dispose();
    } catch (...) {
    }
    throw;
  }
}

FensterVerbindung::FensterVerbindung(std::shared_ptr<IHostWindow> hostfenster, std::shared_ptr<UIElement> element) {
  if (!hostfenster) throw basis::ArgumentNullFehler("fenster");
  if (!element) throw basis::ArgumentNullFehler("wurzel");
  hostfenster_ = std::move(hostfenster);
  element_ = std::move(element);
  // Must exist before the subscriptions below, since the closing event comes from it.
  bindung_ = std::make_shared<Fensterbindung>(hostfenster_, element_);
  // A raise in progress still calls handlers unsubscribed meanwhile; the flag tells them that
  // the connection is gone.
  aenderungAbo_ = hostfenster_->Geaendert().Abonniere([this, lebt = lebt_](const FensterAenderung& a) {
    if (*lebt) BeiAenderung(a);
  });
  anfrageAbo_ = hostfenster_->SchliessenAngefragt().Abonniere([this, lebt = lebt_](SchliessenAngefragtArgs& a) {
    if (*lebt) BeiAnfrage(a);
  });
  geschlossenAbo_ = bindung_->Geschlossen().Abonniere([this, lebt = lebt_] {
    if (*lebt) BeiGeschlossen();
  });
  if (auto* menue = dynamic_cast<IHostSystemmenue*>(hostfenster_.get())) {
    // The constructor accepts any UIElement, so the window interface is looked up again here.
    if (const auto* fenster = dynamic_cast<const IFensterelement*>(element_.get())) {
      // The lambda holds a raw pointer that is valid while element_ keeps the element alive, which
      // is why the source is taken back on closing and in the destructor.
      menue->SetzeSystemmenueQuelle([fenster] { return fenster->NativesSystemmenue(); });
      systemmenue_ = true;
    }
  }
}

// The handlers own copies of the flag's shared pointer and can still read it after this object is
// gone.
FensterVerbindung::~FensterVerbindung() {
  *lebt_ = false;
  if (systemmenue_ && !hostfenster_->IstBeendet()) {
    // An exception leaving a destructor would end the program.
    try {
      dynamic_cast<IHostSystemmenue&>(*hostfenster_).SetzeSystemmenueQuelle(nullptr);
    } catch (...) {
    }
  }
}

// Kinds without a case raise nothing; Geschlossen is among them because closing is reported
// through the binding.
void FensterVerbindung::BeiAenderung(const FensterAenderung& aenderung) {
  switch (aenderung.Art) {
    case FensterAenderungsArt::Groesse: groesseGeaendert_.Ausloesen(aenderung.Groesse); break;
    case FensterAenderungsArt::Aktiviert: aktivGeaendert_.Ausloesen(true); break;
    case FensterAenderungsArt::Deaktiviert: aktivGeaendert_.Ausloesen(false); break;
    case FensterAenderungsArt::Minimiert: zustandGeaendert_.Ausloesen(1); break;
    case FensterAenderungsArt::Wiederhergestellt:
    case FensterAenderungsArt::Maximiert:
    case FensterAenderungsArt::Vollbild: {
      const std::int32_t zustand = aenderung.Art == FensterAenderungsArt::Wiederhergestellt ? 0
                                   : aenderung.Art == FensterAenderungsArt::Maximiert       ? 2
                                                                                            : 3;
      // State goes out before size: a maximise report with 400x300 raises 2, then 400x300.
      zustandGeaendert_.Ausloesen(zustand);
      groesseGeaendert_.Ausloesen(aenderung.Groesse);
      break;
    }
    case FensterAenderungsArt::Lage:
      // The report carries no position, so it is read from the host window; without one there is
      // no event.
      if (const auto lage = Lage()) lageGeaendert_.Ausloesen(*lage);
      break;
    default: break;
  }
}

void FensterVerbindung::BeiAnfrage(SchliessenAngefragtArgs& argument) { schliessenAngefragt_.Ausloesen(argument); }

// Taking the reference through weak_from_this gives null, not an exception, for a connection that
// no shared_ptr owns.
void FensterVerbindung::BeiGeschlossen() {
  // A subscriber may drop the last reference to this connection.
  const auto halter = weak_from_this().lock();
  geschlossenAbo_.Kuendigen();
  if (systemmenue_) {
    // Cleared first so that the destructor does not take the source back a second time.
    systemmenue_ = false;
    if (auto* menue = dynamic_cast<IHostSystemmenue*>(hostfenster_.get())) menue->SetzeSystemmenueQuelle(nullptr);
  }
  aenderungAbo_.Kuendigen();
  anfrageAbo_.Kuendigen();
  // Raised last, when the connection has already given up its subscriptions and menu source.
  geschlossen_.Ausloesen();
}

std::optional<Point> FensterVerbindung::Lage() const {
  const auto* lage = dynamic_cast<const IHostLage*>(hostfenster_.get());
  if (!lage || !lage->HatLage()) return std::nullopt;
  return lage->Lage();
}

std::optional<Size> FensterVerbindung::Groesse() const {
  const Size g = hostfenster_->Groesse();
  // A NaN side fails the comparison too and gives none.
  if (g.Width > 0 && g.Height > 0) return g;
  return std::nullopt;
}

void FensterVerbindung::SetzeLage(Point lage) {
  if (!std::isfinite(lage.X) || !std::isfinite(lage.Y)) return;
  auto* ziel = dynamic_cast<IHostLage*>(hostfenster_.get());
  if (!ziel || !ziel->HatLage()) return;
  ziel->SetzeLage(lage);
}

void FensterVerbindung::SetzeBesitzer(const FensterVerbindung* besitzer) {
  // The host window gets a plain pointer, which does not keep the owner alive; null clears the
  // owner.
  hostfenster_->SetzeBesitzer(besitzer ? besitzer->hostfenster_.get() : nullptr);
}

void FensterVerbindung::SetzeRichtung(std::int32_t richtung) {
  // Every value other than 1 counts as left to right.
  if (auto* ziel = dynamic_cast<IHostRichtung*>(hostfenster_.get())) ziel->SetzeRichtung(richtung == 1);
}

void FensterVerbindung::SetzeDunkel(bool dunkel) {
  if (auto* ziel = dynamic_cast<IHostDunklerRahmen*>(hostfenster_.get())) ziel->SetzeDunklerRahmen(dunkel);
}

}  // namespace varnek::ui
