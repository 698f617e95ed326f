#include "ui/hosts/windows/WindowsZiehquelle.h"

#include "ui/hosts/windows/OleNativ.h"

namespace varnek::ui {

WindowsZiehquelle::WindowsZiehquelle() noexcept : ComObjekt(ole_ids::IDropSource_) {}

WindowsZiehquelle* WindowsZiehquelle::Neu() { return new WindowsZiehquelle(); }

HRESULT WindowsZiehquelle::Weiter(bool escape, DWORD tasten) noexcept {
  if (escape) return DRAGDROP_S_CANCEL;
  return (tasten & (MK_LBUTTON | MK_RBUTTON | MK_MBUTTON)) != 0 ? S_OK : DRAGDROP_S_DROP;
}

HRESULT WindowsZiehquelle::QueryContinueDrag(BOOL escape, DWORD tasten) { return Weiter(escape != FALSE, tasten); }

}  // namespace varnek::ui
