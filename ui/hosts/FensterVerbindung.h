#pragma once
// Links a window element to the host window that shows it: opens the host window by the host's
// kind, turns its change reports into the six events the window element listens to and carries
// the element's position, owner, reading direction and dark frame to it.
#include <cstdint>
#include <memory>
#include <optional>

#include "basis/Ereignis.h"
#include "ui/graphics/Point.h"
#include "ui/hosts/FensterAenderung.h"
#include "ui/hosts/FensterOptionen.h"
#include "ui/hosts/IHostWindow.h"

namespace varnek::ui {

class Fensterbindung;
class IFensterelement;
class IVarnekHost;
class UIElement;

class FensterVerbindung : public std::enable_shared_from_this<FensterVerbindung> {
public:
  // `fenster` is the window element (an element that implements IFensterelement). Missing
  // arguments are argument-null errors ("host", "fenster"); an element that is no window
  // element is an argument error. When connecting fails, the new host window is disposed and
  // the failure passes on.
  static std::shared_ptr<FensterVerbindung> Oeffne(IVarnekHost* host, const std::shared_ptr<UIElement>& fenster);
  // The options the element asks for.
  static FensterOptionen Optionen(const IFensterelement& fenster);

  FensterVerbindung(std::shared_ptr<IHostWindow> hostfenster, std::shared_ptr<UIElement> element);
  ~FensterVerbindung();
  FensterVerbindung(const FensterVerbindung&) = delete;
  FensterVerbindung& operator=(const FensterVerbindung&) = delete;

  basis::Ereignis<Size>& GroesseGeaendert() noexcept { return groesseGeaendert_; }
  // 0 normal, 1 minimised, 2 maximised, 3 full screen.
  basis::Ereignis<std::int32_t>& ZustandGeaendert() noexcept { return zustandGeaendert_; }
  basis::Ereignis<bool>& AktivGeaendert() noexcept { return aktivGeaendert_; }
  basis::Ereignis<SchliessenAngefragtArgs&>& SchliessenAngefragt() noexcept { return schliessenAngefragt_; }
  basis::Ereignis<>& Geschlossen() noexcept { return geschlossen_; }
  basis::Ereignis<Point>& LageGeaendert() noexcept { return lageGeaendert_; }

  // None for a host window without a position.
  std::optional<Point> Lage() const;
  // None unless both sides are above 0.
  std::optional<Size> Groesse() const;
  // Ignored unless both coordinates are finite and the window has a position.
  void SetzeLage(Point lage);
  void SetzeBesitzer(const FensterVerbindung* besitzer);
  // 1 is right to left.
  void SetzeRichtung(std::int32_t richtung);
  void SetzeDunkel(bool dunkel);

  void BeiAenderung(const FensterAenderung& aenderung);
  void BeiAnfrage(SchliessenAngefragtArgs& argument);
  void BeiGeschlossen();

  IHostWindow& Hostfenster() const noexcept { return *hostfenster_; }
  const std::shared_ptr<IHostWindow>& HostfensterZeiger() const noexcept { return hostfenster_; }
  Fensterbindung& Bindung() const noexcept { return *bindung_; }

private:
  std::shared_ptr<IHostWindow> hostfenster_;
  std::shared_ptr<UIElement> element_;
  std::shared_ptr<Fensterbindung> bindung_;
  basis::Abo aenderungAbo_, anfrageAbo_, geschlossenAbo_;
  bool systemmenue_ = false;
  std::shared_ptr<bool> lebt_ = std::make_shared<bool>(true);
  basis::Ereignis<Size> groesseGeaendert_;
  basis::Ereignis<std::int32_t> zustandGeaendert_;
  basis::Ereignis<bool> aktivGeaendert_;
  basis::Ereignis<SchliessenAngefragtArgs&> schliessenAngefragt_;
  basis::Ereignis<> geschlossen_;
  basis::Ereignis<Point> lageGeaendert_;
};

// The host window of a host that is not the headless host; only the Windows host has one.
std::shared_ptr<IHostWindow> ErzeugeSystemfenster(IVarnekHost& host, const FensterOptionen& optionen);

}  // namespace varnek::ui
