#pragma once
// Unpacking gzip-compressed tar archives into a folder, confined to that folder.
#include <filesystem>
#include <istream>
#include <string>
#include <string_view>
#include <unordered_set>

#include "basis/Abbruch.h"

namespace varnek::fristwerk::installer {

// Which path rules the confinement applies: those of the system it runs on, or either one
// explicitly (so that both are testable on every system).
enum class Pfadregeln { Windows, Posix };

namespace Archive {

// Unpacks regular files and folders of the archive in `s` (read to its end, left open)
// into `ziel`, created when missing. Links, devices and other kinds are skipped. An entry
// outside `ziel`, or one whose way leads through a link below `ziel`, ends the run with
// basis::DatenFehler; cancellation is honoured between entries and inside file data.
void EntpackeTarGzAsync(std::istream* s, const std::filesystem::path& ziel, const basis::Abbruch& abbruch);

// The full path for an entry `name` below the full path `wurzel`; "" for entries that are
// skipped (empty, "." or "./"). Raises the "läge ausserhalb" error naming `ziel`, and
// basis::DatenFehler for a path longer than the rules' file systems can hold.
std::string Zielpfad(std::string_view wurzel, std::string_view name, std::string_view ziel, Pfadregeln regeln);

// Longest full path: bytes under POSIX rules (PATH_MAX less its NUL), UTF-16 units under
// Windows rules (the limit of extended paths).
std::size_t HoechstePfadlaenge(Pfadregeln regeln);
}  // namespace Archive

// Raises the "führt durch einen Verweis" error when a folder on an entry's way below the
// target exists as a link (symbolic link or junction). Folders found clean are remembered
// for the run, so that a deep tree costs one look per folder, not one per folder and entry.
// The unpackers never create links, so a folder once clean stays clean.
class Wegpruefung {
public:
  Wegpruefung(std::string wurzel, std::string ziel) : wurzel_(std::move(wurzel)), ziel_(std::move(ziel)) {}
  // Checks the folders from `start` up to (not including) the root.
  void Pruefe(std::string_view start, std::string_view name);

private:
  std::string wurzel_, ziel_;
  std::unordered_set<std::string> sauber_;
};

}  // namespace varnek::fristwerk::installer
