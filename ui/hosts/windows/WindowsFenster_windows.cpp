#include <windows.h>
#include <shellapi.h>

#include "ui/hosts/windows/WindowsFenster.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <mutex>
#include <utility>

#include "basis/Fadeneigen.h"
#include "basis/Fehler.h"
#include "ui/core/SignalArgs.h"
#include "ui/hosts/Darstellung.h"
#include "ui/hosts/windows/Win32.h"

namespace varnek::ui {

namespace {

constexpr UINT WM_DPICHANGED_ = 0x02E0;

constexpr UINT WM_DWMCOLORIZATIONCOLORCHANGED_ = 0x0320;
constexpr UINT WM_MOUSEHWHEEL_ = 0x020E;
constexpr UINT WM_POINTERUPDATE_ = 0x0245, WM_POINTERDOWN_ = 0x0246, WM_POINTERUP_ = 0x0247, WM_POINTERLEAVE_ = 0x024A,
               WM_POINTERCAPTURECHANGED_ = 0x024C, WM_POINTERWHEEL_ = 0x024E, WM_POINTERHWHEEL_ = 0x024F;
constexpr DWORD WS_EX_LAYOUTRTL_ = 0x400000;
constexpr UINT WM_SYSTEMTASTE_ = 0x8031;

// The failure a window procedure caught, to be raised again outside the message loop.
struct Ausstehend {
  std::exception_ptr fehler;
};
std::exception_ptr& AusstehenderFehler() { return basis::Fadeneigen<Ausstehend>().fehler; }

// Registration state and use count of the one window class.
std::mutex klassensperre;
bool registriert = false;
std::int32_t nutzung = 0;

HWND H(void* h) { return static_cast<HWND>(h); }

LRESULT CALLBACK Fensterprozedur(HWND hwnd, UINT nachricht, WPARAM wParam, LPARAM lParam);

void RegistriereKlasse() {
  HINSTANCE instanz = GetModuleHandleW(nullptr);
  WNDCLASSEXW k{};
  k.cbSize = sizeof(WNDCLASSEXW);
  k.style = CS_HREDRAW | CS_VREDRAW;
  k.lpfnWndProc = &Fensterprozedur;
  k.hInstance = instanz;
  k.hIcon = static_cast<HICON>(
      Win32::LoadImageW(instanz, 32512, IMAGE_ICON, GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON), 0));
  k.hIconSm = static_cast<HICON>(
      Win32::LoadImageW(instanz, 32512, IMAGE_ICON, GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON), 0));
  k.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  k.lpszClassName = WindowsFenster::Klassenname;
  if (Win32::RegisterClassExW(k) == 0 && Win32::LetzterFehler() != ERROR_CLASS_ALREADY_EXISTS)
    throw basis::OperationFehler("RegisterClassExW ist gescheitert (Fehler " + std::to_string(Win32::LetzterFehler()) +
                                 ").");
  registriert = true;
}

void ReserviereKlasse() {
  std::lock_guard s(klassensperre);
  if (!registriert) RegistriereKlasse();
  ++nutzung;
}

void GibKlasseFrei() {
  std::lock_guard s(klassensperre);
  if (nutzung <= 0 && registriert) {
    Win32::UnregisterClassW(WindowsFenster::Klassenname, GetModuleHandleW(nullptr));
    registriert = false;
  }
}

UINT Befehl(std::uint8_t zustand) {
  switch (zustand) {
    case 1: return SW_SHOWMINIMIZED;
    case 2: return SW_SHOWMAXIMIZED;
    default: return SW_SHOW;
  }
}

// Halves to even within ±10,000,000 device pixels.
int Gerundet(double wert) {
  if (std::isnan(wert)) return 0;
  return static_cast<int>(std::nearbyint(std::clamp(wert, -10'000'000.0, 10'000'000.0)));
}

std::wstring Breit(const std::u16string& t) { return std::wstring(t.begin(), t.end()); }

LRESULT CALLBACK Fensterprozedur(HWND hwnd, UINT nachricht, WPARAM wParam, LPARAM lParam) {
  try {
    if (nachricht == WM_NCCREATE) {
      const auto* cs = reinterpret_cast<const CREATESTRUCTW*>(lParam);
      auto* f = static_cast<WindowsFenster*>(cs->lpCreateParams);
      SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(f));
      if (f) f->MerkeGriff(hwnd);
    }
    if (auto* f = reinterpret_cast<WindowsFenster*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA))) {
      // The close sequence gives up the window's own handle; it must outlive this message.
      const std::shared_ptr<WindowsFenster> halt = f->weak_from_this().lock();
      std::int64_t ergebnis = 0;
      if (f->Behandle(nachricht, wParam, lParam, ergebnis)) return static_cast<LRESULT>(ergebnis);
    }
  } catch (...) {
    WindowsFenster::MerkeAusnahme(std::current_exception());
  }
  return DefWindowProcW(hwnd, nachricht, wParam, lParam);
}

}  // namespace

// --- pending failures, modifiers, class ---------------------------------------------------

void WindowsFenster::MerkeAusnahme(std::exception_ptr ausnahme) {
  if (!ausnahme) return;
  if (!AusstehenderFehler()) {
    AusstehenderFehler() = std::move(ausnahme);
    return;
  }
  SignalArgs::Bereich bereich;
  try {
    SignalArgs::MeldeEinmal(ausnahme);
  } catch (...) {
    // A failing report must not leave the window procedure either.
  }
}

void WindowsFenster::WirfAusstehende() {
  if (!AusstehenderFehler()) return;
  std::exception_ptr e = std::exchange(AusstehenderFehler(), nullptr);
  std::rethrow_exception(e);
}

bool WindowsFenster::HatAusstehende() noexcept { return static_cast<bool>(AusstehenderFehler()); }

ModifierKeys WindowsFenster::Modifikatoren() {
  auto unten = [](int vk) { return GetKeyState(vk) < 0; };
  ModifierKeys m = ModifierKeys::None;
  if (unten(VK_MENU)) m = m | ModifierKeys::Alt;
  if (unten(VK_CONTROL)) m = m | ModifierKeys::Control;
  if (unten(VK_SHIFT)) m = m | ModifierKeys::Shift;
  if (unten(VK_LWIN) || unten(VK_RWIN)) m = m | ModifierKeys::Windows;
  return m;
}

std::int32_t WindowsFenster::Klassennutzung() {
  std::lock_guard s(klassensperre);
  return nutzung;
}

bool WindowsFenster::KlasseRegistriert() {
  std::lock_guard s(klassensperre);
  return registriert;
}

void WindowsFenster::ZaehleAb() {
  if (abgezaehlt_) return;
  abgezaehlt_ = true;
  std::lock_guard s(klassensperre);
  --nutzung;
}

// --- creation and life --------------------------------------------------------------------

WindowsFenster::WindowsFenster(Privat) : besitzerThread_(GetCurrentThreadId()) {}

WindowsFenster::~WindowsFenster() = default;

std::shared_ptr<WindowsFenster> WindowsFenster::Erzeuge(const FensterOptionen* optionen) {
  if (!optionen) throw basis::ArgumentNullFehler("optionen");
  auto f = std::make_shared<WindowsFenster>(Privat{});
  f->Erstelle(*optionen);
  return f;
}

void WindowsFenster::Erstelle(const FensterOptionen& optionen) {
  ReserviereKlasse();
  selbst_ = shared_from_this();
  erweitert_ = optionen.ImTaskleiste ? WS_EX_APPWINDOW : WS_EX_TOOLWINDOW;
  if (optionen.UeberAllen) erweitert_ |= WS_EX_TOPMOST;
  if (optionen.OhneAktivierung) erweitert_ |= WS_EX_NOACTIVATE;
  stil_ = optionen.OhneRahmen ? WS_POPUP : WS_OVERLAPPEDWINDOW;
  ohneAktivierung_ = optionen.OhneAktivierung;
  const std::wstring titel = optionen.Titel ? Breit(*optionen.Titel) : std::wstring();
  HWND h = Win32::CreateWindowExW(erweitert_, Klassenname, optionen.Titel ? titel.c_str() : nullptr,
                                  stil_ | WS_CLIPCHILDREN, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                                  nullptr, nullptr, GetModuleHandleW(nullptr), this);
  const DWORD fehler = Win32::LetzterFehler();
  if (!h) {
    hwnd_ = nullptr;
    selbst_.reset();
    ZaehleAb();
    GibKlasseFrei();
    // A failure kept during the creation messages belongs to this failed creation.
    std::exception_ptr waehrend = std::exchange(AusstehenderFehler(), nullptr);
    if (waehrend) std::rethrow_exception(waehrend);
    throw basis::OperationFehler("CreateWindowExW ist gescheitert (Fehler " + std::to_string(fehler) + ").");
  }
  hwnd_ = h;
  try {
    if (!RegistriereAblage()) DragAcceptFiles(h, TRUE);
    skalierung_ = Uebersetzer::SkalierungAusDpi(Dpi());
    brueckenskala_->store(skalierung_);
    SetzeClientGroesse(optionen.BegrenzteGroesse());
  } catch (...) {
    Dispose();
    throw;
  }
}

void WindowsFenster::PruefeThread() const {
  if (GetCurrentThreadId() != besitzerThread_)
    throw basis::OperationFehler("Ein Fenster gehört dem Thread, der es erzeugt hat.");
}

void WindowsFenster::Dispose() {
  PruefeThread();
  if (!hwnd_) return;
  gpu_.Dispose();
  DestroyWindow(H(hwnd_));
  GibKlasseFrei();
}

void WindowsFenster::SetzeBarriere(const std::shared_ptr<IBarrierebaum>& baum) {
  if (auto b = std::exchange(bruecke_, nullptr)) b->Trenne();
  if (!baum || !hwnd_) return;
  if (const auto fabrik = IFensterbruecke::AktuelleFabrik())
    bruecke_ = fabrik(hwnd_, baum, [skala = brueckenskala_] { return skala->load(); });
}

void WindowsFenster::Schliesse() {
  if (geschlossen_) return;
  geschlossen_ = true;
  if (systemtasten_) {
    systemtasten_->SetzeAbfangen(false);
    systemtasten_->Pruefe();
  }
  zeiger_.Dispose();
  if (auto b = std::exchange(bruecke_, nullptr)) b->Trenne();
  ZaehleAb();
  SetWindowLongPtrW(H(hwnd_), GWLP_USERDATA, 0);
  hwnd_ = nullptr;
  selbst_.reset();
  Melde(FensterAenderungsArt::Geschlossen);
}

std::uint32_t WindowsFenster::Dpi() const { return hwnd_ ? Win32::GetDpiForWindow(H(hwnd_)) : 96; }

std::int32_t WindowsFenster::ClientBreite() const noexcept {
  if (!hwnd_) return 0;
  const RECT r = Win32::ClientRechteck(H(hwnd_));
  return r.right - r.left;
}

void WindowsFenster::Melde(FensterAenderungsArt art) {
  geaendert_.Ausloesen(FensterAenderung{art, groesse_, skalierung_});
}

// --- messages ------------------------------------------------------------------------------

bool WindowsFenster::Behandle(std::uint32_t nachricht, std::uint64_t wParam, std::int64_t lParam,
                              std::int64_t& ergebnis) {
  ergebnis = 0;
  const auto zeit = static_cast<std::int64_t>(GetTickCount64());
  switch (nachricht) {
    case WM_DESTROY:
      BeendeZiehen();
      GibAblageFrei();
      Schliesse();
      return false;
    case WM_MOVE: Melde(FensterAenderungsArt::Lage); return false;
    case WM_SIZE: VerarbeiteGroesse(wParam, lParam); return true;
    case WM_SETFOCUS:
      MeldeFokus(true);
      Melde(FensterAenderungsArt::Aktiviert);
      return false;
    case WM_KILLFOCUS:
      MeldeFokus(false);
      Melde(FensterAenderungsArt::Deaktiviert);
      return false;
    case WM_PAINT: Male(zeit); return true;
    case WM_CLOSE: {
      SchliessenAngefragtArgs args;
      schliessenAngefragt_.Ausloesen(args);
      if (!args.Abbrechen && hwnd_) {
        DestroyWindow(H(hwnd_));
        GibKlasseFrei();
      }
      return true;
    }
    case WM_ERASEBKGND: ergebnis = 1; return true;
    case WM_GETOBJECT:
      if (!bruecke_) return false;
      ergebnis = bruecke_->Antworte(wParam, lParam);
      return ergebnis != 0;
    case WM_SETTINGCHANGE:
    case WM_DWMCOLORIZATIONCOLORCHANGED_: systemGeaendert_.Ausloesen(); return false;
    case WM_SETCURSOR: {
      const auto treffer = static_cast<std::int16_t>(lParam & 0xFFFF);
      if (treffer != HTCLIENT) return false;
      SetCursor(static_cast<HCURSOR>(ZeigerFuer(treffer)));
      ergebnis = 1;
      return true;
    }
    case WM_GETMINMAXINFO: Mindestmasse(lParam); return true;
    case WM_KEYDOWN:
    case WM_KEYUP: {
      EingabeEreignis e;
      if (Uebersetzer::Tastatur(nachricht, wParam, lParam, Modifikatoren(), zeit, e)) Gib(std::move(e));
      return true;
    }
    // While the system keys are caught, Alt combinations stay with the UI.
    case WM_SYSKEYDOWN:
    case WM_SYSKEYUP: {
      EingabeEreignis e;
      if (Uebersetzer::Tastatur(nachricht, wParam, lParam, Modifikatoren(), zeit, e)) Gib(std::move(e));
      return SystemtastenGefangen();
    }
    case WM_SYSCHAR: return SystemtastenGefangen();
    case WM_SYSCOMMAND: return WaehleSystembefehl(wParam);
    case WM_INITMENUPOPUP:
      if ((static_cast<std::uint64_t>(lParam) >> 16) & 0xFFFF) FuelleSystemmenue(reinterpret_cast<void*>(wParam));
      return false;
    case WM_SYSTEMTASTE_: {
      EingabeEreignis e;
      const UINT art = (wParam & 0x10000) ? WM_KEYDOWN : WM_KEYUP;
      if (Uebersetzer::Tastatur(art, wParam & 0xFFFF, lParam, Modifikatoren(), zeit, e)) Gib(std::move(e));
      return true;
    }
    case WM_CHAR: {
      std::int32_t erstes = 0, zweites = 0;
      const std::int32_t n = zeichen_.Nimm(static_cast<std::uint16_t>(wParam & 0xFFFF), erstes, zweites);
      const ModifierKeys m = n > 0 ? Modifikatoren() : ModifierKeys::None;
      if (n >= 1) Gib(EingabeEreignis::Text(erstes, m, zeit));
      if (n == 2) Gib(EingabeEreignis::Text(zweites, m, zeit));
      return true;
    }
    case WM_IME_STARTCOMPOSITION:
    case WM_IME_ENDCOMPOSITION:
    case WM_IME_COMPOSITION: VerarbeiteIme(nachricht, lParam, zeit); return true;
    // The window shows the composition itself.
    case WM_IME_SETCONTEXT:
      ergebnis = DefWindowProcW(H(hwnd_), nachricht, static_cast<WPARAM>(wParam),
                                static_cast<LPARAM>(static_cast<std::uint64_t>(lParam) & ~0x80000000ull));
      return true;
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
    case WM_MOUSELEAVE: VerarbeiteMaus(nachricht, wParam, lParam, zeit); return true;
    // The system still derives WM_APPCOMMAND from the extra buttons.
    case WM_XBUTTONDOWN:
    case WM_XBUTTONUP: VerarbeiteMaus(nachricht, wParam, lParam, zeit); return false;
    case WM_MOUSEWHEEL:
    case WM_MOUSEHWHEEL_:
    case WM_POINTERWHEEL_:
    case WM_POINTERHWHEEL_: VerarbeiteRad(nachricht, wParam, lParam, zeit); return true;
    case WM_CAPTURECHANGED:
      if (mausGefangen_) {
        mausGefangen_ = false;
        Gib(EingabeEreignis::Zeiger(EingabeArt::ZeigerAbgebrochen, 1, ZeigerArt::Maus, letzteMaus_, ZeigerTasten::None,
                                    ZeigerTasten::None, Modifikatoren(), zeit, 0));
      }
      return false;
    case WM_DROPFILES: VerarbeiteDateiablage(wParam, zeit); return true;
    case ZiehenNachricht: FuehreZiehenHinausAus(); return true;
    case WM_POINTERUPDATE_:
    case WM_POINTERDOWN_:
    case WM_POINTERUP_:
    case WM_POINTERLEAVE_:
    case WM_POINTERCAPTURECHANGED_:
      return VerarbeiteZeiger(nachricht, static_cast<std::uint32_t>(wParam & 0xFFFF), zeit);
    case WM_DPICHANGED_: {
      if (lParam == 0) return true;
      skalierung_ = Uebersetzer::SkalierungAusDpi(static_cast<std::uint32_t>(wParam & 0xFFFF));
      brueckenskala_->store(skalierung_);
      Melde(FensterAenderungsArt::Skalierung);
      const RECT r = *reinterpret_cast<const RECT*>(lParam);
      if (hwnd_)
        SetWindowPos(H(hwnd_), nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
      return true;
    }
    default: return false;
  }
}

void WindowsFenster::Gib(EingabeEreignis e) {
  const auto art = static_cast<std::uint8_t>(e.Art);
  if (rechtsNachLinks_ && (art <= 5 || e.Art == EingabeArt::AblageDarueber || e.Art == EingabeArt::AblageAbgelegt))
    e.Position.X = (ClientBreite() - 1) / Uebersetzer::Teiler(skalierung_) - e.Position.X;
  eingabe_.Ausloesen(e);
}

void WindowsFenster::VerarbeiteMaus(std::uint32_t nachricht, std::uint64_t wParam, std::int64_t lParam,
                                    std::int64_t zeit) {
  if (nachricht == WM_MOUSELEAVE) {
    mausVerfolgt_ = false;
  } else if (!mausVerfolgt_ && hwnd_) {
    TRACKMOUSEEVENT t{sizeof(TRACKMOUSEEVENT), TME_LEAVE, H(hwnd_), 0};
    mausVerfolgt_ = TrackMouseEvent(&t) != 0;
  }
  EingabeEreignis e;
  if (!Uebersetzer::Maus(nachricht, wParam, lParam, skalierung_, Modifikatoren(), zeit, e)) return;
  letzteMaus_ = e.Position;
  if (e.Art == EingabeArt::ZeigerGedrueckt) {
    mausGefangen_ = true;
    if (hwnd_) SetCapture(H(hwnd_));
  } else if (e.Art == EingabeArt::ZeigerLosgelassen && e.Tasten == ZeigerTasten::None && mausGefangen_) {
    mausGefangen_ = false;
    ReleaseCapture();
  }
  Gib(std::move(e));
}

void WindowsFenster::VerarbeiteRad(std::uint32_t nachricht, std::uint64_t wParam, std::int64_t lParam,
                                   std::int64_t zeit) {
  const Point bildschirm = Uebersetzer::LageAusLParam(lParam);
  POINT p{static_cast<LONG>(bildschirm.X), static_cast<LONG>(bildschirm.Y)};
  if (hwnd_) ScreenToClient(H(hwnd_), &p);
  EingabeEreignis e;
  if (Uebersetzer::Rad(nachricht, wParam, Point{static_cast<double>(p.x), static_cast<double>(p.y)}, skalierung_,
                       Modifikatoren(), zeit, e))
    Gib(std::move(e));
}

bool WindowsFenster::VerarbeiteZeiger(std::uint32_t nachricht, std::uint32_t id, std::int64_t zeit) {
  Zeigerinfo info{};
  if (!Win32::GetPointerInfo(id, info)) {
    if (nachricht != WM_POINTERLEAVE_ && nachricht != WM_POINTERCAPTURECHANGED_) return false;
    info = Zeigerinfo{};
  }
  POINT p = info.ptPixelLocation;
  if (hwnd_) ScreenToClient(H(hwnd_), &p);
  const bool kontakt = (info.pointerFlags & 0x4) != 0;
  float druck = kontakt ? 0.5f : 0.0f;
  Stiftinfo stift{};
  if (info.pointerType == 3 && Win32::GetPointerPenInfo(id, stift))
    druck = Uebersetzer::Stiftdruck(stift.penMask, stift.pressure, kontakt);
  EingabeEreignis e;
  if (Uebersetzer::Zeiger(
          nachricht, id, info.pointerType, info.pointerFlags, static_cast<std::uint32_t>(info.ButtonChangeType),
          Point{static_cast<double>(p.x), static_cast<double>(p.y)}, skalierung_, Modifikatoren(), zeit, druck, e))
    Gib(std::move(e));
  return true;
}

// --- frames and pixels -----------------------------------------------------------------------

void WindowsFenster::FordereBildAn() {
  PruefeThread();
  if (bildAngefordert_ || !hwnd_) return;
  bildAngefordert_ = true;
  ++zaehler_.Neuzeichnen;
  RedrawWindow(H(hwnd_), nullptr, nullptr, RDW_INTERNALPAINT);
}

void WindowsFenster::Male(std::int64_t zeit) {
  PAINTSTRUCT ps{};
  HWND h = H(hwnd_);
  HDC dc = BeginPaint(h, &ps);
  struct Ende {
    HWND h;
    PAINTSTRUCT* ps;
    ~Ende() { EndPaint(h, ps); }
  } ende{h, &ps};
  RECT r = ps.rcPaint;
  if (rechtsNachLinks_) {
    const LONG breite = ClientBreite();
    r = RECT{breite - ps.rcPaint.right, r.top, breite - ps.rcPaint.left, r.bottom};
    if (dc) SetLayout(dc, 0);
  }
  if (bildAngefordert_) {
    bildAngefordert_ = false;
    maltBereich_ = r.right > r.left && r.bottom > r.top;
    struct Zurueck {
      bool& wert;
      ~Zurueck() { wert = false; }
    } zurueck{maltBereich_};
    bildTakt_.Ausloesen(Zeitspanne(zeit * 10'000));
    if (bildAngefordert_) {
      ++zaehler_.Abgleiche;
      Win32::DwmFlush();
    }
  }
  if (letzteFlaeche_ && dc && r.right > r.left && r.bottom > r.top) {
    letzterMalbereich_ = PixelRechteck{r.left, r.top, r.right - r.left, r.bottom - r.top};
    if (!gpu_.ZeigeNeu(letzteFlaeche_.get())) Blitte(dc, *letzteFlaeche_, letzterMalbereich_);
  }
}

void WindowsFenster::ZeigeBereiche(std::span<const PixelRechteck> bereiche,
                                   const std::shared_ptr<const PixelFlaeche>& flaeche) {
  if (!flaeche) throw basis::ArgumentNullFehler("flaeche");
  PruefeThread();
  letzteFlaeche_ = flaeche;
  if (!hwnd_) return;
  const bool hatteGpu = gpu_.HatZusammensetzer();
  const auto fenster = [this] {
    return gpu::GpuFenster{0, reinterpret_cast<std::uintptr_t>(hwnd_), gpu::GpuFensterArt::Win32};
  };
  if (gpu_.Zeige(fenster, bereiche, flaeche.get())) return;
  if (hatteGpu) {
    // The compositor has just failed: the whole surface, by GDI, in this same call.
    const PixelRechteck ganz = flaeche->Gesamt();
    ZeigeBereiche(std::span(&ganz, 1), flaeche);
    return;
  }
  HDC dc = GetDC(H(hwnd_));
  if (!dc) return;
  struct Frei {
    HWND h;
    HDC dc;
    ~Frei() { ReleaseDC(h, dc); }
  } frei{H(hwnd_), dc};
  if (rechtsNachLinks_) SetLayout(dc, 0);
  for (const PixelRechteck& b : bereiche) Blitte(dc, *flaeche, b);
  if (!nachzuzeigen_.IstLeer()) {
    Blitte(dc, *flaeche, nachzuzeigen_);
    nachzuzeigen_ = {};
  }
}

bool WindowsFenster::KannVerschieben() {
  PruefeThread();
  if (!hwnd_ || !letzteFlaeche_ || zustand_ == 1 || maltBereich_ || !nachzuzeigen_.IstLeer()) return false;
  if (gpu_.HatZusammensetzer() || (gpu_.Wahl() && !gpu_.Versucht())) return false;
  HWND h = H(hwnd_);
  return IsWindowVisible(h) && !IsIconic(h) && !GetUpdateRect(h, nullptr, FALSE);
}

void WindowsFenster::Verschiebe(const PixelRechteck& bereich, std::int32_t dx, std::int32_t dy) {
  PruefeThread();
  if (!hwnd_ || bereich.IstLeer()) return;
  const auto merke = [this](const PixelRechteck& r) {
    nachzuzeigen_ = nachzuzeigen_.IstLeer() ? r : Darstellung::Huelle(nachzuzeigen_, r);
  };
  HDC dc = GetDC(H(hwnd_));
  if (!dc) return merke(bereich);
  struct Frei {
    HWND h;
    HDC dc;
    HRGN offen;
    ~Frei() {
      if (offen) DeleteObject(offen);
      ReleaseDC(h, dc);
    }
  } frei{H(hwnd_), dc, CreateRectRgn(0, 0, 0, 0)};
  if (rechtsNachLinks_) SetLayout(dc, 0);
  const RECT r{bereich.X, bereich.Y, bereich.Rechts(), bereich.Unten()};
  ++zaehler_.Verschiebungen;
  if (!frei.offen || !ScrollDC(dc, dx, dy, &r, &r, frei.offen, nullptr)) return merke(bereich);
  // The uncovered strips arrive with the frame's own regions; what else the system could not
  // move (a source hidden or off the screen) is shown again from the new surface.
  const PixelRechteck ziel =
      PixelRechteck{bereich.X + dx, bereich.Y + dy, bereich.Breite, bereich.Hoehe}.Schnitt(bereich);
  HRGN gezogen = CreateRectRgn(ziel.X, ziel.Y, ziel.Rechts(), ziel.Unten());
  if (!gezogen) return merke(bereich);
  RECT rest{};
  const int art = CombineRgn(frei.offen, frei.offen, gezogen, RGN_AND);
  DeleteObject(gezogen);
  if (art == ERROR) return merke(bereich);
  if (art != NULLREGION && GetRgnBox(frei.offen, &rest) != NULLREGION)
    merke(PixelRechteck{rest.left, rest.top, rest.right - rest.left, rest.bottom - rest.top});
}

void WindowsFenster::Blitte(void* dc, const PixelFlaeche& flaeche, const PixelRechteck& rechteck) {
  const PixelRechteck r = rechteck.Schnitt(flaeche.Gesamt());
  if (r.Breite <= 0 || r.Hoehe <= 0) return;
  BITMAPINFOHEADER kopf{};
  kopf.biSize = sizeof(BITMAPINFOHEADER);
  kopf.biWidth = flaeche.Breite();
  kopf.biHeight = -r.Hoehe;
  kopf.biPlanes = 1;
  kopf.biBitCount = 32;
  kopf.biCompression = BI_RGB;
  const std::uint32_t* zeile =
      flaeche.Pixel().data() + static_cast<std::size_t>(r.Y) * static_cast<std::size_t>(flaeche.Breite());
  ++zaehler_.Blits;
  SetDIBitsToDevice(static_cast<HDC>(dc), r.X, r.Y, static_cast<DWORD>(r.Breite), static_cast<DWORD>(r.Hoehe), r.X, 0,
                    0, static_cast<UINT>(r.Hoehe), zeile, reinterpret_cast<const BITMAPINFO*>(&kopf), DIB_RGB_COLORS);
}

// --- size, state, placement ------------------------------------------------------------------

void WindowsFenster::SetzeClientGroesse(Size groesse) {
  const Pixelmass px = Uebersetzer::InPixel(groesse, skalierung_);
  RECT r{0, 0, px.Breite, px.Hoehe};
  Win32::AdjustWindowRectExForDpi(r, stil_, false, erweitert_, Dpi());
  SetWindowPos(H(hwnd_), nullptr, 0, 0, r.right - r.left, r.bottom - r.top, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  const RECT c = Win32::ClientRechteck(H(hwnd_));
  const double t = Uebersetzer::Teiler(skalierung_);
  groesse_ = Size{(c.right - c.left) / t, (c.bottom - c.top) / t};
}

void WindowsFenster::SetzeGroesse(Size groesse) {
  PruefeThread();
  if (!hwnd_) return;
  SetzeClientGroesse(
      Size{FensterOptionen::Begrenze(groesse.Width, 800), FensterOptionen::Begrenze(groesse.Height, 600)});
}

void WindowsFenster::SetzeMindestgroesse(Size groesse) {
  PruefeThread();
  mindestBreite_ = groesse.Width;
  mindestHoehe_ = groesse.Height;
  if (geschlossen_ || !hwnd_) return;
  if (mindestBreite_ > groesse_.Width || mindestHoehe_ > groesse_.Height)
    SetzeClientGroesse(Size{std::max(mindestBreite_, groesse_.Width), std::max(mindestHoehe_, groesse_.Height)});
}

void WindowsFenster::Mindestmasse(std::int64_t lParam) {
  if (!(mindestBreite_ > 0) && !(mindestHoehe_ > 0)) return;
  auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
  if (!info) return;
  const double b = mindestBreite_ > 0 ? mindestBreite_ : 0;
  const double h = mindestHoehe_ > 0 ? mindestHoehe_ : 0;
  const Pixelmass px = Uebersetzer::InPixel(Size{b, h}, skalierung_);
  RECT r{0, 0, px.Breite, px.Hoehe};
  Win32::AdjustWindowRectExForDpi(r, stil_, false, erweitert_, Dpi());
  if (mindestBreite_ > 0) info->ptMinTrackSize.x = std::max<LONG>(info->ptMinTrackSize.x, r.right - r.left);
  if (mindestHoehe_ > 0) info->ptMinTrackSize.y = std::max<LONG>(info->ptMinTrackSize.y, r.bottom - r.top);
}

void WindowsFenster::VerarbeiteGroesse(std::uint64_t art, std::int64_t lParam) {
  const std::uint8_t vorher = zustand_;
  if (art == SIZE_MINIMIZED) {
    zustand_ = 1;
    if (vorher != 1) angefordert_ = 1;
    Melde(FensterAenderungsArt::Minimiert);
    return;
  }
  groesse_ = Uebersetzer::GroesseAusWmSize(lParam, skalierung_);
  const std::uint8_t neu = vollbild_ ? 3 : (art == SIZE_MAXIMIZED ? 2 : 0);
  zustand_ = neu;
  FensterAenderungsArt meldung = FensterAenderungsArt::Groesse;
  if (neu != vorher) {
    angefordert_ = neu;
    meldung = neu == 2 ? FensterAenderungsArt::Maximiert
                       : (neu == 3 ? FensterAenderungsArt::Vollbild : FensterAenderungsArt::Wiederhergestellt);
  }
  Melde(meldung);
}

void WindowsFenster::Zeige() {
  PruefeThread();
  if (!hwnd_) return;
  if (ohneAktivierung_ && angefordert_ == 0)
    ShowWindow(H(hwnd_), SW_SHOWNOACTIVATE);
  else
    ShowWindow(H(hwnd_), static_cast<int>(Befehl(angefordert_)));
}

void WindowsFenster::SetzeZustand(std::int32_t zustand) {
  PruefeThread();
  if (!hwnd_ || zustand < 0 || zustand > 3) return;
  if (zustand == 3) {
    BetreteVollbild();
    return;
  }
  VerlasseVollbild();
  angefordert_ = static_cast<std::uint8_t>(zustand);
  if (IsWindowVisible(H(hwnd_)))
    ShowWindow(H(hwnd_), zustand == 0 ? SW_RESTORE : static_cast<int>(Befehl(angefordert_)));
}

void WindowsFenster::BetreteVollbild() {
  if (vollbild_) return;
  HWND h = H(hwnd_);
  const bool sichtbar = IsWindowVisible(h) != 0;
  if (sichtbar && IsIconic(h)) ShowWindow(h, SW_RESTORE);
  WINDOWPLACEMENT platz{};
  platz.length = sizeof(WINDOWPLACEMENT);
  GetWindowPlacement(h, &platz);
  MONITORINFO m{};
  m.cbSize = sizeof(MONITORINFO);
  HMONITOR monitor = MonitorFromWindow(h, MONITOR_DEFAULTTONEAREST);
  if (!monitor || !GetMonitorInfoW(monitor, &m)) return;
  static_assert(sizeof(platz) == sizeof(platzierung_));
  std::memcpy(platzierung_, &platz, sizeof(platz));
  vollbild_ = true;
  SetWindowLongPtrW(h, GWL_STYLE, GetWindowLongPtrW(h, GWL_STYLE) & ~static_cast<LONG_PTR>(WS_OVERLAPPEDWINDOW));
  const RECT& r = m.rcMonitor;
  SetWindowPos(h, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
               SWP_FRAMECHANGED | SWP_NOOWNERZORDER | (sichtbar ? 0 : SWP_NOACTIVATE));
  if (zustand_ != 3) {
    zustand_ = 3;
    angefordert_ = 3;
    Melde(FensterAenderungsArt::Vollbild);
  }
}

void WindowsFenster::VerlasseVollbild() {
  if (!vollbild_) return;
  vollbild_ = false;
  HWND h = H(hwnd_);
  const bool sichtbar = IsWindowVisible(h) != 0;
  SetWindowLongPtrW(h, GWL_STYLE, GetWindowLongPtrW(h, GWL_STYLE) | static_cast<LONG_PTR>(stil_ & WS_OVERLAPPEDWINDOW));
  WINDOWPLACEMENT platz;
  std::memcpy(&platz, platzierung_, sizeof(platz));
  if (!sichtbar) platz.showCmd = SW_HIDE;
  SetWindowPlacement(h, &platz);
  SetWindowPos(h, nullptr, 0, 0, 0, 0,
               SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED | SWP_NOOWNERZORDER);
  if (zustand_ == 3) {
    zustand_ = 0;
    angefordert_ = 0;
    Melde(FensterAenderungsArt::Wiederhergestellt);
  }
}

void WindowsFenster::Aktiviere() {
  PruefeThread();
  if (hwnd_ && IsWindowVisible(H(hwnd_))) SetForegroundWindow(H(hwnd_));
}

void WindowsFenster::SetzeTitel(const std::u16string& titel) {
  PruefeThread();
  if (!hwnd_) return;
  const std::wstring t = Breit(titel);
  Win32::SetWindowTextW(H(hwnd_), t.c_str());
}

void WindowsFenster::SetzeFreigegeben(bool frei) {
  PruefeThread();
  if (hwnd_) ::EnableWindow(H(hwnd_), frei ? TRUE : FALSE);
}

bool WindowsFenster::Freigegeben() const noexcept { return !hwnd_ || ::IsWindowEnabled(H(hwnd_)) != FALSE; }

void WindowsFenster::SetzeBesitzer(IHostWindow* besitzer) {
  PruefeThread();
  if (!hwnd_) return;
  auto* anderes = dynamic_cast<WindowsFenster*>(besitzer);
  SetWindowLongPtrW(H(hwnd_), GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(anderes ? anderes->hwnd_ : nullptr));
}

Point WindowsFenster::Lage() const noexcept {
  if (!hwnd_) return {};
  POINT p{rechtsNachLinks_ ? ClientBreite() : 0, 0};
  ClientToScreen(H(hwnd_), &p);
  const double t = Uebersetzer::Teiler(skalierung_);
  return {p.x / t, p.y / t};
}

void WindowsFenster::SetzeLage(Point lage) {
  PruefeThread();
  if (!hwnd_) return;
  HWND h = H(hwnd_);
  POINT ursprung{rechtsNachLinks_ ? ClientBreite() : 0, 0};
  ClientToScreen(h, &ursprung);
  const RECT w = Win32::Fensterrechteck(h);
  const int x = Gerundet(lage.X * skalierung_) + (w.left - ursprung.x);
  const int y = Gerundet(lage.Y * skalierung_) + (w.top - ursprung.y);
  SetWindowPos(h, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void WindowsFenster::SetzeRichtung(bool rechtsNachLinks) {
  PruefeThread();
  if (rechtsNachLinks == rechtsNachLinks_ || !hwnd_) return;
  rechtsNachLinks_ = rechtsNachLinks;
  HWND h = H(hwnd_);
  LONG_PTR ex = GetWindowLongPtrW(h, GWL_EXSTYLE);
  ex = rechtsNachLinks ? (ex | WS_EX_LAYOUTRTL_) : (ex & ~static_cast<LONG_PTR>(WS_EX_LAYOUTRTL_));
  SetWindowLongPtrW(h, GWL_EXSTYLE, ex);
  SetWindowPos(h, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
  InvalidateRect(h, nullptr, FALSE);
}

void WindowsFenster::SetzeDunkel(bool dunkel) {
  PruefeThread();
  if (dunkel == dunkel_ || !hwnd_) return;
  dunkel_ = dunkel;
  const std::int32_t wert = dunkel ? 1 : 0;
  ++zaehler_.DunkelRufe;
  if (Win32::DwmSetWindowAttribute(H(hwnd_), 20, &wert, sizeof(wert)) != 0) {
    ++zaehler_.DunkelRufe;
    Win32::DwmSetWindowAttribute(H(hwnd_), 19, &wert, sizeof(wert));
  }
  SetWindowPos(H(hwnd_), nullptr, 0, 0, 0, 0,
               SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

}  // namespace varnek::ui
