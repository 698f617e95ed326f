#pragma once
// Windows only: the drop source of a drag out of the window. The drag ends with a drop once no
// mouse button is held and is cancelled by Escape; the system shows its own cursors.
#include <windows.h>
#include <ole2.h>

#include "ui/hosts/windows/ComObjekt.h"

namespace varnek::ui {

class WindowsZiehquelle final : public ComObjekt<IDropSource> {
public:
  // One reference to start with.
  static WindowsZiehquelle* Neu();

  HRESULT STDMETHODCALLTYPE QueryContinueDrag(BOOL escape, DWORD tasten) override;
  HRESULT STDMETHODCALLTYPE GiveFeedback(DWORD) override { return DRAGDROP_S_USEDEFAULTCURSORS; }

  // The answer for the escape flag and key state, as QueryContinueDrag gives it.
  static HRESULT Weiter(bool escape, DWORD tasten) noexcept;

private:
  WindowsZiehquelle() noexcept;
};

}  // namespace varnek::ui
