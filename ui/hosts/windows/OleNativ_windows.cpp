/*
 * Keeps the live function table the wrappers call through, first filled with the real Windows
 * functions. Ersatz swaps it and puts the former one back, so nested replacements must end in
 * reverse order.
 */
#include "ui/hosts/windows/OleNativ.h"

#include <exception>
#include <new>

namespace varnek::ui {

namespace {
OleNativ::Quellen aktuell = OleNativ::System();
thread_local DWORD letzterFehler = 0;
}  // namespace

OleNativ::Quellen OleNativ::System() noexcept {
  return Quellen{&::OleInitialize,
                 &::OleUninitialize,
                 &::RegisterDragDrop,
                 &::RevokeDragDrop,
                 &::DoDragDrop,
                 &::ReleaseStgMedium,
                 &::RegisterClipboardFormatW,
                 &::SHCreateStdEnumFmtEtc,
                 &::DragQueryFileW,
                 &::GlobalAlloc,
                 &::GlobalLock,
                 &::GlobalUnlock,
                 &::GlobalSize};
}

const OleNativ::Quellen& OleNativ::Aktuell() noexcept { return aktuell; }

OleNativ::Ersatz::Ersatz(const Quellen& quellen) noexcept : vorher_(aktuell) { aktuell = quellen; }
OleNativ::Ersatz::~Ersatz() { aktuell = vorher_; }

HGLOBAL OleNativ::GlobalAlloc(UINT flaggen, SIZE_T bytes) {
  // Cleared first, because a successful call may leave an older error standing.
  SetLastError(0);
  HGLOBAL h = aktuell.GlobalAlloc(flaggen, bytes);
  // Read at once, before another call can change it.
  letzterFehler = GetLastError();
  return h;
}

DWORD OleNativ::LetzterFehler() noexcept { return letzterFehler; }

HRESULT ComFehler(std::exception_ptr fehler) noexcept {
  try {
    if (fehler) std::rethrow_exception(fehler);
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  } catch (...) {
  }
  // Reached for a null pointer as well as for errors other than bad_alloc.
  return E_UNEXPECTED;
}

}  // namespace varnek::ui
