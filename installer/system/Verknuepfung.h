#pragma once
// The description of one ".lnk" shortcut file. An empty text counts as none.
#include <optional>
#include <string>

namespace varnek::fristwerk::installer {

struct Verknuepfung {
  std::string Ziel;  // full path of the target, required
  std::optional<std::string> Argumente;
  std::optional<std::string> Arbeitsordner;
  std::optional<std::string> Symbol;
  std::optional<std::string> Beschreibung;

  bool operator==(const Verknuepfung&) const = default;
  std::string Text() const;
};

}  // namespace varnek::fristwerk::installer
