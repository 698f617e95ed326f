#include <windows.h>

#include "basis/Systemgrund.h"

namespace varnek::basis {

std::optional<std::string> SystemgrundDerPlattform(const std::error_code& ec) {
  if (ec.category() != std::system_category()) return std::nullopt;
  switch (static_cast<DWORD>(ec.value())) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND: return "nicht vorhanden";
    case ERROR_ACCESS_DENIED: return "Zugriff verweigert";
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION: return "wird gerade von einem anderen Programm benutzt";
    case ERROR_HANDLE_DISK_FULL:
    case ERROR_DISK_FULL: return "der Datenträger ist voll";
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS: return "existiert bereits";
    case ERROR_DIR_NOT_EMPTY: return "der Ordner ist nicht leer";
    case ERROR_WRITE_PROTECT: return "der Datenträger ist schreibgeschützt";
    case ERROR_FILENAME_EXCED_RANGE: return "der Pfad ist zu lang";
    case ERROR_INVALID_NAME: return "ungültiger Name";
    case ERROR_NOT_SAME_DEVICE: return "liegt auf einem anderen Laufwerk";
    case ERROR_NOT_READY: return "das Laufwerk ist nicht bereit";
    case ERROR_DIRECTORY: return "ist kein Ordner";
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY: return "zu wenig Arbeitsspeicher";
    default: return std::nullopt;
  }
}

}  // namespace varnek::basis
