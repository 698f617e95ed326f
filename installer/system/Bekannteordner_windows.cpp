/*
 * Turns a folder kind into the path the Windows shell reports, and builds the current user's
 * WindowsOrte from three such paths. Both raise when the shell names no folder, so a caller gets a
 * complete result or an exception.
 */
#include <windows.h>
#include <knownfolders.h>
#include <shlobj.h>

#include "basis/Fehler.h"
#include "installer/system/Bekannteordner.h"
#include "installer/system/WindowsOrte.h"
#include "installer/system/Windowsfehler.h"

namespace varnek::fristwerk::installer {

namespace bekannteordner {

std::string Pfad(Art art) {
  const KNOWNFOLDERID* id = nullptr;
  // Every Art has its case here, so id is set before it is dereferenced; a new value needs one
  // too.
  switch (art) {
    case Art::Autostart: id = &FOLDERID_Startup; break;
    case Art::Desktop: id = &FOLDERID_Desktop; break;
    case Art::Programme: id = &FOLDERID_Programs; break;
    case Art::System: id = &FOLDERID_System; break;
    case Art::Programmdateien: id = &FOLDERID_ProgramFiles; break;
    case Art::LokaleDaten: id = &FOLDERID_LocalAppData; break;
    case Art::Profil: id = &FOLDERID_Profile; break;
    case Art::Windows: id = &FOLDERID_Windows; break;
  }
  PWSTR pfad = nullptr;
  // KF_FLAG_DONT_VERIFY gives the path even if the folder does not exist, so callers cannot take
  // its presence for granted.
  const HRESULT hr = SHGetKnownFolderPath(*id, KF_FLAG_DONT_VERIFY, nullptr, &pfad);
  if (FAILED(hr) || !pfad) {
    if (pfad) CoTaskMemFree(pfad);
    throw basis::EinAusgabeFehler("Ein Ordner des Systems lässt sich nicht bestimmen (HRESULT " +
                                  std::to_string(static_cast<unsigned long>(hr)) + ").");
  }
  // The shell allocates the buffer, so the text is copied out before CoTaskMemFree releases it.
  std::string text = windowsfehler::Schmal(pfad);
  CoTaskMemFree(pfad);
  return text;
}

}  // namespace bekannteordner

WindowsOrte WindowsOrte::Eigene() {
  using bekannteordner::Art;
  return {bekannteordner::Pfad(Art::Autostart), bekannteordner::Pfad(Art::Desktop),
          bekannteordner::Pfad(Art::Programme)};
}

}  // namespace varnek::fristwerk::installer
