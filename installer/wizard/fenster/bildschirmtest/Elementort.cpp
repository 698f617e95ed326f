// What a window in another process shows, read through UI Automation's flat node API, for the
// screen tests on the Linux side: which control has the focus, names, states. Wine 8's client
// gives no rectangles; the tests find a control's place by its focus visual.
//   elementort <window title>
// One line per element, tab-separated: depth, name, control type, enabled (1/0), keyboard focus
// (1/0); Wine 8 gives no pattern values, and each property costs a round trip. Exit code 0 after a walk, 2 on bad
// arguments, 3 when the system lacks the API, 4 when no window has that title or it gives no root.
#include <windows.h>
#include <oleauto.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "ui/accessibility/windows/uiaklient/Knotenschnittstelle.h"
#include "ui/accessibility/windows/uiaklient/Zeilenform.h"

namespace {

using varnek::ui::uiaklient::Binde;
using varnek::ui::uiaklient::HUIANODE;
using varnek::ui::uiaklient::UiaCacheRequest;
using varnek::ui::uiaklient::UiaCondition;
using varnek::ui::uiaklient::Utf8;

struct Api {
  HRESULT(WINAPI* NodeFromHandle)(HWND, HUIANODE*);
  HRESULT(WINAPI* GetPropertyValue)(HUIANODE, int, VARIANT*);
  HRESULT(WINAPI* Navigate)(HUIANODE, int, UiaCondition*, UiaCacheRequest*, SAFEARRAY**, BSTR*);
  HRESULT(WINAPI* NodeFromVariant)(VARIANT*, HUIANODE*);
  BOOL(WINAPI* NodeRelease)(HUIANODE);
};

constexpr int kName = 30005, kArt = 30003, kAktiv = 30010, kFokus = 30008;

class Gang {
public:
  explicit Gang(const Api& api) : api_(api) { anfrage_ = UiaCacheRequest{&wahr_, 1, nullptr, 0, nullptr, 0, 1}; }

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
  // 3: first child, 1: next sibling.
  HUIANODE Nachbar(HUIANODE knoten, int richtung) {
    SAFEARRAY* daten = nullptr;
    BSTR baum = nullptr;
    const HRESULT hr = api_.Navigate(knoten, richtung, &wahr_, &anfrage_, &daten, &baum);
    if (baum) SysFreeString(baum);
    if (FAILED(hr) || !daten) return nullptr;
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

  std::string Text(HUIANODE k, int id) {
    VARIANT v;
    VariantInit(&v);
    std::string aus;
    if (SUCCEEDED(api_.GetPropertyValue(k, id, &v))) {
      if (v.vt == VT_BSTR && v.bstrVal) aus = Utf8(v.bstrVal, SysStringLen(v.bstrVal));
      if (v.vt == VT_I4) aus = std::to_string(v.lVal);
      if (v.vt == VT_BOOL) aus = v.boolVal ? "1" : "0";
    }
    VariantClear(&v);
    return aus;
  }

  void Schreibe(HUIANODE k, int tiefe) {
    const std::string zeile = std::to_string(tiefe) + "\t" + varnek::ui::uiaklient::Maskiert(Text(k, kName)) + "\t" +
                              Text(k, kArt) + "\t" + Text(k, kAktiv) + "\t" + Text(k, kFokus);
    std::printf("%s\n", zeile.c_str());
  }

  const Api& api_;
  UiaCondition wahr_{0};
  UiaCacheRequest anfrage_{};
  int anzahl_ = 0;
};

}  // namespace

int Gehe(const Api& api, const wchar_t* titel) {
  const HWND fenster = FindWindowW(nullptr, titel);
  if (!fenster) return 4;
  HUIANODE wurzel = nullptr;
  if (FAILED(api.NodeFromHandle(fenster, &wurzel)) || !wurzel) return 4;
  Gang(api).Laufe(wurzel, 0);
  api.NodeRelease(wurzel);
  return 0;
}

int wmain(int argc, wchar_t** argv) {
  if (argc != 2) return 2;
  HMODULE m = LoadLibraryW(L"uiautomationcore.dll");
  Api api{};
  if (!m || !Binde(m, "UiaNodeFromHandle", api.NodeFromHandle) ||
      !Binde(m, "UiaGetPropertyValue", api.GetPropertyValue) || !Binde(m, "UiaNavigate", api.Navigate) ||
      !Binde(m, "UiaHUiaNodeFromVariant", api.NodeFromVariant) || !Binde(m, "UiaNodeRelease", api.NodeRelease))
    return 3;
  CoInitializeEx(nullptr, COINIT_MULTITHREADED);
  const int code = Gehe(api, argv[1]);
  std::fflush(stdout);
  CoUninitialize();
  return code;
}
