#pragma once
// Windows only: what the clients of UIAutomationCore's flat node API share — its types as the
// platform declares them (the toolchain's headers lack them), binding a function by name, and
// UTF-8 from the API's UTF-16.
#include <windows.h>
#include <oleauto.h>

#include <cstddef>
#include <string>

namespace varnek::ui::uiaklient {

using HUIANODE = void*;
struct UiaCondition {
  int ConditionType;  // 0: true
};
struct UiaCacheRequest {
  UiaCondition* pViewCondition;
  int Scope;  // 1: the element only
  int* pProperties;
  int cProperties;
  int* pPatterns;
  int cPatterns;
  int automationElementMode;  // 1: full
};

template <typename F>
bool Binde(HMODULE m, const char* name, F& ziel) {
  ziel = reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(m, name)));
  return ziel != nullptr;
}

inline std::string Utf8(const wchar_t* t, std::size_t n) {
  if (n == 0) return {};
  const int laenge = WideCharToMultiByte(CP_UTF8, 0, t, static_cast<int>(n), nullptr, 0, nullptr, nullptr);
  std::string s(static_cast<std::size_t>(laenge), '\0');
  WideCharToMultiByte(CP_UTF8, 0, t, static_cast<int>(n), s.data(), laenge, nullptr, nullptr);
  return s;
}

}  // namespace varnek::ui::uiaklient
