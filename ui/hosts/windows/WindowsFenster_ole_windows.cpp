// The window's drop and drag-out services: the OLE drop target, shell drops without OLE, and
// the system drag out of the window.
#include "ui/hosts/windows/OleNativ.h"

#include "basis/Fehler.h"
#include "ui/core/DataObject.h"
#include "ui/core/EingabeVerwaltung.h"
#include "ui/core/ZiehVorgang.h"
#include "ui/hosts/windows/Formatwandler.h"
#include "ui/hosts/windows/Oledaten.h"
#include "ui/hosts/windows/WindowsFenster.h"
#include "ui/hosts/windows/WindowsZiehquelle.h"
#include "ui/hosts/windows/WindowsZiehziel.h"

namespace varnek::ui {

namespace {

HWND H(void* h) { return static_cast<HWND>(h); }

Point InEinheiten(HWND hwnd, POINT p, double skalierung) {
  if (hwnd) ScreenToClient(hwnd, &p);
  return Uebersetzer::InEinheiten(Point{static_cast<double>(p.x), static_cast<double>(p.y)}, skalierung);
}

}  // namespace

bool WindowsFenster::RegistriereAblage() {
  APTTYPE art{};
  APTTYPEQUALIFIER genauer{};
  // A thread that joined the multi-threaded apartment cannot host an OLE drop target.
  if (CoGetApartmentType(&art, &genauer) == S_OK && art != APTTYPE_STA && art != APTTYPE_MAINSTA) return false;
  if (OleNativ::OleInitialize() < 0) return false;
  WindowsAblage* ablage = WindowsAblage::Neu(weak_from_this());
  if (OleNativ::RegisterDragDrop(H(hwnd_), ablage) < 0) {
    ablage->Release();
    OleNativ::OleUninitialize();
    return false;
  }
  // The system holds its own reference now; the window keeps the object only to know it.
  ablage->Release();
  ablage_ = ablage;
  return true;
}

void WindowsFenster::GibAblageFrei() {
  if (!ablage_) return;
  ablage_ = nullptr;
  OleNativ::RevokeDragDrop(H(hwnd_));
  OleNativ::OleUninitialize();
}

std::int32_t WindowsFenster::MeldeAblage(EingabeArt art, std::shared_ptr<DataObject> daten, std::uint32_t tastenzustand,
                                         std::int64_t bildschirmpunkt, std::int32_t erlaubt) {
  Point lage;
  if (art != EingabeArt::AblageVerlassen) {
    const auto u = static_cast<std::uint64_t>(bildschirmpunkt);
    const POINT p{static_cast<LONG>(static_cast<std::int32_t>(u & 0xFFFFFFFF)),
                  static_cast<LONG>(static_cast<std::int32_t>(u >> 32))};
    lage = InEinheiten(H(hwnd_), p, skalierung_);
  }
  ModifierKeys m = ModifierKeys::None;
  if (tastenzustand & MK_ALT) m = m | ModifierKeys::Alt;
  if (tastenzustand & MK_CONTROL) m = m | ModifierKeys::Control;
  if (tastenzustand & MK_SHIFT) m = m | ModifierKeys::Shift;
  const auto erlaubtBits = static_cast<DragDropEffects>(static_cast<std::uint32_t>(erlaubt) & 7);
  Gib(EingabeEreignis::Ablage(art, lage, std::move(daten), erlaubtBits, m,
                              static_cast<std::int64_t>(GetTickCount64())));
  if (art == EingabeArt::AblageVerlassen || !verwaltung_) return 0;
  DragDropEffects angenommen = DragDropEffects::None;
  if (art == EingabeArt::AblageAbgelegt)
    angenommen = verwaltung_->LetzterAblageEffekt();
  else if (const auto& a = verwaltung_->Ablage())
    angenommen = a->Effekte();
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(erlaubtBits) & static_cast<std::uint32_t>(angenommen));
}

void WindowsFenster::VerarbeiteDateiablage(std::uint64_t drop, std::int64_t zeit) {
  auto* h = reinterpret_cast<HDROP>(drop);
  std::vector<std::u16string> namen;
  POINT p{};
  {
    struct Ende {
      HDROP h;
      ~Ende() { DragFinish(h); }
    } ende{h};
    namen = Formatwandler::Hdroppfade(h, Formatwandler::HoechstePfade);
    DragQueryPoint(h, &p);
  }
  if (namen.empty()) return;
  const auto satz = Uebersetzer::Ablage(namen, Point{static_cast<double>(p.x), static_cast<double>(p.y)}, skalierung_,
                                        Modifikatoren(), zeit);
  for (const EingabeEreignis& e : satz) Gib(e);
}

bool WindowsFenster::KannHinausziehen() const { return ablage_ != nullptr && !ziehenAusstehend_ && hwnd_; }

std::shared_ptr<Ausstehend<DragDropEffects>> WindowsFenster::ZieheHinausAsync(std::shared_ptr<DataObject> daten,
                                                                              DragDropEffects erlaubt) {
  if (!daten) throw basis::ArgumentNullFehler("daten");
  PruefeThread();
  if (!ablage_) throw basis::OperationFehler("Ziehen hinaus braucht OLE (einen STA-Faden).");
  if (ziehenAusstehend_) throw basis::OperationFehler("Es wird schon hinaus gezogen.");
  auto ergebnis = Ausstehend<DragDropEffects>::Neu();
  ziehenAusstehend_ = true;
  ziehDaten_ = std::move(daten);
  ziehErgebnis_ = ergebnis;
  ziehErlaubt_ = static_cast<DragDropEffects>(static_cast<std::uint32_t>(erlaubt) & 7);
  PostMessageW(H(hwnd_), ZiehenNachricht, 0, 0);
  return ergebnis;
}

void WindowsFenster::BeendeZiehen() {
  if (!ziehenAusstehend_) return;
  ziehenAusstehend_ = false;
  ziehDaten_.reset();
  if (auto e = std::exchange(ziehErgebnis_, nullptr)) e->Erfuelle(DragDropEffects::None);
}

void WindowsFenster::FuehreZiehenHinausAus() {
  if (!ziehenAusstehend_) return;
  ziehenAusstehend_ = false;
  const std::shared_ptr<DataObject> daten = std::move(ziehDaten_);
  const std::shared_ptr<Ausstehend<DragDropEffects>> ergebnis = std::move(ziehErgebnis_);
  const auto erlaubt = static_cast<DWORD>(ziehErlaubt_);
  std::shared_ptr<WindowsZiehziel> ziel;
  bool uebergeben = false;
  {
    ComHalt<WindowsDatenobjekt> objekt;
    ComHalt<WindowsZiehquelle> quelle;
    try {
      const Oledaten::Kennung kennung = Oledaten::MerkeEigene(daten);
      const DataObject::Versprechen* versprechen = daten->GetVersprechen();
      if (versprechen) ziel = WindowsZiehziel::Beginne(nullptr);
      objekt.Setze(WindowsDatenobjekt::Neu(daten, kennung, ziel ? std::optional(ziel->Markenpfad()) : std::nullopt));
      quelle.Setze(WindowsZiehquelle::Neu());
      ReleaseCapture();
      DWORD effekt = 0;
      const HRESULT hr = OleNativ::DoDragDrop(objekt.get(), quelle.get(), erlaubt, &effekt);
      std::uint32_t ende = hr == DRAGDROP_S_DROP ? (erlaubt & effekt) : 0;
      if (ziel) {
        const std::int32_t wirkung =
            WindowsZiehziel::Wirkung(static_cast<std::int32_t>(ende), GetKeyState(VK_SHIFT) < 0);
        uebergeben = true;
        WindowsZiehziel::SchliesseAbAsync(versprechen, ziel, wirkung, WindowsZiehziel::Wartezeit);
        ende = wirkung != 0 ? 1 : 0;
      }
      ergebnis->Erfuelle(static_cast<DragDropEffects>(ende));
    } catch (...) {
      ergebnis->Scheitere(std::current_exception());
    }
  }
  if (ziel && !uebergeben) ziel->Dispose();
  Oledaten::VergissEigene();
  // The system's drag loop took the real button release.
  POINT p{};
  GetCursorPos(&p);
  Gib(EingabeEreignis::Zeiger(EingabeArt::ZeigerLosgelassen, 1, ZeigerArt::Maus, InEinheiten(H(hwnd_), p, skalierung_),
                              ZeigerTasten::None, ZeigerTasten::Links, Modifikatoren(),
                              static_cast<std::int64_t>(GetTickCount64()), 0.5f));
}

}  // namespace varnek::ui
