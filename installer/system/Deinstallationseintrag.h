#pragma once
// The content of one entry in the list of installed programs.
#include <optional>
#include <string>

namespace varnek::fristwerk::installer {

struct Deinstallationseintrag {
  std::string Schluessel;              // key name under the uninstall root
  std::string Anzeigename;             // "DisplayName"
  std::string Symbol;                  // "DisplayIcon"
  std::optional<std::string> Fassung;  // "DisplayVersion", written only when given
  std::string Deinstallieren;          // "UninstallString"
  std::string Ort;                     // "InstallLocation"
  std::optional<std::string> Aendern;  // "ModifyPath"
  std::string Herausgeber;             // "Publisher"

  bool operator==(const Deinstallationseintrag&) const = default;
  std::string Text() const;
};

}  // namespace varnek::fristwerk::installer
