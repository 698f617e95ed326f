#include <windows.h>

#include "ui/hosts/windows/WindowsFenster.h"

#include "basis/Fehler.h"
#include "ui/core/Cursor.h"
#include "ui/hosts/windows/WindowsTaskleiste.h"

// The window's cursor, system keys and system menu.
namespace varnek::ui {

namespace {

constexpr UINT WM_SYSTEMTASTE_ = 0x8031;

HWND H(void* h) { return static_cast<HWND>(h); }

}  // namespace

void WindowsFenster::SetzeCursor(const std::shared_ptr<const Cursor>& cursor) {
  if (!cursor) throw basis::ArgumentNullFehler("cursor");
  PruefeThread();
  if (!hwnd_) return;
  void* griff = zeiger_.Setze(cursor);
  if (mausVerfolgt_) SetCursor(static_cast<HCURSOR>(griff));
}

void* WindowsFenster::ZeigerFuer(std::int32_t treffer) const noexcept {
  return treffer == HTCLIENT ? zeiger_.Aktueller() : nullptr;
}

void WindowsFenster::SetzeAbfangen(bool wert) {
  if (!hwnd_ && wert) return;
  if (!systemtasten_) {
    if (!wert) return;
    // The hook runs inside the system's key delivery: it only posts, the key comes back
    // through the message queue.
    HWND ziel = H(hwnd_);
    systemtasten_ = std::make_unique<WindowsSystemtasten>([ziel](bool gedrueckt, std::int32_t vk, std::int64_t l) {
      const WPARAM w = static_cast<WPARAM>(static_cast<std::uint32_t>(vk) & 0xFFFF) | (gedrueckt ? 0x10000 : 0);
      PostMessageW(ziel, WM_SYSTEMTASTE_, w, static_cast<LPARAM>(l));
    });
    systemtasten_->SetzeFokussiert(GetForegroundWindow() == ziel);
  }
  systemtasten_->SetzeAbfangen(wert);
  systemtasten_->Pruefe();
}

void WindowsFenster::MeldeFokus(bool fokussiert) {
  if (!systemtasten_) return;
  systemtasten_->SetzeFokussiert(fokussiert);
  systemtasten_->Pruefe();
}

void WindowsFenster::FuelleSystemmenue(void* menue) {
  if (!hwnd_ || !menue) return;
  HMENU m = static_cast<HMENU>(menue);
  if (m != GetSystemMenu(H(hwnd_), FALSE)) return;
  if (systemmenueBasis_ < 0) systemmenueBasis_ = GetMenuItemCount(m);
  // What the last opening added goes; a failed delete must not loop.
  for (int n = GetMenuItemCount(m); n > systemmenueBasis_ && systemmenueBasis_ >= 0; --n)
    if (!DeleteMenu(m, static_cast<UINT>(n - 1), MF_BYPOSITION)) break;
  std::shared_ptr<const NativesMenue> liste = systemmenueQuelle_ ? systemmenueQuelle_() : nullptr;
  systemmenue_ = liste ? std::move(liste) : NativesMenue::Leeres();
  if (systemmenue_->IstLeer()) return;
  AppendMenuW(m, MF_SEPARATOR, 0, nullptr);
  WindowsTaskleiste::FuegeAn(m, systemmenue_->Eintraege(), 4);
}

bool WindowsFenster::WaehleSystembefehl(std::uint64_t befehl) {
  if ((befehl & 0xF) != 0 || befehl >= 0xF000) return false;
  // The entry belongs to the list; the list must outlive the item's code.
  const std::shared_ptr<const NativesMenue> liste = systemmenue_;
  const NativerMenueeintrag* e = NativesMenue::Finde(liste.get(), static_cast<std::int32_t>(befehl >> 4));
  if (!e) return false;
  e->Waehle();
  return true;
}

}  // namespace varnek::ui
