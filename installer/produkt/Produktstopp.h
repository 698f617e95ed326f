#pragma once
// Stopping a running product: the stop file asks it to end, a bounded wait gives it time,
// and whatever still runs from the program folder is then ended with its tree.
#include <chrono>
#include <string>

#include "basis/Abbruch.h"
#include "installer/ablauf/Zeitgeber.h"

namespace varnek::fristwerk::installer {

namespace Produktstopp {

// Writes "stopp" into the folder, polls up to `versuche` times `pause` apart (waiting
// through `zeit`) until neither the watcher nor any process under the folder runs, ends
// what is left, and removes the stop file on every path.
void Anhalten(const std::string& programmordner, const basis::Abbruch& abbruch, const Zeitgeber& zeit,
              int versuche = 50, std::chrono::milliseconds pause = std::chrono::milliseconds(500));

}  // namespace Produktstopp

}  // namespace varnek::fristwerk::installer
