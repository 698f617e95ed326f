#pragma once
// The installer's arguments and environment variables, read into an `Auftrag`.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "installer/Auftrag.h"

namespace varnek::fristwerk::installer {

// Maps an environment variable's name to its value, none when unset.
using Umgebungslookup = std::function<std::optional<std::string>(std::string_view)>;

struct Befehlszeile {
  // A command line that breaks a rule yields `Art::Falsch` with nothing else set. Without a
  // lookup the process environment is used. `args` are the arguments without the program.
  static Auftrag Lies(const std::vector<std::string>& args, const Umgebungslookup& umgebung = {});
};

}  // namespace varnek::fristwerk::installer
