#pragma once
// The product's settings file "einstellungen.env": KEY=VALUE lines with comments. The
// functions work on texts; Schreibe stores a text atomically.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "installer/wahl/Installationswahl.h"

namespace varnek::fristwerk::installer {

namespace Einstellungsdatei {

// Every setting line; a key given twice: the later line wins.
std::map<std::string, std::string> Lies(std::string_view inhalt);

// `text` (LF line ends) with the setting `key` set to `value`: the first active line of
// the key, else the first commented-out one, else appended. Line breaks in `value` go.
std::string Setze(std::string_view text, std::string_view key, std::string_view value);

// The new settings file from the template and the choice, with CR LF line ends.
std::string Neu(std::string_view beispiel, const Installationswahl& w, std::string_view saKennwort,
                std::int32_t vsqlPort);

// `vorhanden` completed with the template's settings whose keys it lacks; unchanged
// byte for byte when it lacks none.
std::string Ergaenzen(std::string_view vorhanden, std::string_view beispiel);

// Every LF replaced by CR LF.
std::string Zeilenende(std::string_view text);

// `text` split at LF, carriage returns at each line's end removed, with the key of each
// setting line.
std::vector<std::pair<std::optional<std::string>, std::string>> Zeilen(std::string_view text);

// Writes the file through its ".neu" sibling and a rename: readers see the old or the
// new file, never a part. Raises basis::EinAusgabeFehler or basis::ZugriffFehler.
void Schreibe(const std::string& datei, std::string_view text);

}  // namespace Einstellungsdatei

}  // namespace varnek::fristwerk::installer
