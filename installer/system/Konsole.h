#pragma once
// The console of the parent process, for silent runs.
#include <string>

namespace varnek::fristwerk::installer {

// Attaches to the parent's console and sets its output to UTF-8; false when there is none.
bool HaengeAnKonsole();
// Writes one line to standard output at once.
void SchreibeKonsole(const std::string& zeile);

}  // namespace varnek::fristwerk::installer
