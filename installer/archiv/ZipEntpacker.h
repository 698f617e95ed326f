#pragma once
// Unpacking a ZIP archive into a folder, confined to that folder by the same rules as the
// tar.gz unpacker: no entry outside the target, no writing through links, no links made.
#include <filesystem>

#include "basis/Abbruch.h"

namespace varnek::fristwerk::installer {

namespace ZipEntpacker {

// Writes every file entry of the archive `datei` into `ziel` (created when missing),
// replacing files of the same name; folder entries become folders. Damaged archives raise
// basis::DatenFehler "ZIP: …", refused entries the unpacker's "läge ausserhalb" and
// "führt durch einen Verweis" errors; cancellation is honoured between entries and
// inside file data.
void EntpackeAsync(const std::filesystem::path& datei, const std::filesystem::path& ziel,
                   const basis::Abbruch& abbruch);

}  // namespace ZipEntpacker

}  // namespace varnek::fristwerk::installer
