#pragma once
// Windows only: the calls into UIAutomationCore and OLE Automation, each bound by name on first
// use, through one replaceable table so tests can record them or leave one out; and the
// VARIANTs and SAFEARRAYs the providers hand out. Include from *_windows.cpp only.
#include <windows.h>
#include <oleauto.h>
#include <uiautomationcore.h>

#include <cstdint>
#include <exception>
#include <span>
#include <string_view>

#include "ui/accessibility/windows/UiaFehler.h"
#include "ui/accessibility/windows/UiaWert.h"

namespace varnek::ui {

class UiaNativ {
public:
  UiaNativ() = delete;

  struct Quellen {
    LRESULT(WINAPI* UiaReturnRawElementProvider)(HWND, WPARAM, LPARAM, IRawElementProviderSimple*);
    HRESULT(WINAPI* UiaHostProviderFromHwnd)(HWND, IRawElementProviderSimple**);
    HRESULT(WINAPI* UiaDisconnectProvider)(IRawElementProviderSimple*);
    BOOL(WINAPI* UiaClientsAreListening)();
    HRESULT(WINAPI* UiaRaiseAutomationEvent)(IRawElementProviderSimple*, EVENTID);
    HRESULT(WINAPI* UiaRaiseAutomationPropertyChangedEvent)(IRawElementProviderSimple*, PROPERTYID, VARIANT, VARIANT);
    HRESULT(WINAPI* UiaRaiseStructureChangedEvent)(IRawElementProviderSimple*, int, int*, int);
    // Missing before Windows 10 1709 (and in Wine): null in a table that lacks it.
    HRESULT(WINAPI* UiaRaiseNotificationEvent)(IRawElementProviderSimple*, int, int, BSTR, BSTR);
    HRESULT(WINAPI* UiaGetReservedMixedAttributeValue)(IUnknown**);
    HRESULT(WINAPI* UiaGetReservedNotSupportedValue)(IUnknown**);
    SAFEARRAY*(WINAPI* SafeArrayCreateVector)(VARTYPE, LONG, ULONG);
    HRESULT(WINAPI* SafeArrayAccessData)(SAFEARRAY*, void**);
    HRESULT(WINAPI* SafeArrayUnaccessData)(SAFEARRAY*);
    HRESULT(WINAPI* SafeArrayDestroy)(SAFEARRAY*);
    HRESULT(WINAPI* VariantClear)(VARIANTARG*);
    BSTR(WINAPI* SysAllocStringLen)(const OLECHAR*, UINT);
    void(WINAPI* SysFreeString)(BSTR);
  };

  // Each entry binds its function by name on its first call; a missing library or function is
  // a basis::NichtUnterstuetztFehler at that call.
  static Quellen System() noexcept;
  static const Quellen& Aktuell() noexcept;
  // Replaces the table while it lives; tests only, before any provider thread runs.
  class Ersatz {
  public:
    explicit Ersatz(const Quellen& quellen) noexcept;
    ~Ersatz();
    Ersatz(const Ersatz&) = delete;
    Ersatz& operator=(const Ersatz&) = delete;

  private:
    Quellen vorher_;
  };

  // One-dimensional arrays from index 0 holding copies of the values; they pass to the caller.
  static SAFEARRAY* Fuelle(VARTYPE art, std::span<const std::uint64_t> werte);
  static SAFEARRAY* Fuelle(VARTYPE art, std::span<const std::int32_t> werte);
  static SAFEARRAY* Fuelle(std::span<const double> werte);
  // The references the pointers carry pass to the array; when it cannot be made they are
  // released.
  static SAFEARRAY* Schnittstellen(std::span<IUnknown* const> zeiger);
  // The reserved attribute values, fetched once; none when that failed (a later use retries).
  static IUnknown* Gemischt();
  static IUnknown* NichtUnterstuetzt();
  static VARIANT Vorbehalten(IUnknown* zeiger);
  static bool ClientsAreListening();
  // UiaRaiseNotificationEvent with BSTRs made for the call. Where the system lacks it, that is
  // remembered and announcements are skipped from then on (a new table forgets it).
  static void Ansage(IRawElementProviderSimple* provider, int art, int verarbeitung, std::u16string_view text,
                     std::u16string_view kennung);
  static bool OhneAnsagen() noexcept;
};

// Fresh VARIANTs whose content passes to the caller.
namespace Variante {
VARIANT Leer() noexcept;
VARIANT Wahr(bool wert) noexcept;
VARIANT Zahl(double wert) noexcept;
VARIANT Ganz(std::int32_t wert) noexcept;
VARIANT Text(std::u16string_view text);
VARIANT Schnittstelle(IUnknown* zeiger) noexcept;
bool AlsWahr(const VARIANT& v) noexcept;
// A value of the provider's tables.
VARIANT Aus(const UiaWert& wert);
// A BSTR of the text; an out-of-memory error when none comes back.
BSTR Bstr(std::u16string_view text);
}  // namespace Variante

namespace UiaTextattribute {
VARIANT AlsVariante(const UiaWert& wert);
// Nothing for every type but VT_I4, VT_R8, VT_BSTR and VT_BOOL.
UiaWert AusVariante(const VARIANT& v);
}  // namespace UiaTextattribute

// A provider method's body: an error becomes its HRESULT, nothing crosses the COM boundary.
template <typename F>
HRESULT UiaSchuetze(F&& f) noexcept {
  try {
    f();
    return S_OK;
  } catch (...) {
    return static_cast<HRESULT>(UiaErgebnis(std::current_exception()));
  }
}

// The same for a getter: `*aus` is cleared first, so a failed call hands out nothing.
template <typename T, typename F>
HRESULT UiaAntwort(T* aus, F&& f) noexcept {
  if (!aus) return E_POINTER;
  *aus = T{};
  return UiaSchuetze([&] { *aus = f(); });
}

}  // namespace varnek::ui
