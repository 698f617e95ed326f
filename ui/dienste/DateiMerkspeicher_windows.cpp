#include <windows.h>
#include <knownfolders.h>
#include <shlobj.h>

#include <string>

#include "basis/Fehler.h"
#include "ui/dienste/DateiMerkspeicher.h"

namespace varnek::ui {

std::filesystem::path DateiMerkspeicher::LokaleAnwendungsdaten() {
  PWSTR pfad = nullptr;
  const HRESULT hr = SHGetKnownFolderPath(FOLDERID_LocalAppData, KF_FLAG_DONT_VERIFY, nullptr, &pfad);
  if (FAILED(hr) || !pfad || !*pfad) {
    if (pfad) CoTaskMemFree(pfad);
    throw basis::EinAusgabeFehler("Der Ordner für lokale Anwendungsdaten lässt sich nicht bestimmen (HRESULT " +
                                  std::to_string(static_cast<unsigned long>(hr)) + ").");
  }
  std::filesystem::path ergebnis(pfad);
  CoTaskMemFree(pfad);
  return ergebnis;
}

}  // namespace varnek::ui
