#include <windows.h>

#include "ui/hosts/windows/Systemdarstellung.h"

#include "ui/hosts/windows/UiEinstellungen.h"
#include "ui/hosts/windows/Win32.h"

namespace varnek::ui {

namespace {

std::int32_t Fensterfarbe(std::uint32_t& farbe, std::int32_t& deckend) {
  static Win32Bindung b{"dwmapi.dll", "DwmGetColorizationColor"};
  DWORD f = 0;
  BOOL d = FALSE;
  const HRESULT r = b.Als<HRESULT WINAPI(DWORD*, BOOL*)>()(&f, &d);
  farbe = f;
  deckend = d;
  return r;
}

// The real version: GetVersionExW answers after the manifest, RtlGetVersion does not.
std::uint32_t Build() {
  static Win32Bindung b{"ntdll.dll", "RtlGetVersion"};
  OSVERSIONINFOW v{};
  v.dwOSVersionInfoSize = sizeof(v);
  try {
    if (b.Als<LONG WINAPI(OSVERSIONINFOW*)>()(&v) != 0) return 0;
  } catch (const basis::NichtUnterstuetztFehler&) {
    return 0;
  }
  return v.dwBuildNumber;
}

}  // namespace

const Systemdarstellung::Quellen& Systemdarstellung::Systemquellen() {
  static const Quellen quellen{
      .Akzent = [] { return UiEinstellungen::Akzent(); },
      .Fensterfarbe =
          [](std::uint32_t& farbe, std::int32_t& deckend) {
            // A system without the window manager's colour has no such accent.
            try {
              return Fensterfarbe(farbe, deckend);
            } catch (const basis::NichtUnterstuetztFehler&) {
              return static_cast<std::int32_t>(E_NOTIMPL);
            }
          },
      .Systemfarbe = [](std::int32_t index) { return static_cast<std::uint32_t>(GetSysColor(index)); },
      .Register =
          [](const char16_t* unterschluessel, const char16_t* wert, std::uint32_t flaggen, std::uint32_t* typ,
             void* daten, std::uint32_t* groesse) {
            DWORD t = 0, g = groesse ? *groesse : 0;
            const LSTATUS s = RegGetValueW(HKEY_CURRENT_USER, reinterpret_cast<const wchar_t*>(unterschluessel),
                                           reinterpret_cast<const wchar_t*>(wert), flaggen, &t, daten, &g);
            if (typ) *typ = t;
            if (groesse) *groesse = g;
            return static_cast<std::int32_t>(s);
          },
      .Parameter = [](std::uint32_t aktion, std::uint32_t uiParam,
                      void* pvParam) { return SystemParametersInfoW(aktion, uiParam, pvParam, 0) != 0; },
      .Build = [] { return Build(); },
  };
  return quellen;
}

SystemDarstellung Systemdarstellung::Lies() { return Lies(Systemquellen()); }

// --- the Windows Runtime ---------------------------------------------------------------------

namespace {

// IUISettings3 {03021BE4-5254-4781-8194-5168F7D06D7B}.
constexpr GUID IidUiSettings3 = {0x03021BE4, 0x5254, 0x4781, {0x81, 0x94, 0x51, 0x68, 0xF7, 0xD0, 0x6D, 0x7B}};

// The vtable slots used here: IUnknown's first three, IUISettings3::GetColorValue after
// IInspectable's six.
struct Schnittstelle {
  void** vtable;
};
using QueryInterfaceFn = HRESULT(STDMETHODCALLTYPE*)(void*, const GUID&, void**);
using ReleaseFn = ULONG(STDMETHODCALLTYPE*)(void*);
using GetColorValueFn = HRESULT(STDMETHODCALLTYPE*)(void*, std::int32_t, UiEinstellungen::Farbwert*);

class Combase final : public UiEinstellungen::Laufzeit {
public:
  std::int32_t RoInitialize(std::int32_t art) override {
    static Win32Bindung b{"combase.dll", "RoInitialize"};
    return b.Als<HRESULT WINAPI(int)>()(art);
  }
  void RoUninitialize() override {
    static Win32Bindung b{"combase.dll", "RoUninitialize"};
    b.Als<void WINAPI()>()();
  }
  std::int32_t WindowsCreateString(const char16_t* text, std::uint32_t laenge, void** griff) override {
    static Win32Bindung b{"combase.dll", "WindowsCreateString"};
    return b.Als<HRESULT WINAPI(const wchar_t*, UINT32, void**)>()(reinterpret_cast<const wchar_t*>(text), laenge,
                                                                   griff);
  }
  void WindowsDeleteString(void* griff) override {
    static Win32Bindung b{"combase.dll", "WindowsDeleteString"};
    b.Als<HRESULT WINAPI(void*)>()(griff);
  }
  std::int32_t RoActivateInstance(void* klasse, void** objekt) override {
    static Win32Bindung b{"combase.dll", "RoActivateInstance"};
    return b.Als<HRESULT WINAPI(void*, void**)>()(klasse, objekt);
  }
  std::int32_t AlsEinstellungen3(void* objekt, void** einstellungen3) override {
    auto* s = static_cast<Schnittstelle*>(objekt);
    return reinterpret_cast<QueryInterfaceFn>(s->vtable[0])(objekt, IidUiSettings3, einstellungen3);
  }
  std::int32_t GetColorValue(void* einstellungen3, std::int32_t art, UiEinstellungen::Farbwert& farbe) override {
    auto* s = static_cast<Schnittstelle*>(einstellungen3);
    return reinterpret_cast<GetColorValueFn>(s->vtable[6])(einstellungen3, art, &farbe);
  }
  void Release(void* schnittstelle) override {
    auto* s = static_cast<Schnittstelle*>(schnittstelle);
    reinterpret_cast<ReleaseFn>(s->vtable[2])(schnittstelle);
  }
};

}  // namespace

UiEinstellungen::Laufzeit& UiEinstellungen::Systemlaufzeit() {
  static Combase laufzeit;
  return laufzeit;
}

std::optional<Color> UiEinstellungen::Farbe(std::int32_t art) { return Farbe(art, Systemlaufzeit()); }

std::optional<Color> UiEinstellungen::Akzent() { return Farbe(5); }

}  // namespace varnek::ui
