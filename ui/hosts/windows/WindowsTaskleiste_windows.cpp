#include <windows.h>
#include <shellapi.h>

#include "ui/hosts/windows/WindowsTaskleiste.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <mutex>

#include "basis/Fehler.h"
#include "ui/hosts/windows/Win32.h"
#include "ui/hosts/windows/WindowsFenster.h"
#include "ui/hosts/windows/WindowsZeiger.h"

namespace varnek::ui {

namespace {

static_assert(sizeof(NOTIFYICONDATAW) == 976);

constexpr UINT NifFlaggen = NIF_MESSAGE | NIF_ICON | NIF_TIP | 0x80;  // NIF_SHOWTIP
constexpr UINT NinSelect = 0x400, NinKeySelect = 0x401, NinBalloonHide = 0x403, NinBalloonTimeout = 0x404,
               NinBalloonUserClick = 0x405;
constexpr std::size_t TooltipEinheiten = 127;

std::mutex klassensperre;
bool registriert = false;

HWND H(void* h) { return static_cast<HWND>(h); }

bool SystemBenachrichtigung(std::uint32_t nachricht, void* daten) {
  static Win32Bindung b{"shell32.dll", "Shell_NotifyIconW"};
  return b.Als<BOOL WINAPI(DWORD, NOTIFYICONDATAW*)>()(nachricht, static_cast<NOTIFYICONDATAW*>(daten)) != 0;
}

NOTIFYICONDATAW Leer(HWND fenster, std::int32_t id) {
  NOTIFYICONDATAW d;
  std::memset(&d, 0, sizeof(d));
  d.cbSize = sizeof(NOTIFYICONDATAW);
  d.hWnd = fenster;
  d.uID = static_cast<UINT>(id);
  return d;
}

LRESULT CALLBACK Fensterprozedur(HWND hwnd, UINT nachricht, WPARAM wParam, LPARAM lParam) {
  try {
    if (nachricht == WM_NCCREATE) {
      const auto* cs = reinterpret_cast<const CREATESTRUCTW*>(lParam);
      SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(cs->lpCreateParams));
      if (auto* t = static_cast<WindowsTaskleiste*>(cs->lpCreateParams)) t->MerkeGriff(hwnd);
    }
    if (auto* t = reinterpret_cast<WindowsTaskleiste*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA))) {
      // A handler may dispose the task bar; it must outlive this message.
      const std::shared_ptr<WindowsTaskleiste> halt = t->weak_from_this().lock();
      if (t->Behandle(nachricht, wParam, lParam)) return 0;
    }
  } catch (...) {
    WindowsFenster::MerkeAusnahme(std::current_exception());
  }
  return DefWindowProcW(hwnd, nachricht, wParam, lParam);
}

void RegistriereKlasse() {
  std::lock_guard s(klassensperre);
  if (registriert) return;
  WNDCLASSEXW k{};
  k.cbSize = sizeof(WNDCLASSEXW);
  k.lpfnWndProc = &Fensterprozedur;
  k.hInstance = GetModuleHandleW(nullptr);
  k.lpszClassName = WindowsTaskleiste::Klassenname;
  // A failure other than an existing class is tried again by the next task bar.
  if (Win32::RegisterClassExW(k) != 0 || Win32::LetzterFehler() == ERROR_CLASS_ALREADY_EXISTS) registriert = true;
}

}  // namespace

std::shared_ptr<WindowsTaskleiste> WindowsTaskleiste::Erzeuge(Benachrichtigung benachrichtigung,
                                                              Menueanzeige menueanzeige) {
  auto t = std::make_shared<WindowsTaskleiste>(Privat{}, std::move(benachrichtigung), std::move(menueanzeige));
  t->Erstelle();
  return t;
}

WindowsTaskleiste::WindowsTaskleiste(Privat, Benachrichtigung benachrichtigung, Menueanzeige menueanzeige)
    : benachrichtigung_(benachrichtigung ? std::move(benachrichtigung) : Benachrichtigung(&SystemBenachrichtigung)),
      menueanzeige_(menueanzeige ? std::move(menueanzeige) : Menueanzeige(&ZeigeMenueEcht)) {}

WindowsTaskleiste::~WindowsTaskleiste() {
  // Only reached after Dispose or when the window was never made: the self handle keeps the
  // object alive otherwise. Icons left over still go.
  for (const Eintrag& e : symbole_)
    if (e.icon) DestroyIcon(static_cast<HICON>(e.icon));
}

void WindowsTaskleiste::Erstelle() {
  selbst_ = shared_from_this();
  RegistriereKlasse();
  HWND h =
      Win32::CreateWindowExW(0, Klassenname, L"", 0, 0, 0, 0, 0, nullptr, nullptr, GetModuleHandleW(nullptr), this);
  hwnd_ = h;
  if (!h) selbst_.reset();
}

bool WindowsTaskleiste::KlasseRegistriert() {
  std::lock_guard s(klassensperre);
  return registriert;
}

std::uint32_t WindowsTaskleiste::TaskleisteNeu() {
  static const UINT nummer = RegisterWindowMessageW(L"TaskbarCreated");
  return nummer;
}

std::optional<std::int32_t> WindowsTaskleiste::Id(const std::shared_ptr<ITaskleistensymbol>& symbol) const {
  for (const Eintrag& e : symbole_)
    if (e.symbol == symbol) return e.id;
  return std::nullopt;
}

std::shared_ptr<ITaskleistensymbol> WindowsTaskleiste::Symbol(std::int32_t id) const {
  for (const Eintrag& e : symbole_)
    if (e.id == id) return e.symbol;
  return nullptr;
}

void WindowsTaskleiste::Fuelle(void* daten, const Eintrag& eintrag, const std::u16string& tooltip) const {
  auto& d = *static_cast<NOTIFYICONDATAW*>(daten);
  d = Leer(H(hwnd_), eintrag.id);
  d.uFlags = NifFlaggen;
  d.uCallbackMessage = Rueckrufnachricht;
  d.hIcon = static_cast<HICON>(eintrag.icon);
  const std::size_t n = std::min(tooltip.size(), TooltipEinheiten);
  std::memcpy(d.szTip, tooltip.data(), n * sizeof(char16_t));
  d.szTip[n] = 0;
}

void WindowsTaskleiste::Lege(void* daten) {
  auto& d = *static_cast<NOTIFYICONDATAW*>(daten);
  benachrichtigung_(NIM_ADD, &d);
  NOTIFYICONDATAW version = Leer(H(hwnd_), static_cast<std::int32_t>(d.uID));
  version.uVersion = NOTIFYICON_VERSION_4;
  benachrichtigung_(NIM_SETVERSION, &version);
}

void WindowsTaskleiste::Zeige(const std::shared_ptr<ITaskleistensymbol>& symbol) {
  if (!symbol) throw basis::ArgumentNullFehler("symbol");
  if (!hwnd_) return;
  auto it = std::find_if(symbole_.begin(), symbole_.end(), [&](const Eintrag& e) { return e.symbol == symbol; });
  const bool neu = it == symbole_.end();
  if (neu && symbole_.size() >= HoechsteSymbole) return;
  // The symbol's own code runs before anything is changed here.
  std::shared_ptr<const BitmapSource> bild = symbol->Bild();
  const std::u16string tooltip = symbol->Tooltip();

  if (neu) {
    symbole_.push_back(Eintrag{symbol, nullptr, nullptr, naechsteId_++});
    it = symbole_.end() - 1;
  }
  void* altesIcon = nullptr;
  if (bild != it->bild) {
    altesIcon = it->icon;
    it->icon = bild ? WindowsZeiger::ErzeugeBild(*bild, true, 0, 0) : nullptr;
    it->bild = std::move(bild);
  }
  NOTIFYICONDATAW d;
  Fuelle(&d, *it, tooltip);
  if (neu)
    Lege(&d);
  else
    benachrichtigung_(NIM_MODIFY, &d);
  if (altesIcon) DestroyIcon(static_cast<HICON>(altesIcon));
}

void WindowsTaskleiste::Entferne(const std::shared_ptr<ITaskleistensymbol>& symbol) {
  if (!symbol) throw basis::ArgumentNullFehler("symbol");
  const auto it = std::find_if(symbole_.begin(), symbole_.end(), [&](const Eintrag& e) { return e.symbol == symbol; });
  if (it == symbole_.end()) return;
  const Eintrag e = *it;
  symbole_.erase(it);
  NOTIFYICONDATAW d = Leer(H(hwnd_), e.id);
  benachrichtigung_(NIM_DELETE, &d);
  if (e.icon) DestroyIcon(static_cast<HICON>(e.icon));
}

void WindowsTaskleiste::Dispose() {
  while (!symbole_.empty()) Entferne(symbole_.front().symbol);
  if (hwnd_) {
    SetWindowLongPtrW(H(hwnd_), GWLP_USERDATA, 0);
    DestroyWindow(H(hwnd_));
    hwnd_ = nullptr;
  }
  {
    std::lock_guard s(klassensperre);
    if (registriert && Win32::UnregisterClassW(Klassenname, GetModuleHandleW(nullptr))) registriert = false;
  }
  selbst_.reset();
}

bool WindowsTaskleiste::Behandle(std::uint32_t nachricht, std::uint64_t wParam, std::int64_t lParam) {
  if (nachricht == Rueckrufnachricht) {
    const auto l = static_cast<std::uint64_t>(lParam);
    const auto ereignis = static_cast<std::uint32_t>(l & 0xFFFF);
    const auto id = static_cast<std::int32_t>((l >> 16) & 0xFFFF);
    const std::shared_ptr<ITaskleistensymbol> symbol = Symbol(id);
    if (!symbol) return true;
    switch (ereignis) {
      case NinSelect:
      case NinKeySelect: symbol->MeldeAktiviert(); break;
      case WM_LBUTTONDBLCLK: symbol->MeldeDoppelklick(); break;
      case NinBalloonUserClick: symbol->MeldeBallonGeklickt(); break;
      case NinBalloonHide:
      case NinBalloonTimeout: symbol->MeldeBallonGeschlossen(); break;
      case WM_CONTEXTMENU:
        ZeigeMenue(symbol, static_cast<std::int16_t>(wParam & 0xFFFF),
                   static_cast<std::int16_t>((wParam >> 16) & 0xFFFF));
        break;
      default: break;
    }
    return true;
  }
  const std::uint32_t neu = TaskleisteNeu();
  if (neu != 0 && nachricht == neu) {
    // A copy: the symbols' own code runs in between.
    const std::vector<Eintrag> alle = symbole_;
    for (const Eintrag& e : alle) {
      NOTIFYICONDATAW d;
      Fuelle(&d, e, e.symbol->Tooltip());
      Lege(&d);
    }
    return true;
  }
  return false;
}

void WindowsTaskleiste::ZeigeMenue(const std::shared_ptr<ITaskleistensymbol>& symbol, std::int32_t x, std::int32_t y) {
  const std::shared_ptr<const NativesMenue> menue = symbol->Kontextmenue();
  if (!menue || menue->IstLeer()) return;
  HMENU griff = static_cast<HMENU>(BaueMenue(menue->Eintraege(), 0));
  if (!griff) return;
  std::int32_t gewaehlt = 0;
  {
    struct Weg {
      HMENU m;
      ~Weg() { DestroyMenu(m); }
    } weg{griff};
    gewaehlt = menueanzeige_(griff, x, y, hwnd_);
  }
  if (gewaehlt <= 0) return;
  if (const NativerMenueeintrag* e = NativesMenue::Finde(menue.get(), gewaehlt)) e->Waehle();
}

std::int32_t WindowsTaskleiste::ZeigeMenueEcht(void* menue, std::int32_t x, std::int32_t y, void* besitzer) {
  SetForegroundWindow(H(besitzer));
  const BOOL id = TrackPopupMenuEx(static_cast<HMENU>(menue), TPM_RETURNCMD | TPM_NONOTIFY | TPM_RIGHTBUTTON, x, y,
                                   H(besitzer), nullptr);
  PostMessageW(H(besitzer), WM_NULL, 0, 0);
  return static_cast<std::int32_t>(id);
}

void* WindowsTaskleiste::BaueMenue(const std::vector<NativerMenueeintrag>& eintraege, std::int32_t verschiebung) {
  HMENU m = CreatePopupMenu();
  if (!m) return nullptr;
  FuegeAn(m, eintraege, verschiebung);
  return m;
}

void WindowsTaskleiste::FuegeAn(void* menue, const std::vector<NativerMenueeintrag>& eintraege,
                                std::int32_t verschiebung) {
  HMENU m = static_cast<HMENU>(menue);
  for (const NativerMenueeintrag& e : eintraege) {
    if (e.Trenner) {
      AppendMenuW(m, MF_SEPARATOR, 0, nullptr);
      continue;
    }
    UINT flaggen = MF_STRING;
    if (!e.Aktiviert) flaggen |= MF_GRAYED;
    if (e.Markiert) flaggen |= MF_CHECKED;
    const std::u16string text = MenueText(e.Text, e.Kurztaste);
    const auto* beschriftung = reinterpret_cast<const wchar_t*>(text.c_str());
    if (!e.Untereintraege.empty()) {
      if (HMENU unter = CreatePopupMenu()) {
        FuegeAn(unter, e.Untereintraege, verschiebung);
        if (!AppendMenuW(m, flaggen | MF_POPUP, reinterpret_cast<UINT_PTR>(unter), beschriftung)) DestroyMenu(unter);
        continue;
      }
    }
    // Negative ids would come out as huge command numbers; the system's own start at 0xF000.
    const std::uint64_t befehl = static_cast<std::uint64_t>(static_cast<std::uint32_t>(e.Id)) << verschiebung;
    if (e.Id < 0 || befehl >= 0xF000) continue;
    AppendMenuW(m, flaggen, static_cast<UINT_PTR>(befehl), beschriftung);
  }
}

}  // namespace varnek::ui
