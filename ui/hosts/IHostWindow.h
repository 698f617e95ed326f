#pragma once
// What a host window offers the window connection, the binding and the renderer, and the
// optional capabilities a host window may add.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "basis/Ereignis.h"
#include "ui/core/Dispatcher.h"
#include "ui/core/ISystemtasten.h"
#include "ui/core/IZwischenablage.h"
#include "ui/core/TexteingabeZustand.h"
#include "ui/graphics/PixelFlaeche.h"
#include "ui/graphics/PixelRechteck.h"
#include "ui/graphics/Point.h"
#include "ui/graphics/Thickness.h"
#include "ui/hosts/FensterAenderung.h"

namespace varnek::ui {

// Types of the UI tree and the accessibility layer, defined there.
struct EingabeEreignis;
class Cursor;
class EingabeVerwaltung;
class IBarrierebaum;
class ISystemmenue;
class NativesMenue;

struct SchliessenAngefragtArgs {
  bool Abbrechen = false;
};

// Every operation is called on the UI thread that created the window. Dispose closes and
// releases the window; destruction alone does not.
class IHostWindow {
public:
  virtual ~IHostWindow() = default;

  virtual void Dispose() = 0;
  virtual bool IstBeendet() const noexcept = 0;
  // Shows exactly the given rectangles of `flaeche` (device pixels); the rest keeps what it
  // showed. A missing surface is an argument-null error.
  virtual void ZeigeBereiche(std::span<const PixelRechteck> bereiche,
                             const std::shared_ptr<const PixelFlaeche>& flaeche) = 0;
  virtual Size Groesse() const noexcept = 0;
  virtual double Skalierung() const noexcept = 0;
  virtual basis::Ereignis<const EingabeEreignis&>& Eingabe() noexcept = 0;
  virtual basis::Ereignis<const FensterAenderung&>& Geaendert() noexcept = 0;
  // Raised once per frame with the frame time, after a frame was requested.
  virtual basis::Ereignis<Zeitspanne>& BildTakt() noexcept = 0;
  virtual basis::Ereignis<SchliessenAngefragtArgs&>& SchliessenAngefragt() noexcept = 0;
  // Clamped like FensterOptionen::BegrenzteGroesse; reports Groesse.
  virtual void SetzeGroesse(Size groesse) = 0;

  // Repeated requests before the tick count once.
  virtual void FordereBildAn() = 0;
  virtual void Aktiviere() = 0;
  // 0 normal, 1 minimised, 2 maximised, 3 full screen.
  virtual void SetzeZustand(std::int32_t zustand) = 0;
  virtual void SetzeTitel(const std::u16string& titel) = 0;
  virtual void Zeige() = 0;
  virtual void SetzeBesitzer(IHostWindow* besitzer) = 0;
};

class IHostTexteingabe {
public:
  virtual ~IHostTexteingabe() = default;
  virtual void SetzeTexteingabe(const TexteingabeZustand& zustand) = 0;
};

class IHostCursor {
public:
  virtual ~IHostCursor() = default;
  // A missing cursor is an argument-null error.
  virtual void SetzeCursor(const std::shared_ptr<const Cursor>& cursor) = 0;
};

class IHostLage {
public:
  virtual ~IHostLage() = default;
  virtual bool HatLage() const noexcept = 0;
  virtual Point Lage() const noexcept = 0;
  // Device-independent screen units.
  virtual void SetzeLage(Point lage) = 0;
};

class IHostRichtung {
public:
  virtual ~IHostRichtung() = default;
  virtual void SetzeRichtung(bool rechtsNachLinks) = 0;
};

class IHostMindestgroesse {
public:
  virtual ~IHostMindestgroesse() = default;
  // A smaller current size grows to it.
  virtual void SetzeMindestgroesse(Size groesse) = 0;
};

class IHostDunklerRahmen {
public:
  virtual ~IHostDunklerRahmen() = default;
  virtual void SetzeDunklerRahmen(bool dunkel) = 0;
};

class IHostBarriere {
public:
  virtual ~IHostBarriere() = default;
  // None detaches the tree.
  virtual void SetzeBarriere(const std::shared_ptr<IBarrierebaum>& baum) = 0;
};

// A window that reads the input manager itself (the effects of drops) gets it from the
// binding, and none when the binding goes.
class IHostEingabe {
public:
  virtual ~IHostEingabe() = default;
  virtual void SetzeEingabeVerwaltung(EingabeVerwaltung* verwaltung) = 0;
};

// A window with a native system menu asks the source for its entries each time it opens it.
class IHostSystemmenue {
public:
  using Quelle = std::function<std::shared_ptr<const NativesMenue>()>;
  virtual ~IHostSystemmenue() = default;
  // An empty source removes it.
  virtual void SetzeSystemmenueQuelle(Quelle quelle) = 0;
};

class IHostEinzuege {
public:
  virtual ~IHostEinzuege() = default;
  virtual Thickness Systemeinzuege() const noexcept = 0;
  virtual Thickness Tastatureinzuege() const noexcept = 0;
  virtual void SetzeEinzuege(const Thickness& system, const Thickness& tastatur) = 0;
};

// EnableWindow: a window taken out of input (the owner of an open dialog) drops pointer and key
// input until it is given back.
class IHostFreigabe {
public:
  virtual ~IHostFreigabe() = default;
  virtual void SetzeFreigegeben(bool frei) = 0;
  virtual bool Freigegeben() const noexcept = 0;
};

class IHostZurueck {
public:
  virtual ~IHostZurueck() = default;
  // The back key no element handled: the window asks to close; true when it closed.
  virtual bool ZurueckUnbehandelt() = 0;
};

// Service interfaces of the UI core that host windows implement (the clipboard, the system
// keys, the drag-out and the folder picker are declared in ui/core).
class IMenueleiste {
public:
  virtual ~IMenueleiste() = default;
  // The element tree's system menu shown as the window's menu bar; none removes it.
  virtual void SetzeMenue(const std::shared_ptr<ISystemmenue>& menue) = 0;
};

}  // namespace varnek::ui
