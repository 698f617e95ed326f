/*
 * Declares stateless checks of an Installationswahl, from single fields up to combined ones that
 * stop at the first complaint.
 */
#pragma once
// Whether a set-up choice can be installed: each check gives one German sentence or none,
// and never raises for bad input.
#include <optional>
#include <string>

#include "installer/wahl/Installationswahl.h"

namespace varnek::fristwerk::installer {

struct Wahlpruefung {
  using Meldung = std::optional<std::string>;

  static Meldung Programmordner(const Installationswahl& w);
  static Meldung Briefordner(const Installationswahl& w);
  static Meldung Port(const Installationswahl& w);
  static Meldung Ordner(const Installationswahl& w);
  static Meldung Ki(const Installationswahl& w);
  // Belongs before Region, which lets unknown countries through.
  static Meldung NurLand(const Installationswahl& w);
  static Meldung Region(const Installationswahl& w);
  static Meldung Sprachen(const Installationswahl& w);
  static Meldung Land(const Installationswahl& w);
  static Meldung Gruppen(const Installationswahl& w);
  static Meldung Kennwort(const std::optional<std::string>& kennwort, const std::optional<std::string>& wiederholung);
  static Meldung KennwortFreiwillig(const std::optional<std::string>& kennwort,
                                    const std::optional<std::string>& wiederholung);
  // Runs Ordner, Ki, Land and Gruppen, then the password if one is set; there is no repetition to
  // compare it with.
  static Meldung Alles(const Installationswahl& w);

  // True for CH and DE, the two countries whose region is checked.
  static bool BrauchtRegion(const Installationswahl& w);
};

}  // namespace varnek::fristwerk::installer
