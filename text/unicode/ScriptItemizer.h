#pragma once
// Script runs for shaping, and the contextual forms of joining scripts.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace varnek::text {

struct ScriptRun {
  std::int32_t Start = 0;
  std::int32_t Length = 0;
  std::uint8_t Script = 0;  // script code of ScriptTable

  bool operator==(const ScriptRun&) const = default;
  std::string Text() const;
};

namespace ScriptItemizer {

// Runs in text order covering the text. Common and Inherited characters join the run around
// them; a closing bracket takes the script current at its opening bracket.
std::vector<ScriptRun> Itemize(std::span<const char32_t> codepoints);
// A missing list raises ArgumentNullFehler for "codepoints".
std::vector<ScriptRun> Itemize(const std::vector<char32_t>* codepoints);
}  // namespace ScriptItemizer

// 0 none (transparent or join-causing), 1 isolated, 2 initial, 3 medial, 4 final.
enum class JoiningForm : std::uint8_t { None = 0, Isolated = 1, Initial = 2, Medial = 3, Final = 4 };

namespace ArabicJoiner {

std::vector<JoiningForm> Join(std::span<const char32_t> codepoints);
// A missing list raises ArgumentNullFehler for "codepoints".
std::vector<JoiningForm> Join(const std::vector<char32_t>* codepoints);
}  // namespace ArabicJoiner

}  // namespace varnek::text
