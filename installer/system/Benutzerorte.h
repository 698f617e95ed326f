#pragma once
// The few facts about the machine and the current user that the run environment needs,
// one implementation per platform.
#include <optional>
#include <string>
#include <string_view>

namespace varnek::fristwerk::installer {

namespace Benutzerorte {

bool IstWindows();
bool IstMac();

// The system's temporary folder.
std::string Temp();
// The user's home folder; none when the system names none.
std::optional<std::string> Heim();
// The user's local application-data folder.
std::string LokaleDaten();
// Full path of the running executable; none when the system does not tell.
std::optional<std::string> EigenerPfad();
// An environment variable of this process (UTF-8); none when unset.
std::optional<std::string> Variable(std::string_view name);

// Creates `ordner` and its parents when missing. On POSIX a newly made last folder is
// open to its owner only. Raises std::filesystem::filesystem_error.
void ErstelleEigenenOrdner(const std::string& ordner);
// Creates a new folder with a unique name beginning with `praefix` inside `in` and
// returns its path. Raises std::filesystem::filesystem_error.
std::string ErstelleNeuenOrdner(const std::string& in, std::string_view praefix);

}  // namespace Benutzerorte

}  // namespace varnek::fristwerk::installer
