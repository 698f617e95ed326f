#pragma once
// A removal started from the installer inside the program folder runs from a copy in the
// temporary folder, which has itself deleted a few seconds after it ended.
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace varnek::fristwerk::installer {

struct Tempkopie {
  // A new copy path in `temp` ("fristwerk-installer-tmp-" + 32 hex digits + ".exe").
  static std::string Neu(const std::string& temp);
  // The file name has the copy pattern (letter case ignored) and its folder is `temp`.
  static bool IstKopie(const std::string& pfad, const std::string& temp);
  // Deletes stale copies in `temp` except `selbst`; one that is in use stays.
  static void AlteWeg(const std::string& temp, const std::optional<std::string>& selbst);
  // (program, arguments) of the hidden command that deletes `pfad` after about 3 s.
  static std::pair<std::string, std::string> Loeschbefehl(const std::string& pfad);
  // Starts Loeschbefehl without a window and without waiting.
  static void SpaeterLoeschen(const std::string& pfad);
  // Runs SpaeterLoeschen(pfad) when the process exits.
  static void BeimEndeLoeschen(const std::string& pfad);
};

}  // namespace varnek::fristwerk::installer
