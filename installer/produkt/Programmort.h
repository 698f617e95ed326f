#pragma once
// Where the desktop program lies in the program folder and how its archive is named. Opening
// it is integration/Programmstart.h.
#include <cstdint>
#include <optional>
#include <string>

namespace varnek::fristwerk::installer {

namespace Programmort {

// The program folder joined with "programm" and "app".
std::string Ordner(const std::string& programmordner);
// "fristwerk-app-" + rid + ".zip" for "win-…", else + ".tar.gz". Empty rid: error "rid".
std::string Archiv(const std::string& rid);
// "Fristwerk.exe" for "win-…", "Varnek Fristwerk.app" for "osx-…", else "Fristwerk".
std::string Pfad(const std::string& programmordner, const std::string& rid);
// "http://127.0.0.1:" + port + "/ui".
std::string Ersatzadresse(std::int32_t port);
// Pfad when rid is given and that path exists as a file or folder.
std::optional<std::string> Vorhanden(const std::string& programmordner, const std::string& rid);

}  // namespace Programmort

}  // namespace varnek::fristwerk::installer
