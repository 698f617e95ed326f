#pragma once
// The named mutex by which the product's background watcher shows that it runs.
#include <string>

namespace varnek::fristwerk::installer {

namespace Waechter {

// "Local\Varnek.Fristwerk.Waechter." + the folder in lower case without trailing
// separators, every character other than a-z and 0-9 replaced by "_".
std::string Mutexname(const std::string& app);
// True while a mutex of that name exists. Systems without named mutexes answer false.
bool Laeuft(const std::string& app);

}  // namespace Waechter

}  // namespace varnek::fristwerk::installer
