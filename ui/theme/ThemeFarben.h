#pragma once
// The process-wide keys through which templates and controls read a theme's colours and
// brushes: 142 brushes and one switch, each named "Theme." + its field name, and the 33 Fluent
// base colour keys again under fields of their own (the very same key objects, so a look-up
// through either class finds the same entry).
#include <span>

#include "ui/theme/Fluent.h"
#include "ui/theme/Themeschluessel.h"

namespace varnek::ui {

struct ThemeFarben {
  using Pinsel = themeschluessel::Pinsel;
  using Schalter = themeschluessel::Schalter;

#define VARNEK_THEMESCHLUESSEL(art, name) static const art name;
#include "ui/theme/ThemeFarben.inc"
#undef VARNEK_THEMESCHLUESSEL

#define VARNEK_FLUENTFARBE(name) static constexpr const Pinsel& name = Fluent_Farben::name;
#include "ui/theme/FluentFarben.inc"
#undef VARNEK_FLUENTFARBE

  // The 143 own keys in declaration order (without the Fluent keys).
  static std::span<const Themeschluessel> Alle();
};

}  // namespace varnek::ui
