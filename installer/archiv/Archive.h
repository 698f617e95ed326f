#pragma once
// Unpacking gzip-compressed tar archives into a folder, confined to that folder.
#include <filesystem>
#include <istream>
#include <string>
#include <string_view>

#include "basis/Abbruch.h"

namespace varnek::fristwerk::installer {

// Which path rules the confinement applies: those of the system it runs on, or either one
// explicitly (so that both are testable on every system).
enum class Pfadregeln { Windows, Posix };

class Archive {
public:
  // Unpacks regular files and folders of the archive in `s` (read to its end, left open)
  // into `ziel`, created when missing. Links, devices and other kinds are skipped. An entry
  // outside `ziel`, or one whose way leads through a link below `ziel`, ends the run with
  // basis::DatenFehler; cancellation is honoured between entries and inside file data.
  static void EntpackeTarGzAsync(std::istream* s, const std::filesystem::path& ziel,
                                 const basis::Abbruch& abbruch);

  // The full path for an entry `name` below the full path `wurzel`; "" for entries that are
  // skipped (empty, "." or "./"). Raises the "läge ausserhalb" error naming `ziel`.
  static std::string Zielpfad(std::string_view wurzel, std::string_view name,
                              std::string_view ziel, Pfadregeln regeln);

  // Raises the "führt durch einen Verweis" error when a folder from `start` up to (not
  // including) `wurzel` exists as a link (symbolic link or junction).
  static void OhneVerweisImWeg(std::string_view wurzel, std::string_view start,
                               std::string_view name, std::string_view ziel);
};

}  // namespace varnek::fristwerk::installer
