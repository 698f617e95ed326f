#include <windows.h>

#include "basis/Windowsgriff.h"
#include "installer/system/Waechter.h"
#include "installer/system/Windowsfehler.h"

namespace varnek::fristwerk::installer {

bool Waechter::Laeuft(const std::string& app) {
  const std::wstring name = windowsfehler::Breit(Mutexname(app));
  if (const basis::Griff h(OpenMutexW(SYNCHRONIZE, FALSE, name.c_str())); h) return true;
  // A mutex that exists but refuses us still shows a running watcher.
  return GetLastError() == ERROR_ACCESS_DENIED;
}

}  // namespace varnek::fristwerk::installer
