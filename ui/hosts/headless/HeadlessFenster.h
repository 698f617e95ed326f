#pragma once
// A host window without an operating-system window: it keeps state and records of what it was
// asked to do, for the headless host and for tests.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <any>
#include <map>

#include "ui/core/Ausstehend.h"
#include "ui/core/Dateiauswahl.h"
#include "ui/core/IHostZiehen.h"
#include "ui/hosts/FensterOptionen.h"
#include "ui/hosts/IBarrierebaum.h"
#include "ui/hosts/IHostWindow.h"
#include "ui/hosts/Tastaturplan.h"

namespace varnek::ui {

class HeadlessHost;

class HeadlessFenster final : public IHostWindow,
                              public IHostTexteingabe,
                              public IHostCursor,
                              public IHostLage,
                              public IHostRichtung,
                              public IHostMindestgroesse,
                              public IHostDunklerRahmen,
                              public IHostBarriere,
                              public IHostEinzuege,
                              public IHostZurueck,
                              public IHostFreigabe,
                              public IZwischenablage,
                              public ISystemtasten,
                              public IHostZiehen,
                              public IDateiauswahl,
                              public IMenueleiste,
                              public std::enable_shared_from_this<HeadlessFenster> {
public:
  HeadlessFenster(HeadlessHost* host, const FensterOptionen& optionen);
  HeadlessFenster(const HeadlessFenster&) = delete;
  HeadlessFenster& operator=(const HeadlessFenster&) = delete;

  // IHostWindow
  void Dispose() override;
  bool IstBeendet() const noexcept override { return beendet_; }
  void ZeigeBereiche(std::span<const PixelRechteck> bereiche,
                     const std::shared_ptr<const PixelFlaeche>& flaeche) override;
  Size Groesse() const noexcept override { return groesse_; }
  double Skalierung() const noexcept override { return skalierung_; }
  basis::Ereignis<const EingabeEreignis&>& Eingabe() noexcept override { return eingabe_; }
  basis::Ereignis<const FensterAenderung&>& Geaendert() noexcept override { return geaendert_; }
  basis::Ereignis<Zeitspanne>& BildTakt() noexcept override { return bildTakt_; }
  basis::Ereignis<SchliessenAngefragtArgs&>& SchliessenAngefragt() noexcept override { return schliessenAngefragt_; }
  void SetzeGroesse(Size groesse) override;
  void FordereBildAn() override;
  void Aktiviere() override;
  void SetzeZustand(std::int32_t zustand) override;
  void SetzeTitel(const std::u16string& titel) override { titel_ = titel; }
  void Zeige() override { gezeigt_ = true; }
  void SetzeBesitzer(IHostWindow* besitzer) override { besitzer_ = besitzer; }

  // Input as the system would deliver it: dropped (false) while the window is disabled or
  // disposed, else raised on Eingabe (true).
  bool Gib(const EingabeEreignis& ereignis);
  void SetzeFreigegeben(bool frei) override { freigegeben_ = frei; }
  bool Freigegeben() const noexcept override { return freigegeben_; }

  // Asks to close: true when the window is now disposed (at once when it already was).
  bool FrageSchliessen();
  // A change of the system: updates the window's state, then reports the kind.
  void Melde(FensterAenderungsArt art);

  // Capabilities and services
  void SetzeTexteingabe(const TexteingabeZustand& zustand) override;
  void SetzeCursor(const std::shared_ptr<const Cursor>& cursor) override;
  bool HatLage() const noexcept override { return hatLage_; }
  Point Lage() const noexcept override { return lage_; }
  void SetzeLage(Point lage) override;
  void SetzeRichtung(bool rechtsNachLinks) override { rechtsNachLinks_ = rechtsNachLinks; }
  void SetzeMindestgroesse(Size groesse) override;
  void SetzeDunklerRahmen(bool dunkel) override { dunklerRahmen_ = dunkel; }
  // Moves the event log's subscription from the tree attached before to this one.
  void SetzeBarriere(const std::shared_ptr<IBarrierebaum>& baum) override;
  Thickness Systemeinzuege() const noexcept override { return systemEinzuege_; }
  Thickness Tastatureinzuege() const noexcept override { return tastaturEinzuege_; }
  void SetzeEinzuege(const Thickness& system, const Thickness& tastatur) override;
  bool ZurueckUnbehandelt() override;
  std::optional<std::u16string> LeseText() override { return ablageText_; }
  bool SchreibeText(const std::u16string& text) override;
  bool Abfangen() const noexcept override { return abgefangen_; }
  void SetzeAbfangen(bool wert) override;
  void SetzeMenue(const std::shared_ptr<ISystemmenue>& menue) override;
  // An already cancelled token raises AbbruchFehler; otherwise the checked options are recorded
  // and no folder is chosen.
  std::vector<std::shared_ptr<const Ordner>> WaehleOrdnerAsync(const OrdnerOptionen& optionen,
                                                               const basis::Abbruch& abbruch) override;
  bool KannHinausziehen() const override { return ziehbar_ && !beendet_; }
  // Records the drag and answers a result that stays open; a later drag replaces it. Refused
  // drags raise "Das System kann das Ziehen nicht beginnen."
  std::shared_ptr<Ausstehend<DragDropEffects>> ZieheHinausAsync(std::shared_ptr<DataObject> daten,
                                                                DragDropEffects erlaubt) override;

  // For inspection.
  HeadlessHost* Host() const noexcept { return host_; }
  const std::u16string& Titel() const noexcept { return titel_; }
  IHostWindow* Besitzer() const noexcept { return besitzer_; }
  const FensterOptionen& Optionen() const noexcept { return optionen_; }
  Size Mindestgroesse() const noexcept { return mindestgroesse_; }
  std::int32_t Zustand() const noexcept { return zustand_; }
  bool Aktiv() const noexcept { return aktiv_; }
  bool Gezeigt() const noexcept { return gezeigt_; }
  bool RechtsNachLinks() const noexcept { return rechtsNachLinks_; }
  bool DunklerRahmen() const noexcept { return dunklerRahmen_; }
  bool BildAngefordert() const noexcept { return bildAngefordert_; }
  const std::shared_ptr<const PixelFlaeche>& LetzteFlaeche() const noexcept { return letzteFlaeche_; }
  const std::vector<PixelRechteck>& GezeigteBereiche() const noexcept { return bereiche_; }
  // Empties the record of shown regions, keeping its room (tests counting allocations).
  void VergissBereiche() noexcept { bereiche_.clear(); }
  const Tastaturplan& Tastatur() const noexcept { return tastaturplan_; }
  const std::optional<TexteingabeZustand>& LetzteTexteingabe() const noexcept { return texteingabe_; }
  // A new scale (device pixels per unit) is stored and reported as kind Skalierung.
  void SetzeSkalierung(double skalierung);
  // 0: no simulated on-screen keyboard.
  double Tastaturhoehe() const noexcept { return tastaturhoehe_; }
  void SetzeTastaturhoehe(double hoehe) noexcept { tastaturhoehe_ = hoehe; }
  const std::shared_ptr<const Cursor>& AktuellerCursor() const noexcept { return cursor_; }
  bool SystemtastenAbfangbar() const noexcept { return abfangbar_; }
  void SetzeSystemtastenAbfangbar(bool wert) noexcept { abfangbar_ = wert; }
  // The clipboard's formats besides text; a written text clears them.
  const std::map<std::u16string, std::any>& AndereFormate() const noexcept { return andereFormate_; }
  void SetzeAnderesFormat(const std::u16string& format, std::any wert) { andereFormate_[format] = std::move(wert); }
  // Whether drags out are accepted (true at first).
  void SetzeZiehbar(bool wert) noexcept { ziehbar_ = wert; }
  struct Ziehen {
    std::shared_ptr<DataObject> Daten;
    DragDropEffects Erlaubt = DragDropEffects::None;
    std::shared_ptr<Ausstehend<DragDropEffects>> Ergebnis;
  };
  // The last drag out (none before the first); it is active while its result is open.
  const std::optional<Ziehen>& LetztesZiehen() const noexcept { return ziehen_; }
  // The checked options of every folder request, in order.
  const std::vector<OrdnerOptionen>& Ordneranfragen() const noexcept { return ordneranfragen_; }
  const std::shared_ptr<IBarrierebaum>& Barriere() const noexcept { return barriere_; }
  // Every delivery of the attached trees' events, in arrival order.
  const std::vector<std::shared_ptr<const IBarriereLieferung>>& Barriereprotokoll() const noexcept {
    return barriereProtokoll_;
  }
  const std::shared_ptr<ISystemmenue>& Menue() const noexcept { return menue_; }

  // The headless window never raises BildTakt by itself; tests raise one here. Only when a
  // frame was requested and the window is open: clears the request, raises the tick with
  // `zeit` and answers true.
  bool Takte(Zeitspanne zeit);

  struct Zaehler {
    std::int32_t Lagen = 0;
    std::int32_t Bildanforderungen = 0;
    std::int32_t Texteingaben = 0;
    std::int32_t Cursor = 0;
    std::int32_t UnbehandeltZurueck = 0;
    std::int32_t Menues = 0;
    std::int32_t Ziehvorgaenge = 0;
    std::int32_t VerworfeneEingaben = 0;
  };
  const Zaehler& Zaehlerstand() const noexcept { return zaehler_; }

private:
  friend class HeadlessHost;
  void Berichte(FensterAenderungsArt art);

  HeadlessHost* host_;
  FensterOptionen optionen_;
  std::u16string titel_;
  IHostWindow* besitzer_ = nullptr;
  Size groesse_;
  Size mindestgroesse_;
  Point lage_;
  bool hatLage_ = true;
  double skalierung_ = 1.0;
  std::int32_t zustand_ = 0;
  bool aktiv_ = false;
  bool gezeigt_ = false;
  bool rechtsNachLinks_ = false;
  bool dunklerRahmen_ = false;
  bool beendet_ = false;
  bool freigegeben_ = true;
  bool bildAngefordert_ = false;
  std::shared_ptr<const PixelFlaeche> letzteFlaeche_;
  std::vector<PixelRechteck> bereiche_;
  Thickness systemEinzuege_;
  Thickness tastaturEinzuege_;
  double tastaturhoehe_ = 0;
  Tastaturplan tastaturplan_;
  std::optional<TexteingabeZustand> texteingabe_;
  std::optional<std::u16string> ablageText_;
  std::map<std::u16string, std::any> andereFormate_;
  bool ziehbar_ = true;
  std::optional<Ziehen> ziehen_;
  std::vector<OrdnerOptionen> ordneranfragen_;
  std::shared_ptr<const Cursor> cursor_;
  bool abfangbar_ = true;
  bool abgefangen_ = false;
  std::shared_ptr<IBarrierebaum> barriere_;
  std::vector<std::shared_ptr<const IBarriereLieferung>> barriereProtokoll_;
  basis::Abo barriereAbo_;
  std::shared_ptr<ISystemmenue> menue_;
  Zaehler zaehler_;
  basis::Ereignis<const EingabeEreignis&> eingabe_;
  basis::Ereignis<const FensterAenderung&> geaendert_;
  basis::Ereignis<Zeitspanne> bildTakt_;
  basis::Ereignis<SchliessenAngefragtArgs&> schliessenAngefragt_;
};

}  // namespace varnek::ui
