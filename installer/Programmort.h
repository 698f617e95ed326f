#pragma once
// Where the desktop program lies in the program folder, how its archive is named, and how
// it is opened (or the product's browser interface instead).
#include <cstdint>
#include <optional>
#include <string>

namespace varnek::fristwerk::installer {

class ISystem;
class Kontext;

class Programmort {
public:
  Programmort() = delete;
  // The program folder joined with "programm" and "app".
  static std::string Ordner(const std::string& programmordner);
  // "fristwerk-app-" + rid + ".zip" for "win-…", else + ".tar.gz". Empty rid: error "rid".
  static std::string Archiv(const std::string& rid);
  // "Fristwerk.exe" for "win-…", "Varnek Fristwerk.app" for "osx-…", else "Fristwerk".
  static std::string Pfad(const std::string& programmordner, const std::string& rid);
  // "http://127.0.0.1:" + port + "/ui".
  static std::string Ersatzadresse(std::int32_t port);
  // Pfad when rid is given and that path exists as a file or folder.
  static std::optional<std::string> Vorhanden(const std::string& programmordner,
                                              const std::string& rid);
  // The desktop program of the run, when it exists.
  static std::optional<std::string> Fuer(const Kontext* k);
  // Starts the desktop program (true) or opens the browser address instead (false).
  static bool Oeffnen(ISystem* s, const std::string& programmordner, std::int32_t port);
};

}  // namespace varnek::fristwerk::installer
