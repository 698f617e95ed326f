#pragma once
// The 26 Swiss cantons with their holiday tokens.
#include <map>
#include <string>
#include <vector>

namespace varnek::fristwerk::installer {

struct KantonFeiertage {
  std::vector<std::string> Feiertage;
  std::vector<std::string> WieFeiertage;

  bool operator==(const KantonFeiertage&) const = default;
  std::string Text() const;
};

struct FeiertageCh {
  // Canton code → holidays; built once, immutable.
  static const std::map<std::string, KantonFeiertage>& Kantone();
};

}  // namespace varnek::fristwerk::installer
