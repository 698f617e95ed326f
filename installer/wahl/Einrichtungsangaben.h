#pragma once
// What the product's service receives once on a new installation: the password hash and
// the user's groups.
#include <optional>
#include <string>
#include <vector>

namespace varnek::fristwerk::installer {

struct Einrichtungsangaben {
  // A group of the set-up choice: its name and its inbox folders (full paths).
  struct Gruppe {
    std::string Name;
    std::vector<std::string> Ordner;

    bool operator==(const Gruppe&) const = default;
    std::string Text() const;
  };

  std::optional<std::string> KennwortHash;
  std::vector<Gruppe> Gruppen;

  // The complete text of "einrichtung.json": two-blank indents, CR LF between lines, no line
  // end after the last brace, every character outside ASCII as a \u escape.
  static std::string Schreibe(const Einrichtungsangaben& e);

  bool operator==(const Einrichtungsangaben&) const = default;
  // The hash is shown only as present or not: it must not end up in a log.
  std::string Text() const;
};

}  // namespace varnek::fristwerk::installer
