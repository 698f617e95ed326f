#pragma once
// Folders that only the installing user, the operating system and the administrators can
// reach. On Windows the protected list sits on the top folder and is inherited below; on
// POSIX systems the folders are open to their owner only.
#include <string>

namespace varnek::fristwerk::installer {

namespace Ordnerschutz {

// Creates the folder with its parents when missing; an existing one stays unchanged.
// On Windows no rules are set here: the folder inherits them from its protected parent.
void NurFuerMich(const std::string& ordner);
// NurFuerMich, then ZugriffslisteWindows.
void Programmordner(const std::string& ordner);
// The letters folder lies outside the program folder and inherits nothing from it, so it
// gets the same protected list of its own. A refused change raises basis::ZugriffFehler.
void Briefordner(const std::string& ordner);
// Replaces the folder's rules by the three protected full-control rules (current user,
// SYSTEM, Administrators), inherited by sub-folders and files. On POSIX: mode 0700.
void ZugriffslisteWindows(const std::string& ordner);

}  // namespace Ordnerschutz

}  // namespace varnek::fristwerk::installer
