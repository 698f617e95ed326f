#pragma once
// The product's group model, on which the folder checks of a choice run, and the rules for
// group names.
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "basis/Guid.h"

namespace varnek::fristwerk::installer {

// A date and time with its offset from UTC; equal when the instants are equal.
struct ZeitMitVersatz {
  std::chrono::system_clock::time_point Zeit;
  std::chrono::minutes Versatz{0};

  bool operator==(const ZeitMitVersatz& o) const { return Zeit == o.Zeit; }
  std::string Text() const;
};

struct Gruppe {
  using Liste = std::shared_ptr<const std::vector<std::string>>;

  basis::Guid Id;
  std::string Name;
  ZeitMitVersatz Angelegt;
  std::optional<std::string> Ziel;
  Liste RoteLinien;  // none when null
  Liste Ordner;      // none when null

  const std::vector<std::string>& Eingangsordner() const;
  const std::vector<std::string>& Linien() const;
  bool HatVorgaben() const;

  // The lists compare as list objects, not element by element.
  bool operator==(const Gruppe&) const = default;
  std::string Text() const;
};

struct Gruppen {
  static constexpr const char* Steuern = "Steuern";
  static constexpr const char* Gerichtsfaelle = "Gerichtsfälle";

  // White space collapsed to single blanks, none when nothing remains.
  static std::optional<std::string> Bereinige(const std::optional<std::string>& name);
  static bool Gleich(const std::optional<std::string>& a, const std::optional<std::string>& b);
  // An error sentence, or none when the name is acceptable.
  static std::optional<std::string> Pruefe(const std::optional<std::string>& name, const std::vector<Gruppe>& vorhanden,
                                           const std::optional<basis::Guid>& ausser = std::nullopt);
};

}  // namespace varnek::fristwerk::installer
