#include "ui/accessibility/windows/UiaNativ.h"

#include <atomic>
#include <cstring>
#include <new>

#include "ui/accessibility/windows/UiaFehler.h"
#include "ui/hosts/windows/Win32.h"

namespace varnek::ui {

namespace {

constexpr const char* kUia = "uiautomationcore.dll";
constexpr const char* kOle = "oleaut32.dll";

// Each entry is a function of its own with its own binding, made on its first call.
#define VARNEK_UIA_RUF(bibliothek, name, R, PARAMETER, ARGUMENTE) \
  [] PARAMETER -> R {                                             \
    static Win32Bindung b{bibliothek, #name};                     \
    return b.Als<R WINAPI PARAMETER>() ARGUMENTE;                 \
  }

UiaNativ::Quellen Systemtabelle() noexcept {
  UiaNativ::Quellen q{};
  q.UiaReturnRawElementProvider =
      VARNEK_UIA_RUF(kUia, UiaReturnRawElementProvider, LRESULT,
                     (HWND h, WPARAM w, LPARAM l, IRawElementProviderSimple * p), (h, w, l, p));
  q.UiaHostProviderFromHwnd =
      VARNEK_UIA_RUF(kUia, UiaHostProviderFromHwnd, HRESULT, (HWND h, IRawElementProviderSimple * *aus), (h, aus));
  q.UiaDisconnectProvider = VARNEK_UIA_RUF(kUia, UiaDisconnectProvider, HRESULT, (IRawElementProviderSimple * p), (p));
  q.UiaClientsAreListening = VARNEK_UIA_RUF(kUia, UiaClientsAreListening, BOOL, (), ());
  q.UiaRaiseAutomationEvent =
      VARNEK_UIA_RUF(kUia, UiaRaiseAutomationEvent, HRESULT, (IRawElementProviderSimple * p, EVENTID e), (p, e));
  q.UiaRaiseAutomationPropertyChangedEvent =
      VARNEK_UIA_RUF(kUia, UiaRaiseAutomationPropertyChangedEvent, HRESULT,
                     (IRawElementProviderSimple * p, PROPERTYID e, VARIANT a, VARIANT n), (p, e, a, n));
  q.UiaRaiseStructureChangedEvent =
      VARNEK_UIA_RUF(kUia, UiaRaiseStructureChangedEvent, HRESULT,
                     (IRawElementProviderSimple * p, int art, int* id, int n), (p, art, id, n));
  q.UiaRaiseNotificationEvent =
      VARNEK_UIA_RUF(kUia, UiaRaiseNotificationEvent, HRESULT,
                     (IRawElementProviderSimple * p, int art, int verarbeitung, BSTR text, BSTR kennung),
                     (p, art, verarbeitung, text, kennung));
  q.UiaGetReservedMixedAttributeValue =
      VARNEK_UIA_RUF(kUia, UiaGetReservedMixedAttributeValue, HRESULT, (IUnknown * *aus), (aus));
  q.UiaGetReservedNotSupportedValue =
      VARNEK_UIA_RUF(kUia, UiaGetReservedNotSupportedValue, HRESULT, (IUnknown * *aus), (aus));
  q.SafeArrayCreateVector =
      VARNEK_UIA_RUF(kOle, SafeArrayCreateVector, SAFEARRAY*, (VARTYPE t, LONG u, ULONG n), (t, u, n));
  q.SafeArrayAccessData = VARNEK_UIA_RUF(kOle, SafeArrayAccessData, HRESULT, (SAFEARRAY * a, void** d), (a, d));
  q.SafeArrayUnaccessData = VARNEK_UIA_RUF(kOle, SafeArrayUnaccessData, HRESULT, (SAFEARRAY * a), (a));
  q.SafeArrayDestroy = VARNEK_UIA_RUF(kOle, SafeArrayDestroy, HRESULT, (SAFEARRAY * a), (a));
  q.VariantClear = VARNEK_UIA_RUF(kOle, VariantClear, HRESULT, (VARIANTARG * v), (v));
  q.SysAllocStringLen = VARNEK_UIA_RUF(kOle, SysAllocStringLen, BSTR, (const OLECHAR* s, UINT n), (s, n));
  q.SysFreeString = VARNEK_UIA_RUF(kOle, SysFreeString, void, (BSTR s), (s));
  return q;
}

#undef VARNEK_UIA_RUF

UiaNativ::Quellen aktuell = Systemtabelle();
std::atomic<IUnknown*> gemischt{nullptr};
std::atomic<IUnknown*> nichtUnterstuetzt{nullptr};
std::atomic<bool> ohneAnsagen{false};

SAFEARRAY* Roh(VARTYPE art, const void* werte, std::size_t anzahl, std::size_t groesse) {
  const UiaNativ::Quellen& q = UiaNativ::Aktuell();
  SAFEARRAY* feld = q.SafeArrayCreateVector(art, 0, static_cast<ULONG>(anzahl));
  if (!feld) throw std::bad_alloc();
  void* daten = nullptr;
  const HRESULT hr = q.SafeArrayAccessData(feld, &daten);
  if (FAILED(hr)) {
    q.SafeArrayDestroy(feld);
    throw UiaFehler(hr, "SafeArrayAccessData ist gescheitert.");
  }
  if (anzahl > 0) std::memcpy(daten, werte, anzahl * groesse);
  q.SafeArrayUnaccessData(feld);
  return feld;
}

IUnknown* Vorbehalt(std::atomic<IUnknown*>& platz, HRESULT(WINAPI* holen)(IUnknown**)) {
  if (IUnknown* z = platz.load(std::memory_order_acquire)) return z;
  IUnknown* z = nullptr;
  if (holen(&z) != S_OK) return nullptr;
  // Both racers get the same system object; the cache is never released.
  platz.store(z, std::memory_order_release);
  return z;
}

}  // namespace

UiaNativ::Quellen UiaNativ::System() noexcept { return Systemtabelle(); }
const UiaNativ::Quellen& UiaNativ::Aktuell() noexcept { return aktuell; }

UiaNativ::Ersatz::Ersatz(const Quellen& quellen) noexcept : vorher_(aktuell) {
  aktuell = quellen;
  gemischt.store(nullptr);
  nichtUnterstuetzt.store(nullptr);
  ohneAnsagen.store(false);
}
UiaNativ::Ersatz::~Ersatz() {
  aktuell = vorher_;
  gemischt.store(nullptr);
  nichtUnterstuetzt.store(nullptr);
  ohneAnsagen.store(false);
}

SAFEARRAY* UiaNativ::Fuelle(VARTYPE art, std::span<const std::uint64_t> werte) {
  return Roh(art, werte.data(), werte.size(), 8);
}
SAFEARRAY* UiaNativ::Fuelle(VARTYPE art, std::span<const std::int32_t> werte) {
  return Roh(art, werte.data(), werte.size(), 4);
}
SAFEARRAY* UiaNativ::Fuelle(std::span<const double> werte) { return Roh(VT_R8, werte.data(), werte.size(), 8); }

SAFEARRAY* UiaNativ::Schnittstellen(std::span<IUnknown* const> zeiger) {
  static_assert(sizeof(IUnknown*) == 8);
  try {
    return Roh(VT_UNKNOWN, zeiger.data(), zeiger.size(), sizeof(IUnknown*));
  } catch (...) {
    for (IUnknown* z : zeiger)
      if (z) z->Release();
    throw;
  }
}

IUnknown* UiaNativ::Gemischt() { return Vorbehalt(gemischt, Aktuell().UiaGetReservedMixedAttributeValue); }
IUnknown* UiaNativ::NichtUnterstuetzt() {
  return Vorbehalt(nichtUnterstuetzt, Aktuell().UiaGetReservedNotSupportedValue);
}

VARIANT UiaNativ::Vorbehalten(IUnknown* zeiger) {
  if (!zeiger) return Variante::Leer();
  zeiger->AddRef();
  return Variante::Schnittstelle(zeiger);
}

bool UiaNativ::ClientsAreListening() { return Aktuell().UiaClientsAreListening() != 0; }

bool UiaNativ::OhneAnsagen() noexcept { return ohneAnsagen.load(std::memory_order_acquire); }

void UiaNativ::Ansage(IRawElementProviderSimple* provider, int art, int verarbeitung, std::u16string_view text,
                      std::u16string_view kennung) {
  const Quellen& q = Aktuell();
  if (ohneAnsagen.load(std::memory_order_acquire)) return;
  if (!q.UiaRaiseNotificationEvent) {
    ohneAnsagen.store(true, std::memory_order_release);
    return;
  }
  BSTR t = Variante::Bstr(text);
  BSTR k = nullptr;
  try {
    k = Variante::Bstr(kennung);
    q.UiaRaiseNotificationEvent(provider, art, verarbeitung, t, k);
  } catch (const basis::NichtUnterstuetztFehler&) {
    // Windows 10 before 1709: the binding fails; the batch's other events still go out.
    ohneAnsagen.store(true, std::memory_order_release);
  } catch (...) {
    q.SysFreeString(k);
    q.SysFreeString(t);
    throw;
  }
  q.SysFreeString(k);
  q.SysFreeString(t);
}

namespace Variante {

VARIANT Leer() noexcept {
  VARIANT v;
  std::memset(&v, 0, sizeof v);
  v.vt = VT_EMPTY;
  return v;
}

VARIANT Wahr(bool wert) noexcept {
  VARIANT v = Leer();
  v.vt = VT_BOOL;
  v.boolVal = wert ? VARIANT_TRUE : VARIANT_FALSE;
  return v;
}

VARIANT Zahl(double wert) noexcept {
  VARIANT v = Leer();
  v.vt = VT_R8;
  v.dblVal = wert;
  return v;
}

VARIANT Ganz(std::int32_t wert) noexcept {
  VARIANT v = Leer();
  v.vt = VT_I4;
  v.lVal = wert;
  return v;
}

BSTR Bstr(std::u16string_view text) {
  static_assert(sizeof(OLECHAR) == sizeof(char16_t));
  BSTR s = UiaNativ::Aktuell().SysAllocStringLen(reinterpret_cast<const OLECHAR*>(text.data()),
                                                 static_cast<UINT>(text.size()));
  if (!s) throw std::bad_alloc();
  return s;
}

VARIANT Text(std::u16string_view text) {
  VARIANT v = Leer();
  v.bstrVal = Bstr(text);
  v.vt = VT_BSTR;
  return v;
}

VARIANT Schnittstelle(IUnknown* zeiger) noexcept {
  VARIANT v = Leer();
  v.vt = VT_UNKNOWN;
  v.punkVal = zeiger;
  return v;
}

bool AlsWahr(const VARIANT& v) noexcept { return v.boolVal != 0; }

VARIANT Aus(const UiaWert& wert) {
  if (const auto* i = std::get_if<std::int32_t>(&wert)) return Ganz(*i);
  if (const auto* d = std::get_if<double>(&wert)) return Zahl(*d);
  if (const auto* b = std::get_if<bool>(&wert)) return Wahr(*b);
  if (const auto* t = std::get_if<std::u16string>(&wert)) return Text(*t);
  return Leer();
}

}  // namespace Variante

namespace UiaTextattribute {

VARIANT AlsVariante(const UiaWert& wert) { return Variante::Aus(wert); }

UiaWert AusVariante(const VARIANT& v) {
  switch (v.vt) {
    case VT_I4: return static_cast<std::int32_t>(v.lVal);
    case VT_R8: return v.dblVal;
    case VT_BOOL: return v.boolVal != 0;
    case VT_BSTR:
      if (!v.bstrVal) return std::u16string();
      // The length in bytes stands in front of the characters.
      return std::u16string(reinterpret_cast<const char16_t*>(v.bstrVal),
                            reinterpret_cast<const std::uint32_t*>(v.bstrVal)[-1] / 2);
    default: return {};
  }
}

}  // namespace UiaTextattribute

}  // namespace varnek::ui
