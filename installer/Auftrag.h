#pragma once
// The parsed command line of one installer process.
#include <cstdint>
#include <optional>
#include <string>

namespace varnek::fristwerk::installer {

enum class Art : std::int32_t {
  Fenster = 0,
  Entfernen = 1,
  StillInstallieren = 2,
  StillEntfernen = 3,
  Falsch = 4,
};

std::string Text(Art art);

// Every member has its initializer, so that designated initializers may leave any out.
struct Auftrag {
  installer::Art Art = installer::Art::Fenster;
  std::optional<std::string> WahlDatei{};
  std::optional<std::string> Paket{};
  std::optional<std::string> Programmordner{};
  std::optional<std::string> Briefe{};
  std::optional<std::int32_t> Port{};
  bool OhneAutostart = false;
  bool Alles = false;
  std::optional<std::string> Quelle{};

  bool operator==(const Auftrag&) const = default;
  std::string Text() const;
};

}  // namespace varnek::fristwerk::installer
