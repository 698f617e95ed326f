#pragma once
// The few facts about the machine and the current user that the run environment needs,
// one implementation per platform.
#include <optional>
#include <string>
#include <string_view>

namespace varnek::fristwerk::installer {

class Benutzerorte {
 public:
  Benutzerorte() = delete;

  static bool IstWindows();
  static bool IstMac();

  // The system's temporary folder.
  static std::string Temp();
  // The user's home folder; none when the system names none.
  static std::optional<std::string> Heim();
  // The user's local application-data folder.
  static std::string LokaleDaten();
  // Full path of the running executable; none when the system does not tell.
  static std::optional<std::string> EigenerPfad();
  // An environment variable of this process (UTF-8); none when unset.
  static std::optional<std::string> Variable(std::string_view name);

  // Creates `ordner` and its parents when missing. On POSIX a newly made last folder is
  // open to its owner only. Raises std::filesystem::filesystem_error.
  static void ErstelleEigenenOrdner(const std::string& ordner);
  // Creates a new folder with a unique name beginning with `praefix` inside `in` and
  // returns its path. Raises std::filesystem::filesystem_error.
  static std::string ErstelleNeuenOrdner(const std::string& in, std::string_view praefix);
};

}  // namespace varnek::fristwerk::installer
