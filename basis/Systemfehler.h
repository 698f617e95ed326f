#pragma once
// The one rule from the system's failure codes (errno values, Win32 codes, std::error_code)
// to the error kinds of basis/Fehler.h, with German reasons. A refused access is a
// ZugriffFehler: EACCES, EPERM, EROFS; ERROR_ACCESS_DENIED, ERROR_SHARING_VIOLATION,
// ERROR_LOCK_VIOLATION, ERROR_WRITE_PROTECT, ERROR_PRIVILEGE_NOT_HELD. Every other failure
// is an EinAusgabeFehler.
#include <string>
#include <system_error>

namespace varnek::basis {

// An errno value as an error code.
std::error_code Posixcode(int wert);
// A Win32 error code as an error code (only the windows build produces them).
std::error_code Windowscode(unsigned long code);

// The failure of a file-system call, with the system's own code where the platform keeps one:
// the windows build's std::filesystem reports some Win32 failures as unrelated errno values (a
// missing drive as a name too long) while the thread's last Win32 error still names the cause.
// `VergissSystemcode` right before the call, `MitSystemcode` right after it, so that an
// older failure is never taken for this one.
void VergissSystemcode();
std::error_code MitSystemcode(const std::error_code& ec);

// Whether the failure is a refused access (the list above).
bool IstZugriffsfehler(const std::error_code& ec);
// The reason as a German phrase without a final full stop ("Zugriff verweigert"); codes
// without a phrase of their own give "Systemfehler <n>".
std::string Fehlergrund(const std::error_code& ec);

// Raises ZugriffFehler or EinAusgabeFehler with "<was>: <Fehlergrund>."; `was` names what
// failed and the path ("Die Datei „…“ lässt sich nicht öffnen").
[[noreturn]] void WirfSystemfehler(const std::string& was, const std::error_code& ec);

}  // namespace varnek::basis
