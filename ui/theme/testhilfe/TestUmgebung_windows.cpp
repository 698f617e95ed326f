/*
 * Writes the process environment through the wide Win32 call, where a null value pointer deletes
 * the variable.
 */
#include <windows.h>

#include "basis/Utf.h"
#include "ui/theme/testhilfe/TestUmgebung.h"

namespace varnek::ui::test {

void SetzeUmgebung(const std::string& name, const std::optional<std::string>& wert) {
  // Each byte becomes one wchar_t, which suits ASCII names only.
  const std::wstring n(name.begin(), name.end());
  if (wert) {
    const std::u16string w = basis::Utf16(*wert, basis::Schlecht::Ablehnen);
    ::SetEnvironmentVariableW(n.c_str(), reinterpret_cast<const wchar_t*>(w.c_str()));
  } else {
    ::SetEnvironmentVariableW(n.c_str(), nullptr);
  }
}

}  // namespace varnek::ui::test
