#include "installer/Programm.h"

#include "installer/App.h"

namespace varnek::fristwerk::installer {

int Programm(const std::vector<std::string>& argumente) { return VarnekEinstieg::Main(argumente); }

}  // namespace varnek::fristwerk::installer
