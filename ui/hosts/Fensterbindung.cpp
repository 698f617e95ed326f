#include "ui/hosts/Fensterbindung.h"

#include <chrono>
#include <exception>

#include "basis/Fehler.h"
#include "ui/core/Anwendung.h"
#include "ui/core/Dateiauswahl.h"
#include "ui/core/EingabeVerwaltung.h"
#include "ui/core/Fensterwurzel.h"
#include "ui/core/IHostZiehen.h"
#include "ui/core/Zwischenablageverlauf.h"
#include "ui/hosts/Darstellung.h"
#include "ui/hosts/Fenstereinzuege.h"
#include "ui/hosts/IBarrierebaum.h"
#include "ui/hosts/IHostWindow.h"
#include "ui/hosts/ISystemmenue.h"
#include "ui/hosts/IVektorFenster.h"
#include "ui/hosts/IVerschiebeFenster.h"
#include "ui/hosts/headless/HeadlessFenster.h"

namespace varnek::ui {

namespace {

// Runs every step; the first failure passes on after the last.
class ErsterFehler {
public:
  template <typename F>
  void Rufe(F&& schritt) noexcept {
    try {
      schritt();
    } catch (...) {
      if (!erster_) erster_ = std::current_exception();
    }
  }
  void Ende() {
    if (erster_) std::rethrow_exception(erster_);
  }

private:
  std::exception_ptr erster_;
};

// The in-frame flag is cleared on every way out of a frame.
struct ImBild {
  explicit ImBild(bool& flag) : flag_(flag) { flag_ = true; }
  ~ImBild() { flag_ = false; }
  bool& flag_;
};

}  // namespace

Fensterbindung::Fensterbindung(std::shared_ptr<IHostWindow> fenster, std::shared_ptr<UIElement> wurzel) {
  if (!fenster) throw basis::ArgumentNullFehler("fenster");
  if (!wurzel) throw basis::ArgumentNullFehler("wurzel");
  fenster_ = std::move(fenster);
  element_ = std::move(wurzel);
  wurzel_ = std::make_shared<ui::Fensterwurzel>(element_);
  try {
    eingabe_ = std::make_unique<EingabeVerwaltung>(wurzel_.get());
    darstellung_ = std::make_unique<ui::Darstellung>(wurzel_);
  } catch (...) {
    entsorgt_ = true;
    try {
      wurzel_->LoeseInhalt();
    } catch (...) {
    }
    throw;
  }

  // A raise in progress still calls handlers unsubscribed meanwhile; the flag tells them that
  // the binding is gone.
  eingabeAbo_ = fenster_->Eingabe().Abonniere([this, lebt = lebt_](const EingabeEreignis& e) {
    if (*lebt) BeiEingabe(e);
  });
  aenderungAbo_ = fenster_->Geaendert().Abonniere([this, lebt = lebt_](const FensterAenderung& a) {
    if (*lebt) BeiAenderung(a);
  });
  taktAbo_ = fenster_->BildTakt().Abonniere([this, lebt = lebt_](Zeitspanne zeit) {
    if (*lebt) BeiBildTakt(zeit);
  });
  try {
    bildAbo_ = wurzel_->BildAngefordert().Abonniere([this] { FordereBildAn(); });
    taktWunschAbo_ = eingabe_->TaktAngefordert().Abonniere([this] { FordereBildAn(); });
    RegistriereDienste();
    if (auto* t = dynamic_cast<IHostTexteingabe*>(fenster_.get()))
      texteingabeAbo_ =
          eingabe_->TexteingabeGeaendert().Abonniere([t](const TexteingabeZustand& z) { t->SetzeTexteingabe(z); });
    if (auto* c = dynamic_cast<IHostCursor*>(fenster_.get()))
      cursorAbo_ = eingabe_->CursorGeaendert().Abonniere(
          [c](const std::shared_ptr<const Cursor>& cursor) { c->SetzeCursor(cursor); });
    if (auto* b = dynamic_cast<IHostBarriere*>(fenster_.get())) {
      IBarrierebaum* baum = Barriere();
      if (baum) b->SetzeBarriere(barriere_);
    }
    if (dynamic_cast<HeadlessFenster*>(fenster_.get())) UebernimmEinzuege();
    eigeneTexteingabeAbo_ =
        eingabe_->TexteingabeGeaendert().Abonniere([this](const TexteingabeZustand& z) { BeiTexteingabe(z); });
    fenster_->FordereBildAn();
  } catch (...) {
    entsorgt_ = true;
    try {
      Loese(false);
    } catch (...) {
    }
    throw;
  }
}

Fensterbindung::~Fensterbindung() {
  try {
    Dispose();
  } catch (...) {
  }
  *lebt_ = false;
}

IBarrierebaum* Fensterbindung::Barriere() {
  if (!barriere_ && !entsorgt_) {
    if (const auto fabrik = IBarrierebaum::AktuelleFabrik()) {
      barriere_ = fabrik(*wurzel_);
      if (barriere_) barriereAbo_ = barriere_->AktualisierungAngefordert().Abonniere([this] { FordereBildAn(); });
    }
  }
  return barriere_.get();
}

void Fensterbindung::FordereBildAn() {
  if (imBild_ || entsorgt_ || verborgen_) return;
  fragtNicht_ = false;
  ungueltigeBilder_ = 0;
  fenster_->FordereBildAn();
}

void Fensterbindung::BeiEingabe(const EingabeEreignis& ereignis) {
  if (entsorgt_) return;
  // Closing the window may release the binding's owner.
  const auto halter = weak_from_this().lock();
  fragtNicht_ = false;
  ungueltigeBilder_ = 0;
  const bool behandelt = eingabe_->Verarbeite(ereignis);
  if (entsorgt_) return;
  if (wurzel_->MessungUngueltig() || wurzel_->AnordnungUngueltig()) fenster_->FordereBildAn();
  if (ereignis.Art == EingabeArt::Zurueck && !behandelt && !entsorgt_)
    if (auto* headless = dynamic_cast<HeadlessFenster*>(fenster_.get())) headless->ZurueckUnbehandelt();
}

void Fensterbindung::BeiAenderung(const FensterAenderung& aenderung) {
  if (entsorgt_) return;
  const auto halter = weak_from_this().lock();
  auto frageAn = [this] {
    fragtNicht_ = false;
    ungueltigeBilder_ = 0;
    if (!verborgen_) FordereBildAn();
  };
  switch (aenderung.Art) {
    case FensterAenderungsArt::Deaktiviert: eingabe_->SetzeZurueck(); break;
    case FensterAenderungsArt::Geschlossen: {
      std::exception_ptr fehler;
      try {
        Dispose();
      } catch (...) {
        fehler = std::current_exception();
      }
      geschlossen_.Ausloesen();
      if (fehler) std::rethrow_exception(fehler);
      break;
    }
    case FensterAenderungsArt::Einzuege:
      UebernimmEinzuege();
      frageAn();
      break;
    case FensterAenderungsArt::Verborgen:
      if (verborgen_) break;
      verborgen_ = true;
      eingabe_->SetzeZurueck();
      darstellung_->GibFrei();
      break;
    case FensterAenderungsArt::Sichtbar:
      if (!verborgen_) break;
      verborgen_ = false;
      frageAn();
      break;
    case FensterAenderungsArt::Speicherknapp:
      if (verborgen_)
        darstellung_->GibFrei();
      else
        darstellung_->Entlaste();
      break;
    case FensterAenderungsArt::InhaltVerloren:
      darstellung_->SetzeVollNeu();
      if (!verborgen_) FordereBildAn();
      break;
    case FensterAenderungsArt::Groesse:
    case FensterAenderungsArt::Skalierung:
    case FensterAenderungsArt::Wiederhergestellt:
    case FensterAenderungsArt::Maximiert:
    case FensterAenderungsArt::Vollbild: frageAn(); break;
    default: break;
  }
}

void Fensterbindung::BeiBildTakt(Zeitspanne zeit) {
  if (entsorgt_ || verborgen_) return;
  const auto halter = weak_from_this().lock();
  const bool messungWarUngueltig = wurzel_->MessungUngueltig();
  bool mehr = false;
  bool gezeichnet = false;
  {
    ImBild imBild(imBild_);
    mehr = eingabe_->Takt(std::chrono::duration_cast<std::chrono::milliseconds>(zeit).count());
    std::int32_t vektoren = 2;
    if (auto* v = dynamic_cast<IVektorFenster*>(fenster_.get()); v && v->NimmtVektoren()) {
      vektoren = darstellung_->ZeichneVektoren(fenster_->Groesse(), fenster_->Skalierung(), v);
      gezeichnet = vektoren == 1;
    }
    if (vektoren == 2) {
      auto* schieber = dynamic_cast<IVerschiebeFenster*>(fenster_.get());
      darstellung_->SetzeKannVerschieben(schieber && schieber->KannVerschieben());
      const auto bereiche = darstellung_->Zeichne(fenster_->Groesse(), fenster_->Skalierung());
      if (const auto& zug = darstellung_->VorbereiteteVerschiebung(); zug.Da && schieber) {
        schieber->Verschiebe(zug.Bereich, zug.Dx, zug.Dy);
        gezeichnet = true;
      }
      if (!bereiche.empty()) {
        fenster_->ZeigeBereiche(bereiche, darstellung_->Flaeche());
        gezeichnet = true;
      }
    }
  }
  if (entsorgt_) return;
  if (messungWarUngueltig) PruefeSystemmenue();
  if (barriere_ && barriere_->Klienten() > 0) {
    if (gezeichnet) barriere_->MarkiereNeubau();
    barriere_->Aktualisiere();
  }
  if (darstellung_->BaumGueltig()) {
    ungueltigeBilder_ = 0;
    gemeldet_ = false;
  } else if (++ungueltigeBilder_ >= 2 && !fragtNicht_) {
    fragtNicht_ = true;
    if (!gemeldet_) {
      gemeldet_ = true;
      Anwendung::Melde(std::make_exception_ptr(basis::OperationFehler(StillstandText)));
    }
  }
  if (entsorgt_) return;
  if (mehr || eingabe_->TaktTeilnehmerZahl() > 0) {
    fenster_->FordereBildAn();
  } else if (!fragtNicht_) {
    const Rect& schmutz = wurzel_->SchmutzRechteck();
    if ((schmutz.Width > 0 && schmutz.Height > 0) || wurzel_->MessungUngueltig() || wurzel_->AnordnungUngueltig())
      fenster_->FordereBildAn();
  }
}

void Fensterbindung::BeiTexteingabe(const TexteingabeZustand& zustand) {
  if (entsorgt_ || !zustand.Aktiv) return;
  const Thickness& k = wurzel_->Tastatureinzuege();
  if (k.Left == 0 && k.Top == 0 && k.Right == 0 && k.Bottom == 0) return;
  wurzel_->MarkiereTastatur();
  wurzel_->Markiere(false);
}

void Fensterbindung::UebernimmEinzuege() {
  auto* headless = dynamic_cast<HeadlessFenster*>(fenster_.get());
  if (!headless) return;
  const auto [system, tastatur] =
      Fenstereinzuege::Begrenzt(headless->Systemeinzuege(), headless->Tastatureinzuege(), headless->Groesse());
  wurzel_->SetzeEinzuege(system, tastatur);
}

void Fensterbindung::PruefeSystemmenue() {
  auto* headless = dynamic_cast<HeadlessFenster*>(fenster_.get());
  if (!headless) return;
  ++systemmenuePruefungen_;
  auto neu = ISystemmenue::Von(*wurzel_);
  if (neu == systemmenue_) return;
  auto alt = std::move(systemmenue_);
  systemmenue_ = neu;
  ErsterFehler fehler;
  if (alt) fehler.Rufe([&] { alt->AlsSystemmenue(false); });
  if (neu) fehler.Rufe([&] { neu->AlsSystemmenue(true); });
  fehler.Rufe([&] { headless->SetzeMenue(neu); });
  fehler.Ende();
}

void Fensterbindung::Dispose() {
  if (entsorgt_) return;
  entsorgt_ = true;
  Loese(true);
}

void Fensterbindung::Loese(bool auchEingabe) {
  ErsterFehler fehler;
  if (auchEingabe) fehler.Rufe([&] { eingabe_->SetzeZurueck(); });
  eingabeAbo_.Kuendigen();
  aenderungAbo_.Kuendigen();
  taktAbo_.Kuendigen();
  bildAbo_.Kuendigen();
  taktWunschAbo_.Kuendigen();
  texteingabeAbo_.Kuendigen();
  cursorAbo_.Kuendigen();
  eigeneTexteingabeAbo_.Kuendigen();
  if (auto* b = dynamic_cast<IHostBarriere*>(fenster_.get())) fehler.Rufe([&] { b->SetzeBarriere(nullptr); });
  if (barriere_) {
    barriereAbo_.Kuendigen();
    if (barriere_->Klienten() > 0) fehler.Rufe([&] { barriere_->Deaktiviere(); });
  }
  fehler.Rufe([&] { LoeseDienste(); });
  if (auto alt = std::move(systemmenue_)) fehler.Rufe([&] { alt->AlsSystemmenue(false); });
  fehler.Rufe([&] { wurzel_->LoeseInhalt(); });
  fehler.Ende();
}

void Fensterbindung::RegistriereDienste() {
  IHostWindow* f = fenster_.get();
  if (auto* ablage = dynamic_cast<IZwischenablage*>(f))
    eingabe_->SetzeZwischenablage(Zwischenablageverlauf::Umhuelle(std::shared_ptr<IZwischenablage>(fenster_, ablage)));
  if (auto* ziehen = dynamic_cast<IHostZiehen*>(f)) eingabe_->SetzeHostZiehen(ziehen);
  if (auto* auswahl = dynamic_cast<IDateiauswahl*>(f)) eingabe_->SetzeDateiauswahl(auswahl);
  if (auto* tasten = dynamic_cast<ISystemtasten*>(f)) eingabe_->SetzeSystemtasten(tasten);
}

void Fensterbindung::LoeseDienste() {
  IHostWindow* f = fenster_.get();
  const auto& ablage = eingabe_->Zwischenablage();
  if (ablage && Zwischenablageverlauf::Innen(ablage).get() == dynamic_cast<IZwischenablage*>(f))
    eingabe_->SetzeZwischenablage(nullptr);
  if (eingabe_->HostZiehen() && eingabe_->HostZiehen() == dynamic_cast<IHostZiehen*>(f))
    eingabe_->SetzeHostZiehen(nullptr);
  if (eingabe_->Dateiauswahl() && eingabe_->Dateiauswahl() == dynamic_cast<IDateiauswahl*>(f))
    eingabe_->SetzeDateiauswahl(nullptr);
  if (auto* tasten = eingabe_->Systemtasten(); tasten && tasten == dynamic_cast<ISystemtasten*>(f)) {
    eingabe_->SetzeSystemtasten(nullptr);
    tasten->SetzeAbfangen(false);
  }
}

}  // namespace varnek::ui
