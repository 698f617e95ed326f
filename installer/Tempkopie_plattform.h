#pragma once
// What the temporary copy needs of the system.
#include <string>

namespace varnek::fristwerk::installer {

// The Windows system folder ("C:\Windows\System32"); elsewhere the folder of the shell.
std::string Systemordner();
// Starts the hidden, fire-and-forget deletion of `pfad` with `ordner` as working folder.
void StarteSpaetesLoeschen(const std::string& pfad, const std::string& ordner);

}  // namespace varnek::fristwerk::installer
