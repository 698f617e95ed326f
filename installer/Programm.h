#pragma once
#include <string>
#include <vector>

namespace varnek::fristwerk::installer {

// The installer's run over its arguments (UTF-8, without the program name); returns the
// process's exit code.
int Programm(const std::vector<std::string>& argumente);

}  // namespace varnek::fristwerk::installer
