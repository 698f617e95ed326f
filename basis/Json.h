#pragma once
// The one way documents from outside are read as JSON: strict syntax (no comments, nothing
// after the root) and a bound on nesting, checked while reading.
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

namespace varnek::basis {

// Reads `text` into `ziel`; at most `tiefe` containers may nest (the root's is the first).
// False with `grund` set to "Fehler an Stelle <n>." (the byte of a syntax error) or "Die
// Verschachtelung ist tiefer als <tiefe> Ebenen."; never raises for bad input.
bool LiesJson(std::string_view text, int tiefe, nlohmann::json& ziel, std::string& grund);

}  // namespace varnek::basis
