#pragma once
// Ties one element tree to one host window: the binding owns the tree's window root, its input
// manager and its renderer, passes host input and change reports into the tree and runs every
// frame on the host's tick.
#include <cstdint>
#include <memory>

#include "basis/Ereignis.h"
#include "ui/core/Dispatcher.h"
#include "ui/core/EingabeEreignis.h"
#include "ui/core/TexteingabeZustand.h"
#include "ui/hosts/FensterAenderung.h"

namespace varnek::ui {

class Darstellung;
class EingabeVerwaltung;
class Fensterwurzel;
class IBarrierebaum;
class IHostWindow;
class ISystemmenue;
class UIElement;

class Fensterbindung : public std::enable_shared_from_this<Fensterbindung> {
public:
  static constexpr const char* StillstandText =
      "Der Baum bleibt nach dem Layout ungültig (Layout-Schleife oder behandelte Ausnahme); es werden "
      "keine weiteren Bilder angefordert, bis sich etwas ändert.";

  // Missing arguments are argument-null errors ("fenster", "wurzel"). A failure after the host
  // window's events were subscribed undoes the binding and passes on.
  Fensterbindung(std::shared_ptr<IHostWindow> fenster, std::shared_ptr<UIElement> wurzel);
  ~Fensterbindung();
  Fensterbindung(const Fensterbindung&) = delete;
  Fensterbindung& operator=(const Fensterbindung&) = delete;

  ui::Fensterwurzel& Fensterwurzel() const noexcept { return *wurzel_; }
  EingabeVerwaltung& Eingabe() const noexcept { return *eingabe_; }
  ui::Darstellung& Darstellung() const noexcept { return *darstellung_; }
  IHostWindow& Fenster() const noexcept { return *fenster_; }
  // Created on first access through the process's factory; none without one.
  IBarrierebaum* Barriere();

  void FordereBildAn();
  void BeiEingabe(const EingabeEreignis& ereignis);
  void BeiAenderung(const FensterAenderung& aenderung);
  void BeiBildTakt(Zeitspanne zeit);
  void BeiTexteingabe(const TexteingabeZustand& zustand);
  void UebernimmEinzuege();
  void PruefeSystemmenue();
  // Every step runs, also after one failed; the first failure passes on at the end.
  void Dispose();

  // Raised once after the host window closed, also when the disposal failed.
  basis::Ereignis<>& Geschlossen() noexcept { return geschlossen_; }

  // For inspection.
  bool Entsorgt() const noexcept { return entsorgt_; }
  bool Verborgen() const noexcept { return verborgen_; }
  bool FragtNichtMehr() const noexcept { return fragtNicht_; }
  std::int32_t UngueltigeBilder() const noexcept { return ungueltigeBilder_; }
  std::int32_t Systemmenuepruefungen() const noexcept { return systemmenuePruefungen_; }
  const std::shared_ptr<ISystemmenue>& GehaltenesSystemmenue() const noexcept { return systemmenue_; }

private:
  void Loese(bool auchEingabe);
  void RegistriereDienste();
  void LoeseDienste();

  std::shared_ptr<IHostWindow> fenster_;
  std::shared_ptr<UIElement> element_;
  std::shared_ptr<ui::Fensterwurzel> wurzel_;
  std::unique_ptr<EingabeVerwaltung> eingabe_;
  std::unique_ptr<ui::Darstellung> darstellung_;
  std::shared_ptr<IBarrierebaum> barriere_;
  std::shared_ptr<ISystemmenue> systemmenue_;
  std::int32_t ungueltigeBilder_ = 0;
  std::int32_t systemmenuePruefungen_ = 0;
  bool imBild_ = false;
  bool entsorgt_ = false;
  bool fragtNicht_ = false;
  bool gemeldet_ = false;
  bool verborgen_ = false;
  std::shared_ptr<bool> lebt_ = std::make_shared<bool>(true);
  basis::Abo eingabeAbo_, aenderungAbo_, taktAbo_;
  basis::Abo bildAbo_, taktWunschAbo_, texteingabeAbo_, cursorAbo_, eigeneTexteingabeAbo_, barriereAbo_;
  basis::Ereignis<> geschlossen_;
};

}  // namespace varnek::ui
