#pragma once
// The top-level Win32 window of the toolkit: it turns window messages into input records and
// change reports for the binding and shows the renderer's pixels through the GPU compositor or,
// failing that, by GDI. The header needs no system headers; the implementation is the Windows
// build's.
#include <atomic>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "ui/core/Dateiauswahl.h"
#include "ui/core/IHostZiehen.h"
#include "ui/hosts/FensterOptionen.h"
#include "ui/hosts/GpuAnschluss.h"
#include "ui/hosts/IHostWindow.h"
#include "ui/hosts/IVerschiebeFenster.h"
#include "ui/hosts/NativesMenue.h"
#include "ui/hosts/windows/IFensterbruecke.h"
#include "ui/hosts/windows/ImeLeser.h"
#include "ui/hosts/windows/Uebersetzer.h"
#include "ui/hosts/windows/WindowsSystemtasten.h"
#include "ui/hosts/windows/WindowsZeiger.h"

namespace varnek::ui {

class WindowsDateiauswahl;

class WindowsFenster final : public IHostWindow,
                             public IHostLage,
                             public IHostRichtung,
                             public IHostMindestgroesse,
                             public IHostDunklerRahmen,
                             public IHostTexteingabe,
                             public IZwischenablage,
                             public IDateiauswahl,
                             public IHostCursor,
                             public ISystemtasten,
                             public IHostSystemmenue,
                             public IHostEingabe,
                             public IHostZiehen,
                             public IHostFreigabe,
                             public IHostBarriere,
                             public IVerschiebeFenster,
                             public std::enable_shared_from_this<WindowsFenster> {
public:
  static constexpr const wchar_t* Klassenname = L"Varnek.UI.Fenster";

  // Creates the hidden native window on the calling thread, which owns it from then on. A
  // missing options record is an argument-null error; a class or window the system refuses
  // an invalid-operation error.
  static std::shared_ptr<WindowsFenster> Erzeuge(const FensterOptionen* optionen);
  static std::shared_ptr<WindowsFenster> Erzeuge(const FensterOptionen& optionen) { return Erzeuge(&optionen); }
  ~WindowsFenster() override;
  WindowsFenster(const WindowsFenster&) = delete;
  WindowsFenster& operator=(const WindowsFenster&) = delete;

  // IHostBarriere: the UI Automation bridge of the tree (through the factory the provider
  // installs), detached again when the tree goes or the window closes.
  void SetzeBarriere(const std::shared_ptr<IBarrierebaum>& baum) override;

  // IHostWindow
  void Dispose() override;
  bool IstBeendet() const noexcept override { return geschlossen_; }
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
  void SetzeTitel(const std::u16string& titel) override;
  void Zeige() override;
  void SetzeBesitzer(IHostWindow* besitzer) override;

  // IVerschiebeFenster, by GDI only: visible, not minimised, no GPU compositor (now or to be
  // opened by the next frame), and no part of the client area waiting for a repaint, whose old
  // pixels the move would carry elsewhere.
  bool KannVerschieben() override;
  // ScrollDC; what it cannot move (its source hidden) is shown again with the next regions.
  void Verschiebe(const PixelRechteck& bereich, std::int32_t dx, std::int32_t dy) override;

  // Capabilities
  bool HatLage() const noexcept override { return hwnd_ != nullptr; }
  Point Lage() const noexcept override;
  void SetzeLage(Point lage) override;
  void SetzeRichtung(bool rechtsNachLinks) override;
  void SetzeMindestgroesse(Size groesse) override;
  void SetzeDunklerRahmen(bool dunkel) override { SetzeDunkel(dunkel); }
  // EnableWindow; the system then sends the window no input.
  void SetzeFreigegeben(bool frei) override;
  bool Freigegeben() const noexcept override;
  void SetzeDunkel(bool dunkel);

  // Text input, clipboard text and the folder picker (WindowsFenster_eingabe_windows.cpp).
  void SetzeTexteingabe(const TexteingabeZustand& zustand) override;
  // Gives the input method back to the window's default context.
  void Loese();
  bool ImeGeloest() const noexcept { return imeGeloest_; }
  std::optional<std::u16string> LeseText() override;
  bool SchreibeText(const std::u16string& text) override;
  // Makes the clipboard memory of a text of `bytes` bytes (an HGLOBAL, or null); an empty
  // function restores GlobalAlloc.
  using Ablagespeicher = std::function<void*(std::size_t bytes)>;
  void SetzeAblagespeicher(Ablagespeicher speicher) { ablagespeicher_ = std::move(speicher); }
  std::vector<std::shared_ptr<const Ordner>> WaehleOrdnerAsync(const OrdnerOptionen& optionen,
                                                               const basis::Abbruch& abbruch) override;
  // The window's picker, made on first use.
  WindowsDateiauswahl& Auswahl();
  // Cursor, system keys and system menu (WindowsFenster_systemdienste_windows.cpp).
  void SetzeCursor(const std::shared_ptr<const Cursor>& cursor) override;
  bool Abfangen() const noexcept override { return systemtasten_ && systemtasten_->Abfangen(); }
  void SetzeAbfangen(bool wert) override;
  void SetzeSystemmenueQuelle(Quelle quelle) override { systemmenueQuelle_ = std::move(quelle); }
  // The cursor for a hit-test code: the current one over the client area, else none.
  void* ZeigerFuer(std::int32_t treffer) const noexcept;
  void FuelleSystemmenue(void* menue);
  const WindowsZeiger& Zeiger() const noexcept { return zeiger_; }
  // None until system keys were first asked for.
  const WindowsSystemtasten* Systemtasten() const noexcept { return systemtasten_.get(); }
  const std::shared_ptr<const NativesMenue>& AktuellesSystemmenue() const noexcept { return systemmenue_; }
  // Drops and drags out (WindowsFenster_ole_windows.cpp).
  void SetzeEingabeVerwaltung(EingabeVerwaltung* verwaltung) override { verwaltung_ = verwaltung; }
  bool KannHinausziehen() const override;
  // An invalid-operation error without an OLE drop target or while a drag out is pending; the
  // drag starts from the message loop (0x8051).
  std::shared_ptr<Ausstehend<DragDropEffects>> ZieheHinausAsync(std::shared_ptr<DataObject> daten,
                                                                DragDropEffects erlaubt) override;
  // From the OLE drop target for each of its callbacks: the effects the UI accepts.
  std::int32_t MeldeAblage(EingabeArt art, std::shared_ptr<DataObject> daten, std::uint32_t tastenzustand,
                           std::int64_t bildschirmpunkt, std::int32_t erlaubt);
  // Whether the window is an OLE drop target (else it takes shell drops, WM_DROPFILES).
  bool HatAblage() const noexcept { return ablage_ != nullptr; }
  static constexpr std::uint32_t ZiehenNachricht = 0x8051;

  // System settings may have changed.
  basis::Ereignis<>& SystemGeaendert() noexcept { return systemGeaendert_; }
  // An invalid-operation error unless called on the creating thread.
  void PruefeThread() const;
  // Client width in pixels; 0 when it cannot be read.
  std::int32_t ClientBreite() const noexcept;
  // The HWND, null before creation and after WM_DESTROY.
  void* Griff() const noexcept { return hwnd_; }
  // 0 normal, 1 minimised, 2 maximised, 3 full screen.
  std::uint8_t Zustand() const noexcept { return zustand_; }
  bool RechtsNachLinks() const noexcept { return rechtsNachLinks_; }
  bool Dunkel() const noexcept { return dunkel_; }
  const PixelRechteck& LetzterMalbereich() const noexcept { return letzterMalbereich_; }
  // The GPU attachment (VARNEK_UI_GPU, read when the window was created).
  const GpuAnschluss& Gpu() const noexcept { return gpu_; }

  struct Zaehler {
    std::int32_t Neuzeichnen = 0;     // RedrawWindow for a frame
    std::int32_t Abgleiche = 0;       // DwmFlush
    std::int32_t Blits = 0;           // SetDIBitsToDevice
    std::int32_t DunkelRufe = 0;      // DwmSetWindowAttribute
    std::int32_t Verschiebungen = 0;  // ScrollDC
  };
  const Zaehler& Zaehlerstand() const noexcept { return zaehler_; }

  // The thread's slot for a failure inside the window procedure: the first is kept and thrown
  // again by WirfAusstehende; one that arrives while the slot is taken is reported at once.
  static void MerkeAusnahme(std::exception_ptr ausnahme);
  static void WirfAusstehende();
  static bool HatAusstehende() noexcept;
  // Alt 1, Control 2, Shift 4, Windows key 8, as the keyboard state says now.
  static ModifierKeys Modifikatoren();
  // The number of windows using the class, and whether it is registered.
  static std::int32_t Klassennutzung();
  static bool KlasseRegistriert();

  // For the window procedure.
  bool Behandle(std::uint32_t nachricht, std::uint64_t wParam, std::int64_t lParam, std::int64_t& ergebnis);
  void MerkeGriff(void* hwnd) noexcept { hwnd_ = hwnd; }

private:
  struct Privat {};

public:
  explicit WindowsFenster(Privat);

private:
  void Erstelle(const FensterOptionen& optionen);
  void Melde(FensterAenderungsArt art);
  void Gib(EingabeEreignis e);
  void Male(std::int64_t zeit);
  void Blitte(void* dc, const PixelFlaeche& flaeche, const PixelRechteck& rechteck);
  void SetzeClientGroesse(Size groesse);
  void Mindestmasse(std::int64_t lParam);
  void VerarbeiteGroesse(std::uint64_t art, std::int64_t lParam);
  void VerarbeiteMaus(std::uint32_t nachricht, std::uint64_t wParam, std::int64_t lParam, std::int64_t zeit);
  bool VerarbeiteZeiger(std::uint32_t nachricht, std::uint32_t id, std::int64_t zeit);
  void VerarbeiteRad(std::uint32_t nachricht, std::uint64_t wParam, std::int64_t lParam, std::int64_t zeit);
  void BetreteVollbild();
  void VerlasseVollbild();
  void Schliesse();
  void ZaehleAb();
  bool RegistriereAblage();
  void GibAblageFrei();
  void VerarbeiteDateiablage(std::uint64_t drop, std::int64_t zeit);
  void FuehreZiehenHinausAus();
  void BeendeZiehen();
  std::uint32_t Dpi() const;
  void VerarbeiteIme(std::uint32_t nachricht, std::int64_t lParam, std::int64_t zeit);
  void MeldeFokus(bool fokussiert);
  bool WaehleSystembefehl(std::uint64_t befehl);
  bool SystemtastenGefangen() const noexcept { return systemtasten_ && systemtasten_->HakenInstalliert(); }

  WindowsZeiger zeiger_;
  std::unique_ptr<WindowsSystemtasten> systemtasten_;
  Quelle systemmenueQuelle_;
  std::shared_ptr<const NativesMenue> systemmenue_ = NativesMenue::Leeres();
  std::int32_t systemmenueBasis_ = -1;
  Zeichenpuffer zeichen_;
  GpuAnschluss gpu_;
  std::shared_ptr<const PixelFlaeche> letzteFlaeche_;
  basis::Ereignis<const EingabeEreignis&> eingabe_;
  basis::Ereignis<const FensterAenderung&> geaendert_;
  basis::Ereignis<Zeitspanne> bildTakt_;
  basis::Ereignis<SchliessenAngefragtArgs&> schliessenAngefragt_;
  basis::Ereignis<> systemGeaendert_;
  void* hwnd_ = nullptr;
  double skalierung_ = 1;
  // The scale as the bridge reads it from automation threads, also after the window is gone.
  std::shared_ptr<std::atomic<double>> brueckenskala_ = std::make_shared<std::atomic<double>>(1.0);
  std::shared_ptr<IFensterbruecke> bruecke_;
  std::uint32_t besitzerThread_ = 0;
  std::uint32_t erweitert_ = 0;
  std::uint32_t stil_ = 0;
  bool dunkel_ = false;
  bool rechtsNachLinks_ = false;
  bool komponiert_ = false;
  bool abgezaehlt_ = false;
  bool bildAngefordert_ = false;
  bool mausVerfolgt_ = false;
  bool geschlossen_ = false;
  bool mausGefangen_ = false;
  std::uint8_t zustand_ = 0;
  std::uint8_t angefordert_ = 0;
  bool vollbild_ = false;
  bool ohneAktivierung_ = false;
  double mindestBreite_ = 0;
  double mindestHoehe_ = 0;
  std::shared_ptr<WindowsFenster> selbst_;
  void* ablage_ = nullptr;  // the registered WindowsAblage
  EingabeVerwaltung* verwaltung_ = nullptr;
  bool ziehenAusstehend_ = false;
  std::shared_ptr<DataObject> ziehDaten_;
  std::shared_ptr<Ausstehend<DragDropEffects>> ziehErgebnis_;
  DragDropEffects ziehErlaubt_ = DragDropEffects::None;
  unsigned char platzierung_[44] = {};
  Point letzteMaus_;
  Size groesse_;
  PixelRechteck letzterMalbereich_;
  // What the last move could not carry, for the next regions shown.
  PixelRechteck nachzuzeigen_;
  // Inside WM_PAINT with a real paint rectangle, which is blitted after the frame.
  bool maltBereich_ = false;
  Zaehler zaehler_;
  ImeLeser imeLeser_;
  EingabeEreignis komposition_[3];
  bool imeGeloest_ = false;
  Ablagespeicher ablagespeicher_;
  std::shared_ptr<WindowsDateiauswahl> auswahl_;
};

}  // namespace varnek::ui
