// The "Claude Code" step of the install list.
#include "installer/Vorgaenge.h"
#include "installer/schritte/ClaudeCode.h"

namespace varnek::fristwerk::installer {

std::shared_ptr<Schritt> Vorgaenge::ClaudeCodeSchritt(const std::string& quelle) {
  return std::make_shared<ClaudeCode>(quelle);
}

}  // namespace varnek::fristwerk::installer
