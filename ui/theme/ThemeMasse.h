#pragma once
// The process-wide keys through which templates and controls read a theme's measures: sizes,
// radii, margins, switches, counts, two symbol geometries and the code font family, each
// named "Theme." + its field name.
#include <span>

#include "ui/theme/Themeschluessel.h"

namespace varnek::ui {

struct ThemeMasse {
  using Text = themeschluessel::Text;
  using Zahl = themeschluessel::Zahl;
  using Ecken = themeschluessel::Ecken;
  using Schalter = themeschluessel::Schalter;
  using Form = themeschluessel::Form;
  using Dicke = themeschluessel::Dicke;
  using Ganzzahl = themeschluessel::Ganzzahl;

#define VARNEK_THEMESCHLUESSEL(art, name) static const art name;
#include "ui/theme/ThemeMasse.inc"
#undef VARNEK_THEMESCHLUESSEL

  // The 130 keys in declaration order.
  static std::span<const Themeschluessel> Alle();
};

}  // namespace varnek::ui
