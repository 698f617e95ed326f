// A UI Automation client in a process of its own, for the tests of the provider over a real
// window: it walks the window's element tree through the flat node API of UIAutomationCore
// (no COM client) and writes one line per element.
//   uia_klient <window handle, decimal> <result file>
// A line: depth, then tab-separated fields, each "Name=Wert"; texts escaped (\\, \t, \n), flags
// as 1/0, a property the system left at its default as "~", a failed call as "!" and the
// HRESULT in hex. Exit code 0 when the walk got through, 2 on bad arguments, 3 when the system
// lacks the API, 4 when the window gave no root.
#include <windows.h>
#include <oleauto.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "Knotenschnittstelle.h"
#include "Zeilenform.h"

namespace {

using varnek::ui::uiaklient::Binde;
using varnek::ui::uiaklient::Eigenschaft;
using varnek::ui::uiaklient::HUIANODE;
using varnek::ui::uiaklient::Maskiert;
using varnek::ui::uiaklient::UiaCacheRequest;
using varnek::ui::uiaklient::UiaCondition;
using varnek::ui::uiaklient::Utf8;

struct Api {
  HRESULT(WINAPI* NodeFromHandle)(HWND, HUIANODE*);
  HRESULT(WINAPI* GetPropertyValue)(HUIANODE, int, VARIANT*);
  HRESULT(WINAPI* Navigate)(HUIANODE, int, UiaCondition*, UiaCacheRequest*, SAFEARRAY**, BSTR*);
  HRESULT(WINAPI* GetRuntimeId)(HUIANODE, SAFEARRAY**);
  HRESULT(WINAPI* NodeFromVariant)(VARIANT*, HUIANODE*);
  BOOL(WINAPI* NodeRelease)(HUIANODE);
};

std::string Hex(HRESULT hr) {
  char b[16];
  std::snprintf(b, sizeof b, "%08lX", static_cast<unsigned long>(hr));
  return b;
}

std::string Wert(const Api& api, HUIANODE knoten, int eigenschaft) {
  VARIANT v;
  VariantInit(&v);
  const HRESULT hr = api.GetPropertyValue(knoten, eigenschaft, &v);
  if (FAILED(hr)) return "!" + Hex(hr);
  std::string aus;
  switch (v.vt) {
    case VT_BSTR: aus = Maskiert(v.bstrVal ? Utf8(v.bstrVal, SysStringLen(v.bstrVal)) : std::string()); break;
    case VT_I4: aus = std::to_string(v.lVal); break;
    case VT_BOOL: aus = v.boolVal ? "1" : "0"; break;
    case VT_EMPTY:
    case VT_UNKNOWN:  // the reserved not-supported value
      aus = "~";
      break;
    default: aus = "?" + std::to_string(v.vt);
  }
  VariantClear(&v);
  return aus;
}

std::string Laufzeitkennung(const Api& api, HUIANODE knoten) {
  SAFEARRAY* sa = nullptr;
  const HRESULT hr = api.GetRuntimeId(knoten, &sa);
  if (FAILED(hr)) return "!" + Hex(hr);
  if (!sa) return "~";
  std::string aus;
  LONG unten = 0, oben = -1;
  SafeArrayGetLBound(sa, 1, &unten);
  SafeArrayGetUBound(sa, 1, &oben);
  for (LONG i = unten; i <= oben; ++i) {
    int z = 0;
    SafeArrayGetElement(sa, &i, &z);
    aus += (i == unten ? "" : ",") + std::to_string(z);
  }
  SafeArrayDestroy(sa);
  return aus;
}

class Gang {
public:
  Gang(const Api& api, std::FILE* aus) : api_(api), aus_(aus) {
    wahr_.ConditionType = 0;
    anfrage_ = UiaCacheRequest{&wahr_, 1, nullptr, 0, nullptr, 0, 1};
  }

  // The neighbour in that direction (3 first child, 1 next sibling), or none.
  HUIANODE Nachbar(HUIANODE knoten, int richtung) {
    SAFEARRAY* daten = nullptr;
    BSTR baum = nullptr;
    const HRESULT hr = api_.Navigate(knoten, richtung, &wahr_, &anfrage_, &daten, &baum);
    if (baum) SysFreeString(baum);
    if (FAILED(hr)) {
      std::fprintf(aus_, "# Navigate %d: %s\n", richtung, Hex(hr).c_str());
      return nullptr;
    }
    if (!daten) return nullptr;
    HUIANODE neu = nullptr;
    VARIANT v;
    VariantInit(&v);
    LONG stelle[2] = {0, 0};
    if (SUCCEEDED(SafeArrayGetElement(daten, stelle, &v))) {
      api_.NodeFromVariant(&v, &neu);
      VariantClear(&v);
    }
    SafeArrayDestroy(daten);
    return neu;
  }

  void Schreibe(HUIANODE knoten, int tiefe) {
    std::string zeile = std::to_string(tiefe);
    for (const Eigenschaft& e : varnek::ui::uiaklient::Eigenschaften)
      zeile += std::string("\t") + e.Name + "=" + Wert(api_, knoten, e.Id);
    zeile += "\tRuntimeId=" + Laufzeitkennung(api_, knoten);
    std::fprintf(aus_, "%s\n", zeile.c_str());
  }

  // Depth first, children in order; bounded so that a tree that loops cannot hold the walk.
  void Laufe(HUIANODE knoten, int tiefe) {
    if (++anzahl_ > 5000) return;
    Schreibe(knoten, tiefe);
    if (tiefe >= 40) return;
    HUIANODE kind = Nachbar(knoten, 3);
    while (kind && anzahl_ <= 5000) {
      Laufe(kind, tiefe + 1);
      HUIANODE naechstes = Nachbar(kind, 1);
      api_.NodeRelease(kind);
      kind = naechstes;
    }
    if (kind) api_.NodeRelease(kind);
  }

private:
  const Api& api_;
  std::FILE* aus_;
  UiaCondition wahr_{};
  UiaCacheRequest anfrage_{};
  int anzahl_ = 0;
};

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 3) return 2;
  const HWND fenster = reinterpret_cast<HWND>(static_cast<std::intptr_t>(_wtoi64(argv[1])));
  HMODULE m = LoadLibraryW(L"uiautomationcore.dll");
  Api api{};
  if (!m || !Binde(m, "UiaNodeFromHandle", api.NodeFromHandle) ||
      !Binde(m, "UiaGetPropertyValue", api.GetPropertyValue) || !Binde(m, "UiaNavigate", api.Navigate) ||
      !Binde(m, "UiaGetRuntimeId", api.GetRuntimeId) || !Binde(m, "UiaHUiaNodeFromVariant", api.NodeFromVariant) ||
      !Binde(m, "UiaNodeRelease", api.NodeRelease))
    return 3;
  CoInitializeEx(nullptr, COINIT_MULTITHREADED);
  std::FILE* aus = _wfopen(argv[2], L"wb");
  if (!aus) return 2;
  HUIANODE wurzel = nullptr;
  const HRESULT hr = api.NodeFromHandle(fenster, &wurzel);
  if (FAILED(hr) || !wurzel) {
    std::fprintf(aus, "# UiaNodeFromHandle: %s\n", Hex(hr).c_str());
    std::fclose(aus);
    return 4;
  }
  Gang(api, aus).Laufe(wurzel, 0);
  api.NodeRelease(wurzel);
  std::fclose(aus);
  CoUninitialize();
  return 0;
}
