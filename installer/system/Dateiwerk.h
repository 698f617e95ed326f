#pragma once
// File-system work of the install steps with the project's error kinds: failures raise
// basis::EinAusgabeFehler (basis::ZugriffFehler when access is denied) naming the path.
#include <filesystem>

#include "basis/Abbruch.h"

namespace varnek::fristwerk::installer {

class Dateiwerk {
public:
  Dateiwerk() = delete;
  // Never raise: a path that cannot be examined counts as absent.
  static bool Da(const std::filesystem::path& pfad);
  static bool IstOrdner(const std::filesystem::path& pfad);
  static bool IstDatei(const std::filesystem::path& pfad);
  // Creates the folder with its parents when missing.
  static void Ordner(const std::filesystem::path& pfad);
  // Deletes a folder with everything in it, or a file; nothing when neither exists. A link
  // is removed itself, never what it points to.
  static void Loesche(const std::filesystem::path& pfad);
  // Copies a file, replacing one of the same name in one step.
  static void Kopiere(const std::filesystem::path& von, const std::filesystem::path& nach);
  static void Verschiebe(const std::filesystem::path& von, const std::filesystem::path& nach);
  // Copies a folder tree, replacing files of the same name; cancellation is checked before
  // each file. Links to folders are not followed, so a loop cannot make it run forever.
  static void KopiereOrdner(const std::filesystem::path& von, const std::filesystem::path& nach,
                            const basis::Abbruch& abbruch);
};

}  // namespace varnek::fristwerk::installer
