#include <windows.h>

#include "basis/Datei.h"
#include "basis/Fehler.h"
#include "basis/Pfad.h"
#include "basis/Systemfehler.h"
#include "basis/Utf.h"
#include "basis/Windowsgriff.h"

namespace varnek::basis {

namespace {
[[noreturn]] void Wirf(const std::string& text) { WirfSystemfehler(text, Windowscode(GetLastError())); }
}  // namespace

void SchreibeDurch(const std::filesystem::path& datei) {
  Griff h(CreateFileW(datei.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                      FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!h) Wirf("Die Datei „" + PfadText(datei) + "“ lässt sich nicht öffnen");
  const BOOL ok = FlushFileBuffers(h.Wert());
  h.Schliesse();
  if (!ok) Wirf("Die Datei „" + PfadText(datei) + "“ lässt sich nicht sichern");
}

void ErsetzeDurch(const std::filesystem::path& von, const std::filesystem::path& nach) {
  if (!MoveFileExW(von.c_str(), nach.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
    Wirf("„" + PfadText(von) + "“ lässt sich nicht nach „" + PfadText(nach) + "“ umbenennen");
}

}  // namespace varnek::basis
