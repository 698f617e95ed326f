#pragma once
// File-system work of the install steps with the project's error kinds: failures raise
// basis::EinAusgabeFehler (basis::ZugriffFehler when access is denied) naming the path.
#include <filesystem>

#include "basis/Abbruch.h"

namespace varnek::fristwerk::installer {

namespace Dateiwerk {

// Never raise: a path that cannot be examined counts as absent.
bool Da(const std::filesystem::path& pfad);
bool IstOrdner(const std::filesystem::path& pfad);
bool IstDatei(const std::filesystem::path& pfad);
// Creates the folder with its parents when missing.
void Ordner(const std::filesystem::path& pfad);
// Deletes a folder with everything in it, or a file; nothing when neither exists. A link
// is removed itself, never what it points to.
void Loesche(const std::filesystem::path& pfad);
// Copies a file, replacing one of the same name in one step.
void Kopiere(const std::filesystem::path& von, const std::filesystem::path& nach);
void Verschiebe(const std::filesystem::path& von, const std::filesystem::path& nach);
// Copies a folder tree, replacing files of the same name; cancellation is checked before
// each file. Links to folders are not followed, so a loop cannot make it run forever.
void KopiereOrdner(const std::filesystem::path& von, const std::filesystem::path& nach, const basis::Abbruch& abbruch);

}  // namespace Dateiwerk

}  // namespace varnek::fristwerk::installer
