#pragma once
// The track sizing of one grid axis. Its track array is kept across passes and grows only
// when a pass needs more tracks.
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "ui/controls/base/DefinitionBase.h"

namespace varnek::ui {

struct Spur {
  GridUnitType Art = GridUnitType::Star;
  double Wert = 1;
  double Min = 0;
  double Max = INFINITY;
  double Groesse = 0;
  double Inhalt = 0;
  double Versatz = 0;
  double Boden = 0;
  bool Gefroren = false;
};

class Achse {
public:
  void Bereite(std::span<const std::shared_ptr<DefinitionBase>> definitionen, double verfuegbar);
  bool HatStern(std::int32_t erste, std::int32_t anzahl) const noexcept;
  bool WieAuto(std::int32_t spur) const noexcept;
  double Summe(std::int32_t erste, std::int32_t anzahl) const noexcept;
  double Platz(std::int32_t erste, std::int32_t anzahl) const noexcept;
  void Erweitere(std::int32_t erste, std::int32_t anzahl, double gewuenscht) noexcept;
  void Verteile(double laenge) noexcept;
  double SchliesseMessenAb() noexcept;
  void Ordne(double laenge) noexcept;
  void Schreibe(std::span<const std::shared_ptr<DefinitionBase>> definitionen) const noexcept;

  std::int32_t Anzahl() const noexcept { return anzahl_; }
  bool Unendlich() const noexcept { return unendlich_; }
  const Spur& operator[](std::int32_t i) const noexcept { return spuren_[static_cast<std::size_t>(i)]; }
  std::size_t Kapazitaet() const noexcept { return spuren_.capacity(); }

private:
  std::vector<Spur> spuren_;
  std::int32_t anzahl_ = 0;
  bool unendlich_ = false;
};

}  // namespace varnek::ui
