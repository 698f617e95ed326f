#pragma once
// The input manager of one window: it takes the raw input records of the host, keeps the
// focus and the text-input state, and tells the host when the text-input state changed.
#include <array>
#include <cstdint>
#include <memory>
#include <unordered_set>
#include <vector>

#include "basis/Ereignis.h"
#include "ui/core/Cursor.h"
#include "ui/core/EingabeEreignis.h"
#include "ui/core/Fokus.h"
#include "ui/core/IZwischenablage.h"
#include "ui/core/TexteingabeZustand.h"
#include "ui/core/UIElement.h"

namespace varnek::ui {

class DataObject;
class IDateiauswahl;
class IHostZiehen;
class ISystemtasten;
class ZiehVorgang;

struct TabStopp {
  UIElement* Element = nullptr;
  std::int32_t TabIndex = 0;
  std::int32_t Reihenfolge = 0;

  bool operator==(const TabStopp&) const = default;
  std::string Text() const;
};

// Asked once per frame whether it wants more frames.
class ITaktTeilnehmer {
public:
  virtual ~ITaktTeilnehmer() = default;
  virtual bool Takt(std::int64_t zeit) = 0;
  // The manager is going away with this participant still registered.
  virtual void VerwaltungEndet() noexcept {}
};

struct Zeigerplatz {
  UIElement* Ueber = nullptr;
  UIElement* Fang = nullptr;
  std::uint32_t ZeigerId = 0;
  bool Belegt = false;
  EingabeEreignis LetztesEreignis{};
};

class EingabeVerwaltung {
public:
  static constexpr std::int32_t HoechsteWalklaenge = 100000;
  static constexpr std::int32_t Zeigerplaetze = 16;

  explicit EingabeVerwaltung(UIElement* wurzel);
  ~EingabeVerwaltung();
  EingabeVerwaltung(const EingabeVerwaltung&) = delete;
  EingabeVerwaltung& operator=(const EingabeVerwaltung&) = delete;

  // The manager of the tree that holds the element, or none.
  static EingabeVerwaltung* Von(const Visual* element);
  UIElement* Wurzel() const noexcept { return wurzel_; }

  // The only input entry point: true when the record was handled.
  bool Verarbeite(const EingabeEreignis& ereignis);

  // --- pointers -----------------------------------------------------------------------
  UIElement* ZeigerUeber(std::uint32_t zeigerId) const;
  UIElement* Fang(std::uint32_t zeigerId) const;
  bool Fange(UIElement* element, std::uint32_t zeigerId);
  void GibFrei(UIElement* element, std::uint32_t zeigerId);
  void SetzeZurueck();
  // The element's subtree loses focus, capture and hover (removed, hidden or disabled).
  void TeilbaumVerliertEingabe(UIElement* element, Visual* neuerEltern);
  void AktualisiereCursor();
  const std::shared_ptr<const ui::Cursor>& Cursor() const noexcept { return cursor_; }
  const Zeigerplatz& Platz(std::int32_t index) const { return plaetze_.at(static_cast<std::size_t>(index)); }
  // The pointer kind of the hit test running on this thread (normally Maus).
  static ui::ZeigerArt TrefferZeigerArt() noexcept;

  // --- elements waiting for their Loaded event ---------------------------------------------
  void MerkeLaden(UIElement* element);
  bool VergissLaden(UIElement* element);
  // Also drops the waiting elements below a removed element, which may not outlive it; true
  // when the element itself was waiting.
  bool VergissTeilbaum(UIElement* element);
  // Hands the waiting list over and starts a new one; empty when nothing waits.
  std::vector<UIElement*> NimmAusstehende();

  // --- frame ticks --------------------------------------------------------------------
  void MeldeAnimation(const std::shared_ptr<ITaktTeilnehmer>& teilnehmer);
  bool EntferneTaktTeilnehmer(const std::shared_ptr<ITaktTeilnehmer>& teilnehmer);
  bool Takt(std::int64_t zeit);
  std::int32_t TaktTeilnehmerZahl() const noexcept { return static_cast<std::int32_t>(teilnehmer_.size()); }

  basis::Ereignis<>& TaktAngefordert() noexcept { return taktAngefordert_; }
  basis::Ereignis<const std::shared_ptr<const ui::Cursor>&>& CursorGeaendert() noexcept { return cursorGeaendert_; }

  // --- focus --------------------------------------------------------------------------
  UIElement* Fokus() const noexcept { return fokus_; }
  // Set when the focus moved by Tab or an arrow key, cleared by every pointer press.
  bool TastaturFokus() const noexcept { return tastaturFokus_; }
  void SetTastaturFokus(bool an) noexcept { tastaturFokus_ = an; }
  bool Fokussiere(UIElement* element);
  bool BewegeFokus(bool rueckwaerts, bool umlaufend);
  bool BewegeFokusRichtung(bool vorwaerts);
  void GibFokusAb(UIElement* element, Visual* ziel);
  bool KannFokus(const UIElement* element) const;
  UIElement* FokusZiel(Visual* v) const;
  // Visible all the way up to this manager's root.
  bool SichtbarHier(const Visual* element) const;

  // --- text input ---------------------------------------------------------------------
  const TexteingabeZustand& Texteingabe() const noexcept { return texteingabe_; }
  void SetzeTexteingabe(const TexteingabeZustand& zustand);
  // From the focused text element; `caret` in the element's own coordinates.
  void MeldeTexteingabe(UIElement* quelle, bool imeErlaubt, const Rect& caret, Tastaturart tastatur,
                        Eingabeaktion aktion, bool mehrzeilig, bool kennwort);
  basis::Ereignis<const TexteingabeZustand&>& TexteingabeGeaendert() noexcept { return texteingabeGeaendert_; }

  // --- drag and drop ------------------------------------------------------------------
  // Starts a drag-out from the pointer that is pressed; none when a drag-out runs already or
  // no pointer is pressed.
  std::shared_ptr<ZiehVorgang> BeginneZiehen(UIElement* quelle, std::shared_ptr<DataObject> daten,
                                             DragDropEffects erlaubt, std::shared_ptr<UIElement> abbild);
  // Called by a drag when it ended.
  void ZiehenBeendet(ZiehVorgang& vorgang);
  // The input hit test at a root point: the nearest enabled element at or above the hit.
  UIElement* TrefferFuerZiehen(Point punkt);
  const std::shared_ptr<ZiehVorgang>& ZiehenHinaus() const noexcept { return ziehen_; }
  const std::shared_ptr<ZiehVorgang>& Ablage() const noexcept { return ablage_; }
  // The host's drag-out service (set by the window binding; none without one).
  IHostZiehen* HostZiehen() const noexcept { return hostZiehen_; }
  void SetzeHostZiehen(IHostZiehen* dienst) noexcept { hostZiehen_ = dienst; }
  // The effect of the last drop of outside data, read by the host after a drop.
  DragDropEffects LetzterAblageEffekt() const noexcept { return letzterAblageEffekt_; }

  // --- clipboard ----------------------------------------------------------------------
  // The clipboard text service of the window (the binding sets the host's, wrapped by the
  // clipboard history); none without one.
  const std::shared_ptr<IZwischenablage>& Zwischenablage() const noexcept { return zwischenablage_; }
  void SetzeZwischenablage(std::shared_ptr<IZwischenablage> dienst) { zwischenablage_ = std::move(dienst); }
  // The folder picker and the system-key capture of the window (set by the window binding).
  IDateiauswahl* Dateiauswahl() const noexcept { return dateiauswahl_; }
  void SetzeDateiauswahl(IDateiauswahl* dienst) noexcept { dateiauswahl_ = dienst; }
  ISystemtasten* Systemtasten() const noexcept { return systemtasten_; }
  void SetzeSystemtasten(ISystemtasten* dienst) noexcept { systemtasten_ = dienst; }

private:
  void PruefeZugriff() const;
  bool VerarbeiteZiehen(const EingabeEreignis& e);
  bool VerarbeiteAblage(const EingabeEreignis& e);
  bool VerarbeiteZeiger(const EingabeEreignis& e);
  bool VerarbeiteTaste(const EingabeEreignis& e);
  bool VerarbeiteText(const EingabeEreignis& e);
  bool VerarbeiteKomposition(const EingabeEreignis& e);
  bool VerarbeiteZurueck(const EingabeEreignis& e);
  Zeigerplatz* Finde(std::uint32_t zeigerId);
  const Zeigerplatz* Finde(std::uint32_t zeigerId) const;
  bool GehoertZu(std::size_t platz, std::uint32_t zeigerId) const {
    return plaetze_[platz].Belegt && plaetze_[platz].ZeigerId == zeigerId;
  }
  UIElement* Treffer(Point position, ui::ZeigerArt art, class Fehlersammler& sammler);
  UIElement* Hover(std::size_t platz, UIElement* treffer) const;
  void WechsleUeber(std::size_t platz, UIElement* neu, Fehlersammler& sammler);
  void Verlasse(std::size_t platz, UIElement& element, Fehlersammler& sammler);
  void GibFreiPlatz(std::size_t platz, Fehlersammler& sammler);
  void Raeume(std::size_t platz, Fehlersammler& sammler);
  void LoeseZeigerAus(UIElement& ziel, const RoutedEvent* ereignis, const EingabeEreignis& daten);
  bool LoesePaarAus(UIElement& ziel, const RoutedEvent* vorschau, const RoutedEvent* haupt,
                    const EingabeEreignis& daten);
  bool Innerhalb(const Visual* v, const Visual* oben) const;
  bool WechsleFokus(UIElement* ziel, class Fehlersammler& sammler);
  void SammleTabStopps();
  void SammleFokussierbare(UIElement* bereich);
  template <typename Nimm>
  void Walk(Visual* start, Nimm&& nimm);

  UIElement* wurzel_;
  std::array<Zeigerplatz, Zeigerplaetze> plaetze_{};
  std::shared_ptr<const ui::Cursor> cursor_;
  std::vector<std::shared_ptr<PointerEventArgs>> zeigerArgs_;
  std::int32_t zeigerArgsTiefe_ = 0;
  std::vector<std::vector<UIElement*>> ketten_;
  std::int32_t kettenTiefe_ = 0;
  std::shared_ptr<PointerWheelEventArgs> radArgs_;
  std::shared_ptr<KeyEventArgs> tastenArgs_;
  std::shared_ptr<TextInputEventArgs> textArgs_;
  std::shared_ptr<TextCompositionEventArgs> kompositionArgs_;
  std::vector<std::shared_ptr<ITaktTeilnehmer>> teilnehmer_;
  basis::Ereignis<> taktAngefordert_;
  basis::Ereignis<const std::shared_ptr<const ui::Cursor>&> cursorGeaendert_;
  std::vector<UIElement*> ausstehend_;
  std::unordered_set<UIElement*> ausstehendMenge_;
  UIElement* fokus_ = nullptr;
  std::uint32_t fokusGeneration_ = 0;
  bool tastaturFokus_ = false;
  std::vector<TabStopp> tabStopps_;
  std::vector<Visual*> stapel_;
  std::vector<UIElement*> kandidaten_;
  std::shared_ptr<RoutedEventArgs> verlorenArgs_, erhaltenArgs_;
  TexteingabeZustand texteingabe_{};
  basis::Ereignis<const TexteingabeZustand&> texteingabeGeaendert_;
  std::shared_ptr<ZiehVorgang> ziehen_;
  std::shared_ptr<ZiehVorgang> ablage_;
  IHostZiehen* hostZiehen_ = nullptr;
  DragDropEffects letzterAblageEffekt_ = DragDropEffects::None;
  std::shared_ptr<IZwischenablage> zwischenablage_;
  IDateiauswahl* dateiauswahl_ = nullptr;
  ISystemtasten* systemtasten_ = nullptr;
};

}  // namespace varnek::ui
