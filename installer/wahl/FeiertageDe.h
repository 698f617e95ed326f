#pragma once
// The 16 German federal states: the region codes of the built-in "DE" rule set.
#include <set>
#include <string>

namespace varnek::fristwerk::installer {

struct FeiertageDe {
  // Raises the rule sets' error when they cannot be read, on every use.
  static const std::set<std::string>& Laender();
};

}  // namespace varnek::fristwerk::installer
