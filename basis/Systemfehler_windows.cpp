#include <windows.h>

#include "basis/Systemfehler.h"
#include "basis/Systemfehler_plattform.h"

namespace varnek::basis {

namespace plattform {

std::optional<Plattformgrund> Windowsgrund(const std::error_code& ec) {
  if (ec.category() != std::system_category()) return std::nullopt;
  switch (static_cast<DWORD>(ec.value())) {
    case ERROR_ACCESS_DENIED: return Plattformgrund{true, "Zugriff verweigert"};
    case ERROR_SHARING_VIOLATION: return Plattformgrund{true, "Die Datei wird von einem anderen Programm verwendet"};
    case ERROR_LOCK_VIOLATION: return Plattformgrund{true, "Ein Teil der Datei ist gesperrt"};
    case ERROR_WRITE_PROTECT: return Plattformgrund{true, "Der Datenträger ist schreibgeschützt"};
    case ERROR_PRIVILEGE_NOT_HELD: return Plattformgrund{true, "Das nötige Recht fehlt"};
    case ERROR_FILE_NOT_FOUND: return Plattformgrund{false, "Datei nicht gefunden"};
    case ERROR_PATH_NOT_FOUND: return Plattformgrund{false, "Pfad nicht gefunden"};
    case ERROR_INVALID_DRIVE: return Plattformgrund{false, "Laufwerk nicht gefunden"};
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS: return Plattformgrund{false, "Das Ziel gibt es schon"};
    case ERROR_DIR_NOT_EMPTY: return Plattformgrund{false, "Der Ordner ist nicht leer"};
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return Plattformgrund{false, "Kein Platz mehr auf dem Datenträger"};
    case ERROR_FILENAME_EXCED_RANGE: return Plattformgrund{false, "Der Name ist zu lang"};
    case ERROR_INVALID_NAME: return Plattformgrund{false, "Der Name ist ungültig"};
    case ERROR_DIRECTORY: return Plattformgrund{false, "Der Pfad ist kein Ordner"};
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY: return Plattformgrund{false, "Nicht genug Speicher"};
    case ERROR_BAD_EXE_FORMAT: return Plattformgrund{false, "Kein ausführbares Programm"};
    case ERROR_TOO_MANY_OPEN_FILES: return Plattformgrund{false, "Zu viele offene Dateien"};
    default: return std::nullopt;
  }
}

std::optional<std::error_code> LetzterWindowscode() {
  const DWORD code = GetLastError();
  if (code == ERROR_SUCCESS) return std::nullopt;
  return Windowscode(code);
}

void VergissWindowscode() { SetLastError(ERROR_SUCCESS); }

}  // namespace plattform
}  // namespace varnek::basis
