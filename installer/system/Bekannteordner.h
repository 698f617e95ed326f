#pragma once
// Known folders of the current user (Windows).
#include <string>

namespace varnek::fristwerk::installer::bekannteordner {

enum class Art { Autostart, Desktop, Programme, System, Programmdateien, LokaleDaten, Profil, Windows };

// The folder's full path; raises basis::EinAusgabeFehler when the system names none.
std::string Pfad(Art art);

}  // namespace varnek::fristwerk::installer::bekannteordner
