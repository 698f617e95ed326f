/*
 * Keeps a table with one function pointer per registration step and runs the filled ones on a
 * theme. Libraries fill slots until the table is closed for good; each access takes the mutex, but
 * the steps themselves run on a copy, outside it.
 */
#include "ui/theme/FluentRegistrierung.h"

#include <array>
#include <atomic>
#include <mutex>

#include "basis/Fehler.h"

namespace varnek::ui {

namespace {

struct Plaetze {
  std::mutex Sperre;
  std::array<FluentRegistrierung::Eintrag, FluentRegistrierung::Schritte> Eintraege{};
  bool Geschlossen = false;
};
Plaetze& Tafel() {
  // Created on first use, so a registration during static initialisation finds the table ready.
  static Plaetze p;
  return p;
}

// Copying under the lock lets a running step call Belegt without locking the mutex twice.
std::array<FluentRegistrierung::Eintrag, FluentRegistrierung::Schritte> Abzug() {
  Plaetze& p = Tafel();
  std::lock_guard sperre(p.Sperre);
  return p.Eintraege;
}

}  // namespace

void FluentRegistrierung::Setze(Schritt schritt, Eintrag eintrag) {
  if (!eintrag) throw basis::ArgumentNullFehler("eintrag");
  const auto i = static_cast<std::size_t>(schritt);
  if (i >= static_cast<std::size_t>(Schritte)) throw basis::BereichFehler("Diesen Schritt gibt es nicht.", "schritt");
  Plaetze& p = Tafel();
  std::lock_guard sperre(p.Sperre);
  if (p.Geschlossen)
    throw basis::OperationFehler(
        "Die Stile lassen sich nur vor dem ersten Fluent-Theme eintragen; eines ist schon gebaut.");
  if (p.Eintraege[i]) throw basis::OperationFehler("Dieser Schritt der Stilregistrierung ist schon belegt.");
  p.Eintraege[i] = eintrag;
}

bool FluentRegistrierung::Belegt(Schritt schritt) {
  const auto i = static_cast<std::size_t>(schritt);
  // An unknown step counts as not filled here, whereas Setze throws.
  if (i >= static_cast<std::size_t>(Schritte)) return false;
  Plaetze& p = Tafel();
  std::lock_guard sperre(p.Sperre);
  return p.Eintraege[i] != nullptr;
}

void FluentRegistrierung::Schliesse() noexcept {
  Plaetze& p = Tafel();
  std::lock_guard sperre(p.Sperre);
  p.Geschlossen = true;
}

void FluentRegistrierung::TrageVorlagen(Theme& theme) {
  const auto eintraege = Abzug();
  // Stops just before Eingabe, which the theme builder runs separately after the family styles.
  for (int i = 0; i < static_cast<int>(Schritt::Eingabe); ++i)
    if (auto e = eintraege[static_cast<std::size_t>(i)]) e(theme);
}

void FluentRegistrierung::TrageEingabe(Theme& theme) {
  if (auto e = Abzug()[static_cast<std::size_t>(Schritt::Eingabe)]) e(theme);
}

}  // namespace varnek::ui
