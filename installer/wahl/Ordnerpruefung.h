#pragma once
// The rules every folder of a choice must meet, and the path comparisons of the installer:
// full forms, compared without regard to letter case.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "installer/wahl/Gruppe.h"

namespace varnek::fristwerk::installer {

struct Ordnerpruefung {
  // An error sentence, or none when the folder is acceptable. `andere`: (title, path) of
  // folders it must not overlap; `schreiben`: prove that a file can be written there. Folders
  // the check creates are removed again.
  static std::optional<std::string> Fehler(const std::optional<std::string>& pfad,
                                           const std::optional<std::string>& bisher,
                                           const std::vector<std::pair<std::string, std::string>>& andere,
                                           const std::vector<Gruppe>& gruppen, bool schreiben);

  static std::string Voll(std::string_view pfad);
  // `pfad` is `ordner` or lies inside it; callers pass full forms.
  static bool IstUnter(std::string_view pfad, std::string_view ordner);
  static bool Ueberschneiden(std::string_view a, std::string_view b);
  static bool Gleich(std::string_view a, std::string_view b);
  // The outermost missing folder of a path, none when it exists.
  static std::optional<std::string> ErsterFehlender(std::string_view ordner);
  // Removes the empty folders from `voll` up to and including `erster`.
  static void ProbeordnerEntfernen(std::string_view voll, std::string_view erster);

  // Fully qualified: a drive or UNC path, and on other systems than Windows an absolute path.
  static bool VollQualifiziert(std::string_view pfad);
  // The root of a full path ("C:\", "\\server\share", "/").
  static std::string Wurzel(std::string_view voll);
  // The parent of a full path, none for a root.
  static std::optional<std::string> Eltern(std::string_view voll);
};

}  // namespace varnek::fristwerk::installer
