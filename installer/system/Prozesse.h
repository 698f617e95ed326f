#pragma once
// Child processes: run hidden with the output captured line by line, find a tool, list
// and end what runs from a folder, start a program, open a file or address.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "basis/Abbruch.h"

namespace varnek::fristwerk::installer {

namespace Prozesse {

// Runs `programm` without a window, standard input closed at once, and hands every line
// of standard output and error to `zeile` (on two threads, possibly at once). Returns
// the exit code once both streams are read to their end. Cancellation ends the whole
// process tree and raises basis::AbbruchFehler. Argument errors: "argumente", "zeile".
std::int32_t LaufeVerstecktAsync(const std::string& programm, const std::vector<std::string>* argumente,
                                 const std::function<void(const std::string&)>& zeile, const basis::Abbruch& abbruch);
// The first of `kandidaten` that exists as a file, else the first `namen` entry found in
// the PATH folders. Argument error "namen" when `namen` is absent.
std::optional<std::string> Finde(const std::vector<std::string>* namen, const std::vector<std::string>& kandidaten);
// Ids of the processes whose executable lies in `ordner` or below (not this process).
std::vector<std::int32_t> UnterOrdner(const std::string& ordner);
// Ends the process and all its descendants; one that is gone or refused is passed over.
void Beende(std::int32_t id);
// Starts without a window and returns at once; `ordner` the working folder or none.
void StarteVersteckt(const std::string& programm, const std::vector<std::string>* argumente,
                     const std::optional<std::string>& ordner);
// Starts normally in the program's own folder and returns at once.
void StarteProgramm(const std::string& programm);
// Hands a file, folder or address to the system shell.
void Oeffne(const std::string& ziel);

}  // namespace Prozesse

}  // namespace varnek::fristwerk::installer
