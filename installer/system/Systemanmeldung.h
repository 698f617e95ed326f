#pragma once
// The product's registration with Windows under HKEY_CURRENT_USER: the uninstall entry and
// the URL scheme. All text values are REG_SZ.
#include <optional>
#include <string>

#include "installer/system/Deinstallationseintrag.h"

namespace varnek::fristwerk::installer {

namespace Systemanmeldung {

inline constexpr const char* Deinstallationswurzel = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall";
inline constexpr const char* Klassenwurzel = "Software\\Classes";

// Writes `e` under `wurzel`\`e.Schluessel`. Absent `e`: argument error "e".
void DeinstallationWindows(const Deinstallationseintrag* e, const std::string& wurzel);
// Deletes `wurzel`\`schluessel` with everything below; a missing key is no error.
void DeinstallationWindowsEntfernen(const std::string& schluessel, const std::string& wurzel);
// Writes the URL scheme `schema` for `programm`; `befehl` and `symbol` override the
// default command and icon.
void SchemaWindows(const std::string& programm, const std::string& wurzel, const std::string& schema,
                   const std::string& anzeige, const std::optional<std::string>& befehl,
                   const std::optional<std::string>& symbol);
void SchemaWindowsEntfernen(const std::string& wurzel, const std::string& schema);

}  // namespace Systemanmeldung

}  // namespace varnek::fristwerk::installer
