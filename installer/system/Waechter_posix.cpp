#include "installer/system/Waechter.h"

namespace varnek::fristwerk::installer {

// No named mutexes here: the stop loop sees a running product by its processes alone.
bool Waechter::Laeuft(const std::string&) { return false; }

}  // namespace varnek::fristwerk::installer
