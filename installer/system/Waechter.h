#pragma once
// The named mutex by which the product's background watcher shows that it runs.
#include <string>

namespace varnek::fristwerk::installer {

class Waechter {
public:
  Waechter() = delete;
  // "Local\Varnek.Fristwerk.Waechter." + the folder in lower case without trailing
  // separators, every character other than a-z and 0-9 replaced by "_".
  static std::string Mutexname(const std::string& app);
  // True while a mutex of that name exists. Systems without named mutexes answer false.
  static bool Laeuft(const std::string& app);
};

}  // namespace varnek::fristwerk::installer
